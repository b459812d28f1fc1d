// The printer commands: "Turn printer &on" (2431), "Turn printer of&f" (2432)
// and "Print &manual" (355), which copies manual_f.doc of the data home to the
// printer.
#pragma once

namespace tallowmere {

struct Context;
class CommandTable;

// The commands of the Utilities menu.
void AddUtilityCommands(CommandTable& table);

// Asks "Is printer turned on ?"; on Yes and a passed printer test the switch
// goes on, otherwise the printer message is shown and the switch stays.
void PrinterOn(Context& ctx);
// Closes the printer output when the switch is on; the switch goes off.
void PrinterOff(Context& ctx);
// After the same question and test, prints the manual as it stands in the
// file. A switch that was on stays on, with the output opened again for the
// reports that follow.
void PrintManual(Context& ctx);

}  // namespace tallowmere
