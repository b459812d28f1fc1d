#include "companions/quotes_plan.h"

#include <cctype>
#include <filesystem>

#include "base/dates.h"
#include "base/errors.h"
#include "companions/group_selection.h"
#include "companions/price_file.h"
#include "companions/quote_import.h"
#include "companions/quote_list.h"
#include "config/configuration_file.h"
#include "storage/data_home.h"
#include "config/derived_values.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

namespace {

std::string raised(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void collectPrices(const Portfolio& portfolio, int setCode, std::map<std::string, double>& prices)
{
    const AccountSetPaths files = portfolio.setPaths(setCode);
    if (FileMissing(files.accountFile) || FileMissing(files.holdingsFile))
        return;
    const AccountSet set = ReadAccountSet(portfolio, setCode, NewIssueMark::Keep);
    for (const Account& account : set.accounts) {
        if (!account.symbol.empty())
            prices.emplace(raised(account.symbol), account.price);
    }
}

}  // namespace

std::map<std::string, double> HeldPrices(DataHome& home)
{
    std::map<std::string, double> prices;
    const std::vector<int> groups = GroupsInSelectionOrder(home.configuration());
    for (int number = 1; number <= 3; ++number) {
        const Portfolio portfolio(home, number);
        std::error_code error;
        if (!std::filesystem::is_directory(portfolio.directory(), error))
            continue;
        for (int group : groups)
            collectPrices(portfolio, group, prices);
        collectPrices(portfolio, kStockSet, prices);
    }
    return prices;
}

QuotesPlan PlanQuotes(DataHome& home, const std::string& priceFile)
{
    const std::vector<QuoteListEntry> entries = ReadQuoteList(QuoteListPath(home));
    const std::vector<FilePrice> prices = ReadPriceFile(priceFile);
    QuotesPlan plan;
    plan.report = ReportForList(entries, prices, std::filesystem::path(priceFile).filename().string(), TodayDate(home.now()));
    std::map<std::string, double> held;
    try {
        held = HeldPrices(home);
    } catch (const CommandError& error) {
        // The old prices are only shown; a broken account file is funds' to
        // report, and the quotes are still good.
        plan.heldPricesProblem = error.what();
    }
    for (const Quote& quote : plan.report.quotes) {
        QuotePreviewRow row{quote.symbol, quote.description, std::nullopt, quote.price};
        const auto found = held.find(raised(quote.symbol));
        if (found != held.end())
            row.heldPrice = found->second;
        plan.rows.push_back(std::move(row));
    }
    return plan;
}

void WriteQuotes(DataHome& home, const QuotesPlan& plan)
{
    // Under the home's writer lock, like every change to the data home.
    RewriteDataFile(home, QuoteReportPath(home), FormatQuoteReport(plan.report));
}

}  // namespace tallowmere
