// The brokerage action menu of Fidelity Brokerage and Vanguard Brokerage, shown
// when the brokerage is picked from the fund-group list, and what a pick of its
// rows does: the call, the commission calculation and the cash account. The
// account details and schedule are set up first when the brokerage file lacks
// them.
#pragma once

#include "telephone/telephone_state.h"
#include "telephone/brokerage_file.h"

namespace tallowmere {

struct Context;

// Fund group 16 or 18 as a brokerage; false for any other group.
bool BrokerageOfGroup(int group, Brokerage& brokerage);

// "SELECT ACTION :" with "Call ... Brokerage", "Calculate commission charges"
// and "Cash account" as a pickable list.
void ShowBrokerageMenu(Context& ctx, TelephoneState& telephone, Brokerage brokerage);

// Row 1, 2 or 3 of the menu was picked.
void BrokerageAction(Context& ctx, TelephoneState& telephone, Brokerage brokerage, int row);

}  // namespace tallowmere
