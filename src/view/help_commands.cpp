#include "view/help_commands.h"

#include <array>

#include "view/commands.h"
#include "view/context.h"
#include "resources/command_numbers.h"

namespace tallowmere {

std::string HelpTopicForScreen(int screenState)
{
    static constexpr std::array<const char*, 21> kTopics{
        "",                        "calculations",         "transactions",    "starting the program",
        "gains",                   "yield",                "customized dialing", "mutual funds",
        "configuration",           "utilities",            "Brokerage_accounts", "Other investments",
        "demo. data",              "analysis of investments", "budgets",      "financial calculations",
        "transactions",            "Other investments",    "Other investments", "Other investments",
        "modem"};
    if (screenState < 1 || screenState > 20)
        return {};
    return kTopics[static_cast<size_t>(screenState)];
}

void ShowContextHelp(Context& ctx)
{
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
    table.add(kHelpContentsCommand, ShowContextHelp, "");
    table.add(kHelpSearchCommand, SearchForHelp, "");
    table.add(kHelpOnHelpCommand, HelpOnHelp, "");
}

}  // namespace tallowmere
