// Numbers of the program configuration's dialog templates and of the controls
// the program fills and reads.
#pragma once

#include <array>

namespace tallowmere {

// "PROGRAM CONFIGURATION"
inline constexpr int kConfigurationDialog = 700;
inline constexpr int kConfigPortEdit = 713;
inline constexpr int kConfigPasswordEdit = 714;
inline constexpr int kConfigRemovePasswordBox = 715;
inline constexpr int kConfigCurrencyEdit = 210;
inline constexpr std::array<int, 5> kConfigUserFundEdits{716, 717, 718, 721, 722};
inline constexpr int kConfigCoffermillEdit = 730;
inline constexpr int kConfigQuoteServiceBox = 750;
inline constexpr int kConfigPhoneChangeBox = 720;
inline constexpr int kConfigContextHelpBox = 760;
// The serial ports the system lists, and a device path typed instead.
inline constexpr int kConfigDeviceList = 740;
inline constexpr int kConfigDeviceEdit = 741;

struct GroupBox {
    int control;
    int group;
};
// The fund groups with a box: 1 to 12 and the two brokerages. Group 2 (Fidelity)
// is always selected.
inline constexpr std::array<GroupBox, 14> kConfigGroupBoxes{{
    {701, 1}, {702, 2}, {703, 3}, {704, 4}, {705, 5}, {706, 6}, {707, 7},
    {708, 8}, {709, 9}, {710, 10}, {711, 11}, {712, 12}, {719, 16}, {725, 18},
}};

inline constexpr int kConfigPortLength = 5;
inline constexpr int kConfigPasswordLength = 10;
inline constexpr int kConfigCurrencyLength = 5;
inline constexpr int kConfigUserFundLength = 15;
inline constexpr int kConfigCoffermillLength = 35;
inline constexpr int kConfigDeviceLength = 60;

// "DATA FOR COFFERMILL"
inline constexpr int kCoffermillDialog = 680;
inline constexpr std::array<int, 3> kCoffermillPortfolioBoxes{101, 102, 103};

// "BANK  ACCOUNTS": a box and the account's name beside it, for each of the ten
// accounts of the banking program.
inline constexpr int kBankAccountsDialog = 950;
inline constexpr int kBankAccountFirstBox = 210;
inline constexpr int kBankAccountFirstName = 220;
inline constexpr int kBankAccountCount = 10;

}  // namespace tallowmere
