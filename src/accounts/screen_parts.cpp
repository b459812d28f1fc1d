/*
 * Builds the pieces shared by the account screens: the red portfolio title, chosen by whether the
 * demonstration portfolio is open, and money texts in the configured currency symbol.
 */
#include "accounts/screen_parts.h"

#include "view/context.h"
#include "base/numbers.h"
#include "view/screen_text.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

bool InDemonstrationPortfolio(const Context& ctx)
{
    return ctx.portfolioNumber() == kDemonstrationPortfolio;
}

void ShowPortfolioTitle(Context& ctx, std::string_view demonstrationTitle)
{
    // Any other portfolio shows its number instead of the demonstration title.
    const std::string title = InDemonstrationPortfolio(ctx)
        ? std::string(demonstrationTitle)
        : "Portfolio no." + std::to_string(ctx.portfolioNumber());
    ShowTextIn(ctx, kRed, title, 1, 1, 2);
}

std::string MoneyText(const Context& ctx, double amount)
{
    return FormatMoney(amount, ctx.home().configuration().currencySymbol);
}

}  // namespace tallowmere
