// Where the data files of the open portfolio live: the portfolio directory, the
// path table, the file pairs of the fund groups and of the stock, bank and bond
// sets, and the creation of missing directories and account sets. It forms
// paths and creates files; the layouts inside the files are elsewhere.
#pragma once

#include <string>

#include "storage/file_access.h"

namespace tallowmere {

struct Context;

// Account-set codes as the logs store them: 1 to 20 a fund group, then these.
inline constexpr int kStockSet = 94;
inline constexpr int kBankSet = 95;
inline constexpr int kBondSet = 96;
inline constexpr int kDemonstrationPortfolio = 9;
// The brokerage groups, whose account files are no account sets.
inline constexpr int kFidelityBrokerageGroup = 16;
inline constexpr int kVanguardBrokerageGroup = 18;

enum class SetKind { FundGroup, Stocks, Banks, Bonds };
// The kind of set of an account-set code; any other code abandons the command.
SetKind KindOfSet(int setCode);
bool IsSetCode(int setCode);

struct AccountSetPaths {
    std::string accountFile;   // ".act"
    std::string holdingsFile;  // ".stk"
};

// The name part of a fund group's ".act"/".stk" pair: the group's name, or a
// fixed short name where the group's name does not suit a file name ("Rowe" for
// group 3, "File1" for the first user group).
std::string GroupBaseName(const Context& ctx, int group);

// Abandons the command (CommandError) when no portfolio has been opened, so
// that no data file is looked for outside a portfolio directory.
void RequireOpenPortfolio(const Context& ctx);

// The two files of an account set in the open portfolio.
AccountSetPaths SetPaths(const Context& ctx, int setCode);
// The same in any portfolio directory (ending with "/").
AccountSetPaths SetPathsIn(const Context& ctx, const std::string& portfolioDirectory, int setCode);

// The set's name as listings show it: the fund group's name, or "Stocks",
// "Banks", "Bonds".
std::string SetName(const Context& ctx, int setCode);

// The directory of portfolio 1, 2, 3 or 9 (the demonstration portfolio), ending
// with "/".
std::string PortfolioDirectory(const Context& ctx, int portfolioNumber);

// The bond payment log, kept in the program directory for all portfolios.
std::string BondPaymentLogPath(const Context& ctx);

// Makes ctx.shell.portfolioNumber's portfolio the open one: sets its directory
// (creating it when missing) and the path table; in portfolios 2, 3 and the
// demonstration portfolio creates the file pair of every selected fund group
// whose holdings file is missing (never for the brokerage groups 16 and 18);
// clears any pickable list, which belonged to the previous portfolio. The
// demonstration portfolio also sets the demonstration flag. When a group's
// accounts had to be put aside (see CreateSetFiles), the portfolio is open all
// the same and CommandError says so at the end.
void OpenPortfolioFiles(Context& ctx);

enum class LastUpdate { Include, Omit };
// Writes both files of a set holding no accounts: the account file's header,
// and the holdings file's header, with two blanks and the last-update text
// (LastUpdate::Include, fund groups) or without them (the stock, bond and bank
// screens). An account file that still holds accounts is kept first as
// "<name>.act.bak", so recreating a set never loses an account for good; then,
// with both files in place, CommandError names the files, the backup and how
// to restore them, so that the empty set is never shown without a word.
void CreateSetFiles(Context& ctx, const AccountSetPaths& files, LastUpdate header);

// Creates the set's pair when its holdings file is missing, as a screen does
// before it reads the set; the header follows the kind of set. True when the
// pair was created. The brokerage groups 16 and 18 get no pair.
bool PrepareAccountSet(Context& ctx, int setCode);

}  // namespace tallowmere
