#include "shell/portfolio_commands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "resources/dialog_numbers.h"
#include "accounts/bond_calendar.h"
#include "view/commands.h"
#include "view/context.h"
#include "shell/configuration_dialog.h"
#include "shell/dispatcher.h"
#include "view/help_commands.h"
#include "view/list_screen.h"
#include "view/screen_text.h"
#include "shell/shell_commands.h"
#include "view/timing.h"
#include "base/utf8_text.h"
#include "companions/companion_launch.h"
#include "storage/portfolio_files.h"
#include "resources/command_numbers.h"

namespace tallowmere {

namespace {

// The personal password, asked once per run. False when it was wrong: the
// program has then been ended.
bool CheckPassword(Context& ctx, TelephoneState& telephone)
{
    ClearScreen(ctx);
    TransferRecord transfer{{kPasswordEdit, ""}};
    ctx.ports.dialogs.run(kPasswordDialog, transfer, [&ctx] { ShowContextHelp(ctx); });
    const std::string& typed = transfer[kPasswordEdit];
    int number = 9999;
    if (!typed.empty()) {
        number = PasswordToNumber(typed);
        ctx.shell.portfolioState = PortfolioState::OpenedWithPassword;
    }
    if (number == ctx.home().configuration().passwordNumber)
        return true;
    ShowText(ctx, "INCORRECT PASSWORD", 300, 400, 2);
    Beep(ctx);
    Beep(ctx);
    Pause(ctx, 500, PauseDisplay::Seconds);
    // Closing the user's whole desktop session is not ours to do: the program
    // ends itself instead.
    EndMainWindow(ctx, telephone);
    return false;
}

void ShowBanner(Context& ctx, std::string_view banner)
{
    ShowTextIn(ctx, kRed, banner, 1, 1, 2);
}

void ShowStartPage(Context& ctx)
{
    const bool demonstration = !ctx.shell.arguments.empty() && ctx.shell.arguments.front() == "my%demo";
    if (demonstration)
        OpenPortfolioFiles(ctx, kDemonstrationPortfolio);
    ShowBanner(ctx, demonstration ? " D E M O" : "Portfolio no.1");
    ShowText(ctx, "Use right mouse button to reach context-sensitive help", 50, 40, 2);
    ShowDateTime(ctx);
    const ClockReading today = ctx.ports.clock.now();
    if (IsYearEndReminderDay(today.month, today.day)) {
        ShowText(ctx, "NOTE: For correct record maintenance, select \"Budget\" once around", 20, 400, 1);
        ShowText(ctx, "Dec.15 to Dec.30 and AGAIN Jan.1 to Jan.10 of each year", 90, 430, 1);
    }
}

void SwitchPortfolio(Context& ctx, int number, ScreenState screenState, std::string_view banner)
{
    ctx.usePortfolio(number);
    SetListScreen(ctx, nullptr);
    ctx.shell.screenState = screenState;
    ClearScreen(ctx);
    ShowBanner(ctx, banner);
    OpenPortfolioFiles(ctx, number);
}

}  // namespace

int PasswordToNumber(std::string_view password)
{
    // Characters, not bytes: "é" counts 233 whether the dialog gave it as one
    // UTF-8 character or a file kept it as its Latin-1 byte.
    const std::u32string characters = DecodeCharacters(password);
    const std::u32string_view word
        = std::u32string_view(characters).substr(0, std::min(characters.find(U' '), std::u32string::size_type{10}));
    if (word.empty())
        return 0;
    long long sum = 0;
    for (char32_t code : word)
        sum += code;
    // Only NUL characters: no logarithm, and nobody types them; no password.
    if (sum == 0)
        return 0;
    return static_cast<int>(std::lround(std::log(static_cast<double>(sum)) * 1000));
}

bool IsYearEndReminderDay(int month, int day)
{
    return (month == 12 && day > 10) || (month == 1 && day < 15);
}

void OpenPortfolio1(Context& ctx, ConfigurationDialogState& dialogState, TelephoneState& telephone)
{
    SetListScreen(ctx, nullptr);
    ctx.shell.screenState = kPortfolioOpenedScreen;
    ctx.usePortfolio(1);
    const bool firstOpening = ctx.shell.portfolioState == PortfolioState::NotOpened;
    if (firstOpening) {
        ctx.shell.portfolioState = PortfolioState::Opened;
        MeasureScreenScale(ctx);
        ctx.ports.screen.bringToTop();
        ctx.shell.textBackground = kCyan;
        SetTextColour(ctx, kBlack);
        if (ctx.home().configuration().passwordNumber > 0 && !CheckPassword(ctx, telephone))
            return;
    }
    OpenPortfolioFiles(ctx, 1);
    // A program never configured asks for its configuration before anything
    // else is shown.
    if (ctx.home().configuration().configurationState == 1) {
        ConfigurationDialog(ctx, dialogState, telephone);
        // The start page follows, whichever dialog the configuration ended in.
        ctx.shell.screenState = kPortfolioOpenedScreen;
    }
    // The banking program learns of the coming bond payments once per run.
    if (firstOpening && !ctx.home().configuration().coffermillDirectory.empty())
        UpdateBondPaymentLog(ctx.home());
    ClearScreen(ctx);
    ShowStartPage(ctx);
}

void OpenPortfolio2(Context& ctx)
{
    SwitchPortfolio(ctx, 2, kNoScreen, "Portfolio no.2");
}

void OpenPortfolio3(Context& ctx)
{
    SwitchPortfolio(ctx, 3, kNoScreen, "Portfolio no.3");
}

void IncludeDemonstrationData(Context& ctx)
{
    SwitchPortfolio(ctx, kDemonstrationPortfolio, kDemonstrationScreen, "D E M O");
}

void RemoveDemonstrationData(Context& ctx)
{
    ctx.usePortfolio(1);
    SetListScreen(ctx, nullptr);
    ctx.shell.screenState = kNoScreen;
    ClearScreen(ctx);
    ShowBanner(ctx, "Portfolio no.1");
    OpenPortfolioFiles(ctx, 1);
}

void AddPortfolioCommands(CommandTable& table, ConfigurationDialogState& dialogState, TelephoneState& telephone)
{
    table.add(
        kOpenPortfolio1Command,
        [&dialogState, &telephone](Context& ctx) { OpenPortfolio1(ctx, dialogState, telephone); },
        "starting the program");
    table.add(kOpenPortfolio2Command, OpenPortfolio2, "starting the program");
    table.add(kOpenPortfolio3Command, OpenPortfolio3, "starting the program");
    table.add(kIncludeDemonstrationCommand, IncludeDemonstrationData, "demo. data");
    table.add(kRemoveDemonstrationCommand, RemoveDemonstrationData, "demo. data");
}

}  // namespace tallowmere
