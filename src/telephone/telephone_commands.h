// The commands of the fund telephone services and customized dialling; the
// modem line they share is `telephone`.
#pragma once

#include "telephone/telephone_state.h"
#include "view/commands.h"

namespace tallowmere {

void AddTelephoneCommands(CommandTable& table, TelephoneState& telephone);

}  // namespace tallowmere
