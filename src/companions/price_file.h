// The price file the user downloads from a broker or a quote site, which the
// quotes program turns into quote.dat: comma- or semicolon-separated text with
// a heading line that names a symbol column ("Symbol" or "Ticker") and a price
// column ("Price", "Last" or "Close"), other columns ignored. It does not fetch
// anything: the user brings the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companions/quote_list.h"
#include "companions/quote_report.h"

namespace tallowmere {

// One row of the price file.
struct FilePrice {
    int line = 0;                 // 1-based line of the file
    std::string symbol;           // upper case, without surrounding blanks
    std::optional<double> price;  // none for an empty price or "N/A"
};

// The rows of a price file, in file order; rows without a symbol (totals,
// notes) are left out. Fields may be quoted ("..." with "" for a quote), so
// that a separator can stand inside. A price reads with a decimal point or a
// decimal comma; where both stand in one price, the last is the decimal mark
// and the others group thousands ("1.234,50" and "1,234.50" are 1234.5), a
// single mark is always decimal ("1,234" is 1.234). A currency sign in front
// and blanks are passed over. A missing heading, a row too short for the two
// columns, or a price that is no number throws DataFileError naming the line.
std::vector<FilePrice> ParsePriceFile(const std::string& fileName, std::string_view text);

// The file read whole; one that cannot be read throws DataFileError.
std::vector<FilePrice> ReadPriceFile(const std::string& path);

// A price as the file writes it; none when it is no number.
std::optional<double> PriceFromText(std::string_view text);

// The quote report answering the quoted entries of the list (those with a
// symbol) in their order: each with the price of the first file row of its
// symbol that has one (symbols compared without regard to case), none ("N/A")
// when no row has. `source` and `date` go into the heading.
QuoteReport ReportForList(const std::vector<QuoteListEntry>& entries, const std::vector<FilePrice>& prices,
                          const std::string& source, const std::string& date);

}  // namespace tallowmere
