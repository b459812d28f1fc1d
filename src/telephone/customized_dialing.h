// Customized dialling: calling one of the user's own correspondents (141), the
// set-up of the correspondents in the text window (142) and the correction of
// one correspondent's dialling sequence (143).
#pragma once

namespace tallowmere {

struct Context;

void CustomDialing(Context& ctx);
void CustomSetup(Context& ctx);
void CustomCorrection(Context& ctx);

}  // namespace tallowmere
