// The pieces the account screens and lists share: the page title of the open
// portfolio and money texts in the configured currency.
#pragma once

#include <string>
#include <string_view>

#include "base/numbers.h"

namespace tallowmere {

struct Context;

bool InDemonstrationPortfolio(const Context& ctx);

// The red title at (1, 1): `demonstrationTitle` ("D E M O" on the group list,
// "D  E  M  O" on the account screens) in the demonstration portfolio,
// otherwise "Portfolio no." and the portfolio's digit.
void ShowPortfolioTitle(Context& ctx, std::string_view demonstrationTitle);

// FormatMoney with the configured currency symbol.
std::string MoneyText(const Context& ctx, double amount);

}  // namespace tallowmere
