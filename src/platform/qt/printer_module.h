// The one function the printer module exports, and where funds looks for it.
#pragma once

#include "platform/printer.h"
#include "platform/system_info.h"

extern "C" {
// A new printer output reading TALLOWMERE_PRN through `systemInfo`; the caller
// owns it.
using TallowmereCreatePrinter = tallowmere::Printer* (*)(const tallowmere::SystemInfo* systemInfo);
}

namespace tallowmere {

inline constexpr const char* kPrinterModuleName = "tallowmere_printer";
inline constexpr const char* kPrinterModuleEntry = "tallowmere_create_printer";

}  // namespace tallowmere
