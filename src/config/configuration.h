// The user's settings as kept in funds.cfg, one field per value of the file, and
// the values derived from them when the file is loaded. The file itself is read
// and written by configuration_file.h.
#pragma once

#include <array>
#include <string>
#include <vector>


namespace tallowmere {

// Fund groups are numbered 1 to 20.
inline constexpr int kGroupCount = 20;

// The five user-defined fund groups, in the order of their names in funds.cfg.
inline constexpr std::array<int, 5> kUserGroups{13, 14, 15, 19, 20};
// The CompuServe user ID and password are kept as exactly this many characters.
inline constexpr size_t kCredentialLength = 20;

struct Configuration {
    // Line 1.
    int passwordNumber = 0;
    int plotPortfolio = 1;
    double launchCode = 0;
    int contextHelp = 1;
    int modemPort = 0;
    int dataFormat = 0;
    long coffermillCode = 0;
    // Lines 4 and 5: 20 characters each, trailing blanks kept.
    std::string compuservePassword = std::string(kCredentialLength, ' ');
    std::string compuserveUserId = std::string(kCredentialLength, ' ');
    // Line 6: 1 until the configuration dialog has been completed, then 2.
    int configurationState = 1;
    // Lines 7 to 46, index 1..20 (index 0 unused).
    std::array<std::string, kGroupCount + 1> telephone{};
    std::array<int, kGroupCount + 1> selection{};
    // Lines 47 to 51: groups 13, 14, 15, 19 and 20.
    std::array<std::string, 5> userFundNames{};
    std::string referenceDate;
    std::string reserved;
    std::string coffermillDirectory;
    std::array<int, 10> bankSelection{};
    std::string currencySymbol = "$";
    std::string modemSpeed = "24";
    std::string compuservePhone;
    std::string modemInit;
    std::string dialPrefix = "ATDT";
};

// The configuration as the program is shipped: never configured (state 1),
// Vanguard, Fidelity and T.Rowe Price selected, no modem.
Configuration ShippedConfiguration();

struct SelectedGroup {
    int number = 0;
    std::string name;
};


}  // namespace tallowmere
