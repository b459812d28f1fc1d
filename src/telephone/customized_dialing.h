// Customized dialling: calling one of the user's own correspondents (141), the
// set-up of the correspondents in the text window (142) and the correction of
// one correspondent's dialling sequence (143).
#pragma once

#include "telephone/telephone_state.h"

namespace tallowmere {

struct Context;

void CustomDialing(Context& ctx, TelephoneState& telephone);
void CustomSetup(Context& ctx, TelephoneState& telephone);
void CustomCorrection(Context& ctx, TelephoneState& telephone);

}  // namespace tallowmere
