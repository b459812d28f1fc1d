/*
 * Supplies the fund-group names that a ShellState starts with before the configuration is read.
 */
#include "base/shell_state.h"

namespace tallowmere {

std::array<std::string, kGroupCount + 1> InitialGroupTable()
{
    // Slot 0 stays empty so that a group number indexes its name directly, which gives kGroupCount
    // + 1 entries.
    return {"",           "Vanguard",      "Fidelity", "T.Rowe Price", "Scudder",         "Capitol",
            "Oppenheimer", "Franklin",     "20th Century", "Keystone", "Merrill Lynch",   "Benham",
            "Value Line", "Fund1",         "Fund2",    "Fund3",        "_Fidel Broker",   "Broker Cash",
            "_Vanguard Broker", "Fund4",   "Fund5"};
}

}  // namespace tallowmere
