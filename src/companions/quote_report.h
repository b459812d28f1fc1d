// The quote report quote.dat in the data home: the prices the quotes program
// found for the investments of the quote list, one line each in list order,
// after five heading lines. The quotes program writes it; the quote import
// reads it.
//
//   columns  1-20  the symbol, left-aligned (blank when a line carries none)
//           22-39  the description
//           56-62  the price, right-aligned: "  12.34", or "    N/A" when the
//                  symbol was not found
//
// Only the first 65 characters of a line count, and the first empty line (or
// the end of the file) ends the quotes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

inline constexpr int kQuoteHeadingLines = 5;
inline constexpr std::size_t kQuoteLineLength = 65;
inline constexpr std::size_t kQuoteSymbolColumns = 20;
inline constexpr std::size_t kQuoteDescriptionColumn = 22;  // 1-based
inline constexpr std::size_t kQuotePriceColumn = 56;        // 1-based
inline constexpr std::size_t kQuotePriceWidth = 7;
inline constexpr std::string_view kQuoteNotFound = "N/A";

// One quote as the quotes program writes it.
struct Quote {
    std::string symbol;
    std::string description;
    std::optional<double> price;  // none: the symbol was not found ("N/A")
};

struct QuoteReport {
    std::string source;  // where the prices came from, such as the price file's name
    std::string date;    // when they were taken, as the quotes program words it
    std::vector<Quote> quotes;
};

// The seven characters of the price columns: two decimals when they fit, else
// one, else none ("1234.56", "12345.7", "1234568"); "    N/A" for no price.
// A price that is negative, not finite or too large for seven characters throws
// CommandError.
std::string FormatQuotePrice(const std::optional<double>& price);
// The whole report, CR LF lines. Symbols over 20 characters throw CommandError.
std::string FormatQuoteReport(const QuoteReport& report);
// Rewrites the file atomically (for the quotes program, which has no context).
void WriteQuoteReport(const std::string& path, const QuoteReport& report);

// One quote line as the import reads it.
struct QuoteLine {
    int line = 0;            // 1-based line of the file
    std::string symbol;      // the symbol the line carries, empty when none
    std::string priceText;   // the price columns without surrounding blanks
    std::optional<double> price;  // none when the price columns hold no number
};

// The quote lines of a report. A file with fewer than five heading lines
// throws DataFileError.
std::vector<QuoteLine> ParseQuoteReport(const std::string& fileName, std::string_view text);

}  // namespace tallowmere
