// Setting up a brokerage: the account details asked in the "BROKERAGE ACCOUNT"
// dialog and written to the brokerage file, and the commission schedule shown
// in the text window, accepted as it is or typed anew, and appended to the
// file. Used when a brokerage is first called and by the program
// configuration.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "telephone/brokerage_file.h"
#include "telephone/brokerage_sequences.h"

namespace tallowmere {

struct Context;

// Dialog 420 with "INFORMATION REQUIRED FOR ... BROKERAGE ACCOUNT:", the PIN
// typed masked. Nothing on Cancel. A PIN holding anything but digits is
// refused and the dialog shown again.
std::optional<BrokerageAccountDetails> AskBrokerageAccount(Context& ctx, Brokerage brokerage);

// Rewrites the brokerage file of the open portfolio with the details, the
// account number under the rule above. The schedule is set up afterwards.
void WriteBrokerageAccount(Context& ctx, Brokerage brokerage, const BrokerageAccountDetails& details);

// The "[Y]/N" dialogue in the text window: the default schedule shown, kept on
// any key but N, typed entry by entry after N; then appended to the brokerage
// file. Escape at the question leaves the file as it is and gives false.
bool SetUpSchedule(Context& ctx, Brokerage brokerage);

}  // namespace tallowmere
