/*
 * Handles the transaction-log records of one account. The log is read and put into log order,
 * chosen records are copied to the archive, and the log is written back. RemoveAccountRecords runs
 * that whole path: it splits the ordered log into the account's records and the rest, archives the
 * former if asked, and rewrites the log.
 */
#include "storage/account_records.h"

#include "base/utf8_text.h"
#include "storage/archive_file.h"
#include "storage/file_access.h"
#include "storage/log_order.h"
#include "storage/portfolio.h"

namespace tallowmere {

namespace {

// The log holds an account's description cut to 18 characters.
constexpr std::size_t kLogAccountLength = 18;

}  // namespace

std::vector<TransactionRecord> ReadOrderedLog(const Portfolio& portfolio, const ClockReading& today)
{
    std::vector<TransactionRecord> records = ReadTransactionLog(portfolio);
    OrderTransactions(records, today, portfolio.paths().shareLog);
    return records;
}

void ArchiveLogRecords(Portfolio& portfolio, const std::vector<TransactionRecord>& records)
{
    std::vector<ArchiveEntry> entries;
    for (const TransactionRecord& record : records) {
        // Records with an opening date are left out of the archive.
        if (!IsOpeningDate(record.date))
            entries.push_back(ToArchiveEntry(portfolio.setName(record.group), record));
    }
    if (!entries.empty())
        AppendArchive(portfolio, entries);
}

void RemoveAccountRecords(Portfolio& portfolio, const ClockReading& today, SetCode setCode,
                          const std::string& description, ArchiveRecords archive, DeleteRecords remove)
{
    if (FileMissing(portfolio.home(), portfolio.paths().shareLog))
        return;
    // The description is cut by characters, as the log stores it, so the comparison below can
    // match.
    const std::string account(CutToCharacters(description, kLogAccountLength));
    const std::vector<TransactionRecord> ordered = ReadOrderedLog(portfolio, today);
    std::vector<TransactionRecord> kept;
    std::vector<TransactionRecord> removed;
    kept.reserve(ordered.size());
    for (const TransactionRecord& record : ordered) {
        if (record.group == setCode && record.account == account)
            removed.push_back(record);
        else
            kept.push_back(record);
    }
    if (archive == ArchiveRecords::Yes)
        ArchiveLogRecords(portfolio, removed);
    // With DeleteRecords::No the log keeps every record, but it is still rewritten, now in log
    // order.
    WriteTransactionLog(portfolio, remove == DeleteRecords::Yes ? kept : ordered);
}

}  // namespace tallowmere
