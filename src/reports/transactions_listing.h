// The listing of the transaction log (command 233): the records of one kind
// (investments, reinvested dividends or all) and one class of security, in log
// order, in the text window and, with the printer on, on pages of 57 lines.
// The lines are plain functions of the records; the command ties them to the
// dialog, the windows and the printer.
#pragma once

#include <cstddef>
#include <string>

namespace tallowmere {

struct Context;
struct TransactionRecord;

enum class ListedKind { Investments = 1, Dividends = 2, All = 3 };
enum class ListedClass { MutualFunds = 1, Stocks = 2, Bonds = 3, Banks = 4, All = 5 };

struct ListingChoice {
    ListedKind kind = ListedKind::All;
    ListedClass securityClass = ListedClass::All;
};

// Whether the record belongs to the chosen kind and class.
bool IsListed(const TransactionRecord& record, const ListingChoice& choice);

// Line 1 of the window: the portfolio and the columns' upper heading.
std::string ListingTitle(int portfolioNumber, ListedKind kind);
// One record in the window (76 characters for ordinary names) and on paper;
// `setName` is the fund group's name or "Stocks", "Banks", "Bonds".
std::string ListingWindowLine(const std::string& setName, const TransactionRecord& record);
std::string ListingPrinterLine(const std::string& setName, const TransactionRecord& record);
// The closing count: "  5/580" and the prompt. The count is the log's real
// size, which may pass the 580 the log was laid out for.
std::string ListingCountLine(std::size_t count);

// Command 233.
void ListTransactions(Context& ctx);

}  // namespace tallowmere
