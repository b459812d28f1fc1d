// Process-wide state of the utilities: the printer switch.
#pragma once

namespace tallowmere {

struct UtilitiesState {
    // 1 while reports copy their lines to the printer output.
    int printerSwitch = 0;
};

}  // namespace tallowmere
