// The transaction log share.log (every purchase, sale and reinvested dividend of
// the portfolio) and the note of the last transaction, optional.stk, which lets
// the last quantity change be cancelled.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/file_access.h"
#include "storage/set_code.h"

namespace tallowmere {

class Portfolio;

// The room the log was laid out for. The log itself may hold any number of
// records; the listing and the gain/loss summary warn once the count passes
// kTransactionWarningCount, so that the user thins it with the clean-up.
inline constexpr int kMaxTransactions = 580;
inline constexpr int kTransactionWarningCount = 577;

struct TransactionRecord {
    SetCode group{};      // account-set code of the account
    std::string account;  // the account's description, at most 18 characters
    std::string date;     // "mm-dd-yy"
    double shares = 0;    // bought (positive) or sold (negative); true, not scrambled
    double price = 0;
    int cashFlag = 0;      // 0 reinvested dividend (or opening holding), 1 bought or sold for cash
    double remaining = 0;  // the part of `shares` not yet matched against sales
    bool operator==(const TransactionRecord&) const = default;
};

// The widths of the last line of a record: the rewrite of the whole log writes
// price 8/2 and remaining 16/8; the new-account dialog price 9/3; the quantity
// change on an account screen remaining 16/9.
enum class TransactionLayout { Rewrite, NewAccount, QuantityChange };

// Appends one record to the portfolio's share.log; a missing log is created
// with its header line (MissingFile::Create) or reported (MissingFile::Fail).
void AppendTransaction(Portfolio& portfolio, const TransactionRecord& record, TransactionLayout layout,
                       MissingFile missing = MissingFile::Create);

// All records in file order, with `shares` and `remaining` decoded, however
// many there are. A missing or malformed log throws DataFileError.
std::vector<TransactionRecord> ReadTransactionLog(const Portfolio& portfolio);
std::vector<TransactionRecord> ParseTransactionLog(const std::string& fileName, std::string_view text);

// Rewrites the log atomically: the header, then the given records (pass the
// first n to keep only those) with the rewrite widths.
void WriteTransactionLog(Portfolio& portfolio, std::span<const TransactionRecord> records);
std::string FormatTransactionLog(std::span<const TransactionRecord> records);
// The same for a text that FormatTransactionLog has made already.
void WriteTransactionLogText(Portfolio& portfolio, std::string text);
// The four lines of one record.
std::string FormatTransaction(const TransactionRecord& record, TransactionLayout layout);

// optional.stk: the last quantity change, kept until it is cancelled.
struct LastTransactionNote {
    bool stored = false;        // false: nothing to cancel
    bool reinvestment = false;  // the change was a dividend re-investment
    double quantity = 0;        // true quantity, not scrambled
    int position = 0;           // the account's position in its set, 1..30
    SetCode setCode{};
};

LastTransactionNote ReadLastTransactionNote(const Portfolio& portfolio);
LastTransactionNote ParseLastTransactionNote(const std::string& fileName, std::string_view text);
void WriteLastTransactionNote(Portfolio& portfolio, const LastTransactionNote& note);
std::string FormatLastTransactionNote(const LastTransactionNote& note);

}  // namespace tallowmere
