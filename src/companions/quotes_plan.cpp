/*
 * Builds the preview the quotes program writes its report from: each quoted entry of the quote
 * list is paired with the price file's price for its symbol and with the price the accounts hold
 * now. PlanQuotes reads both files and the held prices and hands them to PairPrices. The caller
 * finds the rows that read two ways with UnconfirmedRows and settles them with ConfirmPrice.
 * WriteQuotes then turns the plan into the report through ReportOf. Rows keep the quote list's
 * order, so report line n answers the n-th quoted entry.
 */
#include "companions/quotes_plan.h"

#include <cctype>
#include <cmath>
#include <filesystem>

#include "base/dates.h"
#include "base/errors.h"
#include "base/text.h"
#include "companions/group_selection.h"
#include "companions/quote_import.h"
#include "storage/account_files.h"
#include "storage/data_home.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

namespace {

// An ambiguous price's two readings lie a factor of 1000 apart; the one within
// this factor of the price held is the price, the other cannot be.
constexpr double kHeldPriceFactor = 10;

std::string raised(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

void collectPrices(const Portfolio& portfolio, SetCode setCode, std::map<std::string, double>& prices)
{
    const AccountSetPaths files = portfolio.setPaths(setCode);
    // A set whose account or holdings file is missing adds nothing and is not an error.
    if (FileMissing(files.accountFile) || FileMissing(files.holdingsFile))
        return;
    const AccountSet set = ReadAccountSet(portfolio, setCode, NewIssueMark::Keep);
    for (const Account& account : set.accounts) {
        if (!account.symbol.empty())
            prices.emplace(raised(account.symbol), account.price);
    }
}

// The reading of `readings` within kHeldPriceFactor of `held`, if one is.
std::optional<std::size_t> readingNear(const std::vector<double>& readings, std::optional<double> held)
{
    if (!held || *held <= 0)
        return std::nullopt;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        // Within a factor of 10 either way, strictly: held 612.3 against readings 612.345 and
        // 612345 gives ratios near 1 and 1000, log10 about 0 and 3, so index 0. Non-positive
        // readings are skipped, and the first match wins.
        if (readings[i] > 0 && std::fabs(std::log10(readings[i] / *held)) < std::log10(kHeldPriceFactor))
            return i;
    }
    return std::nullopt;
}

}  // namespace

std::map<std::string, double> HeldPrices(DataHome& home)
{
    std::map<std::string, double> prices;
    const std::vector<int> groups = GroupsInSelectionOrder(home.configuration());
    // Portfolios 1 to 3 only; one whose directory is missing or cannot be checked is skipped.
    for (int number = 1; number <= 3; ++number) {
        const Portfolio portfolio(home, number);
        std::error_code error;
        if (!std::filesystem::is_directory(portfolio.directory(), error))
            continue;
        for (int group : groups)
            collectPrices(portfolio, FundGroupSet(group), prices);
        collectPrices(portfolio, SetCode::Stocks, prices);
    }
    return prices;
}

QuotesPlan PairPrices(const std::vector<QuoteListEntry>& entries, const PriceFile& file,
                      const std::map<std::string, double>& held)
{
    std::map<std::string, const FilePrice*> firstPrice;
    for (const FilePrice& row : file.prices) {
        // Rows without a reading are left out, and emplace keeps the first row of a symbol, so a
        // later line with the same symbol is ignored.
        if (!row.readings.empty())
            firstPrice.emplace(row.symbol, &row);
    }
    QuotesPlan plan;
    plan.skipped = file.skipped;
    plan.encoding = file.encoding;
    plan.priceHeading = file.priceHeading;
    for (const QuoteListEntry& entry : QuotedEntries(entries)) {
        QuotePreviewRow row;
        row.symbol = entry.symbol;
        row.description = entry.description;
        // The entry's symbol is trimmed of spaces and tabs and upper-cased before both lookups.
        const std::string key = raised(Trimmed(entry.symbol, Blanks::SpacesAndTabs));
        if (const auto found = held.find(key); found != held.end())
            row.heldPrice = found->second;
        if (const auto found = firstPrice.find(key); found != firstPrice.end()) {
            const FilePrice& price = *found->second;
            row.line = price.line;
            row.priceText = price.priceText;
            // A single reading is taken as it stands, with settledBy left empty.
            if (price.readings.size() == 1) {
                row.newPrice = price.readings[0];
            } else {
                row.readings = price.readings;
                const auto byHeld = readingNear(price.readings, row.heldPrice);
                const auto byFile = price.fileReading;
                // When both indexes point to different readings, or neither points anywhere, no
                // branch runs: newPrice stays empty and the row waits for ConfirmPrice.
                if (byFile && byHeld && *byFile == *byHeld) {
                    row.newPrice = row.readings[*byFile];
                    row.settledBy = "the file's other numbers and the price held";
                } else if (byFile && !byHeld) {
                    row.newPrice = row.readings[*byFile];
                    row.settledBy = "the file's other numbers";
                } else if (byHeld && !byFile) {
                    row.newPrice = row.readings[*byHeld];
                    row.settledBy = "the price held";
                }
            }
        }
        plan.rows.push_back(std::move(row));
    }
    return plan;
}

QuotesPlan PlanQuotes(DataHome& home, const std::string& priceFile)
{
    const std::vector<QuoteListEntry> entries = ReadQuoteList(QuoteListPath(home));
    const PriceFile file = ReadPriceFile(priceFile);
    std::map<std::string, double> held;
    std::string heldProblem;
    // quote.log and the price file are read before this, so their errors end the call before any
    // held price is read.
    try {
        held = HeldPrices(home);
    } catch (const CommandError& error) {
        // The old prices are only shown and weighed; a broken account file is
        // funds' to report, and the quotes are still good.
        heldProblem = error.what();
    }
    QuotesPlan plan = PairPrices(entries, file, held);
    // Only the file name, without its directory, goes into the report's Source line.
    plan.source = std::filesystem::path(priceFile).filename().string();
    plan.date = TodayDate(home.now());
    plan.heldPricesProblem = heldProblem;
    return plan;
}

void ConfirmPrice(QuotesPlan& plan, std::size_t row, std::optional<double> price)
{
    // A row with one reading or none cannot be confirmed, nor can an index past the end.
    if (row >= plan.rows.size() || plan.rows[row].readings.size() != 2)
        throw CommandError("No price of the table reads two ways there.");
    QuotePreviewRow& preview = plan.rows[row];
    // From now on it is the user's reading, whatever settled it before.
    preview.settledBy.clear();
    if (!price) {
        preview.newPrice.reset();
        return;
    }
    // The price must equal a reading exactly, compared as doubles, so callers pass a value taken
    // from readings.
    for (double reading : preview.readings) {
        if (reading == *price) {
            preview.newPrice = price;
            return;
        }
    }
    throw CommandError("The price of " + preview.symbol + " (\"" + preview.priceText + "\") does not read as "
                       + std::to_string(*price) + ".");
}

std::vector<std::size_t> UnconfirmedRows(const QuotesPlan& plan)
{
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        if (plan.rows[i].awaitsConfirmation())
            rows.push_back(i);
    }
    return rows;
}

QuoteReport ReportOf(const QuotesPlan& plan)
{
    QuoteReport report;
    report.source = plan.source;
    report.date = plan.date;
    for (const QuotePreviewRow& row : plan.rows)
        report.quotes.push_back({row.symbol, row.description, row.newPrice});
    return report;
}

void WriteQuotes(DataHome& home, const QuotesPlan& plan)
{
    // Under the home's writer lock, like every change to the data home.
    RewriteDataFile(home, QuoteReportPath(home), FormatQuoteReport(ReportOf(plan)));
}

}  // namespace tallowmere
