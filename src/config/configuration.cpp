#include "config/configuration.h"

namespace tallowmere {

Configuration ShippedConfiguration()
{
    Configuration shipped;
    // Numbers of the range kept free for examples, so that nothing real is dialled
    // before the user has entered the numbers of their own fund services (the
    // configuration dialog asks for them).
    for (int group = 1; group <= kGroupCount; ++group) {
        const bool userGroup = group == 13 || group == 14 || group == 15 || group == 19 || group == 20;
        if (!userGroup)
            shipped.telephone[static_cast<size_t>(group)] = "1-800-555-01" + std::string(group < 10 ? "0" : "")
                + std::to_string(group);
    }
    // Broker Cash is reached through Fidelity's service.
    shipped.telephone[17] = shipped.telephone[2];
    shipped.selection[1] = 1;
    shipped.selection[2] = 2;
    shipped.selection[3] = 3;
    shipped.referenceDate = "01-01-80";
    shipped.modemInit = "AT &F Q0 V0 E0 M1 S7=1 S8=2 S11=120 X0";
    return shipped;
}

}  // namespace tallowmere
