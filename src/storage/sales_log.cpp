#include "storage/sales_log.h"

#include <cstring>
#include <utility>

#include "base/numbers.h"
#include "base/side_by_side.h"
#include "storage/data_file_reader.h"
#include "storage/file_access.h"
#include "storage/portfolio.h"
#include "storage/portfolio_files.h"
#include "storage/record_text.h"

namespace tallowmere {

namespace {

constexpr int kAccountWidth = 18;
constexpr int kDateWidth = 10;

}  // namespace

namespace {

void buildSaleLine(RecordLine& line, const SaleRecord& sale)
{
    // The texts are cut to their fields: the reader takes exactly 18 and 10
    // characters, so a longer text would run into the number after it.
    line.rightAligned(sale.account, kAccountWidth)
        .number(sale.soldShares, 12, 3)
        .rightAligned(sale.dateBought, kDateWidth)
        .number(sale.basisPrice, 8, 2)
        .rightAligned(sale.dateSold, kDateWidth)
        .number(sale.salePrice, 8, 2)
        .number(sale.gain, 10, 2);
}

// What a sale line takes, about, and the room writeSaleLine needs: three texts
// of 18 and 10 characters, four numbers of at most 18 characters with a blank
// before each, the room of 32 that WriteFixed asks for the last, the line end.
constexpr std::size_t kExpectedSaleLine = 80;
constexpr std::size_t kSaleLineBound = kAccountWidth + 2 * kDateWidth + 3 * 19 + 1 + 32 + 2;

// The line of buildSaleLine written straight at `at`; nullptr for a sale with
// a value out of the ordinary, which buildSaleLine then writes (or refuses).
char* writeSaleLine(char* at, const SaleRecord& sale)
{
    char* const line = at;
    at = WriteRightAlignedField(at, sale.account, kAccountWidth);
    if (at)
        at = WriteNumberField(at, line, sale.soldShares, 12, 3);
    if (at)
        at = WriteRightAlignedField(at, sale.dateBought, kDateWidth);
    if (at)
        at = WriteNumberField(at, line, sale.basisPrice, 8, 2);
    if (at)
        at = WriteRightAlignedField(at, sale.dateSold, kDateWidth);
    if (at)
        at = WriteNumberField(at, line, sale.salePrice, 8, 2);
    if (at)
        at = WriteNumberField(at, line, sale.gain, 10, 2);
    return at ? WriteLineEnd(at) : nullptr;
}

}  // namespace

std::string FormatSale(const SaleRecord& sale)
{
    RecordLine line;
    buildSaleLine(line, sale);
    return DataFileText().line(line).str();
}

SaleRecord StoredSale(const SaleRecord& sale)
{
    const auto field = [](const std::string& text, int width) {
        RecordLine line;
        line.rightAligned(text, width);
        return line.release();
    };
    return {field(sale.account, kAccountWidth),   RoundedAsWritten(sale.soldShares, 3),
            field(sale.dateBought, kDateWidth),   RoundedAsWritten(sale.basisPrice, 2),
            field(sale.dateSold, kDateWidth),     RoundedAsWritten(sale.salePrice, 2),
            RoundedAsWritten(sale.gain, 2)};
}

void AppendSale(Portfolio& portfolio, const SaleRecord& sale)
{
    AppendOrCreate(portfolio.home(), portfolio.paths().salesLog, "", FormatSale(sale), MissingFile::Create);
}

namespace {

// The lines of `sales` appended to `text`. The text is made long enough for
// the lines as they usually are and written into, `used` of it so far; it
// grows only when a line might not fit, by what the rest are expected to take.
void appendSaleLines(std::string& text, std::span<const SaleRecord> sales)
{
    std::size_t used = text.size();
    text.resize(used + sales.size() * kExpectedSaleLine);
    RecordLine line;
    for (std::size_t i = 0; i < sales.size(); ++i) {
        if (text.size() - used < kSaleLineBound)
            text.resize(used + kSaleLineBound + (sales.size() - i) * kExpectedSaleLine);
        if (const char* end = writeSaleLine(text.data() + used, sales[i])) {
            used = static_cast<std::size_t>(end - text.data());
            continue;
        }
        text.resize(used);
        line.clear();
        buildSaleLine(line, sales[i]);
        text += line.str();
        text += kDataLineEnd;
        used = text.size();
    }
    text.resize(used);
}

}  // namespace

namespace {

// A line whose values all fit their fields: the texts take their widths, the
// numbers 12, 8, 8 and 10, then the line end.
constexpr std::size_t kOrdinarySaleLine = kAccountWidth + 12 + kDateWidth + 8 + kDateWidth + 8 + 10 + kDataLineEnd.size();

// Writes the lines of sales[from, to) at `at`, each of kOrdinarySaleLine
// characters; false as soon as one is not.
bool writeOrdinarySaleLines(char* at, std::span<const SaleRecord> sales, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i) {
        char* const end = writeSaleLine(at, sales[i]);
        if (end == nullptr || static_cast<std::size_t>(end - at) != kOrdinarySaleLine)
            return false;
        at = end;
    }
    return true;
}

}  // namespace

std::string FormatSales(std::span<const SaleRecord> sales)
{
    std::string text;
    constexpr std::size_t kHalvesFrom = 20000;
    if (sales.size() < kHalvesFrom) {
        appendSaleLines(text, sales);
        return text;
    }
    // Many sales (first-in/first-out over a long log) are written in two
    // halves at once, straight into the one text: their lines are of one
    // length as long as every value fits its field, so where the second half
    // begins is known before the first is written. A writer fills some room
    // after the line it writes, so the last line of the first half, whose
    // room is the second half's first line, is written apart once both are
    // done; an odd line runs past its length by less than a line, so it never
    // reaches the second half either. Any other line (an odd value) and the sales are written one after
    // the other instead.
    const std::size_t half = sales.size() / 2;
    text.assign(sales.size() * kOrdinarySaleLine + kSaleLineBound, ' ');
    char* const start = text.data();
    bool firstWritten = false;
    bool secondWritten = false;
    RunSideBySide(
        [&] { secondWritten = writeOrdinarySaleLines(start + half * kOrdinarySaleLine, sales, half, sales.size()); },
        [&] { firstWritten = writeOrdinarySaleLines(start, sales, 0, half - 1); });
    char last[kSaleLineBound];
    const char* const lastEnd = firstWritten && secondWritten ? writeSaleLine(last, sales[half - 1]) : nullptr;
    if (lastEnd == nullptr || static_cast<std::size_t>(lastEnd - last) != kOrdinarySaleLine) {
        text.clear();
        appendSaleLines(text, sales);
        return text;
    }
    std::memcpy(start + (half - 1) * kOrdinarySaleLine, last, kOrdinarySaleLine);
    text.resize(sales.size() * kOrdinarySaleLine);
    return text;
}

void AppendSales(Portfolio& portfolio, std::span<const SaleRecord> sales)
{
    AppendSaleLines(portfolio, FormatSales(sales));
}

void AppendSaleLines(Portfolio& portfolio, std::string lines)
{
    if (lines.empty() && !FileMissing(portfolio.home(), portfolio.paths().salesLog))
        return;
    AppendOrCreate(portfolio.home(), portfolio.paths().salesLog, std::move(lines), MissingFile::Create);
}

std::vector<SaleRecord> ParseSalesLog(const std::string& fileName, std::string_view text)
{
    DataFileReader reader(fileName, text);
    std::vector<SaleRecord> sales;
    while (!reader.atEnd()) {
        reader.setRecord("sale", sales.size() + 1);
        SaleRecord& sale = sales.emplace_back();
        sale.account = reader.characters(kAccountWidth, "the description");
        sale.soldShares = reader.number("the quantity sold");
        sale.dateBought = reader.characters(kDateWidth, "the date bought");
        sale.basisPrice = reader.number("the basis price");
        sale.dateSold = reader.characters(kDateWidth, "the date sold");
        sale.salePrice = reader.number("the sale price");
        sale.gain = reader.number("the gain");
        reader.endLine();
    }
    return sales;
}

std::vector<SaleRecord> ReadSalesLog(const Portfolio& portfolio)
{
    const std::string& path = portfolio.paths().salesLog;
    return ParseSalesLog(path, LoadDataFile(portfolio.home(), path));
}

std::vector<SaleRecord> ReadSalesLogOrEmpty(const Portfolio& portfolio)
{
    if (FileMissing(portfolio.home(), portfolio.paths().salesLog))
        return {};
    return ReadSalesLog(portfolio);
}

}  // namespace tallowmere
