// The one order of the transaction log that the listing, the clean-up, the
// account maintenance and the capital-gains matching share: by account-set
// code, then by description (byte by byte), then oldest first. Each record's
// age is taken once and two stable counting passes order the log, so the time
// grows linearly with its size; records of equal age keep purchases before
// sales, then the order they had in the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/transaction_log.h"

namespace tallowmere {

class Portfolio;
struct ClockReading;

// The age in days of a log date. An opening date written by the clean-up,
// "*mm-dd-yy", counts as its date. Nothing when the text is no valid date.
std::optional<int> LogDateAge(std::string_view date, const ClockReading& today);

// The date without the opening mark: "*12-10-96" -> "12-10-96".
std::string_view WithoutOpeningMark(std::string_view date);

// True for an opening record: its date begins with "*". Such records are never
// archived.
bool IsOpeningDate(std::string_view date);

// The line of share.log that holds the date of the record at `index` (0 for
// the first record): the header is line 1, each record four lines.
int TransactionDateLine(std::size_t index);

// Puts the records in log order. A record whose date cannot be read throws
// DataFileError naming `fileName` and the record's date line, and the records
// are left as they were.
void OrderTransactions(std::vector<TransactionRecord>& records, const ClockReading& today,
                       const std::string& fileName);

// Reads the portfolio's share.log, puts it in log order and rewrites it
// that way (a log of fewer than two records is left as it is). Inside an open
// storage update the rewrite joins it.
std::vector<TransactionRecord> OrderTransactionLog(Portfolio& portfolio);

}  // namespace tallowmere
