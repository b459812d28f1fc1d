// The process-wide state of the account screens: which account set is current
// and its accounts as last read, the lists a click picks from, the Swiss franc
// exchange rate.
#pragma once

#include <vector>

#include "config/configuration.h"
#include "storage/account_set.h"

namespace tallowmere {

struct AccountsState {
    // The account-set code of the set shown last: 1..20 a fund group, 94 stocks,
    // 95 banks, 96 bonds; 0 before any account screen has been drawn.
    int currentSet = 0;
    // The current set's accounts as last read; the value change on an account
    // screen changes them and writes them back.
    AccountSet set;
    // The fund groups of the group list on screen, row 1 first.
    std::vector<SelectedGroup> groupList;
    // The fund groups of the capital-gains set choice, row 1 first; the rows
    // after them are "Stocks", "Bonds" and "Exit this procedure".
    std::vector<SelectedGroup> setChoice;
    // Swiss francs per dollar; 0 until the portfolio summary has asked for it.
    double exchangeRate = 0;
};

}  // namespace tallowmere
