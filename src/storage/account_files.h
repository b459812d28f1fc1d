// Reads and writes the account file (".act") and the holdings file (".stk") of an
// account set: the read rules for markers, PINs, quantities and start dates, the
// rewrite of either file from memory, and the appending of a new account.
#pragma once

#include <string>
#include <string_view>

#include "storage/account_set.h"

namespace tallowmere {

class Portfolio;
class DataHome;
struct ClockReading;

// Whether a new-issue bond keeps its "*" on line 2 when read. Only the bond
// payment processing keeps it; every other reader drops it, so a rewrite by any
// other command clears the mark.
enum class NewIssueMark { Remove, Keep };

// The widths of the rate and the price on a holding line: 8/3 and 8/2 when a
// whole file is rewritten, 9/3 and 9/3 for values just typed in (a new account,
// a value changed on an account screen). The quantity is always 16/8.
enum class HoldingWidths { Rewrite, Typed };

// Reads both files of a set of the portfolio: the headers (keeping the
// last-update text, also as the home's lastUpdateText), then the accounts to
// the end of the account file. Markers, PINs and quantities are decoded;
// holding start dates of fund groups and bonds are clamped to the
// configuration's reference date, except in the demonstration portfolio; a
// date that cannot be read stays as stored and is listed in the set's
// unreadableDates. A file that does not follow its layout, a holdings file
// with fewer or more records than the account file has accounts (or anything
// after its last record), or more than 30 accounts throw DataFileError.
AccountSet ReadAccountSet(const Portfolio& portfolio, SetCode setCode, NewIssueMark mark = NewIssueMark::Remove);

// The reading itself, from the two texts: everything but the clamping of dates.
AccountSet ParseAccountSet(SetCode setCode, const AccountSetPaths& files, std::string_view accountText,
                           std::string_view holdingsText, NewIssueMark mark);
// The date rule that needs the configuration and today's date: empty dates
// become today's, dates before the reference date become the reference date
// (fund groups and bonds, not in the demonstration portfolio). A date that
// cannot be read stays as stored and its account's position is added to
// set.unreadableDates.
void ClampHoldingDates(AccountSet& set, std::string_view referenceDate, const ClockReading& today, bool demonstration);

// The whole text of either file as the rewrites lay it out.
std::string FormatAccountFile(const AccountSet& set);
std::string FormatHoldingsFile(const AccountSet& set, HoldingWidths widths);

// Rewrite a whole file of the set (set.files) from memory, atomically.
void WriteAccountFile(DataHome& home, const AccountSet& set);
void WriteHoldingsFile(DataHome& home, const AccountSet& set, HoldingWidths widths = HoldingWidths::Rewrite);

// Appends one account to the set's account file and its holding (widths 9/3) to
// the holdings file; both records are added or neither. A first "t" of line 3
// becomes "T". A set that already holds 30 accounts is refused with
// CommandError, a set whose files do not read whole with DataFileError,
// before anything is written.
void AppendAccount(Portfolio& portfolio, SetCode setCode, const Account& account);

// The number of holding records in a holdings file (the room check before a new
// account is entered).
int CountHoldingRecords(const std::string& holdingsFile);
// The same as the open update leaves the file (update_journal.h).
int CountHoldingRecords(const DataHome& home, const std::string& holdingsFile);

}  // namespace tallowmere
