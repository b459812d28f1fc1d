// An account set in memory: the seven description lines and the holding of each
// account, as the account screens, the transaction entry, the summary and the
// maintenance commands work on them. Plain data; the files are read and written
// by account_files.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "storage/portfolio_files.h"

namespace tallowmere {

inline constexpr int kMaxAccounts = 30;
inline constexpr char kIraMarker = '~';
inline constexpr char kNewIssueMarker = '*';
// Lines 5 and 6 of a stock after a sort: nothing kept there. Line 6 is a
// stock's scrambled personal number otherwise; this text is stored as it stands.
inline constexpr std::string_view kEmptyStockLine = "..";

// One account. The meaning of some lines depends on the kind of set:
//
//   line            fund group          stocks       banks              bonds
//   detail      2   fund number         (empty)      "CD", "MM", "CH".. recent-purchase mark "1"
//   identific.  3   account number      symbol       maturity date      bond symbol, "CH"
//   line5       5   Social Security no. (empty)      (empty)            purchase date
//   line6       6   PIN, plain digits   (empty)      (empty)            maturity date
//   symbol      7   market symbol       symbol       "BANK"             "BOND"
//   quantity        shares              shares       initial deposit    bonds of 1000 nominal
//   rate            yield %             dividend     interest %         interest %
//   price           price per share     price        0                  % of nominal
//   date            holding start date  entry date   deposit date       entry date
struct Account {
    std::string letter;  // "A" for the first account of the set ... "^" for the 30th
    // Where line 2 held the IRA marker "~" (1-based), 0 when not an IRA account.
    // The writers put "~" back in front of line 2 whenever it is not 0.
    int iraFlag = 0;
    // Line 2 without the "~". A new-issue bond's "*" is here only when the set
    // was read with NewIssueMark::Keep, or for a new bond about to be appended.
    std::string detail;
    std::string identification;
    std::string description;
    std::string line5;
    std::string line6;
    std::string symbol;

    double quantity = 0;  // the true quantity, never the stored one
    double rate = 0;
    double price = 0;
    std::string date;
};

struct AccountSet {
    SetCode code{};
    AccountSetPaths files;
    // The last nine characters of the holdings header after its numbers ("
    // 12-10-96" or "Dec-10-96"); a single blank when the header has no date.
    std::string lastUpdate = " ";
    // Position p (1..30, the screens' row numbers) is accounts[p - 1].
    std::vector<Account> accounts;
    // The positions of the accounts whose stored start date could not be read
    // when the set was read; their dates are kept as stored.
    std::vector<int> unreadableDates;
};

// The letter of the account at `position` (1..30): "A", "B", ... "[", "\", "]", "^".
std::string AccountLetter(int position);

}  // namespace tallowmere
