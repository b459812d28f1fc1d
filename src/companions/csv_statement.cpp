/*
 * Reads a broker's CSV export through a ColumnMap. FindCsvHeading and GuessColumnMap propose a
 * mapping from the first line that looks like headings. `locate` searches the first 30 lines,
 * trying comma, semicolon and tab, for the line that holds every mapped heading. ParseCsvStatement
 * then keeps the dated rows and passes all their shares, price and amount texts at once to
 * DecimalMarkOf. It builds one transaction per row and throws DataFileError naming the line for
 * anything it cannot read. The key functions turn columns and date orders into the words used
 * elsewhere and back.
 */
#include "companions/csv_statement.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "base/errors.h"
#include "base/text.h"
#include "companions/csv_fields.h"

namespace tallowmere {

namespace {

// Tried in this order on each line. `locate` takes the first separator that finds every heading,
// while FindCsvHeading keeps the one giving the most fields, so on a tie the earlier separator
// wins.
constexpr std::array kSeparators{',', ';', '\t'};
constexpr int kHeadingSearchLines = 30;

// Trims blanks and tabs before lowering; columnOf and ColumnOfKey compare through it.
std::string lowered(std::string_view text)
{
    std::string result(Trimmed(text, Blanks::SpacesAndTabs));
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Trims and raises; it is used for tickers, CUSIPs and date order keys.
std::string raised(std::string_view text)
{
    std::string result(Trimmed(text, Blanks::SpacesAndTabs));
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// Letters and digits only, lower case: "Trade Date" and "TRADE_DATE" alike.
std::string headingKey(std::string_view text)
{
    std::string key;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

// At most four digits, so std::stoi cannot overflow: "12345" gives no number.
std::optional<int> wholeNumber(std::string_view text)
{
    if (!AllDigits(text) || text.size() > 4)
        return std::nullopt;
    return std::stoi(std::string(text));
}

// Two-digit years pivot at 50, so 96 gives 1996 and 05 gives 2005. Three or four digits are kept
// as they stand.
int fullYear(int year, std::size_t digits)
{
    if (digits > 2)
        return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

// A field that reads as a number or as a month-first date marks a data row rather than a heading.
bool looksLikeData(std::string_view field)
{
    return ReadNumberText(field).has_value() || ReadCsvDate(field, DateOrder::MonthDayYear).has_value();
}

// The position of `heading` among `fields`, compared without regard to case.
std::optional<size_t> columnOf(const std::vector<std::string>& fields, const std::string& heading)
{
    const std::string wanted = lowered(heading);
    for (size_t i = 0; i < fields.size(); ++i) {
        if (lowered(fields[i]) == wanted)
            return i;
    }
    return std::nullopt;
}

struct Located {
    // 0-based here, while CsvHeading::line and the skipped lines are 1-based.
    size_t line = 0;  // 0-based
    char separator = ',';
    // Each mapped column with its field index in the heading line.
    std::map<StatementColumn, size_t> positions;
};

// A line qualifies only when all mapped headings are found with one separator. A separator that
// leaves a quote unclosed is passed over for that line.
std::optional<Located> locate(const std::vector<std::string_view>& lines, const ColumnMap& map)
{
    if (map.columns.empty())
        return std::nullopt;
    std::vector<std::string> fields;
    for (size_t index = 0; index < lines.size() && index < static_cast<size_t>(kHeadingSearchLines); ++index) {
        for (const char separator : kSeparators) {
            if (!SplitCsvFields(lines[index], separator, fields))
                continue;
            // Fresh positions for each separator, so a partial match from one separator never
            // carries over to the next.
            Located located{index, separator, {}};
            for (const auto& [column, heading] : map.columns) {
                if (const auto position = columnOf(fields, heading))
                    located.positions[column] = *position;
            }
            if (located.positions.size() == map.columns.size())
                return located;
        }
    }
    return std::nullopt;
}

// The heading words that suggest each column, best first.
struct Guess {
    StatementColumn column;
    std::vector<std::string_view> keys;
};

// Columns are guessed in table order, and a heading taken by one column is not offered to later
// ones. "Description" is a key of Action, so with no action heading a "Description" heading
// becomes the action.
const std::vector<Guess>& guesses()
{
    static const std::vector<Guess> table{
        {StatementColumn::Date, {"tradedate", "date", "transactiondate", "rundate", "settlementdate", "datum"}},
        {StatementColumn::Action, {"action", "transactiontype", "transaction", "type", "activity", "description"}},
        {StatementColumn::Symbol, {"symbol", "ticker", "tickersymbol"}},
        {StatementColumn::Cusip, {"cusip", "isin", "securityid"}},
        {StatementColumn::Description, {"securitydescription", "security", "securityname", "name", "fund"}},
        {StatementColumn::Shares, {"quantity", "shares", "units", "qty"}},
        {StatementColumn::Price, {"price", "shareprice", "priceshare", "unitprice", "pricepershare"}},
        {StatementColumn::Amount, {"amount", "netamount", "total", "value", "amountusd"}},
        {StatementColumn::Id, {"transactionid", "id", "reference", "referencenumber", "confirmation"}},
    };
    return table;
}

}  // namespace

// Id breaks out of the switch to the final return, so every path returns a key.
std::string ColumnKey(StatementColumn column)
{
    switch (column) {
    case StatementColumn::Date:
        return "date";
    case StatementColumn::Action:
        return "action";
    case StatementColumn::Symbol:
        return "symbol";
    case StatementColumn::Cusip:
        return "cusip";
    case StatementColumn::Description:
        return "description";
    case StatementColumn::Shares:
        return "shares";
    case StatementColumn::Price:
        return "price";
    case StatementColumn::Amount:
        return "amount";
    case StatementColumn::Id:
        break;
    }
    return "id";
}

const std::vector<StatementColumn>& AllStatementColumns()
{
    static const std::vector<StatementColumn> columns{
        StatementColumn::Date,   StatementColumn::Action, StatementColumn::Symbol,
        StatementColumn::Cusip,  StatementColumn::Description, StatementColumn::Shares,
        StatementColumn::Price,  StatementColumn::Amount, StatementColumn::Id};
    return columns;
}

// The key is trimmed and lowered, so " Shares " gives Shares.
std::optional<StatementColumn> ColumnOfKey(std::string_view key)
{
    for (const StatementColumn column : AllStatementColumns()) {
        if (ColumnKey(column) == lowered(key))
            return column;
    }
    return std::nullopt;
}

std::string DateOrderKey(DateOrder order)
{
    switch (order) {
    case DateOrder::MonthDayYear:
        return "MDY";
    case DateOrder::DayMonthYear:
        return "DMY";
    case DateOrder::YearMonthDay:
        break;
    }
    return "YMD";
}

// The key is trimmed and raised, so "dmy" gives DayMonthYear.
std::optional<DateOrder> DateOrderOfKey(std::string_view key)
{
    for (const DateOrder order : {DateOrder::MonthDayYear, DateOrder::DayMonthYear, DateOrder::YearMonthDay}) {
        if (DateOrderKey(order) == raised(key))
            return order;
    }
    return std::nullopt;
}

std::optional<StatementDate> ReadCsvDate(std::string_view text, DateOrder order)
{
    text = Trimmed(text, Blanks::SpacesAndTabs);
    // "12/05/1996 10:15 AM": the day only.
    if (const auto blank = text.find_first_of(" T"); blank != std::string_view::npos && blank >= 6)
        text = text.substr(0, blank);
    char separator = 0;
    // The first of '/', '.', '-' present is the separator, so "1996-12/05" splits on '/' into two
    // parts and fails.
    for (const char c : {'/', '.', '-'}) {
        if (text.find(c) != std::string_view::npos) {
            separator = c;
            break;
        }
    }
    if (separator == 0)
        return std::nullopt;
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // Exactly three parts; "12/1996" or "1/2/3/4" give no date.
    if (parts.size() != 3)
        return std::nullopt;
    std::optional<int> numbers[3];
    for (int i = 0; i < 3; ++i)
        numbers[i] = wholeNumber(parts[static_cast<size_t>(i)]);
    if (!numbers[0] || !numbers[1] || !numbers[2])
        return std::nullopt;
    StatementDate date;
    // A four-digit first part is always year, month, day, whatever the order. For example,
    // "05.12.96" under DayMonthYear gives year 1996, month 12, day 5.
    if (parts[0].size() == 4 || order == DateOrder::YearMonthDay)
        date = {fullYear(*numbers[0], parts[0].size()), *numbers[1], *numbers[2]};
    else if (order == DateOrder::DayMonthYear)
        date = {fullYear(*numbers[2], parts[2].size()), *numbers[1], *numbers[0]};
    else
        date = {fullYear(*numbers[2], parts[2].size()), *numbers[0], *numbers[1]};
    if (!ValidDate(date))
        return std::nullopt;
    return date;
}

// On each line, the separator giving the most fields (at least three, none empty or data-like)
// wins. The returned line number is 1-based.
std::optional<CsvHeading> FindCsvHeading(std::string_view text)
{
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<std::string> fields;
    for (size_t index = 0; index < lines.size() && index < static_cast<size_t>(kHeadingSearchLines); ++index) {
        std::optional<CsvHeading> best;
        for (const char separator : kSeparators) {
            if (!SplitCsvFields(lines[index], separator, fields) || fields.size() < 3)
                continue;
            const bool headings = std::none_of(fields.begin(), fields.end(), [](const std::string& field) {
                return field.empty() || looksLikeData(field);
            });
            if (headings && (!best || fields.size() > best->fields.size()))
                best = CsvHeading{static_cast<int>(index) + 1, separator, fields};
        }
        if (best)
            return best;
    }
    return std::nullopt;
}

// For each column, its keys are tried best first, and for each key the fields left to right.
// "Trade Date" and "Settlement Date" both fit Date, but tradedate comes first, so Date gets "Trade
// Date". A column with no match stays out of the map.
ColumnMap GuessColumnMap(const CsvHeading& heading)
{
    ColumnMap map;
    std::vector<bool> taken(heading.fields.size(), false);
    for (const Guess& guess : guesses()) {
        bool found = false;
        for (std::string_view key : guess.keys) {
            for (size_t i = 0; i < heading.fields.size() && !found; ++i) {
                if (!taken[i] && headingKey(heading.fields[i]) == key) {
                    map.columns[guess.column] = heading.fields[i];
                    taken[i] = true;
                    found = true;
                }
            }
            if (found)
                break;
        }
    }
    return map;
}

// The parts are joined with ", ", e.g. "the date, the shares", and the result is empty when
// nothing lacks.
std::string MissingColumns(const ColumnMap& map)
{
    std::vector<std::string> missing;
    const auto has = [&map](StatementColumn column) { return map.columns.contains(column); };
    if (!has(StatementColumn::Date))
        missing.push_back("the date");
    if (!has(StatementColumn::Action))
        missing.push_back("the action");
    // Any one of symbol, CUSIP or description is enough to name the security.
    if (!has(StatementColumn::Symbol) && !has(StatementColumn::Cusip) && !has(StatementColumn::Description))
        missing.push_back("a symbol, CUSIP or description");
    if (!has(StatementColumn::Shares))
        missing.push_back("the shares");
    if (!has(StatementColumn::Price) && !has(StatementColumn::Amount))
        missing.push_back("a price or an amount");
    std::string text;
    for (size_t i = 0; i < missing.size(); ++i)
        text += (i == 0 ? "" : ", ") + missing[i];
    return text;
}

bool MapFitsFile(const ColumnMap& map, std::string_view text)
{
    return locate(SplitLines(text), map).has_value();
}

Statement ParseCsvStatement(const std::string& fileName, std::string_view text, const ColumnMap& map)
{
    const std::vector<std::string_view> lines = SplitLines(text);
    const std::string missing = MissingColumns(map);
    if (!missing.empty())
        throw DataFileError(fileName, 1, "a column mapping with " + missing);
    const auto located = locate(lines, map);
    if (!located) {
        std::string headings;
        for (const auto& [column, heading] : map.columns)
            headings += (headings.empty() ? "\"" : ", \"") + heading + "\"";
        throw DataFileError(fileName, 1, "a heading line with the columns of " + map.broker + ": " + headings);
    }
    Statement statement;
    statement.format = StatementFormat::Csv;
    statement.account = map.broker;
    for (size_t index = 0; index < located->line; ++index)
        statement.skipped.push_back({static_cast<int>(index) + 1, "above the heading", std::string(lines[index])});

    // The rows first, so that their numbers can settle a mark that reads two
    // ways.
    struct Row {
        size_t index;
        std::vector<std::string> fields;
    };
    std::vector<Row> rows;
    std::vector<std::string> fields;
    // One more than the highest mapped index: positions 0, 3 and 7 need rows of at least 8 fields.
    // The positions are never empty, as `locate` rejects an empty map.
    const size_t needed = std::max_element(located->positions.begin(), located->positions.end(),
                                           [](const auto& a, const auto& b) { return a.second < b.second; })
                              ->second
        + 1;
    // Unmapped columns read as empty. Indexing is in range because rows shorter than `needed` are
    // skipped first.
    const auto field = [&](const std::vector<std::string>& row, StatementColumn column) -> std::string {
        const auto found = located->positions.find(column);
        return found == located->positions.end() ? std::string() : row[found->second];
    };
    for (size_t index = located->line + 1; index < lines.size(); ++index) {
        const int lineNumber = static_cast<int>(index) + 1;
        // An unclosed quote below the heading throws, whereas above it the separator was only
        // passed over.
        if (!SplitCsvFields(lines[index], located->separator, fields))
            throw DataFileError(fileName, lineNumber, "a closing double quote");
        const auto skip = [&](const char* reason) {
            statement.skipped.push_back({lineNumber, reason, std::string(lines[index])});
        };
        if (std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); })) {
            skip("blank");
            continue;
        }
        if (fields.size() < needed) {
            skip("too few fields (a total or a note)");
            continue;
        }
        // A row whose date does not read is treated as a total or note and skipped, not thrown.
        if (!ReadCsvDate(field(fields, StatementColumn::Date), map.dateOrder)) {
            skip("no date (a total or a note)");
            continue;
        }
        rows.push_back({index, fields});
    }
    // The shares, price and amount texts of all kept rows are gathered, so one decimal mark is
    // chosen for the whole file.
    std::vector<std::string_view> numbers;
    for (const Row& row : rows) {
        for (const StatementColumn column : {StatementColumn::Shares, StatementColumn::Price, StatementColumn::Amount}) {
            if (const auto found = located->positions.find(column); found != located->positions.end())
                numbers.push_back(row.fields[found->second]);
        }
    }
    const char decimalMark = DecimalMarkOf(numbers);

    for (const Row& row : rows) {
        const int lineNumber = static_cast<int>(row.index) + 1;
        // An empty cell counts as absent. An unreadable one throws, adding "that reads one way"
        // when ReadNumberText finds it ambiguous. The sign is dropped, so "-500" gives 500.
        const auto number = [&](StatementColumn column, const char* what) -> std::optional<double> {
            const std::string text = field(row.fields, column);
            if (text.empty())
                return std::nullopt;
            const auto value = ReadNumberWithMark(text, decimalMark);
            if (!value) {
                const auto reading = ReadNumberText(text);
                throw DataFileError(fileName, lineNumber,
                                    std::string(what) + " as a number"
                                        + (reading && reading->ambiguous() ? " that reads one way" : "") + ", not \""
                                        + text + "\"");
            }
            return std::fabs(*value);
        };
        StatementTransaction transaction;
        transaction.line = lineNumber;
        // This read always yields a date, since only rows whose date read were kept.
        transaction.date = *ReadCsvDate(field(row.fields, StatementColumn::Date), map.dateOrder);
        transaction.actionText = field(row.fields, StatementColumn::Action);
        transaction.action = ActionOfWord(transaction.actionText);
        // Ticker and CUSIP are trimmed and upper-cased; the name is only trimmed.
        transaction.security.ticker = raised(field(row.fields, StatementColumn::Symbol));
        transaction.security.cusip = raised(field(row.fields, StatementColumn::Cusip));
        transaction.security.name = std::string(Trimmed(field(row.fields, StatementColumn::Description)));
        transaction.transactionId = field(row.fields, StatementColumn::Id);
        transaction.amount = number(StatementColumn::Amount, "the amount");
        const auto shares = number(StatementColumn::Shares, "the shares");
        const auto price = number(StatementColumn::Price, "the price");
        // Rows whose action is Other skip every check below and keep whatever numbers they have.
        if (transaction.action != StatementAction::Other) {
            // Missing or zero shares throw, naming the mapped shares heading. The heading is
            // always present, as MissingColumns requires it.
            if (!shares || *shares == 0)
                throw DataFileError(fileName, lineNumber,
                                    "the shares of the " + ActionName(transaction.action) + " (column \""
                                        + map.columns.at(StatementColumn::Shares) + "\")");
            transaction.shares = *shares;
            // Without a price it is derived from the amount: an amount of 500 over 20 shares gives
            // 25.
            if (price)
                transaction.price = *price;
            else if (transaction.amount)
                transaction.price = *transaction.amount / *shares;
            else if (transaction.action != StatementAction::Split)
                throw DataFileError(fileName, lineNumber, "a price or an amount of the " + ActionName(transaction.action));
            // A transaction whose security label() is empty throws.
            if (transaction.security.label().empty())
                throw DataFileError(fileName, lineNumber, "the security of the " + ActionName(transaction.action));
        }
        statement.transactions.push_back(std::move(transaction));
    }
    return statement;
}

}  // namespace tallowmere
