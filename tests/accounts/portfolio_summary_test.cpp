// The portfolio summary on 10 December 1996 unless a test moves the clock: the
// categories of funds, the bond correction for the remaining time, the gains
// since January 1 and the estimates, the value on January 1 from the log and
// the price history, the Swiss franc rate taken by a click, one portfolio and
// all three side by side, and the printed copy.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "accounts/accounts_fixture.h"
#include "accounts/portfolio_summary.h"
#include "accounts/portfolio_summary_commands.h"
#include "view/context.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "view/printer_output.h"
#include "view/screen_codes.h"
#include "shell/dispatcher.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"

namespace tallowmere::testing {
namespace {

const ClockReading kToday{1996, 12, 10, 9, 30, 0, 0};

TEST(SummaryCategories, FundsByYieldAndPrice)
{
    struct Case {
        double yield, price;
        SummaryCategory expected;
    } cases[] = {
        {5, 1.00, kMoneyMarketFunds},
        {5, 1.01, kBondFunds},
        {0, 1.00, kStockFunds},  // no yield: a stock fund whatever its price
        {0, 25.00, kStockFunds},
        // Priced below 1.00 with a yield: counted as a bond fund, not lost.
        {4, 0.95, kBondFunds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("yield " + std::to_string(c.yield) + " price " + std::to_string(c.price));
        EXPECT_EQ(FundCategory(c.yield, c.price), c.expected);
    }
}

TEST(SummaryBonds, ValueCorrectedForTheRemainingTime)
{
    // 5 bonds bought at 90; ages in days, positive for past dates.
    const Account bond = BondAccount("B", "Treasury", "", "", 5, 6, 90);
    struct Case {
        const char* what;
        bool correct;
        std::optional<int> purchaseAge, maturityAge;
        double expected;
    } cases[] = {
        {"at the price", false, 50, -50, 4500.00},
        {"half the term passed", true, 50, -50, 4750.00},
        {"bought today", true, 0, -100, 4500.00},
        {"past maturity stays at nominal value", true, 150, 50, 5000.00},
        {"dates that cannot be read", true, std::nullopt, -50, 4500.00},
        {"purchase and maturity on one day", true, 10, 10, 4500.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(SummaryBondValue(bond, c.correct, c.purchaseAge, c.maturityAge), c.expected, 1e-9);
    }
    // Bonds count in whole hundredths.
    const Account odd = BondAccount("B", "Odd", "", "", 5.004, 6, 100);
    EXPECT_NEAR(SummaryBondValue(odd, false, std::nullopt, std::nullopt), 5000.00, 1e-9);
}

TEST(SummaryGains, KnownAnswers)
{
    struct Case {
        const char* what;
        GainInputs in;
        double totalGains, totalPct, annualized, estimatedAnnual, estimatedRemaining;
    } cases[] = {
        {"half a year", {10000, 600, 300, 400, 200, 180}, 798.63, 7.99, 16.86, 1611.11, 812.48},
        {"5.005 % in 180 days", {10000, 0, 0, 500.5, 0, 180}, 500.50, 5.01, 10.41, 1014.90, 514.40},
        // Nothing invested: figures of 0, never a division by 0.
        {"empty household", {0, 0, 0, 0, 0, 180}, 0, 0, 0, 0, 0},
        {"January 1", {10000, 600, 300, 400, 200, 0}, 700, 7.00, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GainFigures f = ComputeGains(c.in);
        EXPECT_NEAR(f.totalGains, c.totalGains, 0.005);
        EXPECT_NEAR(f.totalGainsPct, c.totalPct, 0.005);
        EXPECT_NEAR(f.annualizedPct, c.annualized, 0.005);
        EXPECT_NEAR(f.estimatedAnnualIncome, c.estimatedAnnual, 0.005);
        EXPECT_NEAR(f.estimatedRemainingIncome, c.estimatedRemaining, 0.005);
        EXPECT_FALSE(std::isnan(f.annualizedPct));
    }
    EXPECT_EQ(AnnualizedPercent(-20000, 10000, 100), -100);
    EXPECT_FALSE(EnoughDataForEstimates(400, 45));  // February 15
    EXPECT_TRUE(EnoughDataForEstimates(400, 66));
    EXPECT_FALSE(EnoughDataForEstimates(65, 200));  // reference date too recent
}

TEST(SummaryHoldings, SwissHoldingsConvertedAndPercentagesOfTheTotal)
{
    PortfolioHoldings holdings;
    AccountSet banks;
    banks.code = SetCode::Banks;
    banks.accounts = {BankAccount("CH", "Zurich", "", 3000, 4, "12-10-96"),
                      BankAccount("MM", "Local", "", 1000, 5, "12-10-96")};
    AddBankSet(holdings, banks, kToday);
    EXPECT_TRUE(holdings.swissHeld);
    ConvertSwissHoldings(holdings, 1.5);
    EXPECT_NEAR(holdings.amounts[kSwissInvestments], 2000.00, 1e-9);
    EXPECT_NEAR(holdings.amounts[kBankAccounts], 1000.00, 1e-9);
    // Interest of both, the francs converted: 50 + 120 / 1.5.
    EXPECT_NEAR(holdings.moneyMarketIncome, 130.00, 1e-9);
    const auto percentages = CategoryPercentages(holdings.amounts);
    EXPECT_NEAR(percentages[kSwissInvestments], 66.666667, 1e-5);
    EXPECT_NEAR(percentages[kBankAccounts], 33.333333, 1e-5);
    const auto none = CategoryPercentages({});
    for (double percent : none)
        EXPECT_EQ(percent, 0);
}

TEST(SummaryJanuary1, SharesWithoutLaterDividendsAtThePriceNearestToJanuary1)
{
    const std::vector<FundHolding> funds = {
        {FundGroupSet(2), "Growth", 110, 110 * 12.0},
        {FundGroupSet(2), "Income", 50, 50 * 10.0},
        {FundGroupSet(3), "No history", 10, 10 * 20.0},
    };
    const std::vector<TransactionRecord> log = {
        {FundGroupSet(2), "Growth", "03-01-96", 10, 11, 0, 10},   // reinvested since January 1
        {FundGroupSet(2), "Growth", "04-01-96", 25, 11, 1, 25},   // bought for cash: not a dividend
        {FundGroupSet(2), "Growth", "12-01-95", 7, 10, 0, 7},     // reinvested before January 1
        {FundGroupSet(3), "Growth", "05-01-96", 99, 10, 0, 99},   // the same name in another group
        {FundGroupSet(2), "Inc*ome", "06-01-96", 5, 10, 0, 5},    // an asterisk in the log's description
    };
    const std::vector<PriceHistoryEntry> history = {
        {FundGroupSet(2), 10.0, "Growth", "12-20-95"},  // 16 days before
        {FundGroupSet(2), 11.0, "Growth", "01-05-96"},  // 4 days after: nearest
        {FundGroupSet(3), 99.0, "Growth", "01-01-96"},  // other group
        {FundGroupSet(2), 8.0, "Income", "06-01-95"},   // 185 days before
        {FundGroupSet(3), 5.0, "No history", "01-01-94"},  // more than 500 days away
    };
    const JanuaryValues values = ValuesSinceJanuary1(funds, log, history, kToday);
    // Growth: (110 - 10) x 11; Income: (50 - 5) x 8; "No history" in neither.
    EXPECT_NEAR(values.onJanuary1, 1100 + 360, 1e-9);
    EXPECT_NEAR(values.today, 1320 + 500, 1e-9);
}

class Summary : public AccountsTest {
protected:
    Summary() { selectGroups({1, 2}); }

    void answerNo() { run.backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, "no", true, {}, ""}); }
    void answerYes() { run.backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, "yes", true, {}, ""}); }
    void answerInput(const std::string& text)
    {
        run.backend.answers.push({ScriptAnswer::Kind::Input, 0, "", true, {}, text});
    }
    void cancelInput() { run.backend.answers.push({ScriptAnswer::Kind::Input, 0, "", false, {}, ""}); }
    void click() { HandleLeftClick(ctx, 10, 10); }

    std::string money(double amount) const { return ":   " + FormatMoney(amount, "$"); }

    // Portfolio 1: a fund of each kind, a stock, a bond bought at 90 halfway
    // to its maturity, and a bank account.
    void writeHousehold()
    {
        writeSet(FundGroupSet(2), {FundAccount("1", "Cash Reserve", 5000, 5, 1.00), FundAccount("2", "Income Fund", 100, 6, 10.50),
                     FundAccount("3", "Growth Fund", 200, 0, 12.00)});
        writeSet(SetCode::Stocks, {StockAccount("XYZ", "Xyz Corp.", 10, 1, 50)});
        writeSet(SetCode::Bonds, {BondAccount("T", "Treasury 6%", "10-21-96", "01-29-97", 5, 6, 90)});
        writeSet(SetCode::Banks, {BankAccount("MM", "Savings", "", 1000, 0, "12-10-96")});
    }
};

TEST_F(Summary, OnePortfolioShowsEachCategoryWithItsShare)
{
    writeHousehold();
    answerNo();
    SummaryThisPortfolio(ctx);
    const struct {
        int y;
        double amount;
    } rows[] = {{130, 5000}, {160, 1050}, {190, 2400}, {250, 4500}, {280, 500}, {310, 1000}, {380, 14450}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.y);
        EXPECT_EQ(textAtOrEmpty(280, row.y), money(row.amount));
        if (row.y != 380) {
            EXPECT_EQ(textAtOrEmpty(480, row.y), "(" + FormatFixed(RoundTo(row.amount / 14450 * 100, 2), 5, 2) + "%)");
        }
    }
    EXPECT_FALSE(findText("Swiss investments"));
    EXPECT_EQ(textAtOrEmpty(20, 480), "Annual income =  " + FormatMoney(300, "$"));
    // December 10 is 343 days into the year: the estimates show.
    EXPECT_NE(textAtOrEmpty(720, 610), "Insufficient data");
    EXPECT_EQ(ctx.shell.screenState, kSummaryScreen);
}

TEST_F(Summary, BondCorrectionMovesTheBondHalfwayToItsNominalValue)
{
    ASSERT_EQ(DaysBefore("10-21-96", kToday), 50);
    ASSERT_EQ(DaysBefore("01-29-97", kToday), -50);
    writeHousehold();
    answerYes();
    SummaryThisPortfolio(ctx);
    EXPECT_EQ(textAtOrEmpty(280, 250), money(4750));
    EXPECT_EQ(textAtOrEmpty(280, 380), money(14700));
}

TEST_F(Summary, EstimatesNeedMoreThan65DaysOfTheYear)
{
    writeHousehold();
    run.backend.clock.set(1997, 2, 15, 9, 30, 0);
    ASSERT_EQ(DaysBefore("01-01-97", run.backend.clock.now()), 45);
    answerNo();
    SummaryThisPortfolio(ctx);
    for (int y : {610, 640, 670})
        EXPECT_EQ(textAtOrEmpty(720, y), "Insufficient data") << y;
    EXPECT_TRUE(findText("Total gains since Jan.1 on all investments      = "));
}

TEST_F(Summary, CapitalGainsFromTheValueOnJanuary1)
{
    writeHousehold();
    // Growth Fund: 200 shares today at 12.00, of which 20 reinvested since
    // January 1; priced 10.00 on January 2.
    WriteTransactionLog(ctx.portfolio(), std::vector<TransactionRecord>{{FundGroupSet(2), "Growth Fund", "05-01-96", 20, 11, 0, 20}});
    AppendPriceHistory(ctx.portfolio(), {FundGroupSet(2), 10.00, "Growth Fund", "01-02-96"});
    answerNo();
    SummaryThisPortfolio(ctx);
    // 2400 - 180 x 10
    EXPECT_EQ(textAtOrEmpty(720, 540), FormatMoney(600, "$"));
    EXPECT_EQ(textAtOrEmpty(870, 540), "(33.33%)");
}

TEST_F(Summary, NoCapitalGainsLineWithoutPriceHistory)
{
    writeHousehold();
    answerNo();
    SummaryThisPortfolio(ctx);
    EXPECT_FALSE(findText("Capital gains since Jan.1 in Bond & Stock Funds = "));
}

TEST_F(Summary, AnEmptyPortfolioHasNoInvestments)
{
    answerNo();
    SummaryThisPortfolio(ctx);
    EXPECT_EQ(textAtOrEmpty(200, 180), "No investments recorded");
}

TEST_F(Summary, SwissHoldingsWaitForTheExchangeRateGivenByAClick)
{
    writeHousehold();
    writeSet(SetCode::Banks, {BankAccount("CH", "Zurich", "", 3000, 0, "12-10-96")});
    answerNo();
    SummaryThisPortfolio(ctx);
    EXPECT_EQ(textAtOrEmpty(300, 300), "Click the mouse anywhere");

    answerInput("0");
    click();
    EXPECT_EQ(textAtOrEmpty(50, 100), "Invalid (0.00) entry. Try again");
    EXPECT_EQ(ctx.shell.exchangeRate, 0);

    answerInput("1.5");
    click();
    EXPECT_EQ(ctx.shell.exchangeRate, 1.5);
    EXPECT_EQ(textAtOrEmpty(20, 340), "Swiss investments");
    EXPECT_EQ(textAtOrEmpty(280, 340), money(2000));
    EXPECT_EQ(textAtOrEmpty(280, 380), money(5000 + 1050 + 2400 + 4500 + 500 + 2000));
    EXPECT_TRUE(run.backend.answers.empty());
}

TEST_F(Summary, CancelAtTheExchangeRateEndsTheSummary)
{
    writeSet(SetCode::Banks, {BankAccount("CH", "Zurich", "", 3000, 0, "12-10-96")});
    answerNo();
    SummaryThisPortfolio(ctx);
    cancelInput();
    click();
    EXPECT_TRUE(texts().empty());
    click();  // nothing left to pick: asks nothing
    EXPECT_TRUE(run.backend.answers.empty());
}

TEST_F(Summary, AllPortfoliosSideBySideWithTheGrandTotal)
{
    writeHousehold();
    openPortfolio(2);
    writeSet(SetCode::Stocks, {StockAccount("ABC", "Abc Inc.", 20, 1, 50)});
    // Swiss francs in portfolio 3 while no rate is known: asked there too.
    openPortfolio(3);
    writeSet(SetCode::Banks, {BankAccount("CH", "Zurich", "", 3000, 0, "12-10-96")});
    openPortfolio(1);
    answerNo();
    SummaryAllPortfolios(ctx);
    EXPECT_EQ(textAtOrEmpty(300, 300), "Click the mouse anywhere");
    EXPECT_EQ(ctx.portfolioNumber(), 1);
    answerInput("1.5");
    click();

    EXPECT_EQ(textAtOrEmpty(120, 70), "PORTFOLIO :");
    EXPECT_EQ(textAtOrEmpty(280, 380), money(14450));
    EXPECT_EQ(textAtOrEmpty(480, 280), money(1000));
    EXPECT_EQ(textAtOrEmpty(680, 340), money(2000));
    EXPECT_EQ(textAtOrEmpty(460, 450), money(17450));
    // Corporate shares: 500 + 1000 of 17450.
    EXPECT_EQ(textAtOrEmpty(880, 280), "( 8.60%)");
    EXPECT_FALSE(findText("Insufficient data"));  // gains are for one portfolio at a time
    EXPECT_EQ(ctx.portfolioNumber(), 1);
    EXPECT_EQ(ctx.shell.screenState, kAllPortfoliosScreen);
}

TEST_F(Summary, PrintedCopyEndsWithOneFormFeed)
{
    writeHousehold();
    ASSERT_EQ(TestPrinter(ctx), 0);
    ctx.shell.printerSwitch = PrinterSwitch::On;
    answerNo();
    SummaryThisPortfolio(ctx);
    const std::string printed = run.backend.printer.received();
    // Amounts as drawn, the money text's 13 characters in the field of 12.
    EXPECT_NE(printed.find(" Money Market Funds    :      $5,000.00   (34.60%)\r\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find(" TOTAL funds invested  :     $14,450.00\r\n"), std::string::npos);
    // The date line drawn after the summary is printed after its copy.
    EXPECT_NE(printed.find("DATE: Dec-10-96\r\n         Date: Dec 10, 1996\r\n\f"), std::string::npos);
    std::size_t feeds = 0;
    for (char c : printed)
        feeds += c == '\f' ? 1 : 0;
    EXPECT_EQ(feeds, 1u);
}

}  // namespace
}  // namespace tallowmere::testing
