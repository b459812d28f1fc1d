// A call to the brokerage's telephone service: the order taken in dialogs,
// the dial and identification, then each answer to the host's voice menu keyed
// while the user listens on the receiver; the line is hung up at the end.
// Nothing claims to dial before the modem has answered, and any command that
// does not go through ends the call.
#pragma once

#include "telephone/telephone_state.h"
#include "telephone/brokerage_file.h"

namespace tallowmere {

struct Context;

// Asks "Are you placing an order?", takes the order and places the call.
void PlaceBrokerageOrder(Context& ctx, TelephoneState& telephone, Brokerage brokerage, const BrokerageAccountDetails& details);

// The closing of every brokerage procedure: the line put down when the port is
// open, and nothing left to pick.
void EndBrokerageCall(Context& ctx, TelephoneState& telephone);

// Vanguard's cash account: dial, identify and choose the cash account.
void CallVanguardCashAccount(Context& ctx, TelephoneState& telephone, const BrokerageAccountDetails& details);

}  // namespace tallowmere
