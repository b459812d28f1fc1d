// The account screens of the three fixed sets of a portfolio: bonds (valued at
// a percentage of nominal value, maturity dates near today in red, the
// recent-purchase mark cleared after 90 days), stocks, and bank accounts
// (deposits compounded to today). Holdings in Swiss francs show in francs and
// count in the total only where the exchange rate allows.
#pragma once

namespace tallowmere {

struct Context;

// Commands 121, 122 and 123: measure the window, set the menu for the screen
// and draw it.
void OpenBonds(Context& ctx);
void OpenStocks(Context& ctx);
void OpenBanks(Context& ctx);

// Draw the screens from the set's files (creating an empty set when its
// holdings file is missing) and make the set current. While the portfolio
// summary or the budget runs, ShowBonds only reads the bond set, applies the
// recent-purchase rule (ReadBondSet).
void ShowBonds(Context& ctx);
void ShowStocks(Context& ctx);
void ShowBanks(Context& ctx);

}  // namespace tallowmere
