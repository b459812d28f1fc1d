// The demonstration portfolio that a fresh data home receives: fund accounts in
// three groups (a money-market fund, bond and stock funds, IRA accounts that
// share a fund), stocks, bonds (coupon, zero-coupon, one maturing within the
// month, one in Swiss francs), bank accounts (a CD, savings, a Swiss account),
// and a transaction log and price history reaching back about three years. Its
// dates are placed around the day it is written.
#pragma once

#include <string>

#include "config/derived_values.h"

namespace tallowmere {

class DataHome;
struct ClockReading;

// Writes every file of the demonstration portfolio into `directory` (ending
// with "/"), in the layouts the storage writers give them; files of the same
// names are replaced. Fund groups 1, 2 and 3 (the groups a shipped
// configuration selects) hold the fund accounts.
void WriteDemonstrationPortfolio(const GroupTable& groupTable, const std::string& directory, const ClockReading& today);

// Creates the demonstration portfolio's directory of the data home with its
// files, dated around today, unless the directory exists already: an existing
// demonstration portfolio, changed or not, is never touched. The files are
// written in "demo.partial" (any left there by a run cut short are removed
// first) and the folder is renamed to "demo" once it is complete, so a
// portfolio cut short never passes for a complete one. True when written.
bool SeedDemonstrationPortfolio(const DataHome& home);

}  // namespace tallowmere
