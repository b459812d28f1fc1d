// The transaction log's records of one account: read in log order, kept in
// the archive share.arc, and taken out when the account is deleted. Used by
// the account deletion and by the log clean-up commands.
#pragma once

#include <string>
#include <vector>

#include "storage/transaction_log.h"

namespace tallowmere {

class Portfolio;
struct ClockReading;

// The portfolio's log in log order (dates aged against `today`).
std::vector<TransactionRecord> ReadOrderedLog(const Portfolio& portfolio, const ClockReading& today);

// Appends `records` to the archive, leaving out opening records, which the
// log keeps.
void ArchiveLogRecords(Portfolio& portfolio, const std::vector<TransactionRecord>& records);

enum class ArchiveRecords { No, Yes };
enum class DeleteRecords { No, Yes };

// The log part of deleting an account: the account's records (by account-set
// code and description) are archived and/or left out of the log, which is
// rewritten in log order. Joins the caller's storage update; a portfolio with
// no log has nothing to do.
void RemoveAccountRecords(Portfolio& portfolio, const ClockReading& today, SetCode setCode,
                          const std::string& description, ArchiveRecords archive, DeleteRecords remove);

}  // namespace tallowmere
