#include "accounts/screen_parts.h"

#include "base/context.h"
#include "base/numbers.h"
#include "base/screen_text.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

bool InDemonstrationPortfolio(const Context& ctx)
{
    // The demonstration flag outlives a switch to a numbered portfolio, so the
    // title follows the portfolio that is open.
    return ctx.shell.portfolioNumber == kDemonstrationPortfolio;
}

void ShowPortfolioTitle(Context& ctx, std::string_view demonstrationTitle)
{
    const std::string title = InDemonstrationPortfolio(ctx)
        ? std::string(demonstrationTitle)
        : "Portfolio no." + std::to_string(ctx.shell.portfolioNumber);
    ShowTextIn(ctx, kRed, title, 1, 1, 2);
}

std::string MoneyText(const Context& ctx, double amount)
{
    return FormatMoney(amount, ctx.config.values.currencySymbol);
}

}  // namespace tallowmere
