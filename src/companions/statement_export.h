// The transaction log taken out to other programs: a ledger journal, a
// beancount file, a CSV of the log, and a CSV of one tax year's realized
// gains. The journals carry each purchase lot with its cost, so that ledger
// and beancount work out the same holdings and, selling the oldest lots first,
// the same realized gains as the first-in/first-out run. Plain functions over
// the records; reading the files is ReadExportInput's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "storage/sales_log.h"
#include "storage/transaction_log.h"

namespace tallowmere {

class Portfolio;

enum class ExportFormat { Ledger, Beancount, Csv, GainsCsv };

// "ledger", "beancount", "csv", "gains-csv".
std::optional<ExportFormat> ExportFormatNamed(std::string_view name);

// An account of the portfolio as the exports name it.
struct ExportAccount {
    SetCode setCode{};
    std::string setName;      // "Vanguard", "Stocks", "Bonds", "Banks"
    std::string description;  // as the log keeps it
    std::string symbol;       // empty when it has none
};

struct ExportInput {
    int portfolio = 0;
    std::string currency = "USD";  // the commodity of money in the journals
    std::vector<TransactionRecord> records;  // share.log in file order
    std::vector<ExportAccount> accounts;     // every account of every set found
    std::vector<SaleRecord> sales;           // sales.log
    std::string logPath;                     // for the messages
    std::string salesPath;
};

// The currency code the configuration's currency symbol stands for: "$" USD,
// "Fr."/"CHF"/"SFr." CHF, "£" GBP, "€" EUR, a three-letter code itself; USD
// otherwise.
std::string CurrencyCode(std::string_view symbol);

// The journals' account of a holding: "Assets:" + the set's name + ":" + the
// description, each part in letters, digits and dashes ("Assets:T-Rowe-Price:
// New-Horizons"), as beancount's account names must be.
std::string ExportAccountName(std::string_view setName, std::string_view description);

// Reads share.log (missing: empty), sales.log (missing: empty) and the
// account sets of the portfolio. A damaged file throws DataFileError.
ExportInput ReadExportInput(const Portfolio& portfolio);

// A ledger journal: the records in date order (purchases before sales on one
// day, as the log orders them). A purchase adds a lot at its price and date
// paid from Assets:Cash; a reinvested dividend comes from Income:Dividends; an
// account's opening holding from Equity:Opening-Balances; a sale takes its lots
// first in, first out, each at its own cost, the proceeds to Assets:Cash and
// the difference, which ledger works out, to Income:Capital-Gains. Bonds count
// in bonds at 10 × their price; bank deposits are money. A record whose date
// does not read throws DataFileError naming its line of share.log, and a sale
// larger than the lots before it throws DataFileError too.
std::string LedgerJournal(const ExportInput& input);

// The same transactions for beancount, with the FIFO booking method: sales
// reduce "{}" and beancount chooses the lots.
std::string BeancountFile(const ExportInput& input);

// The log as CSV: date (ISO), set code, set, account, symbol, kind, shares,
// price, amount, remaining; a heading line first.
std::string LogCsv(const ExportInput& input);

// The realized gains of `year` as the capital-gains runs wrote them into
// sales.log: one row per sale line sold in that year (security, symbol,
// account, acquired, sold, shares, proceeds, cost, gain, held over a year).
std::string GainsCsv(const ExportInput& input, int year);

// The sales of `year` still open in the log (not yet matched by a
// capital-gains run), for a warning.
int OpenSalesOfYear(const ExportInput& input, int year);

// The year of a log date ("12-10-96" -> 1996), nothing when it does not read.
std::optional<int> LogDateYear(std::string_view date);

}  // namespace tallowmere
