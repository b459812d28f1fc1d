#include "companions/quotes_plan.h"

#include <cctype>
#include <filesystem>

#include "base/context.h"
#include "base/dates.h"
#include "base/errors.h"
#include "companions/group_selection.h"
#include "companions/price_file.h"
#include "companions/quote_import.h"
#include "companions/quote_list.h"
#include "config/configuration_file.h"
#include "config/data_home.h"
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

void collectPrices(Context& ctx, const std::string& directory, int setCode, std::map<std::string, double>& prices)
{
    const AccountSetPaths files = SetPathsIn(ctx, directory, setCode);
    if (FileMissing(files.accountFile) || FileMissing(files.holdingsFile))
        return;
    const AccountSet set = ReadAccountSetFrom(ctx, setCode, files, NewIssueMark::Keep);
    for (const Account& account : set.accounts) {
        if (!account.symbol.empty())
            prices.emplace(raised(account.symbol), account.price);
    }
}

}  // namespace

void OpenQuotesHome(Context& ctx, const std::string& home)
{
    ctx.config.programDirectory = home;
    ctx.config.programDirectory = ResolveDataHome(ctx);
    ctx.config.configurationPath = ctx.config.programDirectory + "/funds.cfg";
    LoadConfiguration(ctx);
    ApplyConfiguration(ctx);
    ctx.config.selectedGroups = SelectedGroups(ctx.config.values.selection, ctx.shell.groupTable);
}

std::map<std::string, double> HeldPrices(Context& ctx)
{
    std::map<std::string, double> prices;
    const std::vector<int> groups = GroupsInSelectionOrder(ctx.config.values);
    for (int portfolio = 1; portfolio <= 3; ++portfolio) {
        const std::string directory = PortfolioDirectory(ctx, portfolio);
        std::error_code error;
        if (!std::filesystem::is_directory(directory, error))
            continue;
        for (int group : groups)
            collectPrices(ctx, directory, group, prices);
        collectPrices(ctx, directory, kStockSet, prices);
    }
    return prices;
}

QuotesPlan PlanQuotes(Context& ctx, const std::string& priceFile)
{
    const std::vector<QuoteListEntry> entries = ReadQuoteList(QuoteListPath(ctx));
    const std::vector<FilePrice> prices = ReadPriceFile(priceFile);
    QuotesPlan plan;
    plan.report = ReportForList(entries, prices, std::filesystem::path(priceFile).filename().string(), TodayDate(ctx));
    std::map<std::string, double> held;
    try {
        held = HeldPrices(ctx);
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

void WriteQuotes(const Context& ctx, const QuotesPlan& plan)
{
    WriteQuoteReport(QuoteReportPath(ctx), plan.report);
}

}  // namespace tallowmere
