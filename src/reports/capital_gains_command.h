// Commands 1671 (first-in/first-out), 1672 (specific identification) and 1673
// (category averaging): the dialog of the method, the matching with its
// sales.log lines and share.log rewrite made in one update, the choice of set
// and account by clicking, and the listing of the matched sales.
#pragma once

namespace tallowmere {

struct Context;

void FirstInFirstOut(Context& ctx);
void SpecificIdentification(Context& ctx);
void CategoryAveraging(Context& ctx);

// The sales of sales.log sold between the two ages (days before today), in
// the text window and, with the printer switch on, on pages of 53 rows; then
// the long-term note and a wait for Enter. A missing sales.log lists nothing.
void ListCapitalGains(Context& ctx, int startAge, int finalAge);

}  // namespace tallowmere
