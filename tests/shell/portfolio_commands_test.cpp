/*
 * Tests the shell's portfolio commands through a ScriptedProgram, which runs the program against a
 * scripted backend and exposes the drawn texts, the menu, the dialog requests, the bells and the
 * Context. PasswordToNumber is checked on its own first, then through command 910, which opens the
 * portfolio and asks for the password only when the configuration holds a nonzero passwordNumber.
 * Each answer to that question is queued on backend.answers before the command runs. The later
 * tests switch portfolios and write account files into each portfolio's folder, then read them
 * back to see how dates are shown.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "resources/dialog_numbers.h"
#include "shell/portfolio_commands.h"
#include "storage/account_files.h"
#include "support/scripted_program.h"
#include "support/list_on_screen.h"

namespace tallowmere {
namespace {

using testing::ScriptedProgram;

// Exact whole-line match anywhere in the list, so the order in which texts were drawn does not
// matter.
bool contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Each case checks Round(ln(S) * 1000), where S sums the codes of at most the first ten characters
// before the first blank; an empty word gives 0, and so does S = 1, since ln 1 = 0.
TEST(PasswordToNumber, IsTheLogarithmOfTheCodeSumBeforeTheFirstBlank)
{
    struct Case {
        const char* password;
        int number;
    };
    // Expected values: Round(ln(S) * 1000) worked out with a calculator
    // (ln 294 = 5.68358, ln 195 = 5.27300, ln 695 = 6.54391, ln 2550 = 7.84385).
    const Case cases[] = {
        {"abc", 5684},           // 97 + 98 + 99 = 294
        {"cab", 5684},           // same sum, other order
        {"ab", 5273},            // 97 + 98 = 195
        {"abc def", 5684},       // only the word before the blank counts
        {"", 0},                 // nothing typed
        {" abc", 0},             // a blank first: no password
        {"\x01", 0},             // S = 1
        {"ABCDEFGHIJKLMN", 6544},  // the first ten: 65 + ... + 74 = 695
    };
    for (const auto& c : cases) {
        // Puts the password on each failure message, so a failing case can be told from the others
        // in the loop.
        SCOPED_TRACE(c.password);
        EXPECT_EQ(PasswordToNumber(c.password), c.number);
    }
    // This bounds the result: 10 x 255 = 2550, and ln 2550 = 7.84385 rounds to 7844.
    EXPECT_EQ(PasswordToNumber(std::string(10, '\xff')), 7844) << "the largest: ten characters of code 255";
}

// A UTF-8 sequence and a lone Latin-1 byte decode to the same character code, so both give the
// same sum.
TEST(PasswordToNumber, CountsCharactersAndTheirCodesNotBytes)
{
    struct Case {
        const char* password;
        int number;
    };
    // ln 233 = 5.45104, ln 330 = 5.79909, ln 8364 = 9.03169, ln 2330 = 7.75362.
    const Case cases[] = {
        {"é", 5451},                 // one character of code 233, two bytes in UTF-8
        {"\xe9", 5451},              // the same character kept as its Latin-1 byte
        {"aé", 5799},                // 97 + 233 = 330
        {"€", 9032},                 // code 8364, three bytes
        {"ééééééééééé", 7754},       // eleven characters: the first ten count, 10 x 233
        {"é é", 5451},               // the blank ends the word, whatever came before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.password);
        EXPECT_EQ(PasswordToNumber(c.password), c.number);
    }
}

// Both ends are inclusive: 12-11 and 1-14 show the reminder, while 12-10 and 1-15 do not. The
// reminder line is then checked on the opening page for one date inside the range and one outside
// it.
TEST(YearEndReminder, ShowsFromTheEleventhOfDecemberToTheFourteenthOfJanuary)
{
    EXPECT_TRUE(IsYearEndReminderDay(12, 11));
    EXPECT_TRUE(IsYearEndReminderDay(1, 14));
    EXPECT_FALSE(IsYearEndReminderDay(12, 10));
    EXPECT_FALSE(IsYearEndReminderDay(1, 15));
    EXPECT_FALSE(IsYearEndReminderDay(6, 20));

    ScriptedProgram on(1996, 12, 11);
    on.program.command(910);
    EXPECT_TRUE(contains(on.texts(), "Dec.15 to Dec.30 and AGAIN Jan.1 to Jan.10 of each year"));
    ScriptedProgram off(1997, 1, 15);
    off.program.command(910);
    EXPECT_FALSE(contains(off.texts(), "Dec.15 to Dec.30 and AGAIN Jan.1 to Jan.10 of each year"));
}

// Before the first open, command 950 is disabled in the menu; opening the portfolio enables the
// switch commands, and the page carries the clock's default date.
TEST(OpenPortfolio, FirstOpeningEnablesTheMenuAndDrawsTheStartPage)
{
    ScriptedProgram run;
    EXPECT_FALSE(run.backend.menu.isEnabled(950));
    run.program.command(910);
    EXPECT_EQ(run.ctx().shell.portfolioState, PortfolioState::Opened);
    EXPECT_EQ(run.ctx().shell.screenState, kPortfolioOpenedScreen);
    EXPECT_TRUE(run.backend.menu.isEnabled(950));
    EXPECT_TRUE(run.backend.menu.isEnabled(960));
    EXPECT_FALSE(run.backend.menu.isEnabled(141)) << "no modem port configured";
    const auto texts = run.texts();
    EXPECT_EQ(texts.front(), "Portfolio no.1");
    EXPECT_TRUE(contains(texts, "Use right mouse button to reach context-sensitive help"));
    EXPECT_TRUE(contains(texts, "Date: Dec  5, 1996"));
    EXPECT_TRUE(run.backend.dialogs.requests().empty()) << "no password is set";
}

// Both orders have the same code sum and so the same number. The second 910 has no answer queued,
// so a second password dialog would show up as a second request; the count stays at 1 because the
// portfolio is already OpenedWithPassword.
TEST(OpenPortfolio, ThePasswordIsAskedOnceAndAnyOrderOfItsCharactersPasses)
{
    for (const char* typed : {"abc", "cba"}) {
        SCOPED_TRACE(typed);
        ScriptedProgram run;
        run.ctx().home().configuration().passwordNumber = 5684;
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 1, "PASSWORD", true, {{"101", typed}}, ""});
        run.program.command(910);
        EXPECT_FALSE(run.program.ended());
        EXPECT_EQ(run.ctx().shell.portfolioState, PortfolioState::OpenedWithPassword);
        run.program.command(910);  // no second question: no answer is queued for one
        EXPECT_EQ(run.backend.dialogs.requests().size(), 1u);
    }
}

TEST(OpenPortfolio, APasswordWithAccentsTypedInTheDialogPasses)
{
    ScriptedProgram run;
    // The stored number is computed from the same word that is typed, so the test passes only if
    // the dialog's text is read as characters and not as bytes.
    run.ctx().home().configuration().passwordNumber = PasswordToNumber("Größe");
    run.backend.answers.push({ScriptAnswer::Kind::Dialog, 1, "PASSWORD", true, {{"101", "Größe"}}, ""});
    run.program.command(910);
    EXPECT_FALSE(run.program.ended());
    EXPECT_EQ(run.ctx().home().configuration().passwordNumber, 6627) << "G r ö ß e: 71 + 114 + 246 + 223 + 101 = 755, ln 755 = 6.62672";
}

// "ab" gives 5273 and "" gives 0, and neither is 5684, so both end the program after a five-second
// pause and two bells.
TEST(OpenPortfolio, AWrongOrEmptyPasswordEndsTheProgram)
{
    for (const char* typed : {"ab", ""}) {
        SCOPED_TRACE(typed);
        ScriptedProgram run;
        run.ctx().home().configuration().passwordNumber = 5684;
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 1, "PASSWORD", true, {{"101", typed}}, ""});
        run.program.command(910);
        EXPECT_TRUE(run.program.ended());
        EXPECT_TRUE(run.backend.desktop.ended());
        EXPECT_TRUE(contains(run.texts(), "INCORRECT PASSWORD"));
        EXPECT_TRUE(contains(run.texts(), "  5.00 sec.")) << "the five-second pause shows its seconds";
        EXPECT_EQ(run.backend.textWindow.buffer().bells(), 2);
        // Once the program has ended, command returns false.
        EXPECT_FALSE(run.program.command(950)) << "nothing runs after the end";
    }
}

// Before each switch a choice list screen is set; the drawn texts must then be exactly the banner
// and PickModeOnScreen must be kNoPick, so each switch clears the list. Only the demonstration
// leaves screenState at 12.
TEST(OpenPortfolio, SwitchingPortfoliosDrawsTheirBanners)
{
    ScriptedProgram run;
    run.program.command(910);
    struct Case {
        int command;
        const char* banner;
        int portfolio;
        int screenState;
    };
    const Case cases[] = {
        {950, "Portfolio no.2", 2, 0},
        {960, "Portfolio no.3", 3, 0},
        {20, "D E M O", 9, 12},
        {21, "Portfolio no.1", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banner);
        SetListScreen(run.ctx(), std::make_shared<ChoiceListScreen>(kChooseFundGroup, 150, 2, nullptr));
        ASSERT_TRUE(run.program.command(c.command));
        EXPECT_EQ(run.texts(), std::vector<std::string>{c.banner});
        EXPECT_EQ(run.ctx().portfolioNumber(), c.portfolio);
        EXPECT_EQ(static_cast<int>(run.ctx().shell.screenState), c.screenState);
        EXPECT_EQ(PickModeOnScreen(run.ctx()), kNoPick);
    }
    EXPECT_FALSE(run.ctx().portfolio().isDemonstration()) << "Remove from program leaves the demonstration";
}

// The program argument alone opens portfolio 9 as a demonstration; its banner has a leading blank,
// which the one drawn by command 20 lacks.
TEST(OpenPortfolio, TheDemonstrationArgumentOpensTheDemonstrationPortfolio)
{
    ScriptedProgram run(1996, 12, 5, {"my%demo"});
    run.program.command(910);
    EXPECT_EQ(run.texts().front(), " D E M O");
    EXPECT_EQ(run.ctx().portfolioNumber(), 9);
    EXPECT_TRUE(run.ctx().portfolio().isDemonstration());
}

// After each step the same fund, dated 06-01-75, is written into the current portfolio's files and
// read back. It reads as the reference date 01-01-80 in portfolios 1 and 2, and as stored in
// demonstration portfolio 9, so coming back from 9 through 910 clamps the date again.
TEST(OpenPortfolio, PortfolioOneKeepsItsDatesClampedAfterTheDemonstration)
{
    ScriptedProgram run;
    run.program.command(910);
    Context& ctx = run.ctx();
    ASSERT_EQ(ctx.home().configuration().referenceDate, "01-01-80") << "as shipped";
    // A fund held since before the reference date: its start date reads as the
    // reference date in portfolio 1, and as stored in the demonstration data.
    AccountSet set;
    set.code = FundGroupSet(1);
    set.files = ctx.portfolio().setPaths(FundGroupSet(1));
    Account held;
    held.letter = "A";
    held.description = "Index";
    held.quantity = 10;
    held.price = 20;
    held.date = "06-01-75";
    set.accounts = {held};
    WriteAccountFile(ctx.home(), set);
    WriteHoldingsFile(ctx.home(), set);

    struct Step {
        int command;
        int portfolio;
        const char* date;
    };
    const Step steps[] = {
        {910, 1, "01-01-80"},
        {20, 9, "06-01-75"},
        {910, 1, "01-01-80"},  // back through Open, not Remove from program
        {950, 2, "01-01-80"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        ASSERT_TRUE(run.program.command(step.command));
        ASSERT_EQ(ctx.portfolioNumber(), step.portfolio);
        // Paths are fetched again after each command, because setPaths depends on the portfolio
        // that is now open.
        set.files = ctx.portfolio().setPaths(FundGroupSet(1));
        WriteAccountFile(ctx.home(), set);
        WriteHoldingsFile(ctx.home(), set);
        EXPECT_EQ(ReadAccountSet(ctx.portfolio(), FundGroupSet(1)).accounts.at(0).date, step.date);
    }
}

}  // namespace
}  // namespace tallowmere
