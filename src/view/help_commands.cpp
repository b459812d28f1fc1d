/*
 * Maps the screen on view to a help topic and registers the three Help menu commands.
 * ShowContextHelp reads the shell's screenState: with no screen it opens the contents, otherwise
 * it shows the topic from HelpTopicForScreen. A screen missing from the table shows no help at
 * all. The Help commands register with an empty help topic of their own.
 */
#include "view/help_commands.h"

#include <array>

#include "view/commands.h"
#include "view/context.h"
#include "resources/command_numbers.h"

namespace tallowmere {

std::string HelpTopicForScreen(ScreenState screen)
{
    struct ScreenTopic {
        ScreenState screen;
        const char* topic;
    };
    // Searched in order, and the first entry with the screen wins. Several screens share a topic;
    // for example, the bank, stock, bond and bond calendar screens all give "Other investments".
    static constexpr std::array<ScreenTopic, 20> kTopics{{
        {kSummaryScreen, "calculations"},
        {kFundAccountScreen, "transactions"},
        {kPortfolioOpenedScreen, "starting the program"},
        {kCapitalGainsScreen, "gains"},
        {kBondYieldScreen, "yield"},
        {kCustomizedDialingScreen, "customized dialing"},
        {kDialingHostScreen, "mutual funds"},
        {kConfigurationScreen, "configuration"},
        {kCoffermillScreen, "utilities"},
        {kCommissionsScreen, "Brokerage_accounts"},
        {kBondScreen, "Other investments"},
        {kDemonstrationScreen, "demo. data"},
        {kBudgetScreen, "analysis of investments"},
        {kAllPortfoliosScreen, "budgets"},
        {kFinancialCalculationScreen, "financial calculations"},
        {kGainLossScreen, "transactions"},
        {kBankScreen, "Other investments"},
        {kStockScreen, "Other investments"},
        {kBondCalendarScreen, "Other investments"},
        {kModemSetupScreen, "modem"},
    }};
    for (const ScreenTopic& entry : kTopics) {
        if (entry.screen == screen)
            return entry.topic;
    }
    // An empty string tells ShowContextHelp that there is no topic to show.
    return {};
}

void ShowContextHelp(Context& ctx)
{
    // The main window comes up first in every case, even when no topic is shown afterwards.
    ctx.ports.screen.bringToTop();
    if (ctx.shell.screenState == kNoScreen) {
        ctx.ports.help.showContents();
        return;
    }
    const std::string topic = HelpTopicForScreen(ctx.shell.screenState);
    if (!topic.empty())
        ctx.ports.help.showTopic(topic);
}

namespace {

void SearchForHelp(Context& ctx)
{
    ctx.ports.help.showContents();
}

void HelpOnHelp(Context& ctx)
{
    ctx.ports.help.showHelpOnHelp();
}

}  // namespace

void AddHelpCommands(CommandTable& table)
{
    // With an empty topic, helpTopic gives these commands the same result as a number that is not
    // in the table.
    table.add(kHelpContentsCommand, ShowContextHelp, "");
    table.add(kHelpSearchCommand, SearchForHelp, "");
    table.add(kHelpOnHelpCommand, HelpOnHelp, "");
}

}  // namespace tallowmere
