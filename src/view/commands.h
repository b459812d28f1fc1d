// The command table: menu command number -> the operation it starts. Only
// commands whose operations exist are in it; the menu keeps every other item
// grey whatever the enabling rules say.
#pragma once

#include <map>

namespace tallowmere {

struct Context;

using CommandFunction = void (*)(Context&);
using CommandTable = std::map<int, CommandFunction>;

// Each subsystem adds its commands; the table is built once per run.
void AddShellCommands(CommandTable& table);
void AddHelpCommands(CommandTable& table);
void AddPortfolioCommands(CommandTable& table);
void AddReportCommands(CommandTable& table);
void AddAccountCommands(CommandTable& table);
void AddUtilityCommands(CommandTable& table);
void AddTelephoneCommands(CommandTable& table);
// The program configuration; added after the telephone commands, since it
// takes over the dial (221) to open the configuration when the modem is silent.
void AddConfigurationCommands(CommandTable& table);
void AddCompanionsCommands(CommandTable& table);
CommandTable BuildCommandTable();

// Enables or greys a menu item; a command that is not in the table stays grey.
void EnableCommand(Context& ctx, const CommandTable& table, int command, bool enabled);
// The same, with the run's own table (ctx.shell.commands), for the screens that
// make their commands available.
void EnableCommand(Context& ctx, int command, bool enabled);

// Greys every item but those usable before a portfolio is opened.
void ApplyInitialMenuState(Context& ctx, const CommandTable& table);

}  // namespace tallowmere
