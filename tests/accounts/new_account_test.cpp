// Entering new accounts: the dialog of each kind of set and what its fields
// become in the account and holdings files, markers and letters, the opening
// transaction and price-history entries, the room check at 30 accounts and
// Cancel.
#include <gtest/gtest.h>

#include "accounts/new_account.h"
#include "accounts_fixture.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"
#include "support/list_on_screen.h"

namespace tallowmere::testing {
namespace {

// Answers are queued before EnterNewAccount runs and are taken in the order they were pushed. So a
// refused answer followed by a second answer plays out as two showings of the dialog.
class NewAccount : public AccountsTest {
protected:
    // The dialog answered with OK and these control values.
    void answerDialog(int number, std::map<std::string, std::string> values)
    {
        // The dialog number goes in as its decimal text, which is matched against the "dialog N"
        // requests the backend records. The true flag marks the answer as OK.
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 0, std::to_string(number), true, std::move(values), ""});
    }
    void cancelDialog(int number)
    {
        // This is the same answer with the OK flag false and no values. The tests use it both for
        // a plain Cancel and to end the second showing after a refusal.
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 0, std::to_string(number), false, {}, ""});
    }
    void makeCurrent(SetCode code)
    {
        // The set is prepared before it is made current, so tests that read its files before
        // entering an account find them in place.
        PrepareAccountSet(ctx.portfolio(), code);
        ctx.shell.currentSet = code;
    }
    AccountSet readSet(SetCode code) { return ReadAccountSet(ctx.portfolio(), code); }

    const std::vector<std::string>& dialogsAsked() const { return run.backend.dialogs.requests(); }
};

// 1234 through the digit table, and 100 shares stored as 100 / 0.25 - 987.125,
// both as worked by hand in the storage tests.
const std::string kScrambledPin = "PWOE";
// These are compared as exact stored text in the expectations below, so they pin the field width
// and padding as well as the encoding.
const std::string kHundredScrambled = "   -587.12500000";

// Splits on CRLF only. Text after the last CRLF is dropped, and a text with no CRLF gives no
// lines, which suits files where every line ends in CRLF.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST_F(NewAccount, FundAccountGoesIntoBothFilesTheLogAndTheHistory)
{
    makeCurrent(FundGroupSet(2));
    // Control "116" set to 1 puts the "~" marker before the fund number here. It is also what
    // reads back as iraFlag 1 at the end.
    answerDialog(720, {{"116", "1"},
                       {"280", "315"},
                       {"210", "FMAGX"},
                       {"220", "t123"},
                       {"290", "Magellan"},
                       {"230", "123-45-6789"},
                       {"240", "1234"},
                       {"250", "100"},
                       {"260", "5.25"},
                       {"270", "12.5"}});
    EnterNewAccount(ctx);

    // A single valid answer means the dialog is shown once and nothing is refused.
    EXPECT_EQ(dialogsAsked(), std::vector<std::string>{"dialog 720"});
    // IRA marker before the fund number, "t" made "T", the PIN scrambled.
    EXPECT_EQ(readFile(home + "/Fidelity.act"),
              "  0.000000     0     0\r\nA\r\n~315\r\nT123\r\nMagellan\r\n123-45-6789\r\n" + kScrambledPin
                  + "\r\nFMAGX\r\n");
    // Quantity 16/8, yield and price 9/3, today's date.
    EXPECT_EQ(readFile(home + "/Fidelity.stk"),
              "     0  0.000000     0   \r\n" + kHundredScrambled + "    5.250   12.500\r\n12-10-96\r\n");
    // The opening holding: price 9/3, cash flag 0, remaining = shares.
    EXPECT_EQ(readFile(home + "/share.log"), "     0  0.000000     0\r\n2\r\nMagellan\r\n12-10-96\r\n"
                                                 + kHundredScrambled + "   12.500   0" + kHundredScrambled + "\r\n");
    // The history entry carries the set number and the price to two decimals. Each new file begins
    // with a header line of zeros.
    EXPECT_EQ(readFile(home + "/history.dat"), "     0  0.000000     0\r\n   2     12.50\r\nMagellan\r\n12-10-96\r\n");

    // The fund screen follows, showing the fund number without its marker.
    EXPECT_EQ(ctx.shell.screenState, kFundAccountScreen);
    // Row 1 of the fund screen stands at y = 160: the letter at x 10, the number at x 50 and the
    // PIN at x 490, shown as plain digits.
    EXPECT_EQ(textAtOrEmpty(10, 160), "A");
    EXPECT_EQ(textAtOrEmpty(50, 160), "315");
    EXPECT_EQ(textAtOrEmpty(490, 160), "1234");
    // Reading the set back turns the stored "~" marker into iraFlag 1.
    EXPECT_EQ(readSet(FundGroupSet(2)).accounts[0].iraFlag, 1);
}

TEST_F(NewAccount, EachKindOfSetHasItsDialogAndLines)
{
    struct Case {
        const char* name;
        SetCode set;
        int dialog;
        std::map<std::string, std::string> values;
        // Lines 2 to 7 as stored, and the quantity, rate and price read back.
        std::vector<std::string> lines;
        double quantity;
        double rate;
        double price;
        bool history;
        int screenState;
    };
    // All cases run in one fixture, so the transaction log and price history grow from case to
    // case, and each check reads their last entry.
    const Case cases[] = {
        {"bank", SetCode::Banks, 710,
         {{"280", "CD"}, {"220", "6/1/97"}, {"290", "First Bank CD"}, {"250", "1000"}, {"260", "5.5"}},
         {"CD", "06-01-97", "First Bank CD", "", "", "BANK"}, 1000, 5.5, 0, false, 17},
        {"bank without maturity", SetCode::Banks, 710,
         {{"280", "SAV"}, {"220", ""}, {"290", "Savings"}, {"250", "250.5"}, {"260", "2"}},
         {"SAV", "", "Savings", "", "", "BANK"}, 250.5, 2, 0, false, 17},
        {"bond", SetCode::Bonds, 730,
         {{"220", "T"}, {"290", "Treasury"}, {"230", "1/5/96"}, {"240", "12/25/99"}, {"250", "5"}, {"260", "6.5"},
          {"270", "98.5"}},
         {"", "T", "Treasury", "01-05-96", "12-25-99", "BOND"}, 5, 6.5, 98.5, false, 11},
        {"stock", SetCode::Stocks, 740,
         {{"220", "XYZ"}, {"290", "Xyz Corp."}, {"250", "10"}, {"260", ""}, {"270", "30.25"}},
         {"", "XYZ", "Xyz Corp.", "", "", "XYZ"}, 10, 0, 30.25, true, 18},
        {"fund with a decimal comma and blanks around a number", FundGroupSet(1), 720,
         {{"280", "40"}, {"220", "9"}, {"290", "Index"}, {"250", "10"}, {"260", "1,5"}, {"270", " 41.5 "}},
         {"40", "9", "Index", "", "", ""}, 10, 1.5, 41.5, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeCurrent(c.set);
        // The count is taken per case because two cases add to the bank set.
        const std::size_t before = readSet(c.set).accounts.size();
        answerDialog(c.dialog, c.values);
        EnterNewAccount(ctx);
        EXPECT_EQ(dialogsAsked().back(), "dialog " + std::to_string(c.dialog));

        const AccountSet set = readSet(c.set);
        ASSERT_EQ(set.accounts.size(), before + 1);
        // New accounts are appended, so the added one is last.
        const Account& added = set.accounts.back();
        // Per the cases, the symbol line is filled with BANK or BOND for those sets, taken from
        // the identification for a stock, and left empty for a fund. Dates come back as two-digit
        // fields joined by dashes, so "6/1/97" becomes "06-01-97".
        const std::vector<std::string> lines{added.detail, added.identification, added.description,
                                             added.line5,  added.line6,          added.symbol};
        EXPECT_EQ(lines, c.lines);
        // The quantity is compared with a tolerance because it passes through its encoded stored
        // form. The rate and price come back exact.
        EXPECT_NEAR(added.quantity, c.quantity, 1e-8);
        EXPECT_DOUBLE_EQ(added.rate, c.rate);
        EXPECT_DOUBLE_EQ(added.price, c.price);
        // Every added account is dated with the fixture's clock.
        EXPECT_EQ(added.date, "12-10-96");
        EXPECT_EQ(added.iraFlag, 0);

        // The opening transaction names the account by its description, is not a cash entry, and
        // has all its shares still remaining.
        const TransactionRecord opening = ReadTransactionLog(ctx.portfolio()).back();
        EXPECT_EQ(opening.group, c.set);
        EXPECT_EQ(opening.account, added.description);
        EXPECT_EQ(opening.cashFlag, 0);
        EXPECT_NEAR(opening.shares, c.quantity, 1e-8);
        EXPECT_NEAR(opening.remaining, c.quantity, 1e-8);
        const auto history = ReadPriceHistory(ctx.portfolio());
        // Only the stock and fund cases add a price-history entry. For a bank or bond, the last
        // entry, if any, belongs to an earlier case with another description.
        EXPECT_EQ(!history.empty() && history.back().description == added.description, c.history);
        EXPECT_EQ(static_cast<int>(ctx.shell.screenState), c.screenState);
    }
}

TEST_F(NewAccount, WrongTypedValuesAreRefusedAndNothingIsWritten)
{
    // There are two refusal texts, one for numbers and one for dates, and either one is drawn at
    // (50, 30) as checked below.
    const std::string invalidNumber = "Invalid number was entered. Re-enter the sequence.";
    const std::string invalidDate = "Incorrect date entered.  Re-start the procedure";
    struct Case {
        const char* name;
        SetCode set;
        int dialog;
        std::map<std::string, std::string> values;
        // This is a reference to one of the two strings above, which outlive the case array.
        const std::string& message;
    };
    // The refused values are: a quantity of "1e300" or "1e999", a negative price or one above
    // 10000000, a yield above 1000, and a rate of -100. "1,250" is refused, while "1,5" and
    // "12,50" elsewhere are read with the comma as a decimal point.
    const Case cases[] = {
        // The digit table keeps digits only: "€" would come back as 999.
        {"a PIN with a euro sign", FundGroupSet(2), 720, {{"290", "Magellan"}, {"240", "12€4"}}, invalidNumber},
        {"a PIN with a letter", FundGroupSet(2), 720, {{"290", "Magellan"}, {"240", "12a4"}}, invalidNumber},
        // A price that is no number would store 0 and spoil every later gain.
        {"a fund price that is no number", FundGroupSet(2), 720, {{"290", "Magellan"}, {"270", "12.5x"}}, invalidNumber},
        {"a stock quantity with a grouping comma", SetCode::Stocks, 740, {{"290", "Xyz"}, {"250", "1,250"}}, invalidNumber},
        {"a bond purchase date of letters", SetCode::Bonds, 730, {{"290", "Treasury"}, {"230", "abc"}}, invalidDate},
        {"a bond maturity in month 13", SetCode::Bonds, 730,
         {{"290", "Treasury"}, {"230", "1/5/96"}, {"240", "13/01/99"}},
         invalidDate},
        {"a bank maturity with a letter in the year", SetCode::Banks, 710, {{"290", "CD"}, {"220", "6/1/9x"}},
         invalidDate},
        {"a stock quantity of 1e300", SetCode::Stocks, 740, {{"290", "Xyz"}, {"250", "1e300"}}, invalidNumber},
        {"a quantity too large for any number", SetCode::Bonds, 730, {{"290", "Treasury"}, {"250", "1e999"}},
         invalidNumber},
        {"a negative fund price", FundGroupSet(2), 720, {{"290", "Magellan"}, {"270", "-5"}}, invalidNumber},
        {"a stock price above ten million", SetCode::Stocks, 740, {{"290", "Xyz"}, {"270", "10000001"}}, invalidNumber},
        {"a fund yield above 1000 %", FundGroupSet(2), 720, {{"290", "Magellan"}, {"260", "1000.5"}}, invalidNumber},
        {"a bank rate of -100 %", SetCode::Banks, 710, {{"290", "Savings"}, {"260", "-100"}}, invalidNumber},
        {"a bond rate of -100 %", SetCode::Bonds, 730, {{"290", "Treasury"}, {"260", "-100"}}, invalidNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeCurrent(c.set);
        const AccountSetPaths files = ctx.portfolio().setPaths(c.set);
        const std::string accountFile = readFile(files.accountFile);
        const std::string holdingsFile = readFile(files.holdingsFile);
        answerDialog(c.dialog, c.values);
        // After the refusal the dialog comes up again and this Cancel ends the entry, so exactly
        // two requests are made per case.
        cancelDialog(c.dialog);
        const std::size_t asked = dialogsAsked().size();
        EnterNewAccount(ctx);
        EXPECT_EQ(dialogsAsked().size(), asked + 2) << "the dialog is asked again after the refusal";

        EXPECT_EQ(readFile(files.accountFile), accountFile);
        EXPECT_EQ(readFile(files.holdingsFile), holdingsFile);
        // No case writes the log or history, so neither file exists after any case.
        EXPECT_FALSE(exists(home + "/share.log"));
        EXPECT_FALSE(exists(home + "/history.dat"));
        EXPECT_EQ(textAtOrEmpty(50, 30), c.message);
        EXPECT_EQ(ctx.shell.screenState, kNoScreen) << "the set's screen is not drawn again";
    }
}

TEST_F(NewAccount, ARefusedEntryIsAskedAgainWithWhatWasTypedAndADecimalCommaIsAPoint)
{
    makeCurrent(FundGroupSet(2));
    // The first answer is refused for its price. The second sets only the price, so the
    // description and quantity checked below must come from what the first showing held.
    answerDialog(720, {{"290", "Magellan"}, {"250", "10"}, {"270", "twelve"}});
    answerDialog(720, {{"270", "12,50"}});
    EnterNewAccount(ctx);
    // Both queued answers were used, so the entry took exactly two showings.
    EXPECT_TRUE(run.backend.answers.empty());
    const AccountSet set = readSet(FundGroupSet(2));
    ASSERT_EQ(set.accounts.size(), 1u);
    EXPECT_EQ(set.accounts[0].description, "Magellan") << "the second showing kept what was typed";
    EXPECT_DOUBLE_EQ(set.accounts[0].quantity, 10);
    EXPECT_DOUBLE_EQ(set.accounts[0].price, 12.5);
    const std::vector<TransactionRecord> log = ReadTransactionLog(ctx.portfolio());
    // Only the accepted entry reaches the transaction log, at the corrected price.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_DOUBLE_EQ(log[0].price, 12.5);
}

TEST_F(NewAccount, ValuesAtTheEdgesOfTheirRangesAreTaken)
{
    struct Case {
        const char* name;
        SetCode set;
        int dialog;
        std::map<std::string, std::string> values;
        std::string line6;
        double quantity;
        double rate;
        double price;
    };
    // Each case sits on a limit that the refusal test goes just past. These are a quantity of
    // ±1000000000, a yield of 1000, prices of 0 and 10000000, and a rate of -99.99 against the
    // refused -100. One quantity is also given in exponent form.
    const Case cases[] = {
        {"a PIN with blanks between its digits", FundGroupSet(2), 720,
         {{"240", " 12 34 "}, {"250", "-1000000000"}, {"260", "1000"}, {"270", "0"}}, "1234", -1e9, 1000, 0},
        {"a bank rate just above -100 %", SetCode::Banks, 710, {{"250", "1000000000"}, {"260", "-99.99"}}, "", 1e9,
         -99.99, 0},
        {"a stock at ten million with no dividend", SetCode::Stocks, 740, {{"250", "1e3"}, {"270", "10000000"}}, "", 1000,
         0, 1e7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeCurrent(c.set);
        std::map<std::string, std::string> values = c.values;
        // A fixed description is added to every case so that the new account can be told apart
        // from the others.
        values["290"] = "At the edge";
        answerDialog(c.dialog, values);
        EnterNewAccount(ctx);
        EXPECT_TRUE(run.backend.answers.empty());
        const AccountSet set = readSet(c.set);
        ASSERT_FALSE(set.accounts.empty());
        const Account& added = set.accounts.back();
        EXPECT_EQ(added.description, "At the edge");
        EXPECT_EQ(added.line6, c.line6);
        // A loose tolerance is used because the quantities here reach 1e9 in magnitude.
        EXPECT_NEAR(added.quantity, c.quantity, 1e-3);
        EXPECT_DOUBLE_EQ(added.rate, c.rate);
        EXPECT_DOUBLE_EQ(added.price, c.price);
    }
}

TEST_F(NewAccount, MarkersOfNewIssuesAndRetirementAccounts)
{
    struct Case {
        const char* name;
        SetCode set;
        int dialog;
        std::map<std::string, std::string> choices;
        const char* line2;
    };
    // Per the cases, control "125" gives "*" and "116" puts "~" in front of it. A fund's number
    // from "280" follows any marker.
    const Case cases[] = {
        {"ordinary bond", SetCode::Bonds, 730, {}, ""},
        {"new issue", SetCode::Bonds, 730, {{"125", "1"}}, "*"},
        {"new issue in an IRA", SetCode::Bonds, 730, {{"125", "1"}, {"116", "1"}}, "~*"},
        {"IRA bond, not new", SetCode::Bonds, 730, {{"130", "1"}, {"116", "1"}}, "~"},
        {"IRA stock", SetCode::Stocks, 740, {{"116", "1"}}, "~"},
        {"IRA fund", FundGroupSet(3), 720, {{"116", "1"}, {"280", "12"}}, "~12"},
        {"regular fund", FundGroupSet(3), 720, {{"115", "1"}, {"280", "12"}}, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeCurrent(c.set);
        std::map<std::string, std::string> values = c.choices;
        // The case name doubles as the description. That lets each record be found in an account
        // file that keeps growing across cases in the same set.
        values["290"] = c.name;
        answerDialog(c.dialog, values);
        EnterNewAccount(ctx);
        // Line 2 of the new record stands two lines above its description.
        const std::vector<std::string> lines = linesOf(readFile(ctx.portfolio().setPaths(c.set).accountFile));
        const auto description = std::find(lines.begin(), lines.end(), c.name);
        ASSERT_NE(description, lines.end());
        EXPECT_EQ(*(description - 2), c.line2);
    }
}

TEST_F(NewAccount, LettersFollowTheAccountsAlreadyHeld)
{
    std::vector<Account> accounts;
    // These 29 stock accounts are held back until the second entry.
    for (int i = 0; i < 29; ++i)
        accounts.push_back(StockAccount("S" + std::to_string(i), "Stock " + std::to_string(i), 1, 0, 1));
    // The test starts from an empty stock set, where the first account takes letter A.
    writeSet(SetCode::Stocks, {});
    makeCurrent(SetCode::Stocks);
    answerDialog(740, {{"290", "First"}});
    EnterNewAccount(ctx);
    EXPECT_EQ(readSet(SetCode::Stocks).accounts.back().letter, "A");

    // Replacing the set on disk without redrawing any screen gives it 29 accounts, so the next
    // entry is the 30th. Its letter "^" is the character 29 places after "A".
    writeSet(SetCode::Stocks, accounts);
    // The letter comes from the set itself, not from a screen drawn before.
    answerDialog(740, {{"290", "Thirtieth"}});
    EnterNewAccount(ctx);
    const AccountSet set = readSet(SetCode::Stocks);
    ASSERT_EQ(set.accounts.size(), 30u);
    EXPECT_EQ(set.accounts.back().letter, "^");
    EXPECT_EQ(set.accounts.back().description, "Thirtieth");
}

TEST_F(NewAccount, ThirtyAccountsAreRefusedBeforeAnythingIsWritten)
{
    std::vector<Account> accounts;
    for (int i = 0; i < 30; ++i)
        accounts.push_back(FundAccount(std::to_string(i), "Fund " + std::to_string(i), 1, 0, 1));
    // Thirty fund accounts fill group 1, one more than the 29 at which RoomForTheThirtiethAccount
    // still finds room.
    writeSet(FundGroupSet(1), accounts);
    ctx.shell.currentSet = FundGroupSet(1);
    const std::string accountFile = readFile(home + "/Vanguard.act");
    const std::string holdingsFile = readFile(home + "/Vanguard.stk");
    // A fund-account screen is marked as shown, so the test can see the refusal clear it to
    // kNoScreen.
    ctx.shell.screenState = kFundAccountScreen;

    // The room check returns false at 30. EnterNewAccount then refuses in the same way without
    // showing its dialog.
    EXPECT_FALSE(CheckRoomForAccount(ctx));
    EnterNewAccount(ctx);

    // No dialog was asked (none is queued: asking would have thrown).
    EXPECT_TRUE(dialogsAsked().empty());
    EXPECT_EQ(readFile(home + "/Vanguard.act"), accountFile);
    EXPECT_EQ(readFile(home + "/Vanguard.stk"), holdingsFile);
    EXPECT_FALSE(exists(home + "/share.log"));
    EXPECT_FALSE(exists(home + "/history.dat"));
    // The refusal is red size-class-2 text at (100, 200), with a stop icon beside it at (50, 200).
    const auto message = textAt(100, 200);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, "The max. no of 30 accounts exceeded.");
    EXPECT_EQ(message->colour, kRed);
    EXPECT_EQ(message->sizeClass, 2);
    const auto& items = run.backend.screen.displayList().items();
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const DisplayItem& item) {
        return item.kind == DisplayItem::Kind::Icon && item.icon.icon == IconKind::Stop && item.icon.logicalX == 50
            && item.icon.logicalY == 200;
    }));
    EXPECT_EQ(ctx.shell.screenState, kNoScreen);
}

TEST_F(NewAccount, RoomForTheThirtiethAccount)
{
    // Twenty-nine copies of one account are enough, since the check counts accounts whether or not
    // they differ.
    std::vector<Account> accounts(29, FundAccount("1", "Fund", 1, 0, 1));
    writeSet(FundGroupSet(1), accounts);
    ctx.shell.currentSet = FundGroupSet(1);
    EXPECT_TRUE(CheckRoomForAccount(ctx));
    // With room left, the check draws nothing.
    EXPECT_TRUE(texts().empty());
}

TEST_F(NewAccount, CancelWritesNothing)
{
    makeCurrent(SetCode::Bonds);
    const std::string accountFile = readFile(home + "/bonds.act");
    const std::string holdingsFile = readFile(home + "/bonds.stk");
    cancelDialog(730);
    EnterNewAccount(ctx);
    EXPECT_EQ(readFile(home + "/bonds.act"), accountFile);
    EXPECT_EQ(readFile(home + "/bonds.stk"), holdingsFile);
    EXPECT_FALSE(exists(home + "/share.log"));
}

TEST_F(NewAccount, NothingHappensBeforeAnySetIsCurrent)
{
    // No set has been made current in this fixture, so neither a dialog nor a message appears.
    EnterNewAccount(ctx);
    EXPECT_TRUE(dialogsAsked().empty());
    EXPECT_TRUE(texts().empty());
}

TEST_F(NewAccount, AppendsToAnExistingLogAndHistory)
{
    makeCurrent(SetCode::Stocks);
    answerDialog(740, {{"290", "First"}, {"250", "1"}, {"270", "2"}});
    EnterNewAccount(ctx);
    answerDialog(740, {{"290", "Second"}, {"250", "3"}, {"270", "4"}});
    EnterNewAccount(ctx);
    // The second entry appends to the log and history created by the first, keeping entry order.
    const auto log = ReadTransactionLog(ctx.portfolio());
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].account, "First");
    EXPECT_EQ(log[1].account, "Second");
    const auto history = ReadPriceHistory(ctx.portfolio());
    ASSERT_EQ(history.size(), 2u);
    // The history entry keeps the set code and the price as entered.
    EXPECT_EQ(history[1].setCode, SetCode::Stocks);
    EXPECT_DOUBLE_EQ(history[1].price, 4);
}

}  // namespace
}  // namespace tallowmere::testing
