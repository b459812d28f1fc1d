// The sales log sales.log: one line per sale lot that the capital-gains
// calculation matched against a purchase, appended and listed later.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

class Portfolio;

// Texts are kept as the fixed-width fields hold them: `account` is 18
// characters, the dates 10 (a date of eight characters comes back with two
// blanks in front). Writers accept them with or without that padding.
struct SaleRecord {
    std::string account;
    double soldShares = 0;
    std::string dateBought;
    double basisPrice = 0;
    std::string dateSold;
    double salePrice = 0;
    double gain = 0;
};

// Appends one line to the portfolio's sales.log, creating the file when it
// is missing.
void AppendSale(Portfolio& portfolio, const SaleRecord& sale);
std::string FormatSale(const SaleRecord& sale);
// The lines of all the sales, each as FormatSale gives it; ordinary values
// are written straight into the text (a run can match a hundred thousand).
std::string FormatSales(std::span<const SaleRecord> sales);
// The sale as its line in sales.log gives it back: texts padded or cut to their
// fields, numbers rounded to their places. Lets a run list the sales it has
// just appended without reading them again.
SaleRecord StoredSale(const SaleRecord& sale);
// Appends every line in one append (all of them or none), creating the file
// when it is missing, also when there is nothing to append.
void AppendSales(Portfolio& portfolio, std::span<const SaleRecord> sales);
// The same for lines that FormatSales has made already, taken over.
void AppendSaleLines(Portfolio& portfolio, std::string lines);

// Every line of the log; a missing or malformed log throws DataFileError.
std::vector<SaleRecord> ReadSalesLog(const Portfolio& portfolio);
// The same, but a missing log is an empty one: no sale has been matched yet.
std::vector<SaleRecord> ReadSalesLogOrEmpty(const Portfolio& portfolio);
std::vector<SaleRecord> ParseSalesLog(const std::string& fileName, std::string_view text);

}  // namespace tallowmere
