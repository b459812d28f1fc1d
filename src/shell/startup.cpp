#include "shell/startup.h"

#include "shell/context.h"
#include "shell/version.h"

namespace tallowmere {

namespace {
constexpr Colour kLightGrey{204, 204, 204};
}

void RunStartup(Context& ctx)
{
    ctx.ports.desktop.saveAndSetWindowColour(kLightGrey);
    ctx.shell.versionText = kVersionText;
    ctx.utilities.printerSwitch = 0;
    ctx.shell.portfolioNumber = 1;
    // The welcome screen ends by itself; start-up does not wait for it.
    ctx.ports.launcher.start(ctx.shell.executableDirectory + "/greeter", {}, WindowShow::Maximized);
    ctx.ports.textWindow.clear();
    ctx.shell.screenState = 3;
}

}  // namespace tallowmere
