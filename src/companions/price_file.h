// The price file the user downloads from a broker or a quote site, which the
// quotes program turns into quote.dat: a table of delimited text (commas,
// semicolons or tabs) under a heading line that names a symbol column and a
// price column, laid out the way position and quote exports write it, in
// whatever encoding and line ends the exporting program used. It does not
// fetch anything: the user brings the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companions/imported_text.h"

namespace tallowmere {

// How the text of one number reads. Thousands may be grouped by a blank, a
// no-break space, an apostrophe (1'031.25) or a mark that stands more than
// once (1,031,250); where a number holds a point and a comma, the last is the
// decimal mark. A single point or comma followed by exactly three digits, with
// one to three digits before it and nothing else grouping, is ambiguous:
// "612,345" is 612.345 or 612345.
struct NumberText {
    // One reading, or two for an ambiguous text: [0] with the mark as the
    // decimal mark, [1] with it grouping thousands.
    std::vector<double> readings;
    char ambiguousMark = 0;
    // What the text shows of the marks, as evidence for the file's other
    // numbers: the mark used as the decimal mark, and a mark used to group
    // thousands ('.' or ','; 0 for none).
    char decimalMark = 0;
    char groupingMark = 0;

    bool ambiguous() const { return readings.size() == 2; }
};

// The text read as a number; none when it is not one. A currency sign ("$",
// "€", "£", "¥", "Fr.") or code ("USD", "EUR", "CHF", "GBP") in front or
// behind and the blanks around are passed over.
std::optional<NumberText> ReadNumberText(std::string_view text);

// What the numbers among `texts` say of the decimal mark: '.' or ',' when they
// use one mark consistently as the decimal mark or the other to group
// thousands; 0 when they say nothing or contradict each other. Texts that are
// no numbers, or ambiguous, say nothing.
char DecimalMarkOf(const std::vector<std::string_view>& texts);

// The number a text reads as in a file whose decimal mark is `decimalMark`
// (0 when unknown): an ambiguous text takes the reading that mark gives. None
// for no number, or for an ambiguous one the mark does not settle.
std::optional<double> ReadNumberWithMark(std::string_view text, char decimalMark);

// A line the reader passed over, listed for the user with the reason.
struct SkippedLine {
    int line = 0;  // 1-based line of the file
    std::string reason;
    std::string text;  // the line as it stands
};

// One row of the price file.
struct FilePrice {
    int line = 0;           // 1-based line of the file
    std::string symbol;     // upper case, without surrounding blanks
    std::string priceText;  // the price field as written
    // Empty for no price (empty, "N/A", "-"); one reading; or the two readings
    // of an ambiguous price, which the file's other numbers may settle.
    std::vector<double> readings;
    // For an ambiguous price: the reading the file's other numbers point to
    // (they use its mark consistently as the decimal mark, or consistently to
    // group thousands), none when they say nothing or contradict each other.
    std::optional<std::size_t> fileReading;

    std::optional<double> price() const
    {
        return readings.size() == 1 ? std::optional<double>(readings[0]) : std::nullopt;
    }
};

struct PriceFile {
    std::vector<FilePrice> prices;      // in file order
    std::vector<SkippedLine> skipped;  // in file order
    TextEncoding encoding = TextEncoding::Utf8;
    int headingLine = 0;
    std::string priceHeading;  // the heading of the price column taken
};

// The price file's rows. The heading is the first line naming a symbol column
// (Symbol, Ticker, ...) and a price column among those position and quote
// exports use (Price, Last, Last Price, Share Price, Current Price, Close,
// Closing Price, Last Sale, Market Price, NAV, ...; headings compared without
// regard to case, blanks and punctuation). Where several price columns are
// named, the current price wins over a closing price (a purchase price or a
// cost is no price column at all). Passed over, and listed in `skipped`: the
// lines above the heading, blank lines, lines with too few fields (a title, an
// account line, a disclaimer), rows without a symbol or whose symbol field is
// no symbol, totals, and repeated headings (a second account section, whose
// heading may place the columns anew). Of a row with a symbol, a price field
// that is not a number, or below 0, throws DataFileError naming the line, as
// does a file without heading or with an unclosed quote. `bytes` is the file
// as stored; see imported_text.h for the encodings read.
PriceFile ParsePriceFile(const std::string& fileName, std::string_view bytes);

// The file read whole; one that cannot be read throws DataFileError.
PriceFile ReadPriceFile(const std::string& path);

// "line 4 (blank)" and the like, for the window and the command line.
std::string DescribeSkippedLine(const SkippedLine& skipped);

}  // namespace tallowmere
