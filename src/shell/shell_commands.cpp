/*
 * Registers Help, Exit and About and holds the ways the program ends. ExitProgram does its closing
 * steps and then calls EndMainWindow. EndMainWindow does the same steps behind ctx.shell.ended, so
 * after the first end every later call returns at once.
 */
#include "shell/shell_commands.h"

#include "resources/dialog_numbers.h"
#include "view/commands.h"
#include "view/context.h"
#include "view/help_commands.h"
#include "view/screen_text.h"
#include "resources/command_numbers.h"
#include "telephone/modem_link.h"

namespace tallowmere {

void ShowAbout(Context& ctx)
{
    ClearScreen(ctx);
    ctx.shell.screenState = kNoScreen;
    // The About dialog shows the version text that start-up put in ctx.shell.versionText.
    TransferRecord transfer{{kAboutVersionControl, ctx.shell.versionText}};
    ctx.ports.dialogs.run(kAboutDialog, transfer, [&ctx] { ShowContextHelp(ctx); });
}

void ExitProgram(Context& ctx, TelephoneState& telephone)
{
    CloseModemOnExit(ctx, telephone);
    ctx.ports.desktop.restoreWindowColour();
    ctx.ports.help.quit();
    EndMainWindow(ctx, telephone);
}

void EndMainWindow(Context& ctx, TelephoneState& telephone)
{
    if (ctx.shell.ended)
        return;
    CloseModemOnExit(ctx, telephone);
    ctx.ports.desktop.restoreWindowColour();
    ctx.ports.help.quit();
    // The flag is set before endProgram, so any call that arrives later stops at the check above.
    ctx.shell.ended = true;
    ctx.ports.desktop.endProgram(ctx.shell.exitStatus);
}

void AddShellCommands(CommandTable& table, TelephoneState& telephone)
{
    AddHelpCommands(table);
    // The Exit handler keeps a reference to telephone, so that TelephoneState must outlive the
    // table.
    table.add(kExitCommand, [&telephone](Context& ctx) { ExitProgram(ctx, telephone); }, "starting the program");
    table.add(kAboutCommand, ShowAbout, "starting the program");
}

}  // namespace tallowmere
