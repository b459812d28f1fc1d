// Deleting data files: a whole file kept as "<name>.bak" only after both
// questions are answered Yes, one investment's price history taken out with
// its count shown and everything else (the first line included) kept in its
// order, nothing written without a match or for an unknown symbol, and the
// symbol found in quote.log, which is made afresh when missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "accounts/accounts_fixture.h"
#include "companions/quote_list.h"
#include "storage/price_history.h"
#include "utilities/data_file_delete.h"

namespace tallowmere::testing {
namespace {

TEST(NameOfSymbol, TheLastPairWithTheSymbolGivesTheName)
{
    // Two pairs carry FMAGX, and one pair has an empty symbol.
    const std::vector<QuoteListEntry> list{
        {"Magellan", "FMAGX"}, {"Contrafund", "FCNTX"}, {"No symbol", ""}, {"Magellan (IRA)", "FMAGX"}};
    const struct {
        const char* typed;
        std::optional<std::string> name;
    } cases[] = {
        {"FCNTX", "Contrafund"},
        {"FMAGX", "Magellan (IRA)"},
        {" fmagx ", "Magellan (IRA)"},
        {"FMAG", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The later FMAGX pair wins, and case and surrounding blanks are ignored. A prefix such as
        // FMAG does not match, and an empty entry finds nothing even though one pair has an empty
        // symbol.
        EXPECT_EQ(NameOfSymbol(list, c.typed), c.name);
    }
}

// The first line of the history file, which every rewrite must keep unchanged.
const std::string kHistoryHeader = "reserved line, kept as it is\r\n";

// Builds a whole history file: the reserved first line, then each entry formatted in turn.
std::string historyText(const std::vector<PriceHistoryEntry>& entries)
{
    std::string text = kHistoryHeader;
    for (const PriceHistoryEntry& entry : entries)
        text += FormatPriceHistoryEntry(entry);
    return text;
}

// The two Magellan entries of fund set 2 sit first and third with other entries between, so
// removing them shows whether the rest keep their order.
const std::vector<PriceHistoryEntry> kHistory{{FundGroupSet(2), 12.0, "Magellan", "01-02-96"},
                                              {SetCode::Stocks, 30.0, "IBM", "01-02-96"},
                                              {FundGroupSet(2), 12.5, "Magellan", "06-01-96"},
                                              {FundGroupSet(2), 40.0, "Contrafund", "06-01-96"}};

TEST(HistoryWithout, KeepsTheFirstLineAndTheOtherEntriesInOrder)
{
    // Set to -1 first, so each call is seen to write the count.
    int removed = -1;
    // Removes entries 0 and 2, leaving 1 and 3 under the kept first line.
    EXPECT_EQ(HistoryWithout("history.dat", historyText(kHistory), "Magellan", removed),
              historyText({kHistory[1], kHistory[3]}));
    EXPECT_EQ(removed, 2);
    // The name is matched whole: "Magellan Fund" finds nothing, and the text comes back unchanged.
    EXPECT_EQ(HistoryWithout("history.dat", historyText(kHistory), "Magellan Fund", removed), historyText(kHistory));
    EXPECT_EQ(removed, 0);
    // A file holding only its first line comes back as it was, with a count of 0.
    EXPECT_EQ(HistoryWithout("history.dat", kHistoryHeader, "Magellan", removed), kHistoryHeader);
    EXPECT_EQ(removed, 0);
}

class DeleteDataFilesTest : public AccountsTest {
protected:
    void answerDialog(int number, std::map<std::string, std::string> values, bool ok = true)
    {
        // Queues the answer to a numbered dialog, with values keyed by control number; ok false
        // cancels.
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 0, std::to_string(number), ok, std::move(values), ""});
    }
    // A message box answer, given by its text such as "yes" or "no".
    void answerMessage(const char* answer) { run.backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, answer, true, {}, ""}); }
    // Answers a line prompt with an empty line.
    void answerLine() { run.backend.answers.push({ScriptAnswer::Kind::Line, 0, "", true, {}, ""}); }
    // Answers a key prompt; an empty key stands for Enter.
    void answerKey(const std::string& key) { run.backend.answers.push({ScriptAnswer::Kind::Key, 0, "", true, {}, key}); }
    // Ticks control 559 plus the choice in dialog 550, so choice 1 is control 560.
    void chooseFile(int choice) { answerDialog(550, {{std::to_string(559 + choice), "1"}}); }
    void chooseOneInvestment(const std::string& name, const std::string& symbol)
    {
        chooseFile(5);
        // Choice 5 asks for one investment. Dialog 520 gets "1" in control 102, and the name and
        // symbol in 103 and 104.
        answerDialog(520, {{"102", "1"}, {"103", name}, {"104", symbol}});
    }
    std::string transcriptText() const
    {
        // Joins every transcript line with a newline, so said can find a text anywhere in it.
        std::string text;
        for (const TranscriptLine& line : run.backend.textWindow.transcript())
            text += line.text + "\n";
        return text;
    }
    bool said(const std::string& text) const { return transcriptText().find(text) != std::string::npos; }
};

TEST_F(DeleteDataFilesTest, AWholeFileIsKeptAsBak)
{
    const std::string log = "          Magellan      10.000  01-02-95   10.00  06-01-96   12.00     20.00\r\n";
    writeFile(ctx.portfolio().paths().salesLog, log);
    // An older .bak must give way to the file deleted now.
    writeFile(ctx.portfolio().paths().salesLog + ".bak", "an older deletion\r\n");
    // Choice 1 is sales.log. The message box, the Y/N key and the closing line are answered in
    // that order.
    chooseFile(1);
    answerMessage("yes");
    answerKey("y");
    answerLine();
    DeleteDataFiles(ctx);
    EXPECT_FALSE(exists(ctx.portfolio().paths().salesLog));
    EXPECT_EQ(readFile(ctx.portfolio().paths().salesLog + ".bak"), log) << "the newest deletion is the one kept";
    EXPECT_TRUE(said("Do you wish to delete sales.log   Y/[N] ? y"));
    // Every queued answer was used, so exactly these prompts were asked.
    EXPECT_TRUE(run.backend.answers.empty());
    // The box names the file and offers No first.
    EXPECT_EQ(run.backend.dialogs.requests().at(1), "msgbox FILE DELETE: Do you wish to DELETE sales.log ? [No]");
}

TEST_F(DeleteDataFilesTest, AnyNoKeepsTheFile)
{
    const struct {
        const char* name;
        const char* message;
        const char* key;  // nullptr: the question in the text window is not reached
    } cases[] = {
        {"No in the message box", "no", nullptr},
        {"N in the text window", "yes", "N"},
        {"Enter in the text window", "yes", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before each case, so every case starts from the same file.
        writeFile(ctx.portfolio().paths().copyDat, "screen copy\r\n");
        // Choice 3 is copy.dat.
        chooseFile(3);
        answerMessage(c.message);
        // After No in the message box no key is asked for, so neither a key nor a line is queued.
        if (c.key) {
            answerKey(c.key);
            answerLine();
        }
        DeleteDataFiles(ctx);
        // The file stays as it was and no .bak appears; Enter counts as No, the bracketed default.
        EXPECT_EQ(readFile(ctx.portfolio().paths().copyDat), "screen copy\r\n");
        EXPECT_FALSE(exists(ctx.portfolio().paths().copyDat + ".bak"));
        EXPECT_TRUE(run.backend.answers.empty());
    }
}

TEST_F(DeleteDataFilesTest, AMissingFileIsSaid)
{
    // Choice 6 is budget.dat, which this test never writes.
    chooseFile(6);
    answerMessage("yes");
    // The empty key answers the press-Enter prompt, and one bell sounds with it.
    answerKey("");
    DeleteDataFiles(ctx);
    EXPECT_TRUE(said("File does not exist, press  <ENTER>  to continue"));
    EXPECT_EQ(run.backend.textWindow.buffer().bells(), 1);
    EXPECT_FALSE(exists(ctx.portfolio().paths().budgetDat + ".bak"));
}

TEST_F(DeleteDataFilesTest, OneInvestmentByNameWithItsCount)
{
    writeFile(ctx.portfolio().paths().historyDat, historyText(kHistory));
    // Matched by name with no symbol, so no quote list is read.
    chooseOneInvestment("Magellan", "");
    answerKey("Y");
    answerLine();
    DeleteDataFiles(ctx);
    EXPECT_TRUE(said("2 price entries of Magellan will be deleted.   Y/[N] ? Y"));
    // Entries 1 and 3 remain; deleting a single investment leaves neither a .bak nor a .tmp
    // behind.
    EXPECT_EQ(readFile(ctx.portfolio().paths().historyDat), historyText({kHistory[1], kHistory[3]}));
    EXPECT_FALSE(exists(ctx.portfolio().paths().historyDat + ".bak"));
    EXPECT_FALSE(exists(ctx.portfolio().paths().historyDat + ".tmp"));
    EXPECT_TRUE(run.backend.answers.empty());
    EXPECT_EQ(run.backend.dialogs.requests(), (std::vector<std::string>{"dialog 550", "dialog 520"}))
        << "one investment is deleted without the question about the whole file";
}

TEST_F(DeleteDataFilesTest, NothingIsWrittenWithoutAYesOrAMatch)
{
    const struct {
        const char* name;
        std::string investment;
        std::string symbol;
        const char* key;  // nullptr: no question is asked
        const char* said;
    } cases[] = {
        {"answered No", "Magellan", "", "n", "2 price entries of Magellan will be deleted."},
        {"no entry of that name", "Magellan Fund", "", nullptr, "No prices of Magellan Fund in the price history"},
        {"a symbol not in the listing", "", "XYZ", nullptr, "Symbol XYZ is not in the listing of securities"},
        {"neither name nor symbol", "", "", nullptr, "Enter the investment's name or its symbol"},
    };
    // The listing holds only Magellan with FMAGX, so XYZ is unknown.
    writeFile(QuoteListPath(ctx.home()), "Magellan\r\nFMAGX\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(ctx.portfolio().paths().historyDat, historyText(kHistory));
        // The write time is compared too, so a rewrite with the same content would still be
        // caught.
        const auto before = std::filesystem::last_write_time(ctx.portfolio().paths().historyDat);
        chooseOneInvestment(c.investment, c.symbol);
        // Only "answered No" reaches the question; the other cases end with a message and the
        // closing line.
        if (c.key)
            answerKey(c.key);
        answerLine();
        DeleteDataFiles(ctx);
        EXPECT_TRUE(said(c.said));
        EXPECT_EQ(readFile(ctx.portfolio().paths().historyDat), historyText(kHistory));
        EXPECT_EQ(std::filesystem::last_write_time(ctx.portfolio().paths().historyDat), before);
        EXPECT_TRUE(run.backend.answers.empty());
    }
}

TEST_F(DeleteDataFilesTest, OneInvestmentBySymbol)
{
    // Two pairs are listed; the typed symbol is lower case and must still lead to Magellan.
    writeFile(QuoteListPath(ctx.home()), "Contrafund\r\nFCNTX\r\nMagellan\r\nFMAGX\r\n");
    writeFile(ctx.portfolio().paths().historyDat, historyText(kHistory));
    chooseOneInvestment("", "fmagx");
    answerKey("y");
    answerLine();
    DeleteDataFiles(ctx);
    // Both Magellan entries go, just as when the name is typed.
    EXPECT_EQ(readFile(ctx.portfolio().paths().historyDat), historyText({kHistory[1], kHistory[3]}));
}

TEST_F(DeleteDataFilesTest, AMissingQuoteListIsMadeBeforeTheSymbolIsLookedUp)
{
    // The fund of set 2 carries the symbol FMAGX, and quote.log does not exist yet.
    Account fund = FundAccount("315", "Magellan", 100, 0, 12.5);
    fund.symbol = "FMAGX";
    writeSet(FundGroupSet(2), {fund});
    writeFile(ctx.portfolio().paths().historyDat, historyText(kHistory));
    ASSERT_FALSE(exists(QuoteListPath(ctx.home())));
    chooseOneInvestment("", "FMAGX");
    answerKey("y");
    answerLine();
    DeleteDataFiles(ctx);
    // quote.log now exists, and the symbol found through it removes both Magellan entries.
    EXPECT_TRUE(exists(QuoteListPath(ctx.home())));
    EXPECT_EQ(readFile(ctx.portfolio().paths().historyDat), historyText({kHistory[1], kHistory[3]}));
}

}  // namespace
}  // namespace tallowmere::testing
