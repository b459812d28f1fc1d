// The "Modem setup" dialog (350): speed, data format, tone or pulse dialling and
// the initialisation string, as the configuration keeps them. The values take
// effect when the port is next opened.
#pragma once

#include <string>
#include <string_view>

#include "platform/dialogs.h"

namespace tallowmere {

struct Context;

// The initialisation string as it is stored: upper case, "AT" in front, the
// shipped string for an empty entry.
std::string InitStringFromEntry(std::string_view entry);

// Cancel leaves the configuration as it was; the caller skips its remaining
// dialogs.
DialogResult ModemSetupDialog(Context& ctx);

}  // namespace tallowmere
