// "Data from &Coffermill" (command 260): the balances of the banking program
// Coffermill, one account per file "Acount<n>.log" (n = 1 .. 10) in its folder,
// copied into the bank accounts of the open portfolio whose description is the
// account's name. The updated accounts take today's date, banks.stk gets
// today's date as its last update, and the bank account screen follows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/account_set.h"

namespace tallowmere {

struct Context;

inline constexpr int kCoffermillAccountFiles = 10;
inline constexpr std::size_t kCoffermillNameLength = 35;

struct CoffermillAccount {
    int number = 0;
    std::string file;
    double balance = 0;
    std::string name;
};

// The folder the configuration names for Coffermill, a relative one taken from
// the data home; empty when none is configured.
std::string CoffermillFolder(const Context& ctx);

// The path of account file `number` in `folder`, found whatever the case of its
// name ("Acount1.log", "ACOUNT1.LOG"); the exact spelling first, else the first
// in name order. Empty when there is none.
std::string FindCoffermillFile(const std::string& folder, int number);

// Line 1: a whole number (Coffermill's own) and the balance; line 2: the
// account's name, up to 35 characters. A file laid out otherwise throws
// DataFileError.
CoffermillAccount ParseCoffermillAccount(int number, const std::string& file, std::string_view text);

// Every account file of the folder, in order of n. A file that is there but
// cannot be read, or is malformed, throws DataFileError naming it before the
// rest is used.
std::vector<CoffermillAccount> ReadCoffermillAccounts(const std::string& folder);

struct BalanceTransfer {
    // The bank accounts that took a balance, as positions in the set (0-based).
    std::vector<std::size_t> updated;
    // The Coffermill accounts no bank account of the portfolio is named after.
    std::vector<CoffermillAccount> unmatched;
    // The Coffermill accounts whose balance lies outside the range of a
    // deposit: not stored.
    std::vector<CoffermillAccount> outOfRange;
};

// Gives every bank account whose description, blanks around it ignored, is a
// Coffermill account's name (compared the same way) that balance and `today`;
// a later file wins over an earlier one of the same name. A balance outside
// the range of a typed deposit (a quantity) is stored nowhere.
BalanceTransfer ApplyCoffermillBalances(AccountSet& banks, const std::vector<CoffermillAccount>& accounts,
                                        const std::string& today);

// Command 260.
void BankDataCommand(Context& ctx);

}  // namespace tallowmere
