#include "storage/sales_log.h"

#include "base/numbers.h"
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

void AppendSales(Portfolio& portfolio, std::span<const SaleRecord> sales)
{
    std::string lines;
    lines.reserve(sales.size() * 80);
    RecordLine line;
    for (const SaleRecord& sale : sales) {
        line.clear();
        buildSaleLine(line, sale);
        lines += line.str();
        lines += kDataLineEnd;
    }
    if (lines.empty() && !FileMissing(portfolio.home(), portfolio.paths().salesLog))
        return;
    AppendOrCreate(portfolio.home(), portfolio.paths().salesLog, "", lines, MissingFile::Create);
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
