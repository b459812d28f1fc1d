// The quote service's login dialog (750, "Quotes from CompuServe"): user ID,
// password and telephone number as funds.cfg keeps them for the quotes program.
// It changes the configuration in memory only; the caller saves it.
#pragma once

namespace tallowmere {

struct Context;

// Shows the stored values (the password masked) and stores what was typed on
// OK, cut to what funds.cfg keeps. False on Cancel: the stored values stay and
// the caller skips its remaining dialogs.
bool RunQuoteServiceDialog(Context& ctx);

}  // namespace tallowmere
