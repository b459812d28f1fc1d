// The commands of the securities listing and the companion programs; the
// hand-off state of the quotes program is `companions`, and starting it closes
// the modem line `telephone`.
#pragma once

#include "companions/companions_state.h"
#include "telephone/telephone_state.h"
#include "view/commands.h"

namespace tallowmere {

void AddCompanionsCommands(CommandTable& table, CompanionsState& companions, TelephoneState& telephone);

}  // namespace tallowmere
