// The portfolio summary of the open portfolio (command 1511) or of portfolios
// 1, 2 and 3 side by side with grand totals (1512), and the same figures for
// all portfolios without drawing for the annual budget. The figures come from
// portfolio_figures.h, read as engine objects; this file asks the questions
// and draws. Holdings in Swiss francs need the exchange rate: while it is not
// known the summary stops with "Click the mouse anywhere", and the click asks
// for it and runs the summary again.
#pragma once

#include <functional>
#include <optional>

#include "accounts/portfolio_figures.h"

namespace tallowmere {

struct Context;

// Commands 1511 and 1512.
void SummaryThisPortfolio(Context& ctx);
void SummaryAllPortfolios(Context& ctx);

// The summary of portfolios 1, 2 and 3 without drawing, for the budget,
// leaving portfolio 1 the one the window works on. Nothing when it stopped for the exchange rate:
// then the click that gives the rate runs `resume`.
std::optional<HouseholdTotals> SummaryForBudget(Context& ctx, bool correctForRemainingTime,
                                                std::function<void(Context&)> resume);

// Stops for the exchange rate: draws "Click the mouse anywhere" and puts the
// whole window in charge of the next click, which opens the "SWISS ACCOUNTS"
// input box; a usable rate is kept for the run and `resume` runs.
void AskExchangeRateOnClick(Context& ctx, std::function<void(Context&)> resume);

}  // namespace tallowmere
