/*
 * Checks that the command table, the menu resource and the help lookup agree with each other.
 * Every number in a table built from fresh subsystem states must have menu text and a usable
 * operation, a number can be registered only once, and menu numbers must be unique. A scripted
 * program then shows which menu items start enabled, that a greyed command does not run, and that
 * help goes to a quoted topic for a known screen or command and to the contents otherwise.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "resources/menu_resource.h"
#include "shell/application.h"
#include "view/help_commands.h"
#include "support/scripted_context.h"
#include "support/scripted_program.h"

namespace tallowmere {
namespace {

TEST(CommandTable, EveryCommandHasAMenuItemAndAnOperation)
{
    SubsystemStates states;
    const CommandTable table = BuildCommandTable(states);
    for (int command : table.numbers()) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(MenuItemText(command).empty());
        ASSERT_NE(table.find(command), nullptr);
        // The entry must exist and also test true, so a number registered with an empty operation
        // fails here.
        EXPECT_TRUE(static_cast<bool>(*table.find(command)));
    }
}

TEST(CommandTable, ANumberRegisteredTwiceIsRefused)
{
    CommandTable table;
    table.add(221, [](Context&) {}, "mutual funds");
    // The duplicate add throws std::logic_error and leaves the first registration in place, as its
    // topic shows; an unregistered number yields an empty topic.
    EXPECT_THROW(table.add(221, [](Context&) {}, "configuration"), std::logic_error);
    EXPECT_EQ(table.helpTopic(221), "mutual funds");
    EXPECT_EQ(table.helpTopic(222), "");
}

TEST(MenuResource, CommandNumbersAreUnique)
{
    auto numbers = MenuCommandNumbers();
    std::sort(numbers.begin(), numbers.end());
    // Once the numbers are sorted, adjacent_find returns end only when no two neighbours are
    // equal, so any repeated menu number fails here.
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    // Item text keeps the resource's own quotes, & marker and trailing space, so these comparisons
    // are exact.
    EXPECT_EQ(MenuItemText(1671), "\"&First-in, first-out\"");
    EXPECT_EQ(MenuItemText(255), "&Download quotes ");
}

TEST(InitialMenu, OnlyTheStartCommandsThatExistAreEnabled)
{
    testing::ScriptedProgram run;
    const ScriptedBackend& backend = run.backend;
    const CommandTable& table = run.program.commands();
    const std::vector<int> usable{910, 920, 1511, 1512, 246, 901, 902, 905, 990};
    for (int command : MenuCommandNumbers()) {
        SCOPED_TRACE(command);
        // An item should be enabled only if the table has an operation for it and it is in the
        // start list; a start-list number with no operation must stay greyed.
        const bool expected = table.contains(command)
            && std::find(usable.begin(), usable.end(), command) != usable.end();
        EXPECT_EQ(backend.menu.isEnabled(command), expected);
    }
}

TEST(InitialMenu, AGreyedCommandDoesNotRun)
{
    testing::ScriptedProgram run;
    run.backend.menu.setEnabled(990, false);
    // command returns false for the greyed item, and the empty dialog request list shows its
    // operation never ran.
    EXPECT_FALSE(run.program.command(990));
    EXPECT_TRUE(run.backend.dialogs.requests().empty());
}

TEST(HelpTopics, FollowTheScreenState)
{
    EXPECT_EQ(HelpTopicForScreen(kFundAccountScreen), "transactions");
    EXPECT_EQ(HelpTopicForScreen(kPortfolioOpenedScreen), "starting the program");
    EXPECT_EQ(HelpTopicForScreen(kCommissionsScreen), "Brokerage_accounts");
    EXPECT_EQ(HelpTopicForScreen(kDemonstrationScreen), "demo. data");
    EXPECT_EQ(HelpTopicForScreen(kBudgetScreen), "analysis of investments");
    EXPECT_EQ(HelpTopicForScreen(kAllPortfoliosScreen), "budgets");
    EXPECT_EQ(HelpTopicForScreen(kModemSetupScreen), "modem");
    EXPECT_EQ(HelpTopicForScreen(kNoScreen), "");

    testing::ScriptedContext run;
    run.ctx.shell.screenState = kNoScreen;
    ShowContextHelp(run.ctx);
    run.ctx.shell.screenState = kAllPortfoliosScreen;
    ShowContextHelp(run.ctx);
    // The empty topic for kNoScreen becomes a contents request, and a named screen becomes a
    // request for its quoted topic.
    EXPECT_EQ(run.backend.help.requests(), (std::vector<std::string>{"contents", "topic \"budgets\""}));
}

// F1 on a menu item opens its command's topic, greyed or not (help on a
// command the user cannot use yet is what F1 is for); a number with no topic
// opens the contents.
TEST(HelpTopics, FollowTheHighlightedCommand)
{
    testing::ScriptedProgram run;
    run.backend.menu.setEnabled(1632, false);
    run.program.commandHelp(1632);
    run.program.commandHelp(1511);
    run.program.commandHelp(12345);
    EXPECT_EQ(run.backend.help.requests(),
              (std::vector<std::string>{"topic \"log-clean-up\"", "topic \"analysis of investments\"", "contents"}));
}

}  // namespace
}  // namespace tallowmere
