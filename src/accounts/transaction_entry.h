// The transaction entry of the plots program: a purchase, a sale or a
// reinvested dividend of one account, typed into a form, checked the way the
// main program checks typed values, and written as the value change by
// clicking writes it (the price first, then the quantity), in one storage
// update. It draws nothing; the form shows what it returns.
#pragma once

#include <string>
#include <vector>

#include "storage/transaction_log.h"

namespace tallowmere {

class Portfolio;
struct Account;
struct ClockReading;

enum class TransactionKind { Purchase, Sale, Reinvestment };

// The form's fields as typed.
struct TransactionEntry {
    SetCode setCode{};
    int position = 0;  // the account's position in its set, 1 to the count
    // The account's description, when given: the account is looked for by it
    // should funds have sorted or deleted accounts since the form was filled.
    std::string description;
    TransactionKind kind = TransactionKind::Purchase;
    std::string date;    // empty for today
    std::string shares;  // how many, without a sign
    std::string price;
};

// The entry once checked: the date in mm-dd-yy form, the change of shares
// with its sign, the price.
struct CheckedTransaction {
    std::string date;
    double shares = 0;
    double price = 0;
};

struct EntryCheck {
    bool accepted = false;
    std::string message;  // why the entry was refused
    CheckedTransaction transaction;
};

inline constexpr const char* kBadNumberMessage = "Invalid number was entered. Re-enter the sequence.";
inline constexpr const char* kBadDateMessage = "Incorrect date entered.  Re-start the procedure";
inline constexpr const char* kFutureDateMessage = "The date lies after today. Enter the day of the transaction.";
inline constexpr const char* kNoSharesMessage = "Enter the number of shares, more than 0.";
inline constexpr const char* kOversoldMessage = "The sale is larger than the holding.";

// Checks the typed fields against the account as it stands; `today` gives
// the date of an empty date field and the latest date allowed.
EntryCheck CheckTransactionEntry(const TransactionEntry& entry, const Account& account, const ClockReading& today);

struct RecordOutcome {
    bool recorded = false;
    std::string message;  // why nothing was written
};

// Reads the account's set afresh, checks the entry and writes the price and
// the quantity change together: the price history (fund groups), the log
// record, the last-transaction note and the holdings. A price dated before a
// price the history already holds for the account only enters the history;
// the holding keeps its newer price. A refused entry writes nothing. A
// malformed data file throws DataFileError, and nothing is written either.
RecordOutcome RecordTransaction(Portfolio& portfolio, const TransactionEntry& entry);

// The account's last `count` records of the log, newest first.
std::vector<TransactionRecord> RecentTransactions(const std::vector<TransactionRecord>& records, SetCode setCode,
                                                  const std::string& description, std::size_t count);

}  // namespace tallowmere
