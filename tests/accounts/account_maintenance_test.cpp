// Account maintenance: the exchange, the deletion and the split on the set in
// memory and through their commands, the note of the last transaction
// following its account, and the cancellation that finds its record in a log
// reordered since, subtracts it exactly and refuses when nothing matches.
#include <gtest/gtest.h>

#include "accounts/account_maintenance.h"
#include "accounts_fixture.h"
#include "base/errors.h"
#include "platform/clock.h"
#include "storage/archive_file.h"
#include "storage/transaction_log.h"

namespace tallowmere::testing {
namespace {

// Pairs each account's letter with its description, so one comparison checks both the order and
// the lettering.
std::vector<std::string> descriptions(const AccountSet& set)
{
    std::vector<std::string> found;
    for (const Account& account : set.accounts)
        found.push_back(account.letter + ":" + account.description);
    return found;
}

// Builds three accounts lettered by position, with only Alpha carrying the IRA flag, so a test can
// follow Alpha as it moves.
AccountSet threeFunds()
{
    AccountSet set;
    set.code = FundGroupSet(2);
    set.accounts = {FundAccount("1", "Alpha", 10, 1, 10), FundAccount("2", "Beta", 20, 1, 20),
                    FundAccount("3", "Gamma", 30, 1, 30)};
    set.accounts[0].iraFlag = 1;
    for (std::size_t i = 0; i < 3; ++i)
        set.accounts[i].letter = AccountLetter(static_cast<int>(i) + 1);
    return set;
}

TEST(PositionOfLetter, ALetterNamesAnAccountOfTheSet)
{
    const struct {
        const char* typed;
        std::optional<int> position;
    } cases[] = {{"A", 1}, {"c", 3}, {" b", 2}, {"D", std::nullopt}, {"", std::nullopt}, {"1", std::nullopt},
                 {"@", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(PositionOfLetter(c.typed, 3), c.position);
    }
}

TEST(AccountSetChanges, KnownAnswers)
{
    AccountSet exchanged = threeFunds();
    // Whole accounts swap, carrying their IRA flag and quantity with them, while the letters stay
    // with the positions.
    ExchangeAccountsAt(exchanged, 1, 3);
    EXPECT_EQ(descriptions(exchanged), (std::vector<std::string>{"A:Gamma", "B:Beta", "C:Alpha"}));
    EXPECT_EQ(exchanged.accounts[2].iraFlag, 1);  // the IRA flag moves with Alpha
    EXPECT_EQ(exchanged.accounts[0].iraFlag, 0);
    EXPECT_DOUBLE_EQ(exchanged.accounts[0].quantity, 30);

    AccountSet removed = threeFunds();
    // Removing position 2 moves Gamma up to letter B.
    RemoveAccountAt(removed, 2);
    EXPECT_EQ(descriptions(removed), (std::vector<std::string>{"A:Alpha", "B:Gamma"}));

    AccountSet split = threeFunds();
    split.accounts[1].quantity = 100;
    split.accounts[1].price = 30;
    // Expected: 100 shares at 30 become 150 shares at 20, so the total value of 3000 is kept.
    SplitAccountAt(split, 2, 0.5);  // three for two
    EXPECT_DOUBLE_EQ(split.accounts[1].quantity, 150);
    EXPECT_DOUBLE_EQ(split.accounts[1].price, 20);
}

TEST(FindCancelledRecord, TheNewestMatchingRecordWhereverItStands)
{
    const ClockReading today{1996, 12, 10};
    // Records 0 and 1 both match Beta at -10. The expected index 0 shows that the match dated
    // today is taken even though it stands first in the vector.
    const std::vector<TransactionRecord> log{
        {FundGroupSet(2), "Beta", "12-10-96", -10, 20, 1, -10},  // newest, but moved to the front
        {FundGroupSet(2), "Beta", "06-01-96", -10, 20, 1, -10},
        {FundGroupSet(2), "Beta", "12-10-96", 5, 20, 1, 5},
        {FundGroupSet(2), "Alpha", "12-10-96", -10, 20, 1, -10},
        {SetCode::Stocks, "Beta", "12-10-96", -10, 20, 1, -10},
    };
    const struct {
        const char* name;
        SetCode setCode;
        const char* description;
        double quantity;
        std::optional<std::size_t> found;
    } cases[] = {
        {"the newest sale of Beta", FundGroupSet(2), "Beta", -10, 0},
        {"the quantity to three decimals", FundGroupSet(2), "Beta", -10.0004, 0},
        {"another quantity", FundGroupSet(2), "Beta", -10.01, std::nullopt},
        {"another set", SetCode::Bonds, "Beta", -10, std::nullopt},
        {"the stock of that name", SetCode::Stocks, "Beta", -10, 4},
        {"a purchase", FundGroupSet(2), "Beta", 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindCancelledRecord(log, c.setCode, c.description, c.quantity, today), c.found);
    }
}
class StockAndBondLines : public AccountsTest {};

TEST_F(StockAndBondLines, SortAndDeleteKeepNoMarkButTheIraOnLine2)
{
    // Line 2 of the first two accounts holds the recent-purchase "1", the
    // first one also in an IRA; lines 5 and 6 as entered.
    const auto marked = [](Account account, int iraFlag) {
        account.detail = "1";
        account.iraFlag = iraFlag;
        return account;
    };
    enum class Change { ExchangeAB, DeleteC };
    struct Case {
        const char* name;
        SetCode setCode;
        std::vector<Account> accounts;
        Change change;
        // Per account after the change: line 2 as written, line 5, line 6.
        std::vector<std::vector<std::string>> expected;
    } cases[] = {
        {"stocks sorted", SetCode::Stocks,
         {marked(StockAccount("X", "Ex", 1, 0, 1), 1), marked(StockAccount("Y", "Why", 1, 0, 1), 0),
          StockAccount("Z", "Zed", 1, 0, 1)},
         Change::ExchangeAB,
         {{"", "..", ".."}, {"~", "..", ".."}, {"", "..", ".."}}},
        {"stocks deleted", SetCode::Stocks,
         {marked(StockAccount("X", "Ex", 1, 0, 1), 1), marked(StockAccount("Y", "Why", 1, 0, 1), 0),
          StockAccount("Z", "Zed", 1, 0, 1)},
         Change::DeleteC,
         {{"~", "", ""}, {"", "", ""}}},
        {"bonds sorted", SetCode::Bonds,
         {marked(BondAccount("T", "Ex", "01-01-96", "01-01-05", 1, 6, 100), 1),
          marked(BondAccount("T", "Why", "02-01-96", "02-01-05", 1, 6, 100), 0),
          BondAccount("T", "Zed", "03-01-96", "03-01-05", 1, 6, 100)},
         Change::ExchangeAB,
         {{"", "02-01-96", "02-01-05"}, {"~", "01-01-96", "01-01-05"}, {"", "03-01-96", "03-01-05"}}},
        {"bonds deleted", SetCode::Bonds,
         {marked(BondAccount("T", "Ex", "01-01-96", "01-01-05", 1, 6, 100), 1),
          marked(BondAccount("T", "Why", "02-01-96", "02-01-05", 1, 6, 100), 0),
          BondAccount("T", "Zed", "03-01-96", "03-01-05", 1, 6, 100)},
         Change::DeleteC,
         {{"~", "01-01-96", "01-01-05"}, {"", "02-01-96", "02-01-05"}}},
        {"fund numbers stay", FundGroupSet(2),
         {FundAccount("11", "Ex", 1, 0, 1, "1", "1234"), FundAccount("12", "Why", 1, 0, 1, "2", "5678")},
         Change::ExchangeAB,
         {{"12", "", "5678"}, {"11", "", "1234"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes its own set, reads it back, changes it, writes both files and reads the
        // result again.
        writeSet(c.setCode, c.accounts);
        AccountSet set = ReadAccountSet(ctx.portfolio(), c.setCode);
        if (c.change == Change::ExchangeAB)
            ExchangeAccountsAt(set, 1, 2);
        else
            RemoveAccountAt(set, 3);
        WriteAccountFile(ctx.home(), set);
        WriteHoldingsFile(ctx.home(), set);
        const AccountSet written = ReadAccountSet(ctx.portfolio(), c.setCode);
        // This is an assertion because the loop below indexes the expected rows by account.
        ASSERT_EQ(written.accounts.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const Account& account = written.accounts[i];
            const std::string line2 = (account.iraFlag != 0 ? "~" : "") + account.detail;
            EXPECT_EQ((std::vector<std::string>{line2, account.line5, account.line6}), c.expected[i]) << i;
        }
    }
}

class Maintenance : public AccountsTest {
protected:
    // Every test starts with the three funds in set 2 as the current set. The helpers queue
    // scripted answers, which the backend uses in order.
    Maintenance()
    {
        writeSet(FundGroupSet(2), threeFunds().accounts);
        ctx.shell.currentSet = FundGroupSet(2);
    }
    void answerDialog(int number, std::map<std::string, std::string> values)
    {
        // The values are keyed by the dialog's field numbers; answerDialog passes true and
        // cancelDialog passes false.
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 0, std::to_string(number), true, std::move(values), ""});
    }
    void cancelDialog(int number)
    {
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 0, std::to_string(number), false, {}, ""});
    }
    void answerInput(const std::string& text)
    {
        run.backend.answers.push({ScriptAnswer::Kind::Input, 0, "", true, {}, text});
    }
    void answerKey() { run.backend.answers.push({ScriptAnswer::Kind::Key, 0, "", true, {}, "ENTER"}); }
    void answerYesNo(bool yes)
    {
        run.backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, yes ? "yes" : "no", true, {}, ""});
    }
    void storeNote(int position, double quantity)
    {
        // Writes a stored note for set 2 with the given account position and quantity.
        WriteLastTransactionNote(ctx.portfolio(), {true, false, quantity, position, FundGroupSet(2)});
    }
    // How often the text window has shown `text` since the test began.
    int timesShown(const std::string& text) const
    {
        int count = 0;
        // Counts every transcript line that contains the text, so a message repeated once counts
        // twice.
        for (const auto& line : run.backend.textWindow.transcript())
            count += line.text.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    std::string textWindowLine(int line) const
    {
        return run.backend.textWindow.buffer().lineText(line);
    }
};

TEST_F(Maintenance, AnExchangeRewritesBothFilesAndTheNoteFollowsItsAccount)
{
    storeNote(1, 2.5);
    // Fields 220 and 221 take the two letters, and the lower-case "a" is accepted. Alpha's
    // quantity of 10 and its note both end up at position 3.
    answerDialog(600, {{"220", "a"}, {"221", "C"}});
    ExchangeAccounts(ctx);
    const AccountSet set = ReadAccountSet(ctx.portfolio(), FundGroupSet(2));
    EXPECT_EQ(descriptions(set), (std::vector<std::string>{"A:Gamma", "B:Beta", "C:Alpha"}));
    EXPECT_EQ(set.accounts[2].iraFlag, 1);
    EXPECT_DOUBLE_EQ(set.accounts[2].quantity, 10);
    EXPECT_EQ(ReadLastTransactionNote(ctx.portfolio()).position, 3);
    EXPECT_EQ(ctx.shell.screenState, kFundAccountScreen);
}

TEST_F(Maintenance, AnEmptyOrUnknownPositionIsRefusedAndAskedAgain)
{
    // Two refused answers are followed by a cancel. The test checks that every queued answer was
    // used and that the account file is byte for byte unchanged.
    answerDialog(600, {{"220", "A"}, {"221", ""}});
    answerDialog(600, {{"220", "A"}, {"221", "Z"}});
    cancelDialog(600);
    const std::string before = readFile(ctx.portfolio().setPaths(FundGroupSet(2)).accountFile);
    ExchangeAccounts(ctx);
    EXPECT_TRUE(run.backend.answers.empty());
    EXPECT_TRUE(findText("Incorrect entry - try again"));
    EXPECT_EQ(readFile(ctx.portfolio().setPaths(FundGroupSet(2)).accountFile), before);
}

TEST_F(Maintenance, DeletingBOfThreeLettersTheRestAndCleansTheLog)
{
    // Two Beta records and one Alpha record. Deleting B leaves only Alpha in the log, and the test
    // expects two entries in the archive.
    WriteTransactionLog(ctx.portfolio(), std::vector<TransactionRecord>{{FundGroupSet(2), "Beta", "06-01-96", 20, 20, 1, 20},
                              {FundGroupSet(2), "Alpha", "06-01-96", 10, 10, 1, 10},
                              {FundGroupSet(2), "Beta", "07-01-96", 1, 21, 0, 1}});
    storeNote(3, 4);
    answerInput("b");
    answerDialog(220, {{"110", "1"}, {"115", "0"}, {"120", "1"}, {"130", "1"}});
    DeleteAccount(ctx);
    const AccountSet set = ReadAccountSet(ctx.portfolio(), FundGroupSet(2));
    EXPECT_EQ(descriptions(set), (std::vector<std::string>{"A:Alpha", "B:Gamma"}));
    EXPECT_DOUBLE_EQ(set.accounts[1].quantity, 30);
    const auto log = ReadTransactionLog(ctx.portfolio());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].account, "Alpha");
    EXPECT_EQ(ReadArchive(ctx.portfolio()).size(), 2u);
    EXPECT_EQ(ReadLastTransactionNote(ctx.portfolio()).position, 2);  // Gamma moved up
}

TEST_F(Maintenance, DeletingTheNotedAccountClearsTheNote)
{
    storeNote(2, 4);
    answerInput("B");
    // With fields 120 and 130 at 0, unlike the test before, the test expects no share archive
    // file.
    answerDialog(220, {{"110", "1"}, {"115", "0"}, {"120", "0"}, {"130", "0"}});
    DeleteAccount(ctx);
    EXPECT_FALSE(ReadLastTransactionNote(ctx.portfolio()).stored);
    EXPECT_FALSE(exists(ctx.portfolio().paths().shareArc));
}

TEST_F(Maintenance, NoOrTheOnlyAccountDeletesNothing)
{
    const std::string before = readFile(ctx.portfolio().setPaths(FundGroupSet(2)).holdingsFile);
    answerInput("A");
    // With 110 at 0 and 115 at 1 the deletion does not go ahead, and the holdings file stays as it
    // was.
    answerDialog(220, {{"110", "0"}, {"115", "1"}});
    DeleteAccount(ctx);
    EXPECT_EQ(readFile(ctx.portfolio().setPaths(FundGroupSet(2)).holdingsFile), before);

    // A set with a single account: the refusal is shown in the text window, and answerKey supplies
    // its Enter.
    writeSet(FundGroupSet(3), {FundAccount("9", "Lonely", 1, 1, 1)});
    ctx.shell.currentSet = FundGroupSet(3);
    answerInput("A");
    answerDialog(220, {{"110", "1"}, {"115", "0"}});
    answerKey();
    DeleteAccount(ctx);
    EXPECT_EQ(ReadAccountSet(ctx.portfolio(), FundGroupSet(3)).accounts.size(), 1u);
    EXPECT_NE(textWindowLine(1).find("Only one record left, it cannot be erased"), std::string::npos);
}

TEST_F(Maintenance, CancelFindsTheSaleAfterTheLogWasReorderedAndSubtractsItExactly)
{
    // Beta sold 12.34 shares (20 -> 7.66); the log was reordered since, so the
    // sale is no longer its last record.
    std::vector<Account> accounts = threeFunds().accounts;
    accounts[1].quantity = 7.66;
    writeSet(FundGroupSet(2), accounts);
    // The sale stands first in the vector, followed by an older purchase of Beta and an unrelated
    // stock.
    WriteTransactionLog(ctx.portfolio(), std::vector<TransactionRecord>{{FundGroupSet(2), "Beta", "12-10-96", -12.34, 20, 1, -12.34},
                              {FundGroupSet(2), "Beta", "06-01-96", 20, 20, 1, 20},
                              {SetCode::Stocks, "IBM", "06-01-96", 1, 20, 1, 1}});
    storeNote(2, -12.34);
    CancelLastTransaction(ctx);
    // 7.66 + 12.34 must give exactly 20, and only the sale record leaves the log.
    EXPECT_DOUBLE_EQ(ReadAccountSet(ctx.portfolio(), FundGroupSet(2)).accounts[1].quantity, 20);
    const auto log = ReadTransactionLog(ctx.portfolio());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_DOUBLE_EQ(log[0].shares, 20);
    EXPECT_FALSE(ReadLastTransactionNote(ctx.portfolio()).stored);

    // Twice in a row: nothing is left to cancel.
    answerKey();
    CancelLastTransaction(ctx);
    EXPECT_EQ(timesShown("Last transaction not stored"), 1);
    EXPECT_EQ(ReadTransactionLog(ctx.portfolio()).size(), 2u);
}

TEST_F(Maintenance, CancelRefusesAStaleOrMissingNote)
{
    const struct {
        const char* name;
        bool writeNote;
        int position;
        double quantity;
    } cases[] = {
        {"no optional.stk", false, 0, 0},
        {"a quantity no record of the account has", true, 2, -3},
        {"a position past the set", true, 9, -12.34},
        {"the note points at another account", true, 1, -12.34},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no note file and a fresh one-record log, then checks that the
        // refusal appears once more and that both files are unchanged.
        std::filesystem::remove(ctx.portfolio().paths().optionalStk);
        if (c.writeNote)
            storeNote(c.position, c.quantity);
        WriteTransactionLog(ctx.portfolio(), std::vector<TransactionRecord>{{FundGroupSet(2), "Beta", "12-10-96", -12.34, 20, 1, -12.34}});
        const std::string log = readFile(ctx.portfolio().paths().shareLog);
        const std::string holdings = readFile(ctx.portfolio().setPaths(FundGroupSet(2)).holdingsFile);
        const int shownBefore = timesShown("Last transaction not stored");
        answerKey();
        CancelLastTransaction(ctx);
        EXPECT_TRUE(run.backend.answers.empty());
        EXPECT_EQ(timesShown("Last transaction not stored"), shownBefore + 1);
        EXPECT_EQ(readFile(ctx.portfolio().paths().shareLog), log);
        EXPECT_EQ(readFile(ctx.portfolio().setPaths(FundGroupSet(2)).holdingsFile), holdings);
    }
}

TEST_F(Maintenance, SplitKnownAnswerAndRefusals)
{
    std::vector<Account> accounts = threeFunds().accounts;
    accounts[1].quantity = 100;
    accounts[1].price = 30;
    writeSet(FundGroupSet(2), accounts);
    // Three new shares for two old ones, shown before it is applied.
    answerDialog(850, {{"110", "b"}, {"120", "1.5"}});
    answerYesNo(true);
    StockSplit(ctx);
    const AccountSet split = ReadAccountSet(ctx.portfolio(), FundGroupSet(2));
    EXPECT_DOUBLE_EQ(split.accounts[1].quantity, 150);
    EXPECT_DOUBLE_EQ(split.accounts[1].price, 20);
    EXPECT_EQ(run.backend.dialogs.requests().back(),
              "msgbox STOCK SPLIT: Split " + accounts[1].description
                  + " 3 for 2: 100.000 shares at 30.00 become 150.000 shares at 20.00. Apply?");

    const std::string before = readFile(ctx.portfolio().setPaths(FundGroupSet(2)).holdingsFile);
    // Zero, a negative and a non-number are each refused without touching the holdings.
    for (const char* newPerOld : {"0", "-1", "x"}) {
        SCOPED_TRACE(newPerOld);
        answerDialog(850, {{"110", "B"}, {"120", newPerOld}});
        StockSplit(ctx);
        EXPECT_EQ(readFile(ctx.portfolio().setPaths(FundGroupSet(2)).holdingsFile), before);
    }
    // A ratio no split has: 2e22 shares at 0.00 would be stored.
    answerDialog(850, {{"110", "B"}, {"120", "1e22"}});
    // The holdings now hold the 150 shares from the split above, so a ratio of 1e22 gives the
    // 1.5e+24 in the message, beyond the ±1000000000 range.
    StockSplit(ctx);
    EXPECT_EQ(readFile(ctx.portfolio().setPaths(FundGroupSet(2)).holdingsFile), before);
    EXPECT_EQ(textAtOrEmpty(50, 600), accounts[1].description
                                          + ": nothing was changed; 1.5e+24 is outside a quantity from -1000000000 "
                                            "to 1000000000");
    // Answered No, the split shown is not applied.
    answerDialog(850, {{"110", "B"}, {"120", "2"}});
    answerYesNo(false);
    StockSplit(ctx);
    EXPECT_EQ(readFile(ctx.portfolio().setPaths(FundGroupSet(2)).holdingsFile), before);
    // Without a current set, StockSplit throws CommandError. The empty queue afterwards shows that
    // every earlier answer was used.
    ctx.shell.currentSet = std::nullopt;
    EXPECT_THROW(StockSplit(ctx), CommandError);
    EXPECT_TRUE(run.backend.answers.empty());
}

TEST(SplitRatioText, NamesTheSharesBeforeAndAfter)
{
    const struct {
        double newPerOld;
        const char* text;
    } cases[] = {{2, "2 for 1"}, {1.5, "3 for 2"}, {3, "3 for 1"}, {0.5, "1 for 2"}, {1.25, "5 for 4"}, {0.1, "1 for 10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitRatioText(c.newPerOld), c.text);
    }
}

}  // namespace
}  // namespace tallowmere::testing
