// The listing of securities over all portfolios (one entry per symbol, the last
// one found; stocks without symbol kept; bonds and banks never), the removal of
// a range from quote.log, and the change of symbols account by account.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "companions/companions_fixture.h"
#include "companions/quote_list.h"
#include "companions/securities_listing.h"

namespace tallowmere::testing {
namespace {

// Joins description and symbol with a bar, so a stock without symbol shows as "Name|".
std::vector<std::string> described(const std::vector<QuoteListEntry>& entries)
{
    std::vector<std::string> found;
    for (const auto& entry : entries)
        found.push_back(entry.description + "|" + entry.symbol);
    return found;
}

class ListingTest : public CompanionsTest {
protected:
    // Reads quote.log from the home and returns its entries in file order, in that joined form.
    std::vector<std::string> quoteLog() { return described(ReadQuoteList(inHome("quote.log"))); }
};

// Expected order is portfolio 1's funds and then its stocks in set order, followed by portfolio 2.
// VWELX drops out of its first place and appears once, at portfolio 2's position with that
// portfolio's description. Both stocks without symbol stay, so an empty symbol is not merged.
// Bonds, banks and the fund whose symbol is BOND are left out.
TEST_F(ListingTest, EachSymbolOnceStocksWithoutSymbolKeptBondsAndBanksLeftOut)
{
    putSet(1, FundGroupSet(1), {fund("Wellington P1", "VWELX", 20), fund("Index 500", "VFINX", 40)});
    putSet(1, SetCode::Stocks, {stock("Home Depot", "", 30), stock("Ford", "F", 12), stock("Intel", "", 60)});
    putSet(1, SetCode::Bonds, {BondAccount("T 7", "Treasury 7%", "01-02-96", "01-02-06", 5, 7, 100)});
    putSet(1, SetCode::Banks, {BankAccount("SAV", "Savings", "", 1000, 3, "01-02-96")});
    // Portfolio 2 holds Wellington too, under its own description: that one,
    // found later, is the one listed.
    putSet(2, FundGroupSet(2), {fund("Wellington P2", "VWELX", 20), fund("Magellan", "FMAGX", 80)});
    // A fund account whose symbol line says BOND is not a security either.
    putSet(3, FundGroupSet(1), {fund("Odd one", "BOND", 1)});

    BuildSecuritiesListing(ctx, ListingMode::Silent);

    EXPECT_EQ(quoteLog(), (std::vector<std::string>{"Index 500|VFINX", "Home Depot|", "Ford|F", "Intel|",
                                                    "Wellington P2|VWELX", "Magellan|FMAGX"}));
    EXPECT_TRUE(transcript().empty()) << "the silent listing shows nothing";
}

// The first listing must not create a folio2 directory. Once the demonstration portfolio has a
// stock set, its stock is appended after portfolio 1's entry.
TEST_F(ListingTest, DemonstrationPortfolioCountsOnlyWhenItExists)
{
    putSet(1, FundGroupSet(1), {fund("Index 500", "VFINX", 40)});
    BuildSecuritiesListing(ctx, ListingMode::Silent);
    EXPECT_EQ(quoteLog(), (std::vector<std::string>{"Index 500|VFINX"}));
    EXPECT_FALSE(exists(home + "/folio2")) << "listing made a portfolio directory";

    putSet(kDemonstrationPortfolio, SetCode::Stocks, {stock("Demo stock", "DEMO", 10)});
    BuildSecuritiesListing(ctx, ListingMode::Silent);
    EXPECT_EQ(quoteLog(), (std::vector<std::string>{"Index 500|VFINX", "Demo stock|DEMO"}));
}

// The scripted Enter answers the wait for a key, and NewListing sets screenState from the
// dialing-host screen back to kNoScreen. Blank transcript lines are dropped before the comparison.
// The entry without symbol ends after its description.
TEST_F(ListingTest, ShownListingNumbersTheEntriesAndWaitsForAKey)
{
    putSet(1, SetCode::Stocks, {stock("Ford", "F", 12), stock("Home Depot", "", 30)});
    key(kKeyEnter);
    ctx.shell.screenState = kDialingHostScreen;
    NewListing(ctx);
    EXPECT_TRUE(allAnswersTaken());
    EXPECT_EQ(ctx.shell.screenState, kNoScreen);
    const std::vector<std::string> expected{
        "                        LISTING OF SECURITIES",
        "  No.            Description           Symbol",
        "    1                          Ford         F",
        "    2                    Home Depot",
        "NOTE: No quotes can be obtained for securities without symbol",
        "Use \"Change securities' symbols\" to insert/change symbols",
        "                   Press  <ENTER>  to continue",
    };
    std::vector<std::string> shown;
    for (const std::string& line : transcript()) {
        if (!line.empty())
            shown.push_back(line);
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(ListingTest, MalformedAccountFileLeavesQuoteLogAsItWas)
{
    putSet(1, FundGroupSet(1), {fund("Index 500", "VFINX", 40)});
    const AccountSetPaths broken = putSet(2, FundGroupSet(2), {fund("Magellan", "FMAGX", 80)});
    // Portfolio 2's account file is cut short. Listing throws DataFileError and quote.log keeps
    // its earlier bytes.
    writeFile(broken.accountFile, "0.000000     0     0\r\nA\r\n0FMAGX\r\n");  // an account cut after line 2
    writeFile(inHome("quote.log"), "Old\r\nOLD\r\n");
    EXPECT_THROW(BuildSecuritiesListing(ctx, ListingMode::Silent), DataFileError);
    EXPECT_EQ(readFile(inHome("quote.log")), "Old\r\nOLD\r\n");
}

// from and to are 1-based inclusive positions. Only a range with 1 <= from <= to <= size is
// removed, and the call returns true; any other range returns false and leaves the list alone. For
// example, 2 to 3 on five entries removes the second and third and leaves 1, 4, 5.
TEST(RemoveListingRange, OnlyARangeWithinTheListIsRemoved)
{
    const struct {
        int from;
        int to;
        bool removed;
        std::vector<std::string> left;
    } cases[] = {
        {2, 3, true, {"1", "4", "5"}},
        {1, 5, true, {}},
        {5, 5, true, {"1", "2", "3", "4"}},
        {0, 3, false, {"1", "2", "3", "4", "5"}},
        {4, 2, false, {"1", "2", "3", "4", "5"}},
        {4, 6, false, {"1", "2", "3", "4", "5"}},
        {-1, 2, false, {"1", "2", "3", "4", "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        std::vector<QuoteListEntry> entries;
        for (const char* name : {"1", "2", "3", "4", "5"})
            entries.push_back({name, std::string("S") + name});
        EXPECT_EQ(RemoveListingRange(entries, c.from, c.to), c.removed);
        std::vector<std::string> left;
        for (const auto& entry : entries)
            left.push_back(entry.description);
        EXPECT_EQ(left, c.left);
    }
}

TEST_F(ListingTest, CorrectListingRemovesTheTypedRangeOrNothing)
{
    // Five entries of two lines each; C has an empty symbol line. After a refused range one more
    // empty line is typed, and FROM 0 ends before TO is asked. allAnswersTaken checks that exactly
    // the scripted lines were read.
    const std::string five = "A\r\nSA\r\nB\r\nSB\r\nC\r\n\r\nD\r\nSD\r\nE\r\nSE\r\n";
    const struct {
        const char* name;
        std::vector<std::string> typed;
        std::string after;
    } cases[] = {
        {"FROM 2 TO 3 leaves 1, 4 and 5", {"2", "3"}, "A\r\nSA\r\nD\r\nSD\r\nE\r\nSE\r\n"},
        {"FROM 0 ends at once", {"0"}, five},
        {"FROM 4 TO 2 removes nothing", {"4", "2", ""}, five},
        {"TO past the end removes nothing", {"4", "6", ""}, five},
        {"FROM that is no number removes nothing", {"two", ""}, five},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(inHome("quote.log"), five);
        for (const auto& line : c.typed)
            type(line);
        CorrectListing(ctx);
        EXPECT_TRUE(allAnswersTaken());
        EXPECT_EQ(readFile(inHome("quote.log")), c.after);
    }
}

// Input is upper-cased. The result is nullopt when it is empty, longer than 20 characters, holds a
// blank, or is BOND or BANK after upper-casing. BONDS is accepted because only the whole word is
// refused.
TEST(AcceptedSymbol, UpperCaseAndNeverBlankBondOrBank)
{
    const struct {
        const char* typed;
        std::optional<std::string> stored;
    } cases[] = {
        {"vfinx", "VFINX"},
        {"Brk.B", "BRK.B"},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
        {"ABCDEFGHIJKLMNOPQRSTU", std::nullopt},
        {"", std::nullopt},
        {"VF INX", std::nullopt},
        {"bond", std::nullopt},
        {"BANK", std::nullopt},
        {"BONDS", "BONDS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(AcceptedSymbol(c.typed), c.stored);
    }
}

class ChangeSymbolsTest : public CompanionsTest {};

// Each of the four questions gets an answer that is not y: n, N, Enter and x. The empty typed line
// answers the final prompt. The files are then compared byte for byte.
TEST_F(ChangeSymbolsTest, NoToEveryQuestionLeavesTheFilesByteIdentical)
{
    const AccountSetPaths vanguard = putSet(1, FundGroupSet(1), {fund("Index 500", "VFINX", 40), fund("Wellington", "VWELX", 20)});
    const AccountSetPaths stocks = putSet(1, SetCode::Stocks, {stock("Ford", "F", 12), stock("Home Depot", "", 30)});
    // A description of 25 characters: any rewrite would cut it to 18.
    std::string longDescription = readFile(vanguard.accountFile);
    // Nine characters of "Index 500" are replaced in the file itself by a 25-character
    // description. A rewrite would therefore show up as a changed file.
    longDescription.replace(longDescription.find("Index 500"), 9, "Index 500 Admiral Shares!");
    writeFile(vanguard.accountFile, longDescription);
    const std::string vanguardBefore = readFile(vanguard.accountFile);
    const std::string stocksBefore = readFile(stocks.accountFile);

    // Four accounts, each asked; the stock without symbol too.
    keys("nN");
    key(kKeyEnter);
    key('x');
    type("");
    ChangeSymbols(ctx);

    EXPECT_TRUE(allAnswersTaken());
    EXPECT_EQ(readFile(vanguard.accountFile), vanguardBefore);
    EXPECT_EQ(readFile(stocks.accountFile), stocksBefore);
    // Counting the prompts shows that the stock without symbol is asked too.
    int questions = 0;
    for (const std::string& line : transcript())
        questions += line.starts_with("Do you wish to change the symbol  Y/[N] ?") ? 1 : 0;
    EXPECT_EQ(questions, 4);
}

// Magellan: y, then fmagq; Backspace removes the q and x completes FMAGX. Contrafund's "bond" and
// Ford's "f g" are refused and each consumes only its Enter, so those accounts keep FCNTX and F.
// Home Depot gets HD, written to both its symbol and its identification line. The fund's
// identification stays the fixture's account number.
TEST_F(ChangeSymbolsTest, NewSymbolsAreUpperCaseAndAStockGetsBothLines)
{
    const AccountSetPaths fidelity = putSet(1, FundGroupSet(2), {fund("Magellan", "", 80), fund("Contrafund", "FCNTX", 40)});
    const AccountSetPaths stocks = putSet(1, SetCode::Stocks, {stock("Home Depot", "", 30), stock("Ford", "F", 12)});

    key('y');
    keys("fmagq");
    key(8);  // Backspace takes the q back
    keys("x");
    key(kKeyEnter);
    key('Y');
    keys("bond");  // refused: the symbol of a bond
    key(kKeyEnter);
    key('y');
    keys("hd");
    key(kKeyEnter);
    key('y');
    keys("f g");  // refused: a blank inside
    key(kKeyEnter);
    type("");
    ChangeSymbols(ctx);

    EXPECT_TRUE(allAnswersTaken());
    const std::string fidelityText = readFile(fidelity.accountFile);
    const AccountSet funds = ParseAccountSet(FundGroupSet(2), fidelity, fidelityText, readFile(fidelity.holdingsFile), NewIssueMark::Keep);
    EXPECT_EQ(funds.accounts[0].symbol, "FMAGX");
    EXPECT_EQ(funds.accounts[0].identification, "123-4") << "a fund's account number is not its symbol";
    EXPECT_EQ(funds.accounts[1].symbol, "FCNTX");
    const std::string stockText = readFile(stocks.accountFile);
    const AccountSet shares = ParseAccountSet(SetCode::Stocks, stocks, stockText, readFile(stocks.holdingsFile), NewIssueMark::Keep);
    EXPECT_EQ(shares.accounts[0].symbol, "HD");
    EXPECT_EQ(shares.accounts[0].identification, "HD");
    EXPECT_EQ(shares.accounts[1].symbol, "F");
    EXPECT_EQ(shares.accounts[1].identification, "F");
}

TEST_F(ChangeSymbolsTest, EscapeEndsTheWalkAndKeepsTheSymbolsChangedBeforeIt)
{
    const AccountSetPaths fidelity = putSet(1, FundGroupSet(2), {fund("Magellan", "", 80), fund("Contrafund", "FCNTX", 40)});
    const AccountSetPaths stocks = putSet(1, SetCode::Stocks, {stock("Home Depot", "", 30)});
    const std::string stocksBefore = readFile(stocks.accountFile);
    key('y');
    keys("fmagx");
    key(kKeyEnter);
    key(kKeyEscape);
    type("");
    ChangeSymbols(ctx);

    EXPECT_TRUE(allAnswersTaken()) << "nothing more was asked after Escape";
    const AccountSet funds
        = ParseAccountSet(FundGroupSet(2), fidelity, readFile(fidelity.accountFile), readFile(fidelity.holdingsFile), NewIssueMark::Keep);
    EXPECT_EQ(funds.accounts[0].symbol, "FMAGX");
    EXPECT_EQ(funds.accounts[1].symbol, "FCNTX");
    EXPECT_EQ(readFile(stocks.accountFile), stocksBefore);
    for (const std::string& line : transcript())
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << "Escape is not shown: " << line;
}

TEST_F(ChangeSymbolsTest, OnlyTheSelectedGroupsOfTheOpenPortfolioAreAsked)
{
    putSet(1, FundGroupSet(3), {fund("Not selected", "PRNHX", 30)});
    putSet(2, FundGroupSet(1), {fund("Portfolio two", "VFINX", 30)});
    putSet(1, FundGroupSet(1), {fund("Asked", "VWELX", 30)});
    key('n');
    type("");
    ChangeSymbols(ctx);
    EXPECT_TRUE(allAnswersTaken());
    std::vector<std::string> described;
    for (const std::string& line : transcript()) {
        if (line.starts_with("Description : "))
            described.push_back(line);
    }
    EXPECT_EQ(described, std::vector<std::string>{"Description : Asked"});
}

}  // namespace
}  // namespace tallowmere::testing
