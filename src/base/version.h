// The program's version text, shown by the About box and the system analysis.
#pragma once

namespace tallowmere {

inline constexpr const char* kVersionText = "Tallowmere (ver 2.7)";

}  // namespace tallowmere
