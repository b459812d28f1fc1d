// The printer output as the reports use it: the printer test and the printed
// lines, which go out only while the printer switch is on. A refused write
// abandons the command with the printer's problem.
#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

struct Context;

inline constexpr std::string_view kPrinterNotReady = "Printer is not turned on, or needs paper";

// Why the printer refused, in the user's words: "Printer is not turned on, or
// needs paper" when nothing more is known, else the cause the printer output
// found (no printer set up, CUPS not running, the job refused by the printer
// named, a print file that cannot be written).
std::string PrinterProblem(const Context& ctx);
// The run time's "device write fault", the status of a printer that refuses output.
inline constexpr int kDeviceWriteFault = 160;

// Opens the printer output (closing it first when open), sends one blank and
// flushes it to the device. 0 when the printer took it, otherwise
// kDeviceWriteFault and the output closed. On success the output stays open
// and the blank is the first thing the printer receives.
int TestPrinter(Context& ctx);

// Writes the line and CR LF to the printer output, whatever the switch.
void WritePrinterLine(Context& ctx, std::string_view line);
// A printed line of a report: written only while the printer switch is on.
void PrintLine(Context& ctx, std::string_view line);
// Ends a printed page: a form feed and a line end, while the switch is on.
void PrintFormFeed(Context& ctx);

}  // namespace tallowmere
