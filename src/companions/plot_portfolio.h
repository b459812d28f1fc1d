// What the plots program works on: the hand-off funds left in funds.cfg (the
// launch code and the portfolio number), and one portfolio's account sets,
// transaction log and price history, each file read once and indexed by
// account, so that choosing another account or range reads nothing again.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "companions/plot_series.h"
#include "storage/portfolio.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"

namespace tallowmere {

// What plots was started for, from the launch code in funds.cfg.
enum class PlotsView { Charts, TransactionEntry };
PlotsView ViewForLaunchCode(double launchCode);

// Opens the portfolio funds named for plots in the data home: a journal left
// half done finished, funds.cfg read, the portfolio's folder prepared.
// `portfolio` other than 0 replaces the number in funds.cfg. A missing or
// malformed funds.cfg throws DataFileError; a portfolio number other than 1,
// 2, 3 or 9 throws CommandError.
Portfolio OpenPlotsPortfolio(DataHome& home, int portfolio = 0);

struct PlotAccount {
    SetCode setCode{};
    int position = 0;  // in its set, 1 to the count
    std::string description;
    double quantity = 0;
    double price = 0;
};

struct PlotSet {
    SetCode code{};
    std::string name;  // the fund group's name, or "Stocks"
    std::vector<PlotAccount> accounts;
};

// The sets with prices to plot (the selected fund groups but the brokerage
// groups, then the stocks), the log and the history. Not copyable: the indexes
// point into the records.
class PlotPortfolio {
public:
    PlotPortfolio() = default;
    PlotPortfolio(const PlotPortfolio&) = delete;
    PlotPortfolio& operator=(const PlotPortfolio&) = delete;

    int number = 0;
    std::vector<PlotSet> sets;
    std::vector<TransactionRecord> log;
    PriceHistoryIndex prices;
    TransactionIndex transactions;

    const PlotAccount* find(SetCode setCode, const std::string& description) const;
    // The first account with this description in any set.
    const PlotAccount* find(const std::string& description) const;

    AccountSeries accountSeries(const PlotAccount& account) const;
    // The value over time of one set, or of every set (no code).
    std::vector<SeriesPoint> setValue(std::optional<SetCode> setCode) const;
};

// Reads the portfolio's sets, share.log (a missing log is an empty one) and
// history.dat, each in one pass. A set whose holdings file is missing is left
// out and not created. A malformed file throws DataFileError.
std::unique_ptr<PlotPortfolio> LoadPlotPortfolio(const Portfolio& portfolio);

}  // namespace tallowmere
