/*
 * Writes and reads the quote report: five heading lines, then one fixed-column line per quote. The
 * symbol sits in columns 1-20, the description from 22 and a seven-character price from 56.
 * FormatQuotePrice fits a price to its seven columns, FormatQuoteReport builds the whole text that
 * WriteQuoteReport stores in one rewrite, and ParseQuoteReport reads lines back by the same column
 * constants. Columns are counted in characters, not bytes.
 */
#include "companions/quote_report.h"

#include <charconv>
#include <cmath>

#include "base/text.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/utf8_text.h"
#include "storage/file_access.h"
#include "storage/record_text.h"

namespace tallowmere {

namespace {

std::string fixed(double value, int decimals)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

// The characters from 1-based column `column` on, at most `count` of them.
std::string_view columns(std::string_view line, std::size_t column, std::size_t count)
{
    // Skips the first column-1 characters by their byte length, so a multi-byte character counts
    // as one column; columns(line, 56, 7) skips 55 characters and takes the next 7.
    const std::size_t skipped = CutToCharacters(line, column - 1).size();
    return CutToCharacters(line.substr(skipped), count);
}

}  // namespace

std::string FormatQuotePrice(const std::optional<double>& price)
{
    if (!price)
        return PadLeftToCharacters(kQuoteNotFound, kQuotePriceWidth);
    if (!std::isfinite(*price) || *price < 0)
        throw CommandError("A price of " + std::to_string(*price) + " cannot be written to the quote report.");
    // Fewer decimals are tried until the text fits seven characters: 12345.67 gives "12345.67"
    // (eight), then "12345.7"; 12345678.9 has eight characters even with none and reaches the
    // throw.
    for (int decimals = 2; decimals >= 0; --decimals) {
        const std::string text = fixed(*price, decimals);
        if (text.size() <= kQuotePriceWidth)
            return PadLeftToCharacters(text, kQuotePriceWidth);
    }
    throw CommandError("A price of " + fixed(*price, 0) + " is too large for the quote report.");
}

std::string FormatQuoteReport(const QuoteReport& report)
{
    DataFileText file;
    // Five heading lines, as many as ParseQuoteReport skips unread; the dashes run 62 characters,
    // to the price's last column.
    file.line("QUOTES FOR THE LISTING OF SECURITIES")
        .line(RecordLine().text("Source : " + report.source))
        .line(RecordLine().text("Date   : " + report.date))
        .line(PadRightToCharacters("Symbol", kQuoteDescriptionColumn - 1)
              + PadRightToCharacters("Description", kQuotePriceColumn - kQuoteDescriptionColumn)
              + PadLeftToCharacters("Price", kQuotePriceWidth))
        .line(std::string(kQuotePriceColumn + kQuotePriceWidth - 1, '-'));
    for (const Quote& quote : report.quotes) {
        // The whole text is built before WriteQuoteReport writes anything, so a long symbol leaves
        // the file as it was.
        if (CharacterCount(quote.symbol) > kQuoteSymbolColumns)
            throw CommandError("The symbol " + quote.symbol + " is longer than 20 characters.");
        // Description cut to 18 so that the price columns always start at 56.
        const std::string description(CutToCharacters(quote.description, 18));
        // Symbol padded to 21 characters and description to 34, so the price takes columns 56-62.
        file.line(RecordLine().text(PadRightToCharacters(quote.symbol, kQuoteDescriptionColumn - 1)
                                    + PadRightToCharacters(description, kQuotePriceColumn - kQuoteDescriptionColumn)
                                    + FormatQuotePrice(quote.price)));
    }
    return file.str();
}

void WriteQuoteReport(const std::string& path, const QuoteReport& report)
{
    RewriteDataFile(path, FormatQuoteReport(report));
}

std::vector<QuoteLine> ParseQuoteReport(const std::string& fileName, std::string_view text)
{
    std::vector<QuoteLine> quotes;
    std::size_t position = 0;
    int lineNumber = 0;
    while (position < text.size()) {
        std::size_t end = text.find_first_of("\r\n", position);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(position, end - position);
        ++lineNumber;
        // CR LF, LF or a CR alone ends a line.
        position = end;
        if (position < text.size())
            position += text.substr(position, 2) == "\r\n" ? 2 : 1;
        // The heading lines are skipped whatever they hold.
        if (lineNumber <= kQuoteHeadingLines)
            continue;
        const std::string_view counted = CutToCharacters(line, kQuoteLineLength);
        if (counted.find_first_not_of(' ') == std::string_view::npos)
            break;
        QuoteLine quote;
        quote.line = lineNumber;
        // The symbol runs from column 1 to the first blank.
        const std::string_view symbolField = columns(counted, 1, kQuoteSymbolColumns);
        // A line starting with a blank gives an empty symbol, as find returns 0.
        quote.symbol = std::string(symbolField.substr(0, symbolField.find(' ')));
        quote.priceText = Trimmed(columns(counted, kQuotePriceColumn, kQuotePriceWidth));
        double value = 0;
        // A price field that ParseNumber rejects keeps its text in priceText but leaves price
        // empty, as "N/A" does.
        if (!quote.priceText.empty() && ParseNumber(quote.priceText, value) == 0)
            quote.price = value;
        quotes.push_back(std::move(quote));
    }
    // Only too few heading lines throw; a file of exactly five lines gives no quotes. The error
    // names the first missing line, such as 4 when three were read.
    if (lineNumber < kQuoteHeadingLines)
        throw DataFileError(fileName, lineNumber + 1, "five heading lines before the quotes");
    return quotes;
}

}  // namespace tallowmere
