// Viewing the record files: the narrowing of copy.dat lines (also short ones),
// archive lines built from their fields agreeing with the narrowing the
// archive's raw line was always shown with, the printed pages of the sales log
// with their header again, a missing file, a damaged archive, and browsing the
// price history of one account of one set.
#include <gtest/gtest.h>

#include "accounts/accounts_fixture.h"
#include "base/errors.h"
#include "base/utf8_text.h"
#include "shell/dispatcher.h"
#include "storage/archive_file.h"
#include "storage/price_history.h"
#include "storage/sales_log.h"
#include "utilities/data_file_browse.h"
#include "utilities/data_file_view.h"
#include "support/list_on_screen.h"

namespace tallowmere::testing {
namespace {

using Kind = NarrowingStep::Kind;

// The narrowing the archive's raw lines were shown with: the quotes, commas
// and separating blanks taken out, from the right.
const std::vector<NarrowingStep> kArchiveNarrowing{
    {Kind::Delete, 81, 1},
    {Kind::Delete, 73, 1},
    {Kind::Delete, 62, 1},
    {Kind::Delete, 50, 2},
    {Kind::Delete, 36, 4},
    {Kind::BlankFirstAsterisk, 19, 35},
    {Kind::Delete, 16, 3},
    {Kind::InsertBlank, 16, 0},
    {Kind::Delete, 1, 1},
};

TEST(NarrowLine, ScreenCopyLinesLongAndShort)
{
    // A copy.dat line of 100 characters whose columns are told apart by their
    // letters; the kept characters were worked out by hand from the steps.
    const std::string full =
        "abcdefghijklmnopqrs*uvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!@#$%^&()_+-=[]{};:<>?/|~`'.,ABCDEFGHI";
    // The expected result was worked out from the positions in this exact line, so its length is
    // checked first.
    ASSERT_EQ(full.size(), 100u);
    const struct {
        const char* name;
        std::string line;
        std::string shown;
    } cases[] = {
        {"a whole line loses its separators and the description's asterisk", full,
         "dfklmos uvwxyzABCDEFGHIKNOPQRSTUVWXYZ0256789!#&()_+-=[]{:<>?/|'.,ABCDFGHI"},
        {"a line that ends inside the columns keeps what it has", "abcdefghijklmnop", "dfklmo"},
        {"a line shorter than the first column loses only what is there", "abcdef", "df"},
        {"an empty line stays empty", "", ""},
        {"one character", "x", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each shorter line gives a prefix of the full line's result: the steps keep or drop only
        // the characters the line has, and a single character keeps nothing.
        EXPECT_EQ(NarrowScreenCopyLine(c.line), c.shown);
    }
}

TEST(NarrowLine, StepsPastTheEndDoWhatTheyCan)
{
    const struct {
        const char* name;
        std::vector<NarrowingStep> steps;
        std::string shown;
    } cases[] = {
        {"a deletion reaching past the end takes the rest", {{Kind::Delete, 3, 10}}, "ab"},
        {"a deletion starting past the end changes nothing", {{Kind::Delete, 9, 2}}, "abcde"},
        {"an insertion past the end goes at the end", {{Kind::InsertBlank, 16, 0}}, "abcde "},
        {"an asterisk outside the searched positions stays", {{Kind::BlankFirstAsterisk, 1, 2}}, "abcde"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A step gives a kind, a position counted from 1, and a count. On "abcde", deleting from 3
        // takes everything from 'c' on; a start past the end does nothing; an insertion past the
        // end appends one blank; and searching positions 1 to 2 finds no asterisk.
        EXPECT_EQ(NarrowLine("abcde", c.steps), c.shown);
    }
    // Only the first asterisk within positions 1 to 5 becomes a blank; the second one stays.
    EXPECT_EQ(NarrowLine("a*b*c", std::vector<NarrowingStep>{{Kind::BlankFirstAsterisk, 1, 5}}), "a b*c");
    // Positions count characters, so a name with an accent is cut whole.
    EXPECT_EQ(NarrowLine("Zürich", std::vector<NarrowingStep>{{Kind::Delete, 2, 1}}), "Zrich");
    EXPECT_EQ(NarrowLine("Zürich", std::vector<NarrowingStep>{{Kind::Delete, 3, 1}}), "Züich");
}

TEST(ArchiveViewLine, FieldsAgreeWithTheNarrowedRawLine)
{
    const struct {
        const char* name;
        ArchiveEntry entry;
        std::string shown;  // worked out by hand from the column widths
    } cases[] = {
        {"a purchase of 100 shares at 12.50",
         {"Fidelity", "Magellan", "12-10-96", 100, 0, 12.5, 1250},
         "      Fidelity          Magellan  12-10-96    100.00      0.00  12.50   1250.00"},
        {"a sale of 40 shares shows a negative value",
         {"Stocks", "IBM", "03-01-96", 0, 40, 101.25, -4050},
         "        Stocks               IBM  03-01-96      0.00     40.00 101.25  -4050.00"},
        {"a marked description shows without its asterisk",
         {"Vanguard", "*Wellington", "01-02-95", 3.5, 0, 20, 70},
         "      Vanguard        Wellington  01-02-95      3.50      0.00  20.00     70.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The view line is checked two ways: built from the fields, and narrowed from the raw line
        // as the archive file holds it.
        EXPECT_EQ(ArchiveViewLine(c.entry), c.shown);
        std::string raw = FormatArchiveLine(c.entry);
        raw.resize(raw.size() - 2);  // the line end
        // The steps run from the right, so each position still refers to the raw line however much
        // was taken out after it.
        EXPECT_EQ(NarrowLine(raw, kArchiveNarrowing), c.shown);
    }
}

TEST(ArchiveViewLine, AValueWiderThanItsColumnStaysApart)
{
    // Both the price and the value are wider than their columns.
    const ArchiveEntry entry{"Stocks", "Berkshire", "03-01-96", 1000, 0, 12345.67, 12345670};
    const std::string shown = ArchiveViewLine(entry);
    // A blank still parts the two values, so they do not run together.
    EXPECT_NE(shown.find(" 12345.67 12345670.00"), std::string::npos) << shown;
}

class ViewDataFilesTest : public AccountsTest {
protected:
    void answerDialog(int number, std::map<std::string, std::string> values, bool ok = true)
    {
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 0, std::to_string(number), ok, std::move(values), ""});
    }
    void answerLine() { run.backend.answers.push({ScriptAnswer::Kind::Line, 0, "", true, {}, ""}); }
    void answerKey(const std::string& key = "") { run.backend.answers.push({ScriptAnswer::Kind::Key, 0, "", true, {}, key}); }
    void view(int choice)
    {
        // Ticks control 659 plus the choice. Control 660 is also the control of choice 1, so it is
        // set for that choice and cleared for every other one.
        answerDialog(650, {{std::to_string(659 + choice), "1"}, {"660", choice == 1 ? "1" : "0"}});
        ViewDataFiles(ctx);
    }
    // Keeps text lines only, with trailing blanks stripped and an all-blank line kept as empty, so
    // lines compare without their padding.
    std::vector<std::string> transcript() const
    {
        std::vector<std::string> lines;
        for (const TranscriptLine& line : run.backend.textWindow.transcript()) {
            if (line.kind == TranscriptLine::Kind::Text) {
                const auto end = line.text.find_last_not_of(' ');
                lines.push_back(end == std::string::npos ? "" : line.text.substr(0, end + 1));
            }
        }
        return lines;
    }
    void turnPrinterOn()
    {
        // Opens the backend printer, then sets the shell's switch on so a view also prints.
        ASSERT_TRUE(run.backend.printer.open());
        ctx.shell.printerSwitch = PrinterSwitch::On;
    }
    // Splits what the printer received at each CR LF. A last piece without one is kept, and text
    // ending in CR LF adds no empty piece after it.
    std::vector<std::string> printedLines() const
    {
        std::vector<std::string> lines;
        const std::string& text = run.backend.printer.received();
        std::size_t start = 0;
        while (start < text.size()) {
            const auto end = text.find("\r\n", start);
            lines.push_back(text.substr(start, end - start));
            if (end == std::string::npos)
                break;
            start = end + 2;
        }
        return lines;
    }
};

TEST_F(ViewDataFilesTest, TheArchiveIsShownUnderItsHeader)
{
    writeFile(ctx.portfolio().paths().shareArc,
              FormatArchiveLine({"Fidelity", "Magellan", "12-10-96", 100, 0, 12.5, 1250})
                  + FormatArchiveLine({"Stocks", "IBM", "03-01-96", 0, 40, 101.25, -4050}));
    answerLine();
    // Choice 1 is share.arc; the queued line answers the closing prompt.
    view(1);
    EXPECT_EQ(transcript(), (std::vector<std::string>{
                                "     FUND        DESCRIPTION      DATE    BOUGHT    SOLD      PRICE    VALUE",
                                "      Fidelity          Magellan  12-10-96    100.00      0.00  12.50   1250.00",
                                "        Stocks               IBM  03-01-96      0.00     40.00 101.25  -4050.00",
                                "                   Press  <ENTER>  to continue"}));
    EXPECT_TRUE(run.backend.answers.empty());
    EXPECT_TRUE(run.backend.printer.received().empty()) << "the printer is off";
}

TEST_F(ViewDataFilesTest, APrintedSalesLogRepeatsItsHeaderOnEveryPage)
{
    std::string log;
    // Sixty sales, more than one printed page holds.
    for (int i = 1; i <= 60; ++i)
        log += FormatSale({"Fund " + std::to_string(i), 10, "01-02-95", 10, "06-01-96", 12, 20});
    writeFile(ctx.portfolio().paths().salesLog, log);
    turnPrinterOn();
    answerLine();
    view(2);

    const std::vector<std::string> printed = printedLines();
    const std::vector<std::string> header = ViewHeader(ViewedFile::SalesLog);
    ASSERT_EQ(header.size(), 2u);
    // The printer test's blank, then: header, 53 sales, form feed, header, 7
    // sales, form feed.
    const std::size_t first = printed.front() == " " ? 1 : 0;
    // 2 header lines, 53 sales, a form feed, 2 header lines, 7 sales and a form feed make 66
    // lines.
    ASSERT_GE(printed.size(), first + 2 + 53 + 1 + 2 + 7 + 1);
    EXPECT_EQ(printed[first], header[0]);
    EXPECT_EQ(printed[first + 1], header[1]);
    EXPECT_NE(printed[first + 2].find("Fund 1 "), std::string::npos);
    // Fund 53 sits 52 lines after Fund 1, the last sale on the first page.
    EXPECT_NE(printed[first + 54].find("Fund 53"), std::string::npos);
    EXPECT_EQ(printed[first + 55], "\f");
    EXPECT_EQ(printed[first + 56], header[0]);
    EXPECT_EQ(printed[first + 57], header[1]);
    EXPECT_NE(printed[first + 58].find("Fund 54"), std::string::npos);
    EXPECT_NE(printed[first + 64].find("Fund 60"), std::string::npos);
    EXPECT_EQ(printed[first + 65], "\f");
    // The print is exactly these 66 lines, allowing one trailing empty line after the last form
    // feed.
    EXPECT_EQ(printed.size(), first + 66 + (printed.back().empty() ? 1 : 0));

    // The window shows the lines as they stand in the file.
    const std::vector<std::string> shown = transcript();
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], header[0]);
    // The third window line is the first sale exactly as stored, not reformatted.
    EXPECT_EQ(shown[2], log.substr(0, log.find("\r\n")));
}

TEST_F(ViewDataFilesTest, AMissingFileIsSaidAndNothingPrinted)
{
    turnPrinterOn();
    answerKey();
    // Choice 3 is copy.dat, which this test does not write; the queued key answers the press-Enter
    // prompt.
    view(3);
    EXPECT_EQ(transcript(), std::vector<std::string>{"File does not exist, press <ENTER>"});
    // The printer is on, yet nothing reaches it.
    EXPECT_EQ(run.backend.printer.received(), "");
    EXPECT_TRUE(run.backend.answers.empty());
}

TEST_F(ViewDataFilesTest, ShortCopyLinesAreShownNarrowed)
{
    // A short line, an empty line, and a line that ends inside the columns.
    writeFile(ctx.portfolio().paths().copyDat, "abcdef\r\n\r\nabcdefghijklmnop\r\n");
    answerLine();
    view(3);
    const std::vector<std::string> shown = transcript();
    ASSERT_EQ(shown.size(), 4u);
    // The narrowed lines keep their order, with no line for the file's empty line standing between
    // them.
    EXPECT_EQ(shown[1], "df");
    EXPECT_EQ(shown[2], "dfklmo");
}

TEST_F(ViewDataFilesTest, ADamagedArchiveIsReportedBeforeAnythingIsShown)
{
    writeFile(ctx.portfolio().paths().shareArc, FormatArchiveLine({"Fidelity", "Magellan", "12-10-96", 100, 0, 12.5, 1250})
                                              + "\"  Fidelity\",\"no closing quote\r\n");
    // Only control 660 is ticked, which is the share.arc choice.
    answerDialog(650, {{"660", "1"}});
    try {
        ViewDataFiles(ctx);
        FAIL() << "a damaged archive must be reported";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.file(), ctx.portfolio().paths().shareArc);
        // Lines count from 1, so the damaged second line is reported as 2.
        EXPECT_EQ(error.line(), 2);
    }
    // The whole file is checked before the header appears, so nothing is shown.
    EXPECT_TRUE(transcript().empty());
}

TEST_F(ViewDataFilesTest, CancelShowsNothing)
{
    answerDialog(650, {}, false);
    ViewDataFiles(ctx);
    EXPECT_TRUE(transcript().empty());
}

class BrowseHistoryTest : public ViewDataFilesTest {
protected:
    BrowseHistoryTest()
    {
        // Groups 2, 16 and 3 are selected; 16 is a brokerage group and gets no row.
        selectGroups({2, 16, 3});
        // The second fund's description starts with an asterisk, which the account list must hide.
        writeSet(FundGroupSet(2), {FundAccount("315", "Magellan", 100, 0, 12.5), FundAccount("316", "*Contrafund", 10, 0, 40)});
        writeSet(SetCode::Stocks, {StockAccount("MAG", "Magellan", 5, 0, 30)});
        // The same description in two sets: a stock of that name must not show
        // the fund's prices.
        const std::vector<PriceHistoryEntry> history{
            {FundGroupSet(2), 12.0, "Magellan", "01-02-96"}, {SetCode::Stocks, 30.0, "Magellan", "01-02-96"},
            {FundGroupSet(2), 40.0, "*Contrafund", "01-02-96"}, {FundGroupSet(2), 12.5, "Magellan", "06-01-96"}};
        // Each price entry carries its set, which keeps the two Magellans apart.
        AppendPriceHistory(ctx.portfolio(), history);
    }
    // Row k is drawn at y 160 + 40 * (k - 1); adding 5 to 120 + 40 * row lands just inside it, so
    // row 1 hits y 165, and row 0 falls above every row.
    void clickRow(int row) { HandleLeftClick(ctx, 160, 120 + 40 * row + 5); }
};

TEST_F(BrowseHistoryTest, SetThenAccountThenItsPrices)
{
    // Choice 4 starts the browsing of the price history.
    view(4);
    // Groups 2 and 3 in number order; the brokerage group 16 is no account set.
    const std::vector<std::pair<int, std::string>> rows{{160, ctx.home().groupTable()[2]},
                                                        {200, ctx.home().groupTable()[3]},
                                                        {240, "Stocks"},
                                                        {280, "Bonds"},
                                                        {320, "Exit this procedure"}};
    EXPECT_EQ(textAtOrEmpty(100, 100), "SELECT THE SECURITIES FOR VIEWING:");
    for (const auto& [y, text] : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(textAtOrEmpty(150, y), text);
    }
    EXPECT_EQ(textAt(100, 650)->colour, kRed);
    EXPECT_EQ(PickModeOnScreen(ctx), kPickViewedAccount);
    // Action 1 is the list of sets; after a set is picked it becomes 2, the list of accounts.
    EXPECT_EQ(PickActionOnScreen(ctx), 1);

    clickRow(1);
    EXPECT_EQ(textAtOrEmpty(100, 100), "Select the account for Viewing:");
    EXPECT_EQ(textAtOrEmpty(150, 160), "Magellan");
    EXPECT_EQ(textAtOrEmpty(150, 200), "Contrafund") << "listed without its asterisk";
    EXPECT_EQ(textAtOrEmpty(150, 240), "Exit this procedure");
    EXPECT_EQ(PickActionOnScreen(ctx), 2);

    answerKey();
    clickRow(1);
    // The set's group name, padded on the left to 14 characters, fills the fund column.
    const std::string group = PadLeftToCharacters(ctx.home().groupTable()[2], 14);
    // Only the fund set's Magellan prices appear, in file order; the stock's 30.00 entry is left
    // out.
    EXPECT_EQ(transcript(), (std::vector<std::string>{
                                "        FUND        DESCRIPTION         DATE       PRICE",
                                group + "            Magellan    01-02-96     12.00",
                                group + "            Magellan    06-01-96     12.50",
                                "                   Press  <ENTER>  to continue"}));
    // The accounts are offered again; their Exit row leaves the browsing.
    EXPECT_EQ(textAtOrEmpty(150, 160), "Magellan");
    // Row 3 is the Exit row of the accounts, at y 240.
    clickRow(3);
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(PickModeOnScreen(ctx), kNoPick);
    EXPECT_TRUE(run.backend.answers.empty());
}

TEST_F(BrowseHistoryTest, AStockShowsOnlyTheStockPrices)
{
    view(4);
    // Row 3 of the sets is Stocks.
    clickRow(3);
    answerKey();
    clickRow(1);
    const std::vector<std::string> shown = transcript();
    ASSERT_EQ(shown.size(), 3u);
    // A stock has no group name, so its fund column is 14 blanks, and only the stock's 30.00
    // shows.
    EXPECT_EQ(shown[1], std::string(14, ' ') + "            Magellan    01-02-96     30.00");
}

TEST_F(BrowseHistoryTest, TheExitRowOfTheSetsLeaves)
{
    view(4);
    // Row 5 is the Exit row of the sets, at y 320.
    clickRow(5);
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(PickModeOnScreen(ctx), kNoPick);
    // Row 0 lies above every row; after leaving, a click there changes nothing.
    clickRow(0);
    EXPECT_TRUE(texts().empty());
}

TEST_F(BrowseHistoryTest, AMissingHistoryIsSaid)
{
    std::filesystem::remove(ctx.portfolio().paths().historyDat);
    view(4);
    // Row 1 is group 2's set, and row 2 of its accounts is Contrafund.
    clickRow(1);
    answerKey();
    clickRow(2);
    const std::vector<std::string> shown = transcript();
    ASSERT_EQ(shown.size(), 2u);
    // The header comes first, then the missing-file message.
    EXPECT_EQ(shown[1], "File does not exist, press <ENTER>");
}

}  // namespace
}  // namespace tallowmere::testing

namespace tallowmere::testing {
namespace {

// The Help buttons of the view, delete and archive dialogs open these topics;
// each must have its section in the help text.
TEST(DataFileHelpTopics, EachHasItsSection)
{
    // Reads the help page from the source tree when the test runs.
    const std::string help = ReadFile(std::string(TALLOWMERE_SOURCE_DIR) + "/src/resources/help/tallowmere_help.html");
    for (const char* topic : {"view-data-files", "delete-data-files", "archive-data-files"}) {
        SCOPED_TRACE(topic);
        // Each topic needs an h2 heading that opens with a named anchor of exactly that name.
        EXPECT_NE(help.find(std::string("<h2><a name=\"") + topic + "\">"), std::string::npos);
    }
}

}  // namespace
}  // namespace tallowmere::testing
