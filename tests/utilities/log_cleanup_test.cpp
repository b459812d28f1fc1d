// Thinning the transaction log: the combination of dividends and money-market
// records before a cut-off date (per account, weighted price, nothing leaking
// between accounts), the answer No and a bad cut-off leaving every file as it
// was, the replacement of the log by opening records, and the archive.
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

#include "accounts/accounts_fixture.h"
#include "config/configuration_file.h"
#include "platform/clock.h"
#include "resources/command_numbers.h"
#include "storage/archive_file.h"
#include "storage/transaction_log.h"
#include "utilities/log_cleanup.h"

namespace tallowmere::testing {
namespace {

// A fixed "today" handed to every CombineBeforeCutoff call below, so the known answers do not
// depend on the machine's clock.
const ClockReading kToday{1996, 12, 10};

// Set, description, date, shares, price (4 decimals), cash flag, remaining.
std::string key(const TransactionRecord& record)
{
    // Shares are written before std::fixed, so 6 prints as 6 and 0.004 as 0.004. The
    // setprecision(4) given for the price still holds after std::defaultfloat, so remaining shows
    // at most four significant digits.
    std::ostringstream text;
    // CodeNumber gives the set as the number each expected key starts with: 2 for FundGroupSet(2)
    // and 94 for SetCode::Stocks.
    text << CodeNumber(record.group) << "/" << record.account << "/" << record.date << "/" << record.shares << "@"
         << std::fixed << std::setprecision(4) << record.price << "/" << record.cashFlag << "/"
         << std::defaultfloat << record.remaining;
    return text.str();
}

// Keeps the records' order, so the comparisons below also check where each record lands, not only
// which records are there.
std::vector<std::string> keys(const std::vector<TransactionRecord>& records)
{
    std::vector<std::string> found;
    for (const auto& record : records)
        found.push_back(key(record));
    return found;
}

// Every case runs with the cut-off 07-01-96, and dates read month-day-year. The last cases show
// the edges. A record dated on the cut-off is not before it and keeps its cash flag 0, and a later
// purchase at 1.00 is left alone. An account's first record is kept even when it is a dividend.
TEST(CombineBeforeCutoff, KnownAnswers)
{
    // kept holds the expected keys of the result, in order. absorbed counts the input records
    // taken into a combined record or dropped: 2 in the second case, namely A's 0.004 and B's 2.
    const struct {
        const char* name;
        std::vector<TransactionRecord> log;
        std::vector<std::string> kept;
        std::size_t absorbed;
    } cases[] = {
        // (1.5 x 10 + 2.0 x 11 + 2.5 x 12) / 6 = 67 / 6 = 11.1667, by hand.
        {"three dividends become one record of 6.0 with cash flag 1 and the weighted price",
         {{FundGroupSet(2), "Fund", "01-02-96", 100, 10, 1, 100},
          {FundGroupSet(2), "Fund", "02-01-96", 1.5, 10, 0, 1.5},
          {FundGroupSet(2), "Fund", "03-01-96", 2.0, 11, 0, 2.0},
          {FundGroupSet(2), "Fund", "04-01-96", 2.5, 12, 0, 2.5},
          {FundGroupSet(2), "Fund", "08-01-96", 10, 13, 1, 10}},
         {"2/Fund/01-02-96/100@10.0000/1/100", "2/Fund/07-01-96/6@11.1667/1/6", "2/Fund/08-01-96/10@13.0000/1/10"},
         3},
        {"a sum below 0.01 in one account does not reach the next one",
         {{FundGroupSet(2), "A", "01-02-96", 10, 5, 1, 10},
          {FundGroupSet(2), "A", "02-01-96", 0.004, 5, 0, 0.004},
          {FundGroupSet(2), "B", "01-02-96", 20, 5, 1, 20},
          {FundGroupSet(2), "B", "02-01-96", 2, 5, 0, 2}},
         {"2/A/01-02-96/10@5.0000/1/10", "2/B/01-02-96/20@5.0000/1/20", "2/B/07-01-96/2@5.0000/1/2"},
         2},
        // A sale at 1.04 is money market too (1.0 to one decimal): the price is
        // (500 x 1 + 200 x 1.04) / 700 = 1.0114, by hand.
        {"money-market records before the cut-off combine; a later sale stays after the combined record",
         {{FundGroupSet(3), "Money", "01-02-96", 1000, 1, 1, 1000},
          {FundGroupSet(3), "Money", "02-01-96", 500, 1, 1, 500},
          {FundGroupSet(3), "Money", "03-01-96", -200, 1.04, 1, -200},
          {FundGroupSet(3), "Money", "09-01-96", -300, 1, 1, -300}},
         {"3/Money/01-02-96/1000@1.0000/1/1000", "3/Money/07-01-96/300@1.0114/1/300",
          "3/Money/09-01-96/-300@1.0000/1/-300"},
         2},
        {"a cash purchase before the cut-off stays, in date order before the combined record",
         {{FundGroupSet(2), "Fund", "01-02-96", 100, 10, 1, 100},
          {FundGroupSet(2), "Fund", "02-01-96", 4, 10, 0, 4},
          {FundGroupSet(2), "Fund", "05-01-96", 50, 12, 1, 50}},
         {"2/Fund/01-02-96/100@10.0000/1/100", "2/Fund/05-01-96/50@12.0000/1/50", "2/Fund/07-01-96/4@10.0000/1/4"},
         1},
        {"nothing before the cut-off to combine: the log stays as it is",
         {{FundGroupSet(2), "Fund", "01-02-96", 100, 10, 1, 100},
          {FundGroupSet(2), "Fund", "07-01-96", 3, 10, 0, 3},
          {FundGroupSet(2), "Fund", "08-01-96", 500, 1, 1, 500}},
         {"2/Fund/01-02-96/100@10.0000/1/100", "2/Fund/07-01-96/3@10.0000/0/3", "2/Fund/08-01-96/500@1.0000/1/500"},
         0},
        {"each account keeps its first record, even a dividend",
         {{FundGroupSet(2), "Fund", "01-02-96", 7, 10, 0, 7}, {SetCode::Stocks, "IBM", "01-02-96", 3, 100, 1, 3}},
         {"2/Fund/01-02-96/7@10.0000/0/7", "94/IBM/01-02-96/3@100.0000/1/3"},
         0},
    };
    // In the money-market case the two records before the cut-off net to 500 - 200 = 300 shares,
    // and the first record of 1000 is untouched. So absorbed is 2, although three records lie
    // before the cut-off.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CombinedLog combined = CombineBeforeCutoff(c.log, "07-01-96", kToday);
        EXPECT_EQ(keys(combined.kept), c.kept);
        EXPECT_EQ(combined.absorbed.size(), c.absorbed);
    }
}

// Fills the whole selection with 0, then marks groups 1, 16, 18 and 3 by storing each group's own
// number at its index. The expected list has fund groups 1 and 3 in ascending order, even though 3
// was set last. It leaves 16 and 18 out and ends with the stock, bank and bond sets.
TEST(SetsWithOpeningRecords, BrokerageGroupsAreNoAccountSets)
{
    ScriptedContext run;
    run.ctx.home().configuration().selection.fill(0);
    for (int group : {1, 16, 18, 3})
        run.ctx.home().configuration().selection[static_cast<std::size_t>(group)] = group;
    EXPECT_EQ(SetsWithOpeningRecords(run.ctx), (std::vector<SetCode>{FundGroupSet(1), FundGroupSet(3), SetCode::Stocks, SetCode::Banks, SetCode::Bonds}));
}

class LogCleanup : public AccountsTest {
protected:
    // Queues the answer to dialog number; values maps control numbers, written as text, to what is
    // typed into them. The dialog supplies the cut-off that the later question quotes, so its
    // answer is queued before the message box's.
    void answerDialog(int number, std::map<std::string, std::string> values)
    {
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 0, std::to_string(number), true, std::move(values), ""});
    }
    // Queues the button, given by its text, that answers the next message box.
    void answerMessage(const char* answer)
    {
        run.backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, answer, true, {}, ""});
    }
    // Reads the configuration back from its file, so a test can tell what was written to disk from
    // what changed only in memory.
    std::string referenceDateOnDisk() { return ReadConfigurationFile(ctx.home().configurationPath()).referenceDate; }

    const std::string& logPath() const { return ctx.portfolio().paths().shareLog; }
    const std::string& archivePath() const { return ctx.portfolio().paths().shareArc; }

    // A fund bought in January with three dividends, a money-market opening
    // record with a later deposit dated as an opening too, and a stock.
    const std::vector<TransactionRecord> log{
        {SetCode::Stocks, "IBM", "03-01-96", 10, 100, 1, 10},
        {FundGroupSet(2), "Fund", "02-01-96", 1.5, 10, 0, 1.5},
        {FundGroupSet(2), "Fund", "01-02-96", 100, 10, 1, 100},
        {FundGroupSet(2), "Fund", "03-01-96", 2.0, 11, 0, 2.0},
        {FundGroupSet(2), "Fund", "04-01-96", 2.5, 12, 0, 2.5},
        {FundGroupSet(3), "Money", "*01-01-96", 1000, 1, 1, 1000},
        {FundGroupSet(3), "Money", "*02-01-96", 50, 1, 1, 50},
    };
};

// The log is written out of order: IBM comes first, and a Fund dividend comes before the Fund
// purchase. The result is grouped by set (2, 3, then 94), with each account's records in date
// order.
TEST_F(LogCleanup, CombiningWritesTheLogTheArchiveAndTheReferenceDateTogether)
{
    WriteTransactionLog(ctx.portfolio(), log);
    // The cut-off is typed as 7-1-96 and comes back as 07-01-96 everywhere: in the log, in the
    // configuration and in the question.
    answerDialog(380, {{"110", "7-1-96"}, {"120", "1"}, {"125", "0"}});
    answerMessage("yes");
    // Money's opening deposit *02-01-96 of 50 lies before the cut-off and becomes the 07-01-96
    // record of 50 at 1.00, while its first record *01-01-96 stays.
    CombineLogRecords(ctx);

    // The log keeps prices with two decimals: 11.1667 is written 11.17.
    EXPECT_EQ(keys(ReadTransactionLog(ctx.portfolio())),
              (std::vector<std::string>{"2/Fund/01-02-96/100@10.0000/1/100", "2/Fund/07-01-96/6@11.1700/1/6",
                                        "3/Money/*01-01-96/1000@1.0000/1/1000", "3/Money/07-01-96/50@1.0000/1/50",
                                        "94/IBM/03-01-96/10@100.0000/1/10"}));
    // The opening record absorbed is not archived; the three dividends are.
    const auto archived = ReadArchive(ctx.portfolio());
    // Three entries: the Fund dividends of February, March and April, with the earliest of them
    // first.
    ASSERT_EQ(archived.size(), 3u);
    EXPECT_EQ(archived[0].description, "Fund");
    EXPECT_EQ(archived[0].date, "02-01-96");
    // The reference date changes both in the file and in memory.
    EXPECT_EQ(referenceDateOnDisk(), "07-01-96");
    EXPECT_EQ(ctx.home().configuration().referenceDate, "07-01-96");
    EXPECT_TRUE(findText("** NOTE: The sum of those dividends will be posted on 07-01-96"));
    // The question says what goes, and offers No first.
    EXPECT_EQ(run.backend.dialogs.requests().back(),
              "msgbox DELETE RECORDS: Continue? Before 07-01-96 the transaction log's dividends are combined and "
              "its money-market records removed; the records taken out are kept in SHARE.ARC. [No]");
}

// All four cases share one fixture, and each rewrites the log and then compares the log file byte
// for byte. A case that wrote anything would fail there, and the next case would fail on the
// archive check.
TEST_F(LogCleanup, NoOrABadCutoffLeavesEveryFileAndTheReferenceDate)
{
    const struct {
        const char* name;
        const char* cutoff;
        const char* answer;  // nullptr: no question may be asked
    } cases[] = {
        {"the answer No", "07-01-96", "no"},
        {"a month that does not exist", "13-01-96", nullptr},
        {"a text that is no date", "soon", nullptr},
        {"an empty date", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTransactionLog(ctx.portfolio(), log);
        const std::string before = readFile(logPath());
        answerDialog(380, {{"110", c.cutoff}, {"120", "1"}, {"125", "0"}});
        if (c.answer)
            answerMessage(c.answer);
        CombineLogRecords(ctx);
        // An empty queue shows that every answer given was used: the dialog's answer in each case,
        // and the message box's only where one was queued.
        EXPECT_TRUE(run.backend.answers.empty());
        EXPECT_EQ(readFile(logPath()), before);
        EXPECT_FALSE(exists(archivePath()));
        // The reference date stays 01-01-96 both in memory and on disk when nothing is combined.
        EXPECT_EQ(ctx.home().configuration().referenceDate, "01-01-96");
        EXPECT_EQ(referenceDateOnDisk(), "01-01-96");
        // The date message is looked for only in the bad-date cases; after No the cut-off was
        // valid.
        if (!c.answer) {
            EXPECT_TRUE(findText("Incorrect date entered.  Re-start the procedure"));
        }
    }
}

// Accounts are written for group 2, brokerage group 18, stocks and banks. The new log holds one
// opening record per account, dated *12-10-96, for every set except group 18. The bank's record
// carries its 1000 at price 0.
TEST_F(LogCleanup, ReplacingTheLogKeepsEveryAccountSetButTheBrokerageGroups)
{
    selectGroups({2, 18});
    writeSet(FundGroupSet(2), {FundAccount("315", "Magellan", 100, 1, 12.5), FundAccount("316", "Growth", 20, 1, 30)});
    writeSet(FundGroupSet(18), {FundAccount("1", "Brokerage cash", 5, 0, 1)});
    writeSet(SetCode::Stocks, {StockAccount("IBM", "IBM", 10, 1, 100)});
    writeSet(SetCode::Banks, {BankAccount("CD", "Savings", "12-31-99", 1000, 5, "01-15-96")});
    WriteTransactionLog(ctx.portfolio(), log);

    answerMessage("yes");
    // No account set is written for Money, so the new log has no Money record.
    ReplaceLogByOpenings(ctx);

    EXPECT_EQ(keys(ReadTransactionLog(ctx.portfolio())),
              (std::vector<std::string>{"2/Magellan/*12-10-96/100@12.5000/1/100", "2/Growth/*12-10-96/20@30.0000/1/20",
                                        "94/IBM/*12-10-96/10@100.0000/1/10", "95/Savings/*12-10-96/1000@0.0000/1/1000"}));
    // Every record but the two opening ones went to the archive.
    EXPECT_EQ(ReadArchive(ctx.portfolio()).size(), log.size() - 2);
    // accounts[1] is Growth, the fund's second account: every account's date moves to today, not
    // only the first one's.
    EXPECT_EQ(ReadAccountSet(ctx.portfolio(), FundGroupSet(2)).accounts[1].date, "12-10-96");
    EXPECT_EQ(ReadAccountSet(ctx.portfolio(), SetCode::Stocks).accounts[0].date, "12-10-96");
    // A deposit keeps the date its interest runs from.
    EXPECT_EQ(ReadAccountSet(ctx.portfolio(), SetCode::Banks).accounts[0].date, "01-15-96");
}

// Only the answer No is queued. The log file is compared byte for byte, and no archive may appear.
TEST_F(LogCleanup, ReplacingTheLogAsksFirst)
{
    writeSet(FundGroupSet(2), {FundAccount("315", "Magellan", 100, 1, 12.5)});
    WriteTransactionLog(ctx.portfolio(), log);
    const std::string before = readFile(logPath());
    answerMessage("no");
    ReplaceLogByOpenings(ctx);
    EXPECT_EQ(readFile(logPath()), before);
    EXPECT_FALSE(exists(archivePath()));
}

// One purchase and 580 dividends of 0.5, all before the cut-off. The dividends combine into one
// record of 580 x 0.5 = 290 shares, which leaves two records.
TEST_F(LogCleanup, A581RecordLogIsShrunkByCombining)
{
    std::vector<TransactionRecord> big{{FundGroupSet(2), "Fund", "01-02-95", 100, 10, 1, 100}};
    for (int k = 0; k < 580; ++k)
        big.push_back({FundGroupSet(2), "Fund", "06-01-95", 0.5, 10, 0, 0.5});
    WriteTransactionLog(ctx.portfolio(), big);
    // Fields 120 and 125 are set the other way round from the first combining test, and this run
    // leaves no archive file.
    answerDialog(380, {{"110", "07-01-96"}, {"120", "0"}, {"125", "1"}});
    answerMessage("yes");
    CombineLogRecords(ctx);
    const auto after = ReadTransactionLog(ctx.portfolio());
    ASSERT_EQ(after.size(), 2u);
    EXPECT_DOUBLE_EQ(after[1].shares, 290);
    EXPECT_FALSE(exists(archivePath()));
}

}  // namespace
}  // namespace tallowmere::testing

namespace tallowmere::testing {
namespace {

// The Help buttons of the clean-up, maintenance, listing and income dialogs
// open these topics; each must have its section in the help text.
TEST(LogHelpTopics, EachHasItsSection)
{
    // The help file is read from the source tree given by TALLOWMERE_SOURCE_DIR.
    const std::string help = ReadFile(std::string(TALLOWMERE_SOURCE_DIR) + "/src/resources/help/tallowmere_help.html");
    for (const char* topic : {"log-clean-up", "account-maintenance", "transactions-listing", "annual-income"}) {
        SCOPED_TRACE(topic);
        // Each topic must appear as an anchor directly inside an h2 heading, written exactly this
        // way with double quotes; any other spelling of the same anchor is not found.
        EXPECT_NE(help.find(std::string("<h2><a name=\"") + topic + "\">"), std::string::npos);
    }
}

}  // namespace
}  // namespace tallowmere::testing
