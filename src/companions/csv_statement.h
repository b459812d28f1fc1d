// A broker's transaction history exported as CSV, read through a column
// mapping: which heading holds the date, the action, the security, the shares,
// the price and the amount. Brokers lay these files out each their own way, so
// the user picks the mapping once per broker (the statements window offers a
// guess from the headings) and it is remembered (statement_memory.h); the
// mapping recognises the broker's files by their headings.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companions/statement.h"

namespace tallowmere {

enum class StatementColumn { Date, Action, Symbol, Cusip, Description, Shares, Price, Amount, Id };

// "date", "action", "symbol", "cusip", "description", "shares", "price",
// "amount", "id": the names the memory file and the command line use.
std::string ColumnKey(StatementColumn column);
std::optional<StatementColumn> ColumnOfKey(std::string_view key);
// Every column, in the order above.
const std::vector<StatementColumn>& AllStatementColumns();

enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// "MDY", "DMY", "YMD".
std::string DateOrderKey(DateOrder order);
std::optional<DateOrder> DateOrderOfKey(std::string_view key);

struct ColumnMap {
    std::string broker;  // the name the user gives the layout
    std::map<StatementColumn, std::string> columns;  // the heading of each column used
    DateOrder dateOrder = DateOrder::MonthDayYear;
};

// The heading line of a CSV file: the first of its first 30 lines with at least
// three fields of which none is empty, a number or a date.
struct CsvHeading {
    int line = 0;
    char separator = ',';
    std::vector<std::string> fields;
};
std::optional<CsvHeading> FindCsvHeading(std::string_view text);

// A first mapping from the headings' words ("Trade Date", "Action",
// "Symbol", "Quantity", "Price", "Amount", ...), for the user to check.
ColumnMap GuessColumnMap(const CsvHeading& heading);

// What the mapping lacks to read transactions (date, action, shares, a price
// or an amount, and a symbol, CUSIP or description), as a text for the user;
// empty when it lacks nothing.
std::string MissingColumns(const ColumnMap& map);

// True when every heading the mapping uses stands in the file's heading line
// (compared without regard to case and surrounding blanks).
bool MapFitsFile(const ColumnMap& map, std::string_view text);

// The transactions under the file's heading line, the first line that holds
// every heading of the mapping. Rows without a readable date (totals, notes)
// and blank rows are passed over and listed in `skipped`. A heading line
// missing, a number that does not read (or reads two ways the file's other
// numbers do not settle), or a transaction that moves shares without shares
// throws DataFileError naming the line. The action's words are read by
// ActionOfWord; a split's shares are the shares it added.
Statement ParseCsvStatement(const std::string& fileName, std::string_view text, const ColumnMap& map);

// A date as the mapping's order reads it: "12/05/1996", "05.12.96",
// "1996-12-05" (a year of four digits first is always year, month, day); a
// time after the date is passed over.
std::optional<StatementDate> ReadCsvDate(std::string_view text, DateOrder order);

}  // namespace tallowmere
