// The brokerage files and their set-up: the details and the schedule read back
// as written, the PIN never stored in clear, Vanguard's 0.125 % kept, files
// without details, damaged files, the owner-only permissions, the account
// number's X, and the "[Y]/N" dialogue in the text window.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/errors.h"
#include "base/numbers.h"
#include "support/portfolio_test.h"
#include "telephone/brokerage_file.h"
#include "telephone/brokerage_setup.h"

namespace tallowmere {
namespace {

// Fixture with portfolio 1 open; the helpers script the answers the set-up code will read, and
// BrokerageFilePath gives the file each test writes and reads back.
class BrokerageFileTest : public testing::PortfolioTest {
protected:
    BrokerageFileTest() { openPortfolio(1); }

    // Each helper pushes one scripted answer onto run.backend.answers, so tests queue them in the
    // order the prompts will appear.
    void key(const std::string& text) { run.backend.answers.push({ScriptAnswer::Kind::Key, 0, "", true, {}, text}); }
    void line(const std::string& text) { run.backend.answers.push({ScriptAnswer::Kind::Line, 0, "", true, {}, text}); }
    void dialog(int number, bool ok, std::map<std::string, std::string> values = {})
    {
        // The dialog number is passed as text, and values maps a control number to what was typed
        // in it.
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 0, std::to_string(number), ok, std::move(values), ""});
    }
    void messageBox() { run.backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, "ok", true, {}, ""}); }

    std::string path(Brokerage brokerage) const { return BrokerageFilePath(ctx, brokerage); }
    // Joins every text-window line with a newline, so a test can search the whole dialogue with
    // one find.
    std::string transcript() const
    {
        std::string text;
        for (const auto& entry : run.backend.textWindow.transcript())
            text += entry.text + "\n";
        return text;
    }
};

// The name is the group's initial letter followed by broker.act, placed in the open portfolio's
// directory.
TEST_F(BrokerageFileTest, FilesAreNamedAfterTheirGroupInThePortfolio)
{
    EXPECT_EQ(path(Brokerage::Fidelity), ctx.portfolio().directory() + "Fbroker.act");
    EXPECT_EQ(path(Brokerage::Vanguard), ctx.portfolio().directory() + "Vbroker.act");
}

TEST_F(BrokerageFileTest, DetailsAndScheduleReadBackWithThePinScrambledOnDisk)
{
    struct Case {
        Brokerage brokerage;
        BrokerageAccountDetails details;
    };
    // The cases cover a dashed number, an empty PIN and a Brokerage::Vanguard file whose first
    // field is empty.
    const Case cases[] = {
        {Brokerage::Fidelity, {"123-45-6789", "4321", "T12345678"}},
        {Brokerage::Fidelity, {"123456789", "", "Z9"}},  // no PIN: an empty line
        {Brokerage::Vanguard, {"", "86420", "88001234"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.details.account);
        CommissionSchedule schedule = DefaultSchedule(c.brokerage);
        // Moving two values off the defaults means the comparison after the reload proves that the
        // stored schedule was read, not the default one.
        schedule.bases[2] = 77.25;
        schedule.maximumTier2 = 0.3125;
        WriteBrokerageDetails(ctx, c.brokerage, c.details);
        StoreSchedule(ctx, c.brokerage, schedule);

        const BrokerageFile file = LoadBrokerageFile(ctx, c.brokerage);
        EXPECT_EQ(file.details, c.details);
        ASSERT_TRUE(file.schedule.has_value());
        EXPECT_EQ(*file.schedule, schedule);

        const std::string text = readFile(path(c.brokerage));
        const std::string scrambled = ScrambleDigits(c.details.pin, Scramble::Hide);
        // The scrambled PIN must sit on its own line directly before the account line.
        EXPECT_NE(text.find("\r\n" + scrambled + "\r\n" + c.details.account + "\r\n"), std::string::npos) << text;
        // The clear-PIN check runs only for a non-empty PIN, because find of an empty string
        // always succeeds at position 0.
        if (!c.details.pin.empty()) {
            EXPECT_EQ(text.find(c.details.pin), std::string::npos) << text;
        }
        // The first field appears only in Brokerage::Fidelity files; the Brokerage::Vanguard case
        // leaves it empty, so the expression must come out false there.
        EXPECT_EQ(text.find("123-45") != std::string::npos || text.find("123456789") != std::string::npos,
                  c.brokerage == Brokerage::Fidelity);
    }
}

TEST_F(BrokerageFileTest, LayoutOfAFidelityFile)
{
    // Worked out by hand from the line layout: header 10/6, 6/0, 6; bases 8/2;
    // percentages 8/3; minimum and maximum 10/4; overriding minimum 8/2.
    WriteBrokerageDetails(ctx, Brokerage::Fidelity, {"123456789", "1234", "X100"});
    StoreSchedule(ctx, Brokerage::Fidelity, DefaultSchedule(Brokerage::Fidelity));
    // Each of the two four-decimal lines pairs a tier's minimum with its maximum; the older-file
    // test reads 0.48 from the second field of the first of them as maximumTier1.
    EXPECT_EQ(readFile(path(Brokerage::Fidelity)),
              "  0.000000     0     0\r\n"
              "123456789\r\n" + ScrambleDigits("1234", Scramble::Hide) + "\r\n"
              "X100\r\n"
              "   29.50   55.50   75.50\r\n"
              "   99.50  154.50  254.50\r\n"
              "   1.700   0.660   0.340\r\n"
              "   0.220   0.110   0.090\r\n"
              "    0.0850   54.0000\r\n"
              "    0.0400    0.5500\r\n"
              "   38.00\r\n");
}

TEST_F(BrokerageFileTest, VanguardsEighthOfAPercentSurvivesAReload)
{
    WriteBrokerageDetails(ctx, Brokerage::Vanguard, {"", "1", "2"});
    StoreSchedule(ctx, Brokerage::Vanguard, DefaultSchedule(Brokerage::Vanguard));
    const BrokerageFile file = LoadBrokerageFile(ctx, Brokerage::Vanguard);
    ASSERT_TRUE(file.schedule.has_value());
    // Index 4 is the fifth bracket; 0.125 needs the three decimals of the percentage lines, which
    // two decimals would round to 0.13.
    EXPECT_DOUBLE_EQ(file.schedule->percentages[4], 0.125);
}

TEST_F(BrokerageFileTest, OlderFilesWithTwoDecimalPercentagesStillRead)
{
    const std::string text = "  0.000000     0     0\r\n\r\n5678\r\n"
                             "   25.00   35.00   50.00\r\n   60.00  120.00  125.00\r\n"
                             "    1.60    0.84    0.40\r\n    0.30    0.13    0.11\r\n"
                             "    0.0275    0.4800\r\n    0.0000    0.0000\r\n   36.25\r\n";
    const BrokerageFile file = ParseBrokerageFile("Vbroker.act", text, Brokerage::Vanguard);
    EXPECT_EQ(file.details.account, "5678");
    EXPECT_EQ(file.details.pin, "");
    ASSERT_TRUE(file.schedule.has_value());
    // Two-decimal percentages are accepted and kept as they stand, so 0.13 stays 0.13.
    EXPECT_DOUBLE_EQ(file.schedule->percentages[4], 0.13);
    EXPECT_DOUBLE_EQ(file.schedule->maximumTier1, 0.48);
}

TEST_F(BrokerageFileTest, MissingOrHeaderOnlyFilesHoldNoDetailsYet)
{
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file
        bool schedule;
    };
    const Case cases[] = {
        {"no file", nullptr, false},
        {"empty file", "", false},
        {"header only", "  0.000000     0     0\r\n", false},
        {"header without line end", "  0.000000     0     0", false},
        {"empty details", "  0.000000     0     0\r\n\r\n\r\n\r\n", false},
        {"details without schedule", "  0.000000     0     0\r\n111\r\n\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first keeps a previous case's text from leaking in, and makes the
        // nullptr case a genuinely absent file.
        std::filesystem::remove(path(Brokerage::Fidelity));
        if (c.text)
            writeFile(path(Brokerage::Fidelity), c.text);
        const BrokerageFile file = LoadBrokerageFile(ctx, Brokerage::Fidelity);
        EXPECT_EQ(file.details.account, "");
        EXPECT_EQ(file.schedule.has_value(), c.schedule);
    }
}

TEST_F(BrokerageFileTest, DamagedFilesAreReportedWithTheirLine)
{
    struct Case {
        const char* name;
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"words in the header", "broker\r\n", 1},
        {"a word among the bases", "  0.000000     0     0\r\n\r\n7\r\n   25.00   x   50.00\r\n", 4},
        {"schedule cut short", "  0.000000     0     0\r\n\r\n7\r\n   25.00   35.00   50.00\r\n", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ParseBrokerageFile("Vbroker.act", c.text, Brokerage::Vanguard);
            ADD_FAILURE() << "no error";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.file(), "Vbroker.act");
            EXPECT_EQ(error.line(), c.line);
        }
    }
}

TEST_F(BrokerageFileTest, OnlyTheOwnerMayReadTheFile)
{
    writeFile(path(Brokerage::Fidelity), "  0.000000     0     0\r\n");
    ::chmod(path(Brokerage::Fidelity).c_str(), 0644);
    WriteBrokerageDetails(ctx, Brokerage::Fidelity, {"123456789", "4321", "77"});
    struct stat status {};
    ASSERT_EQ(::stat(path(Brokerage::Fidelity).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    StoreSchedule(ctx, Brokerage::Fidelity, DefaultSchedule(Brokerage::Fidelity));
    ASSERT_EQ(::stat(path(Brokerage::Fidelity).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(BrokerageFileTest, StoringAScheduleAgainKeepsOneBlock)
{
    WriteBrokerageDetails(ctx, Brokerage::Vanguard, {"", "99", "1234"});
    StoreSchedule(ctx, Brokerage::Vanguard, DefaultSchedule(Brokerage::Vanguard));
    CommissionSchedule second = DefaultSchedule(Brokerage::Vanguard);
    second.overridingMinimum = 40;
    StoreSchedule(ctx, Brokerage::Vanguard, second);
    const std::string text = readFile(path(Brokerage::Vanguard));
    // The file must equal exactly one details block plus the second schedule, so storing again
    // replaces the schedule block instead of appending another.
    EXPECT_EQ(text, FormatBrokerageDetails(Brokerage::Vanguard, {"", "99", "1234"}) + FormatSchedule(second));
}

TEST_F(BrokerageFileTest, AccountNumbersKeyALeadingXAsNine)
{
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Only a leading X, in either case, becomes 9; an X further in is kept, and an empty number
    // stays empty, both from the function and after a write and reload.
    const Case cases[] = {{"X12345", "912345"}, {"x12345", "912345"}, {"12X45", "12X45"}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(BrokerageAccountNumber(c.typed), c.stored);
        WriteBrokerageAccount(ctx, Brokerage::Fidelity, {"123456789", "1", c.typed});
        EXPECT_EQ(LoadBrokerageFile(ctx, Brokerage::Fidelity).details.account, c.stored);
    }
}

TEST_F(BrokerageFileTest, TheAccountDialogNamesTheBrokerageAndRefusesALetterInThePin)
{
    // Controls 611, 612 and 613 take the number, the PIN and the account; a letter in the PIN
    // brings up a message box and the dialog again.
    dialog(420, true, {{"611", "123-45-6789"}, {"612", "12a4"}, {"613", "X77"}});
    messageBox();
    dialog(420, true, {{"612", "1234"}});
    const auto details = AskBrokerageAccount(ctx, Brokerage::Vanguard);
    ASSERT_TRUE(details.has_value());
    // The second showing keeps what was typed but the PIN.
    EXPECT_EQ(*details, (BrokerageAccountDetails{"123-45-6789", "1234", "X77"}));

    // A cancelled dialog yields no details, whichever brokerage is asked.
    dialog(420, false);
    EXPECT_FALSE(AskBrokerageAccount(ctx, Brokerage::Fidelity).has_value());
    // An empty queue confirms that every scripted answer was consumed, and no more.
    EXPECT_TRUE(run.backend.answers.empty());
}

TEST_F(BrokerageFileTest, AnyKeyButNKeepsTheDefaultSchedule)
{
    // "y", an empty key and a space all accept, and each pass rewrites the account first so the
    // schedule is stored afresh.
    for (const char* answer : {"y", "", " "}) {
        SCOPED_TRACE(answer);
        WriteBrokerageAccount(ctx, Brokerage::Vanguard, {"", "1", "2"});
        key(answer);
        EXPECT_TRUE(SetUpSchedule(ctx, Brokerage::Vanguard));
        EXPECT_EQ(LoadBrokerageFile(ctx, Brokerage::Vanguard).schedule, DefaultSchedule(Brokerage::Vanguard));
    }
    const std::string shown = transcript();
    // The bracket row shows the default 0.125 % with all three decimals.
    EXPECT_NE(shown.find("$ 50,001 - 250,000           $120.00    0.125%"), std::string::npos) << shown;
    EXPECT_NE(shown.find("   Do you accept the default rate schedule ?   [Y]/N"), std::string::npos) << shown;
}

TEST_F(BrokerageFileTest, NAsksForEachValueOfACustomizedSchedule)
{
    WriteBrokerageAccount(ctx, Brokerage::Fidelity, {"123456789", "1", "2"});
    key("n");
    // The answers alternate base and percentage for six brackets, then give the two minimums, the
    // two maximums and the overriding minimum; "abc" is refused and asked again, so 0.5 becomes
    // the third percentage.
    const char* typed[] = {"10", "1.5", "20", "0.75", "30", "abc", "0.5", "40", "0.25", "50", "0.125",
                           "60", "0.065", "0.09", "0.03", "45", "0.5", "35"};
    for (const char* text : typed)
        line(text);
    EXPECT_TRUE(SetUpSchedule(ctx, Brokerage::Fidelity));
    CommissionSchedule expected;
    expected.bases = {10, 20, 30, 40, 50, 60};
    expected.percentages = {1.5, 0.75, 0.5, 0.25, 0.125, 0.065};
    expected.minimumTier1 = 0.09;
    expected.minimumTier2 = 0.03;
    expected.maximumTier1 = 45;
    expected.maximumTier2 = 0.5;
    expected.overridingMinimum = 35;
    EXPECT_EQ(LoadBrokerageFile(ctx, Brokerage::Fidelity).schedule, expected);
    // Writing the schedule keeps the account line that was written before it.
    EXPECT_EQ(LoadBrokerageFile(ctx, Brokerage::Fidelity).details.account, "2");
    const std::string shown = transcript();
    EXPECT_NE(shown.find("STANDARD TRANSACTION CHARGES - Customized values"), std::string::npos) << shown;
    EXPECT_NE(shown.find("$500,000 +"), std::string::npos) << shown;
}

TEST_F(BrokerageFileTest, EscapeAtTheQuestionWritesNothing)
{
    WriteBrokerageAccount(ctx, Brokerage::Vanguard, {"", "1", "2"});
    const std::string before = readFile(path(Brokerage::Vanguard));
    // Escape makes SetUpSchedule return false, and the file stays byte for byte as it was.
    key("\x1b");
    EXPECT_FALSE(SetUpSchedule(ctx, Brokerage::Vanguard));
    EXPECT_EQ(readFile(path(Brokerage::Vanguard)), before);
}

}  // namespace
}  // namespace tallowmere
