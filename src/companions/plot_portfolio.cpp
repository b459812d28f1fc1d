/*
 * Opens and loads a portfolio for the plots program. OpenPlotsPortfolio finishes a half-done
 * journal, reads funds.cfg, checks the portfolio number and prepares its folder. LoadPlotPortfolio
 * then reads each existing set, the share log and the price history once, and builds the
 * per-account indexes. PlotPortfolio's lookups, account series and set values work from those
 * indexes without reading any file again.
 */
#include "companions/plot_portfolio.h"

#include <cmath>

#include "base/errors.h"
#include "companions/launch_codes.h"
#include "config/configuration_file.h"
#include "storage/data_home.h"
#include "config/derived_values.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "storage/update_journal.h"

namespace tallowmere {

// The 0.005 tolerance accepts 3.00 as written, and any other code gives the charts.
PlotsView ViewForLaunchCode(double launchCode)
{
    // The code is a Real in the file; funds writes it with two decimals.
    return std::abs(launchCode - kTransactionsLaunchCode) < 0.005 ? PlotsView::TransactionEntry : PlotsView::Charts;
}

Portfolio OpenPlotsPortfolio(DataHome& home, int portfolio)
{
    // The journal is recovered before funds.cfg and the portfolio files are read, so they are read
    // after any unfinished update is completed.
    RecoverStorageJournal(home);
    LoadConfiguration(home);
    // A portfolio of 0 means the plotPortfolio number from funds.cfg.
    const int number = portfolio != 0 ? portfolio : home.configuration().plotPortfolio;
    if (number != 1 && number != 2 && number != 3 && number != kDemonstrationPortfolio)
        throw CommandError("There is no portfolio " + std::to_string(number) +
                           " to plot: the portfolios are 1, 2, 3 and 9 (the demonstration).");
    Portfolio opened(home, number);
    PreparePortfolioFiles(opened);
    return opened;
}

// Returns the first match within the given set, or nullptr. The pointer stays good only while sets
// is not changed.
const PlotAccount* PlotPortfolio::find(SetCode setCode, const std::string& description) const
{
    for (const auto& set : sets) {
        if (set.code != setCode)
            continue;
        for (const auto& account : set.accounts) {
            if (account.description == description)
                return &account;
        }
    }
    return nullptr;
}

const PlotAccount* PlotPortfolio::find(const std::string& description) const
{
    for (const auto& set : sets) {
        for (const auto& account : set.accounts) {
            if (account.description == description)
                return &account;
        }
    }
    return nullptr;
}

AccountSeries PlotPortfolio::accountSeries(const PlotAccount& account) const
{
    return ComputeAccountSeries(transactions.records(account.setCode, account.description),
                                prices.prices(account.setCode, account.description));
}

// Pointers are taken only after `values` has stopped growing, since push_back may move its
// elements. With no matching set, the sum is empty.
std::vector<SeriesPoint> PlotPortfolio::setValue(std::optional<SetCode> setCode) const
{
    std::vector<std::vector<SeriesPoint>> values;
    for (const auto& set : sets) {
        if (setCode && set.code != *setCode)
            continue;
        for (const auto& account : set.accounts)
            values.push_back(accountSeries(account).value);
    }
    std::vector<const std::vector<SeriesPoint>*> parts;
    for (const auto& value : values)
        parts.push_back(&value);
    return SumSeries(parts);
}

std::unique_ptr<PlotPortfolio> LoadPlotPortfolio(const Portfolio& source)
{
    const DataHome& home = source.home();
    auto portfolio = std::make_unique<PlotPortfolio>();
    portfolio->number = source.number();
    std::vector<SetCode> codes;
    // Brokerage groups have no prices to plot; the stocks set always comes last.
    for (const auto& group : home.selectedGroups()) {
        if (!IsBrokerageGroup(group.number))
            codes.push_back(FundGroupSet(group.number));
    }
    codes.push_back(SetCode::Stocks);
    for (SetCode code : codes) {
        // A set without a holdings file is skipped rather than created.
        if (FileMissing(home, source.setPaths(code).holdingsFile))
            continue;
        const AccountSet read = ReadAccountSet(source, code);
        PlotSet set{code, source.setName(code), {}};
        for (std::size_t i = 0; i < read.accounts.size(); ++i) {
            const Account& account = read.accounts[i];
            // Positions count from 1, in the order of the holdings file.
            set.accounts.push_back({code, static_cast<int>(i + 1), account.description, account.quantity, account.price});
        }
        portfolio->sets.push_back(std::move(set));
    }
    if (!FileMissing(home, source.paths().shareLog))
        portfolio->log = ReadTransactionLog(source);
    // The entries themselves are not kept: the index holds all the charts need.
    portfolio->prices = PriceHistoryIndex(ReadPriceHistory(source));
    // The transaction index points into log, so log must be filled first and stay unchanged while
    // the index is used.
    portfolio->transactions = TransactionIndex(portfolio->log);
    return portfolio;
}

}  // namespace tallowmere
