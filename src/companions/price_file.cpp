#include "companions/price_file.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "base/text.h"
#include "base/errors.h"

namespace tallowmere {

namespace {

constexpr std::array kSymbolHeadings{"symbol", "ticker"};
// In this order of preference when a file has more than one of them.
constexpr std::array kPriceHeadings{"price", "last", "close"};
constexpr std::array kSeparators{',', ';', '\t'};
constexpr std::array<std::string_view, 6> kNoPrice{"", "N/A", "NA", "-", "--", "n/a"};
// Currency signs a broker may put before or after a price.
constexpr std::array<std::string_view, 4> kCurrencySigns{"$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5"};

std::string lowered(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::string raised(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// The fields of one line; false when a quoted field is not closed.
bool splitFields(std::string_view line, char separator, std::vector<std::string>& fields)
{
    fields.clear();
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && Trimmed(field, Blanks::SpacesAndTabs).empty() && !wasQuoted) {
            field.clear();
            quoted = true;
            wasQuoted = true;
        } else if (c == separator) {
            fields.push_back(std::string(Trimmed(field, Blanks::SpacesAndTabs)));
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    fields.push_back(std::string(Trimmed(field, Blanks::SpacesAndTabs)));
    return !quoted;
}

template <size_t N>
int findColumn(const std::vector<std::string>& headings, const std::array<const char*, N>& names)
{
    for (const char* name : names) {
        for (size_t i = 0; i < headings.size(); ++i) {
            if (lowered(headings[i]) == name)
                return static_cast<int>(i);
        }
    }
    return -1;
}

struct Layout {
    char separator = ',';
    int symbolColumn = -1;
    int priceColumn = -1;
};

// The layout a heading line gives, or none when it names the two columns under
// no separator.
std::optional<Layout> layoutOf(std::string_view line)
{
    std::vector<std::string> headings;
    for (char separator : kSeparators) {
        if (!splitFields(line, separator, headings))
            continue;
        Layout layout{separator, findColumn(headings, kSymbolHeadings), findColumn(headings, kPriceHeadings)};
        if (layout.symbolColumn >= 0 && layout.priceColumn >= 0)
            return layout;
    }
    return std::nullopt;
}

std::string_view withoutCurrency(std::string_view text)
{
    for (std::string_view sign : kCurrencySigns) {
        if (text.starts_with(sign))
            text = Trimmed(text.substr(sign.size()), Blanks::SpacesAndTabs);
        if (text.ends_with(sign))
            text = Trimmed(text.substr(0, text.size() - sign.size()), Blanks::SpacesAndTabs);
    }
    return text;
}

}  // namespace

std::optional<double> PriceFromText(std::string_view text)
{
    text = withoutCurrency(Trimmed(text, Blanks::SpacesAndTabs));
    const size_t lastPoint = text.find_last_of('.');
    const size_t lastComma = text.find_last_of(',');
    // The later of the two marks is the decimal mark; the other groups thousands.
    char decimalMark = 0;
    if (lastPoint != std::string_view::npos && lastComma != std::string_view::npos)
        decimalMark = lastPoint > lastComma ? '.' : ',';
    else if (lastPoint != std::string_view::npos)
        decimalMark = '.';
    else if (lastComma != std::string_view::npos)
        decimalMark = ',';
    std::string number;
    bool decimalSeen = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            number += c;
        } else if (c == decimalMark && (decimalMark == '.' ? i == lastPoint : i == lastComma)) {
            number += '.';
            decimalSeen = true;
        } else if ((c == '.' || c == ',') && !decimalSeen && c != decimalMark) {
            // thousands grouping before the decimal mark
        } else if (c == '-' && i == 0) {
            number += c;
        } else {
            return std::nullopt;
        }
    }
    if (number.empty() || number == "-" || number == "." || number == "-.")
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::vector<FilePrice> ParsePriceFile(const std::string& fileName, std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const std::vector<std::string_view> lines = SplitLines(text);
    // Some exports put a title or the account above the table: the heading is
    // the first line that names both columns.
    size_t heading = 0;
    std::optional<Layout> layout;
    for (; heading < lines.size() && !layout; ++heading)
        layout = layoutOf(lines[heading]);
    if (!layout)
        throw DataFileError(fileName, 1,
                            "a heading line with a \"Symbol\" or \"Ticker\" column and a \"Price\", \"Last\" or "
                            "\"Close\" column");
    const size_t needed = static_cast<size_t>(std::max(layout->symbolColumn, layout->priceColumn)) + 1;
    std::vector<FilePrice> prices;
    std::vector<std::string> fields;
    for (size_t index = heading; index < lines.size(); ++index) {
        const int lineNumber = static_cast<int>(index) + 1;
        if (Trimmed(lines[index], Blanks::SpacesAndTabs).empty())
            continue;
        if (!splitFields(lines[index], layout->separator, fields))
            throw DataFileError(fileName, lineNumber, "a closing double quote");
        if (fields.size() < needed)
            throw DataFileError(fileName, lineNumber,
                                "a symbol and a price (the heading has " + std::to_string(needed)
                                    + " columns up to them, the line " + std::to_string(fields.size()) + ")");
        FilePrice row;
        row.line = lineNumber;
        row.symbol = raised(fields[static_cast<size_t>(layout->symbolColumn)]);
        if (row.symbol.empty())
            continue;
        const std::string& priceText = fields[static_cast<size_t>(layout->priceColumn)];
        bool noPrice = false;
        for (std::string_view word : kNoPrice)
            noPrice = noPrice || priceText == word;
        if (!noPrice) {
            row.price = PriceFromText(priceText);
            if (!row.price || *row.price < 0)
                throw DataFileError(fileName, lineNumber,
                                    "a price of zero or more for " + row.symbol + ", not \"" + priceText + "\"");
        }
        prices.push_back(std::move(row));
    }
    return prices;
}

std::vector<FilePrice> ReadPriceFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw DataFileError(path, 0, "a price file that can be read");
    std::ostringstream text;
    text << file.rdbuf();
    return ParsePriceFile(path, text.str());
}

QuoteReport ReportForList(const std::vector<QuoteListEntry>& entries, const std::vector<FilePrice>& prices,
                          const std::string& source, const std::string& date)
{
    std::map<std::string, double> firstPrice;
    for (const FilePrice& row : prices) {
        if (row.price)
            firstPrice.emplace(row.symbol, *row.price);
    }
    QuoteReport report;
    report.source = source;
    report.date = date;
    for (const QuoteListEntry& entry : QuotedEntries(entries)) {
        Quote quote;
        quote.symbol = entry.symbol;
        quote.description = entry.description;
        const auto found = firstPrice.find(raised(Trimmed(entry.symbol, Blanks::SpacesAndTabs)));
        if (found != firstPrice.end())
            quote.price = found->second;
        report.quotes.push_back(std::move(quote));
    }
    return report;
}

}  // namespace tallowmere
