// Thinning the transaction log: combining, per account, the reinvested
// dividends and money-market transactions before a cut-off date into one
// record (command 1632); and replacing the whole log by one opening record per
// account (command 1631).
// Whatever leaves the log can be kept in the archive share.arc. Every rewrite
// goes through one storage update, the log last.
#pragma once

#include <string>
#include <vector>

#include "storage/transaction_log.h"

namespace tallowmere {

struct Context;
struct ClockReading;

struct CombinedLog {
    std::vector<TransactionRecord> kept;      // the new log, in log order
    std::vector<TransactionRecord> absorbed;  // what went into the combined records
};

// Combines the records of `ordered` (in log order). Within each account the
// first record (its opening) is kept; every later record dated before the
// cut-off (older than `cutoffDate`) that is a reinvested dividend (cash flag
// 0) or a money-market transaction (price 1.00 to one decimal) is absorbed
// into one record dated `cutoffDate`: the sum of their shares and remaining
// quantities, their price weighted by shares, cash flag 1. A sum below 0.01
// shares leaves no record. Nothing carries over from one account to the next.
CombinedLog CombineBeforeCutoff(const std::vector<TransactionRecord>& ordered, const std::string& cutoffDate,
                                const ClockReading& today);

// The opening record of an account for the log that command 1631 starts
// afresh: dated "*" + today, the holding's quantity and price, cash flag 1.
TransactionRecord OpeningRecord(SetCode setCode, const std::string& description, double quantity, double price,
                                const std::string& today);

// The account sets command 1631 writes opening records for: the selected fund
// groups but the brokerage groups 16 and 18, in increasing number, then the
// stocks, the banks and the bonds.
std::vector<SetCode> SetsWithOpeningRecords(const Context& ctx);

// Command 1632: dialog 380, the note of what will happen, "Continue?", then
// the combined log, the archive and the new reference date together.
void CombineLogRecords(Context& ctx);

// Command 1631: after the user agrees, archives every record but opening ones
// and replaces the log by one opening record per account; the holdings of the
// fund groups, stocks and bonds start today.
void ReplaceLogByOpenings(Context& ctx);

}  // namespace tallowmere
