// The account sets of a portfolio: set codes and their kinds, the file pair of
// each set, and the creation of a portfolio's folder and of missing account
// sets. It forms paths and creates files; the layouts inside the files are
// elsewhere.
#pragma once

#include <string>

#include "config/derived_values.h"
#include "storage/file_access.h"
#include "storage/portfolio.h"
#include "storage/set_code.h"

namespace tallowmere {

enum class SetKind { FundGroup, Stocks, Banks, Bonds };
// The kind of set of an account-set code; any other code abandons the command.
SetKind KindOfSet(SetCode setCode);

// The name part of a fund group's ".act"/".stk" pair: the group's name, or a
// fixed short name where the group's name does not suit a file name ("Rowe" for
// group 3, "File1" for the first user group).
std::string GroupBaseName(const GroupTable& groupTable, int group);

// The two files of an account set in any portfolio folder (ending with "/").
AccountSetPaths SetPathsIn(const GroupTable& groupTable, const std::string& portfolioDirectory, SetCode setCode);

// The bond payment log, kept in the data home for all portfolios.
std::string BondPaymentLogPath(const DataHome& home);

// Makes the portfolio ready to be worked on: creates its folder when missing
// and, in portfolios 2, 3 and the demonstration portfolio, the file pair of
// every fund group funds.cfg selects as it stands now whose holdings file is
// missing (never for the brokerage groups 16 and 18), all in one storage
// update. When a group's accounts had to be put aside (see CreateSetFiles),
// the other groups are prepared all the same and CommandError says so at the
// end. A holdings file that is there but cannot be read is no missing one:
// DataFileError names it and nothing is written.
void PreparePortfolioFiles(Portfolio& portfolio);

enum class LastUpdate { Include, Omit };
// Writes both files of a set holding no accounts, in one storage update (the
// caller's, when one is open): the account file's header, and the holdings
// file's header, with two blanks and the last-update text (LastUpdate::Include,
// fund groups) or without them (the stock, bond and bank screens). An account
// file that still holds accounts is kept first as "<name>.act.bak", so
// recreating a set never loses an account for good; the text returned then
// names the files, the backup and how to restore them, for the caller to show
// once the update is committed, so that the empty set is never shown without a
// word. Empty when no account was put aside.
[[nodiscard]] std::string CreateSetFiles(DataHome& home, const AccountSetPaths& files, LastUpdate header);

// Creates the set's pair when its holdings file is missing, as a screen does
// before it reads the set, in one storage update; the header follows the kind
// of set. True when the pair was created; CommandError (after the pair is
// written) when accounts were put aside. The brokerage groups 16 and 18 get no
// pair. A holdings file that is there but cannot be read throws DataFileError
// naming it, and nothing is written.
bool PrepareAccountSet(Portfolio& portfolio, SetCode setCode);

}  // namespace tallowmere
