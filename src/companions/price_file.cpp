/*
 * Reads a broker's price export, with fields split by ',', ';' or tab, into rows of symbol and
 * price. ParsePriceFile decodes the bytes and takes as heading the first line that names both a
 * symbol column and a price column under one separator. It then walks the table, skipping blank
 * lines, repeated headings, short rows and fields that are no symbol, each with a reason, and
 * reads every price with ReadNumberText. A price such as "1,234", whose mark could be decimal or
 * grouping, keeps both readings until every table row is read; DecimalMarkOf over all the kept
 * fields then chooses between them. A missing heading, an unclosed quote, an unreadable price or a
 * negative price throws DataFileError with its line number.
 */
#include "companions/price_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "base/errors.h"
#include "base/files.h"
#include "base/text.h"
#include "base/utf8_text.h"
#include "companions/csv_fields.h"
#include "companions/quote_list.h"

namespace tallowmere {

namespace {

// Headings as they are compared: lower case, letters and digits only, so that
// "Last Price ($)", "LAST_PRICE" and "last price" are one heading.
constexpr std::array<std::string_view, 6> kSymbolHeadings{"symbol",       "ticker",      "tickersymbol",
                                                          "symbolcusip", "securitysymbol", "instrumentsymbol"};
// In this order of preference when a file has more than one: the current price
// first, then the general names, the closing price last. A purchase price, a
// cost or a price change is no price column.
constexpr std::array<std::string_view, 20> kPriceHeadings{
    "lastprice",   "currentprice", "marketprice",  "lastsaleprice", "lastsale",  "lasttradeprice", "lasttrade",
    "shareprice",  "pricepershare", "priceshare",  "unitprice",     "price",     "last",           "nav",
    "navpershare", "netassetvalue", "closingprice", "closeprice",   "lastclose", "close"};
// layoutOf tries the separators in this order, and the first under which both headings are found
// wins.
constexpr std::array kSeparators{',', ';', '\t'};
// A price field equal to one of these after trimming is kept with no readings instead of being
// rejected; the comparison is exact, case included.
constexpr std::array<std::string_view, 7> kNoPrice{"", "N/A", "NA", "n/a", "-", "--", "n.a."};
// Currency signs and codes a broker may put before or after a price.
constexpr std::array<std::string_view, 12> kCurrencyMarks{
    "$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5", "US$", "SFr.", "Fr.", "USD", "EUR", "CHF", "GBP", "CAD"};
// Characters that group thousands and nothing else: blank, no-break space,
// narrow no-break space, thin space, apostrophe, right single quotation mark.
constexpr std::array<std::string_view, 6> kGroupingCharacters{
    " ", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x89", "'", "\xE2\x80\x99"};
// A symbol is at most this long (quote.log keeps 20 characters) and holds at
// most one blank ("BRK B"); a longer field is a description or a note.
constexpr std::size_t kLongestSymbol = kQuoteSymbolLength;

// splitNumber writes this one character for any of kGroupingCharacters, whatever its byte length,
// so the counts in ReadNumberText treat all of them alike.
constexpr char kGrouping = 'g';

// Every byte that is not a letter or a digit is dropped and the rest is lowered: "Last Price ($)"
// gives "lastprice".
std::string headingKey(std::string_view text)
{
    std::string key;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte))
            key += static_cast<char>(std::tolower(byte));
    }
    return key;
}

// Symbols are stored in upper case, so "brk b" and "BRK B" are one symbol.
std::string raised(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// Blanks, tabs and no-break spaces at both ends.
std::string_view trimmedWide(std::string_view text)
{
    // Repeats until nothing changes, because removing one kind of blank can expose the other: "
    // \xC2\xA0 5" needs two rounds.
    for (;;) {
        const std::string_view before = text;
        text = Trimmed(text, Blanks::SpacesAndTabs);
        for (std::string_view blank : {std::string_view("\xC2\xA0"), std::string_view("\xE2\x80\xAF")}) {
            if (text.starts_with(blank))
                text.remove_prefix(blank.size());
            if (text.ends_with(blank))
                text.remove_suffix(blank.size());
        }
        if (text == before)
            return text;
    }
}

// Strips marks again and again from both ends, and only when text remains beside the mark: "US$
// 1,234.50 USD" becomes "1,234.50", while "$" alone stays and later fails as a number.
std::string_view withoutCurrency(std::string_view text)
{
    bool changed = true;
    while (changed) {
        changed = false;
        for (std::string_view mark : kCurrencyMarks) {
            if (text.size() > mark.size() && text.starts_with(mark)) {
                text = trimmedWide(text.substr(mark.size()));
                changed = true;
            }
            if (text.size() > mark.size() && text.ends_with(mark)) {
                text = trimmedWide(text.substr(0, text.size() - mark.size()));
                changed = true;
            }
        }
    }
    return text;
}

// The whole string must parse and the result must be finite, so a trailing character or an
// overflow to infinity gives nothing.
std::optional<double> numberOf(const std::string& digits)
{
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The digit groups of a number and the separators between them ('.', ',' or
// kGrouping); false for a character that belongs to no number.
bool splitNumber(std::string_view text, std::vector<std::string>& groups, std::string& separators)
{
    // The first group starts out empty, and each separator closes a group and opens a new one, so
    // there is always one more group than separators: ".75" gives groups "" and "75" with
    // separators ".".
    groups.assign(1, "");
    separators.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            groups.back() += c;
            ++i;
            continue;
        }
        char separator = 0;
        std::size_t length = 1;
        if (c == '.' || c == ',') {
            separator = c;
        } else {
            for (std::string_view grouping : kGroupingCharacters) {
                if (text.substr(i).starts_with(grouping)) {
                    separator = kGrouping;
                    length = grouping.size();
                    break;
                }
            }
        }
        // Any character that is neither a digit, '.', ',' nor a grouping character makes the text
        // no number.
        if (separator == 0)
            return false;
        separators += separator;
        groups.emplace_back();
        i += length;
    }
    return true;
}

}  // namespace

std::optional<NumberText> ReadNumberText(std::string_view text)
{
    // The sign is looked for only once the currency marks are gone, as in "$ -12.50".
    text = withoutCurrency(trimmedWide(text));
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text = trimmedWide(text.substr(1));
    }
    std::vector<std::string> groups;
    std::string separators;
    if (text.empty() || !splitNumber(text, groups, separators))
        return std::nullopt;
    // No empty group but a first one before a decimal mark (".75").
    for (std::size_t g = 1; g < groups.size(); ++g) {
        if (groups[g].empty())
            return std::nullopt;
    }
    // An empty first group is allowed only before '.' or ',': ".75" reads as 0.75, while a leading
    // grouping character is refused.
    if (groups[0].empty() && (separators.empty() || separators[0] == kGrouping))
        return std::nullopt;
    const auto points = std::count(separators.begin(), separators.end(), '.');
    const auto commas = std::count(separators.begin(), separators.end(), ',');
    const auto blanks = std::count(separators.begin(), separators.end(), kGrouping);
    const char last = separators.empty() ? 0 : separators.back();

    NumberText number;
    char decimal = 0;  // the decimal mark, 0 for a whole number
    bool ambiguous = false;
    // With both marks present, the later one is the decimal mark and must stand once: "1.234,56"
    // gives 1234.56, and "1,234.567.8" is refused.
    if (points > 0 && commas > 0) {
        // The later of the two marks is the decimal mark and stands once.
        decimal = last;
        if (decimal == kGrouping || std::count(separators.begin(), separators.end(), decimal) != 1)
            return std::nullopt;
        number.groupingMark = decimal == '.' ? ',' : '.';
    } else if (points + commas >= 2) {
        number.groupingMark = points > 0 ? '.' : ',';
    } else if (points + commas == 1) {
        const char mark = points > 0 ? '.' : ',';
        if (last != mark) {
            number.groupingMark = mark;
        } else if (blanks > 0) {
            decimal = mark;
        } else {
            decimal = mark;
            const std::string& before = groups[0];
            ambiguous = groups[1].size() == 3 && !before.empty() && before.size() <= 3 && before[0] != '0';
        }
    }
    // The whole part: grouped in threes after a first group of one to three
    // digits, or not grouped at all.
    const std::size_t wholeGroups = decimal != 0 ? groups.size() - 1 : groups.size();
    // For example "1234,567" is not ambiguous, since four digits stand before the mark, and it
    // reads as 1234.567.
    if (wholeGroups > 1) {
        if (groups[0].empty() || groups[0].size() > 3)
            return std::nullopt;
        for (std::size_t g = 1; g < wholeGroups; ++g) {
            if (groups[g].size() != 3)
                return std::nullopt;
        }
    }
    std::string whole;
    for (std::size_t g = 0; g < wholeGroups; ++g)
        whole += groups[g];
    // An empty whole part becomes "0", so ".75" is parsed as "0.75".
    std::string digits = (negative ? "-" : "") + (whole.empty() ? std::string("0") : whole);
    if (decimal != 0)
        digits += "." + groups.back();
    const auto value = numberOf(digits);
    if (!value)
        return std::nullopt;
    number.readings.push_back(*value);
    // readings[0] is always the decimal reading and readings[1] the grouped one; ambiguousMark
    // records which mark would make the first one right.
    if (ambiguous) {
        const auto grouped = numberOf((negative ? "-" : "") + groups[0] + groups[1]);
        if (!grouped)
            return std::nullopt;
        number.readings.push_back(*grouped);
        number.ambiguousMark = decimal;
    } else if (decimal == '.' || decimal == ',') {
        number.decimalMark = decimal;
    }
    return number;
}

// Each readable, unambiguous number votes: a '.' decimal or a ',' grouping counts for the point,
// the reverse for the comma. Texts that are no number or are ambiguous abstain, and no vote or
// votes on both sides give 0: {"1,234", "2.50"} gives '.', while {"1.234,5", "2.50"} gives 0.
char DecimalMarkOf(const std::vector<std::string_view>& texts)
{
    bool pointDecimal = false;
    bool commaDecimal = false;
    for (std::string_view text : texts) {
        const auto number = ReadNumberText(text);
        if (!number || number->ambiguous())
            continue;
        pointDecimal = pointDecimal || number->decimalMark == '.' || number->groupingMark == ',';
        commaDecimal = commaDecimal || number->decimalMark == ',' || number->groupingMark == '.';
    }
    if (pointDecimal == commaDecimal)
        return 0;
    return pointDecimal ? '.' : ',';
}

// "1,234" gives 1.234 with ',' and 1234 with '.', and nothing with 0; an unambiguous number
// ignores the mark.
std::optional<double> ReadNumberWithMark(std::string_view text, char decimalMark)
{
    const auto number = ReadNumberText(text);
    if (!number)
        return std::nullopt;
    if (!number->ambiguous())
        return number->readings[0];
    if (decimalMark == 0)
        return std::nullopt;
    return number->readings[decimalMark == number->ambiguousMark ? 0 : 1];
}

namespace {

// Columns are indexes into a row's fields under this separator, -1 when not found; priceHeading
// keeps the heading as the file wrote it.
struct Layout {
    char separator = ',';
    int symbolColumn = -1;
    int priceColumn = -1;
    std::string priceHeading;
};

int findSymbolColumn(const std::vector<std::string>& headings)
{
    for (std::string_view name : kSymbolHeadings) {
        for (size_t i = 0; i < headings.size(); ++i) {
            if (headingKey(headings[i]) == name)
                return static_cast<int>(i);
        }
    }
    return -1;
}

int findPriceColumn(const std::vector<std::string>& headings)
{
    // The outer loop runs over the names, so a file with both "Close" and "Last Price" uses "Last
    // Price" wherever it stands.
    for (std::string_view name : kPriceHeadings) {
        for (size_t i = 0; i < headings.size(); ++i) {
            if (headingKey(headings[i]) == name)
                return static_cast<int>(i);
        }
    }
    return -1;
}

// The layout a heading line gives, or none when it names the two columns under
// no separator.
std::optional<Layout> layoutOf(std::string_view line)
{
    std::vector<std::string> headings;
    for (char separator : kSeparators) {
        // A line that cannot be split under this separator is simply tried with the next one.
        if (!SplitCsvFields(line, separator, headings))
            continue;
        Layout layout{separator, findSymbolColumn(headings), findPriceColumn(headings), {}};
        if (layout.symbolColumn >= 0 && layout.priceColumn >= 0 && layout.symbolColumn != layout.priceColumn) {
            layout.priceHeading = headings[static_cast<size_t>(layout.priceColumn)];
            return layout;
        }
    }
    return std::nullopt;
}

bool noPrice(std::string_view text)
{
    return std::find(kNoPrice.begin(), kNoPrice.end(), text) != kNoPrice.end();
}

// Why a row's symbol field is no symbol, or nothing when it is one.
std::optional<std::string> notASymbol(std::string_view field)
{
    // Checked in this order: an empty field, "total" anywhere in the letters ("Grand Total",
    // "SUBTOTAL"), then a length in characters beyond the longest symbol or more than one blank.
    if (field.empty())
        return "no symbol (a total or a note)";
    if (headingKey(field).find("total") != std::string::npos)
        return "a total";
    if (CharacterCount(field) > kLongestSymbol || std::count(field.begin(), field.end(), ' ') > 1)
        return "no symbol in the symbol column (a description or a note)";
    return std::nullopt;
}

char fileDecimalMark(const std::vector<std::vector<std::string>>& rows)
{
    // Every field of the kept rows is passed in, symbols included; fields that are no number do
    // not vote.
    std::vector<std::string_view> numbers;
    for (const auto& fields : rows)
        numbers.insert(numbers.end(), fields.begin(), fields.end());
    return DecimalMarkOf(numbers);
}

}  // namespace

PriceFile ParsePriceFile(const std::string& fileName, std::string_view bytes)
{
    PriceFile file;
    const ImportedText decoded = DecodeImportedText(bytes);
    file.encoding = decoded.encoding;
    const std::vector<std::string_view> lines = SplitLines(decoded.text);
    // Records the 1-based line number, the reason and the line as it was read.
    const auto skip = [&file, &lines](size_t index, std::string reason) {
        file.skipped.push_back({static_cast<int>(index) + 1, std::move(reason), std::string(lines[index])});
    };
    // Some exports put a title or the account above the table: the heading is
    // the first line that names both columns.
    size_t heading = 0;
    std::optional<Layout> layout;
    // The loop steps past the heading it finds, so afterwards heading holds the index of the next
    // line, which is also the heading's own 1-based number; the table loop therefore starts just
    // below it.
    for (; heading < lines.size() && !layout; ++heading) {
        layout = layoutOf(lines[heading]);
        if (!layout)
            skip(heading, Trimmed(lines[heading], Blanks::SpacesAndTabs).empty() ? "blank" : "above the heading");
    }
    if (!layout)
        throw DataFileError(fileName, 1,
                            "a heading line with a symbol column (\"Symbol\", \"Ticker\") and a price column "
                            "(\"Price\", \"Last Price\", \"Current Price\", \"Close\", \"NAV\", ...)");
    file.headingLine = static_cast<int>(heading);
    file.priceHeading = layout->priceHeading;

    std::vector<std::vector<std::string>> tableRows;
    std::vector<std::string> fields;
    for (size_t index = heading; index < lines.size(); ++index) {
        const int lineNumber = static_cast<int>(index) + 1;
        if (!SplitCsvFields(lines[index], layout->separator, fields))
            throw DataFileError(fileName, lineNumber, "a closing double quote");
        // A row whose fields are all blank, such as ",,,", counts as a blank line.
        if (std::all_of(fields.begin(), fields.end(), [](const std::string& field) { return trimmedWide(field).empty(); })) {
            skip(index, "blank");
            continue;
        }
        // A second account section repeats the heading, perhaps with the
        // columns placed anew.
        if (auto again = layoutOf(lines[index])) {
            layout = std::move(again);
            skip(index, "a repeated heading");
            continue;
        }
        // Enough fields to reach both columns are needed; extra fields are ignored.
        const size_t needed = static_cast<size_t>(std::max(layout->symbolColumn, layout->priceColumn)) + 1;
        if (fields.size() < needed) {
            skip(index, fields.size() == 1 ? "one field (a title, an account line or a note)"
                                           : "too few fields for the table (a title, an account line or a note)");
            continue;
        }
        const std::string symbolField(trimmedWide(fields[static_cast<size_t>(layout->symbolColumn)]));
        if (auto why = notASymbol(symbolField)) {
            skip(index, *why);
            continue;
        }
        FilePrice row;
        row.line = lineNumber;
        row.symbol = raised(symbolField);
        row.priceText = std::string(trimmedWide(fields[static_cast<size_t>(layout->priceColumn)]));
        // A row marked as having no price keeps its symbol and its text with empty readings.
        if (!noPrice(row.priceText)) {
            const auto number = ReadNumberText(row.priceText);
            if (!number)
                throw DataFileError(fileName, lineNumber,
                                    "a price for " + row.symbol + ", not \"" + row.priceText + "\"");
            // Both readings share one sign, so checking the first is enough; zero is accepted.
            if (number->readings[0] < 0)
                throw DataFileError(fileName, lineNumber,
                                    "a price of zero or more for " + row.symbol + ", not \"" + row.priceText + "\"");
            row.readings = number->readings;
        }
        tableRows.push_back(fields);
        file.prices.push_back(std::move(row));
    }
    // The mark is chosen from the whole table, so a "2.50" on a later row settles a "1,234" on an
    // earlier one.
    const char decimalMark = fileDecimalMark(tableRows);
    for (FilePrice& row : file.prices) {
        // Rows without a price or with a single reading, and every row when the file's vote is
        // undecided, keep fileReading as it was.
        if (row.readings.size() != 2 || decimalMark == 0)
            continue;
        // The text was read successfully above, so this reading exists; index 0 picks the decimal
        // reading.
        const char mark = ReadNumberText(row.priceText)->ambiguousMark;
        row.fileReading = decimalMark == mark ? 0 : 1;
    }
    return file;
}

PriceFile ReadPriceFile(const std::string& path)
{
    return ParsePriceFile(path, ReadWholeFile(path));
}

std::string DescribeSkippedLine(const SkippedLine& skipped)
{
    std::string text = "line " + std::to_string(skipped.line) + " (" + skipped.reason + ")";
    const std::string_view shown = Trimmed(skipped.text, Blanks::SpacesAndTabs);
    if (!shown.empty()) {
        constexpr std::size_t kShown = 60;
        const std::string_view cut = CutToCharacters(shown, kShown);
        // The ellipsis shows when the cut is shorter in bytes than the trimmed line.
        text += ": " + std::string(cut) + (cut.size() < shown.size() ? "..." : "");
    }
    return text;
}

}  // namespace tallowmere
