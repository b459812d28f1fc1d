// The user's settings as kept in funds.cfg, one field per value of the file, and
// the values derived from them when the file is loaded.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shell/shell_state.h"

namespace tallowmere {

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
    std::string compuservePassword = std::string(20, ' ');
    std::string compuserveUserId = std::string(20, ' ');
    // Line 6.
    int configurationState = 1;
    // Lines 7 to 46, index 1..20.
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

struct SelectedGroup {
    int number = 0;
    std::string name;
};

struct ConfigState {
    Configuration values;
    // The data home: every data path is built from it.
    std::string programDirectory;
    std::string configurationPath;
    std::string workFilePath = "work.fil";
    std::vector<SelectedGroup> selectedGroups;
};

}  // namespace tallowmere
