// The bond calendar on 10 December 1996: payment days, yields, the coupons
// still to come this year, the average yield, the entries handed to the
// banking program, the screen and its printed copy, and bonds.log at the first
// opening of portfolio 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "accounts/accounts_fixture.h"
#include "accounts/bond_calendar.h"
#include "view/context.h"
#include "base/numbers.h"
#include "view/printer_output.h"
#include "view/screen_codes.h"
#include "reports/gain_loss.h"
#include "shell/portfolio_commands.h"
#include "storage/account_files.h"
#include "storage/bond_payment_log.h"

namespace tallowmere::testing {
namespace {

// The fixed clock for the calendar functions: 10 December 1996, 09:30. Every age in these tests is
// measured from it, so a 12-20-96 payment is ten days ahead and 12-05-96 is five days past.
const ClockReading kToday{1996, 12, 10, 9, 30, 0, 0};

// Adds helpers over the accounts fixture for computing calendar rows directly, pointing the
// configuration at the banking program, and reading bonds.log back.
class BondCalendar : public AccountsTest {
protected:
    // Computes one row per bond against kToday, in the bonds' own order. The totals tests pass
    // bonds and rows side by side, so the two vectors must stay in step.
    std::vector<BondCalendarRow> rowsOf(const std::vector<Account>& bonds)
    {
        std::vector<BondCalendarRow> rows;
        for (const Account& bond : bonds)
            rows.push_back(ComputeCalendarRow(bond, kToday));
        return rows;
    }
    // Puts the banking program's directory under the test home and sets its code. The last test
    // sets only the code, and no log is written.
    void configureCoffermill(long code)
    {
        ctx.home().configuration().coffermillDirectory = home + "/coffermill";
        ctx.home().configuration().coffermillCode = code;
    }
    // Returns the "<missing>" marker when bonds.log does not exist, so a test can tell an absent
    // log from an empty one.
    std::string logText() const
    {
        return std::filesystem::exists(home + "/bonds.log") ? readFile(home + "/bonds.log") : "<missing>";
    }
};

// Month-end maturities map to the other month's end. 31 August, 30 September and 28 February all
// count as ends. Any other day is kept, but it is cut to the length of the target month, so 30
// August becomes 28 in February.
TEST(BondPaymentDays, MonthEndsFollowTheOtherMonthAndOtherDaysAreCut)
{
    // February has 28 days in every year: the payment day depends on the
    // months alone.
    struct Case {
        // The maturity's month and day, the month asked about, and the payment day expected in
        // that month.
        int maturityMonth, maturityDay, month, expected;
    } cases[] = {
        {8, 31, 2, 28},  // month end to month end
        {2, 15, 8, 15},
        {3, 31, 9, 30},
        {9, 30, 3, 31},  // 30 is the end of September
        {2, 28, 8, 31},  // the end of February
        {8, 26, 2, 26},  // any other day is kept
        {8, 30, 2, 28},  // and cut to the month's length
        {8, 29, 2, 28},
    };
    // SCOPED_TRACE labels a failure with the maturity as month-day and the month asked about.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maturityMonth) + "-" + std::to_string(c.maturityDay) + " in "
                     + std::to_string(c.month));
        EXPECT_EQ(PaymentDay(c.maturityMonth, c.maturityDay, c.month), c.expected);
    }
    // The other payment month is six months away and wraps past December: 7 gives 1 and 12 gives
    // 6.
    EXPECT_EQ(OtherPaymentMonth(1), 7);
    EXPECT_EQ(OtherPaymentMonth(6), 12);
    EXPECT_EQ(OtherPaymentMonth(7), 1);
    EXPECT_EQ(OtherPaymentMonth(12), 6);
}

// At par the yield equals the coupon. Price 50 with 20 periods gives 7.18, the annual rate at
// which 50 doubles to 100 over ten years (1.0718^10 ≈ 2). A zero or negative price or period count
// gives 0 instead of failing.
TEST(BondCalendarYield, KnownAnswersAndUndefinedFigures)
{
    struct Case {
        double rate, price, periods, expected;
    } cases[] = {
        {6, 100, 20, 6.00},  // at par the yield is the coupon
        {6, 90, 20, 7.41},   // below par it is more
        {0, 50, 20, 7.18},   // zero coupon doubling in ten years
        {6, 0, 20, 0},       // no price: no yield, no stop
        {6, -5, 20, 0},
        {0, 0, 20, 0},
        {6, 100, 0, 0},      // no time left
        {6, 100, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " @ " + std::to_string(c.price) + " over " + std::to_string(c.periods));
        // The tolerance of 0.005 is half of the last place of a two-decimal figure.
        EXPECT_NEAR(CalendarYield(c.rate, c.price, c.periods), c.expected, 0.005);
    }
}

// The first text is the maturity's own month and day. The second is the other month, with the day
// rule applied. A zero rate or the CH symbol leaves the second as a single space, and an
// unreadable month 13 blanks both.
TEST_F(BondCalendar, RowsShowThisYearsPaymentTexts)
{
    struct Case {
        const char* maturity;
        double rate;
        const char* symbol;
        const char* first;
        const char* second;
    } cases[] = {
        {"08-31-05", 6, "T", "Aug-31", "Feb-28"},  // no leap day in 1996 either
        {"02-15-05", 6, "T", "Feb-15", "Aug-15"},
        {"03-31-05", 6, "T", "Mar-31", "Sep-30"},
        {"08-26-05", 6, "T", "Aug-26", "Feb-26"},
        {"08-26-05", 0, "T", "Aug-26", " "},       // zero coupon: one payment
        {"08-26-05", 4, "CH", "Aug-26", " "},      // Swiss coupon: once a year
        {"13-01-05", 6, "T", " ", " "},            // unreadable date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.maturity) + " " + c.symbol);
        // Every case uses 10 bonds bought 01-01-95 at 100, so only the maturity, rate and symbol
        // vary.
        const BondCalendarRow row =
            ComputeCalendarRow(BondAccount(c.symbol, "Bond", "01-01-95", c.maturity, 10, c.rate, 100), kToday);
        EXPECT_EQ(row.firstText, c.first);
        EXPECT_EQ(row.secondText, c.second);
    }
}

TEST_F(BondCalendar, AmountsAndYieldsOfARow)
{
    // The amount is one half-year coupon: 10 × 1000 × 6% / 2 = 300. Bought at par, both the yield
    // from purchase and the yield from today equal the 6% coupon.
    const BondCalendarRow coupon =
        ComputeCalendarRow(BondAccount("T", "C", "12-10-86", "12-10-06", 10, 6, 100), kToday);
    EXPECT_DOUBLE_EQ(coupon.amount, 300);
    EXPECT_NEAR(coupon.yieldOriginal, 6.00, 0.005);
    EXPECT_NEAR(coupon.yieldToday, 6.00, 0.005);
    // A zero coupon's amount is its face value, 3 × 1000 = 3000. At price 50 with ten years left
    // its yield falls near the 7.18 of the known-answer case.
    const BondCalendarRow zero = ComputeCalendarRow(BondAccount("T", "Z", "12-10-86", "12-10-06", 3, 0, 50), kToday);
    EXPECT_DOUBLE_EQ(zero.amount, 3000);
    EXPECT_GT(zero.yieldToday, 7.1);
    EXPECT_LT(zero.yieldToday, 7.2);
    // Under half a year left: the figure from today would be meaningless.
    const BondCalendarRow soon = ComputeCalendarRow(BondAccount("T", "S", "01-01-90", "03-01-97", 1, 6, 90), kToday);
    // Bought at 90, the yield from purchase is above the 6% coupon. With under three months left,
    // yieldToday simply copies it.
    EXPECT_GT(soon.yieldOriginal, 6);
    EXPECT_DOUBLE_EQ(soon.yieldToday, soon.yieldOriginal);
    // A price of 0 gives both yields as 0, as in CalendarYield's no-price cases.
    const BondCalendarRow free = ComputeCalendarRow(BondAccount("T", "F", "01-01-90", "03-01-05", 1, 6, 0), kToday);
    EXPECT_EQ(free.yieldOriginal, 0);
    EXPECT_EQ(free.yieldToday, 0);
    // An empty maturity date means today: near, and no payments.
    const BondCalendarRow undated = ComputeCalendarRow(BondAccount("T", "U", "01-01-90", "", 1, 6, 100), kToday);
    EXPECT_TRUE(undated.maturityNear);
    EXPECT_EQ(undated.firstText, " ");
    // An unreadable maturity (month 13) is not treated like an empty one, so the row is not
    // flagged near.
    EXPECT_FALSE(ComputeCalendarRow(BondAccount("T", "U", "01-01-90", "13-01-97", 1, 6, 100), kToday).maturityNear);
}

// Only coupons after today and by 31 December count. Dec-20 gives 300, Dec-31 adds another 300,
// and Dec-5 has already passed. The average is annual dollar coupons over market value: (600 +
// 200) / (10000 + 4000) = 5.71%. A bond priced 0 leaves both sums, so B alone gives 200 / 4000 =
// 5%.
TEST_F(BondCalendar, CouponsToYearEndAndAverageYield)
{
    Account ira = BondAccount("T", "Ira", "01-01-90", "06-20-99", 10, 6, 100);
    ira.iraFlag = 1;
    struct Case {
        const char* name;
        std::vector<Account> bonds;
        bool withSwiss;
        double exchangeRate;
        double dividends;
        double average;
    } cases[] = {
        {"one coupon ahead", {BondAccount("T", "A", "01-01-90", "06-20-99", 10, 6, 100)}, false, 0, 300, 6},
        {"two coupons ahead",
         {BondAccount("T", "A", "01-01-90", "06-20-99", 10, 6, 100),
          BondAccount("T", "B", "01-01-90", "12-31-03", 10, 6, 100)}, false, 0, 600, 6},
        {"coupon already paid", {BondAccount("T", "A", "01-01-90", "06-05-99", 10, 6, 100)}, false, 0, 0, 6},
        {"matured before the coupon", {BondAccount("T", "A", "01-01-90", "06-20-96", 10, 6, 100)}, false, 0, 0, 6},
        {"an IRA bond counts", {ira}, false, 0, 300, 6},
        {"zero coupon pays no coupon", {BondAccount("T", "Z", "01-01-90", "12-20-05", 10, 0, 50)}, false, 0, 0, 0},
        {"average over market value",
         {BondAccount("T", "A", "01-01-90", "06-05-99", 10, 6, 100),
          BondAccount("T", "B", "01-01-90", "06-05-99", 5, 4, 80)}, false, 0, 0, 5.71},
        {"Swiss left out of the calendar",
         {BondAccount("CH", "S", "01-01-90", "12-20-99", 10, 4, 100)}, false, 2, 0, 0},
        {"Swiss converted for the summary",
         {BondAccount("CH", "S", "01-01-90", "12-20-99", 10, 4, 100)}, true, 2, 200, 0},
        {"no exchange rate yet", {BondAccount("CH", "S", "01-01-90", "12-20-99", 10, 4, 100)}, true, 0, 0, 0},
        {"worthless bond", {BondAccount("T", "W", "01-01-90", "06-05-99", 10, 6, 0)}, false, 0, 0, 0},
        {"worthless bond beside a priced one",
         {BondAccount("T", "W", "01-01-90", "06-05-99", 10, 6, 0),
          BondAccount("T", "B", "01-01-90", "06-05-99", 5, 4, 80)}, false, 0, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Swiss case converts its once-a-year 400 francs at the rate only when withSwiss is
        // set: 400 / 2 = 200. A rate of 0 adds nothing instead of dividing, and Swiss bonds never
        // enter the average.
        const BondCalendarTotals totals = ComputeCalendarTotals(c.bonds, rowsOf(c.bonds), c.withSwiss, c.exchangeRate);
        EXPECT_NEAR(totals.dividendsToYearEnd, c.dividends, 1e-9);
        EXPECT_DOUBLE_EQ(totals.averageYield, c.average);
    }
}

// The window passed is 60 days. A payment 51 days back is handed over and one 70 days back is not.
// IRA bonds, new issues marked "*", matured bonds and zero coupons before maturity give no entry.
TEST_F(BondCalendar, EntriesForTheBankingProgram)
{
    Account ira = BondAccount("T", "Ira", "01-01-90", "06-20-99", 10, 6, 100);
    ira.iraFlag = 1;
    Account fresh = BondAccount("T", "New", "01-01-90", "06-20-99", 10, 6, 100);
    fresh.detail = "*";
    struct Case {
        const char* name;
        Account bond;
        std::vector<BondPaymentEntry> expected;
    } cases[] = {
        {"coupon in ten days", BondAccount("T", "A", "01-01-90", "06-20-99", 10, 6, 100),
         {{"A", "12-20-96", 300, 0, 0}}},
        {"single-digit day", BondAccount("T", "A", "01-01-90", "06-05-99", 10, 6, 100), {{"A", "12- 5-96", 300, 0, 0}}},
        {"paid 51 days ago", BondAccount("T", "A", "01-01-90", "04-20-99", 10, 6, 100), {{"A", "10-20-96", 300, 0, 0}}},
        {"paid 70 days ago", BondAccount("T", "A", "01-01-90", "04-01-99", 10, 6, 100), {}},
        {"IRA bond", ira, {}},
        {"new issue", fresh, {}},
        {"after maturity", BondAccount("T", "A", "01-01-90", "06-20-96", 10, 6, 100), {}},
        {"maturing coupon bond", BondAccount("T", "A", "01-01-90", "12-20-96", 10, 6, 100),
         {{"A", "12-20-96", 300, 0, 0}}},
        {"zero coupon at maturity", BondAccount("T", "Z", "01-01-90", "12-20-96", 2, 0, 50),
         {{"Z", "12-20-96", 2000, 0, 0}}},
        {"zero coupon before maturity", BondAccount("T", "Z", "01-01-90", "12-20-05", 2, 0, 50), {}},
        {"Swiss coupon in francs", BondAccount("CH", "S", "01-01-90", "12-20-99", 10, 4, 100),
         {{"S", "12-20-96", 400, 0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // PaymentEntries works from the row ComputeCalendarRow produced, so both must see the same
        // bond.
        const std::vector<BondPaymentEntry> entries = PaymentEntries(c.bond, ComputeCalendarRow(c.bond, kToday), 60);
        ASSERT_EQ(entries.size(), c.expected.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].description, c.expected[i].description);
            EXPECT_EQ(entries[i].date, c.expected[i].date);
            EXPECT_DOUBLE_EQ(entries[i].amount, c.expected[i].amount);
            EXPECT_EQ(entries[i].firstFlag, c.expected[i].firstFlag);
            EXPECT_EQ(entries[i].secondFlag, c.expected[i].secondFlag);
        }
    }
}

// Even in leap-year 1996 the row gives Feb-28. A secondAge of -18 means 18 days ahead of 10
// February. The entry's month is space-padded too (" 2-28-96").
TEST(BondPaymentEntriesInFebruary, TheMonthEndIsThe28thInALeapYear)
{
    const ClockReading february{1996, 2, 10, 9, 30, 0, 0};
    const Account bond = BondAccount("T", "August", "01-01-90", "08-31-05", 10, 6, 100);
    const BondCalendarRow row = ComputeCalendarRow(bond, february);
    EXPECT_EQ(row.secondText, "Feb-28");
    EXPECT_EQ(row.secondAge, -18);
    const std::vector<BondPaymentEntry> entries = PaymentEntries(bond, row, 60);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].date, " 2-28-96");
}

// Entries that match on description, date and amount are kept once, whether they repeat across the
// log and this run or within one run. Any entry with the second flag set is dropped, held or
// fresh. Amounts compare as the log's two decimals keep them, so 312.5000001 matches 312.5.
TEST(BondPaymentLogMerge, KeyedByDescriptionDateAndAmount)
{
    const BondPaymentEntry a{"Treasury", "12-20-96", 300, 0, 0};
    struct Case {
        const char* name;
        std::vector<BondPaymentEntry> held;
        std::vector<BondPaymentEntry> fresh;
        std::vector<std::string> expected;  // description and date of each
    } cases[] = {
        {"a rerun adds nothing", {a}, {a}, {"Treasury 12-20-96"}},
        {"the same entry twice in one run", {}, {a, a}, {"Treasury 12-20-96"}},
        {"same name, other date", {a}, {{"Treasury", "12- 5-96", 300, 0, 0}},
         {"Treasury 12-20-96", "Treasury 12- 5-96"}},
        {"same name, other amount", {a}, {{"Treasury", "12-20-96", 150, 0, 0}},
         {"Treasury 12-20-96", "Treasury 12-20-96"}},
        {"taken by the banking program", {{"Treasury", "12-20-96", 300, 0, 1}}, {}, {}},
        {"a Swiss entry of this run leaves as well", {a}, {{"Geneva", "12-20-96", 400, 0, 1}}, {"Treasury 12-20-96"}},
        {"first flag alone stays", {{"Treasury", "12-20-96", 300, 1, 0}}, {a}, {"Treasury 12-20-96"}},
        {"amount as the file keeps it", {{"Treasury", "12-20-96", 312.5, 0, 0}},
         {{"Treasury", "12-20-96", 312.5000001, 0, 0}},
         {"Treasury 12-20-96"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> merged;
        // Only description and date are compared. The held entries come first, then the new ones.
        for (const BondPaymentEntry& entry : MergePaymentLog(c.held, c.fresh))
            merged.push_back(entry.description + " " + entry.date);
        EXPECT_EQ(merged, c.expected);
    }
}

TEST_F(BondCalendar, ScreenShowsEveryBondAndTheAverage)
{
    // writeSet letters the bonds A to C by position. The screen draws their rows at y 145, 170 and
    // 195.
    writeSet(SetCode::Bonds, {BondAccount("T", "Free Bond", "01-01-90", "06-05-99", 10, 6, 0),
                        BondAccount("CH", "Geneva", "01-01-90", "12-20-99", 10, 4, 100),
                        BondAccount("T", "Treasury", "01-01-90", "12-20-99", 10, 6, 100)});
    configureCoffermill(100);
    ctx.shell.currentSet = SetCode::Bonds;
    // With the bond set current, the gain/loss summary switches to the calendar screen rather than
    // drawing its own.
    ShowGainLossSummary(ctx);
    EXPECT_EQ(ctx.shell.screenState, kBondCalendarScreen);
    EXPECT_EQ(textAtOrEmpty(60, 30), "BOND PAYMENT SCHEDULE AND CALCULATIONS");
    // The worthless bond shows no yield and the calendar goes on.
    EXPECT_EQ(textAtOrEmpty(470, 145), "  0.00");
    EXPECT_EQ(textAtOrEmpty(550, 145), "  0.00");
    EXPECT_EQ(textAtOrEmpty(40, 195), "Treasury");
    EXPECT_EQ(textAtOrEmpty(670, 195), "Dec-20");
    EXPECT_EQ(textAtOrEmpty(770, 195), "Jun-20");
    EXPECT_NE(textAtOrEmpty(840, 170).find("SFr400.00"), std::string::npos);
    EXPECT_EQ(textAtOrEmpty(770, 170), " ");
    ASSERT_TRUE(textAt(670, 195));
    EXPECT_EQ(textAt(670, 195)->colour, kRed);  // ten days ahead
    // The set is rewritten and the calendar is redrawn directly. The zero coupon fills row 145 and
    // the matured bond row 170.
    writeSet(SetCode::Bonds, {BondAccount("T", "Zero", "01-01-90", "12-12-05", 10, 0, 50),
                        BondAccount("T", "Matured", "01-01-90", "06-12-96", 10, 6, 100)});
    ShowBondCalendar(ctx);
    // Dates a bond does not pay on this year stay black.
    ASSERT_TRUE(textAt(670, 145));
    EXPECT_EQ(textAt(670, 145)->colour, kBlack);
    ASSERT_TRUE(textAt(770, 170));
    EXPECT_EQ(textAt(770, 170)->text, "Dec-12");
    EXPECT_EQ(textAt(770, 170)->colour, kBlack);
    // The average of 6.00% is the matured bond's coupon alone, so the zero coupon's 5000 market
    // value is not weighed in.
    EXPECT_EQ(textAtOrEmpty(650, 10), "Average yield =   6.00%");
    // Showing the calendar hands nothing over; that is the opening's job.
    EXPECT_EQ(logText(), "<missing>");
}

TEST_F(BondCalendar, AverageWithoutDollarCouponsReadsZero)
{
    // Swiss bonds never enter the average, so a Swiss-only set shows 0.00%.
    writeSet(SetCode::Bonds, {BondAccount("CH", "Geneva", "01-01-90", "12-20-99", 10, 4, 100)});
    ShowBondCalendar(ctx);
    EXPECT_EQ(textAtOrEmpty(650, 10), "Average yield =   0.00%");
}

TEST_F(BondCalendar, PrintedCopyWhileTheSwitchIsOn)
{
    writeSet(SetCode::Bonds, {BondAccount("T", "Treasury", "01-01-90", "12-20-99", 10, 6, 100),
                        BondAccount("CH", "Geneva", "01-01-90", "12-20-99", 10, 4, 100)});
    // The printer must answer the test first. Only the output that follows `before` is compared.
    ASSERT_EQ(TestPrinter(ctx), 0);
    ctx.shell.printerSwitch = PrinterSwitch::On;
    const std::size_t before = run.backend.printer.received().size();
    ShowBondCalendar(ctx);
    // Lines end in CR LF and the page ends with a form feed. The Swiss row prints francs
    // unconverted, and its missing second date is blank padding.
    EXPECT_EQ(run.backend.printer.received().substr(before),
              "    Bond Payment Schedule and Calculations\r\n"
              "                                       I N V E S T E D \r\n"
              "NO      DESCRIPTION  SYMBOL  DATE      RATE      DIVIDENDS    PAY_DATES\r\n"
              " \r\n"
              " A          Treasury     T  12-20-99   6.00      $300.00    Dec-20    Jun-20\r\n"
              " B            Geneva    CH  12-20-99   4.00    SFr400.00    Dec-20          \r\n"
              "\f\r\n");
}

TEST_F(BondCalendar, TheScheduleGivesTheSummaryItsFiguresWithoutDrawing)
{
    writeSet(SetCode::Bonds, {BondAccount("T", "Treasury", "01-01-90", "12-20-99", 10, 6, 100),
                        BondAccount("CH", "Geneva", "01-01-90", "12-20-99", 10, 4, 100)});
    ctx.shell.exchangeRate = 1.6;
    ctx.shell.screenState = kBudgetScreen;
    // ReadBondSchedule reads from the portfolio, so no screen is drawn and screenState stays on
    // the budget.
    const BondSchedule schedule = ReadBondSchedule(ctx.portfolio());
    const BondCalendarTotals totals = ComputeCalendarTotals(schedule.bonds, schedule.rows, true, 1.6);
    // The Swiss 400 francs at 1.6 add 250 to the dollar 300. The average stays 6 because only the
    // Treasury counts.
    EXPECT_NEAR(totals.dividendsToYearEnd, 300 + 400 / 1.6, 1e-9);
    EXPECT_DOUBLE_EQ(totals.averageYield, 6);
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(ctx.shell.screenState, kBudgetScreen);
}

TEST_F(BondCalendar, FirstOpeningHandsThePaymentsOverOnce)
{
    // The first issue was marked 100 days back and the second only 20, so only the older one gets
    // an entry and loses its mark.
    Account oldIssue = BondAccount("T", "Old Issue", "01-01-90", "06-05-99", 10, 6, 100);
    oldIssue.detail = "*";
    oldIssue.date = "09-01-96";  // 100 days ago
    Account newIssue = BondAccount("T", "New Issue", "01-01-90", "06-20-99", 10, 6, 100);
    newIssue.detail = "*";
    newIssue.date = "11-20-96";  // 20 days ago
    writeSet(SetCode::Bonds, {BondAccount("T", "Treasury", "01-01-90", "06-20-99", 10, 6, 100),
                        BondAccount("T", "Treasury", "01-01-90", "06-05-99", 5, 6, 100),
                        BondAccount("CH", "Geneva", "01-01-90", "12-20-99", 10, 4, 100), oldIssue, newIssue});
    // A held entry with the second flag set; the merge removes it.
    writeFile(home + "/bonds.log", "Taken\r\n11-20-96\r\n      100.00   0   1\r\n");
    // The second Treasury pays Dec-5 on 5 bonds, 150. Geneva's entry carries the second flag and
    // leaves in the merge.
    configureCoffermill(123);  // portfolios 2 and 3 have no bonds: skipped
    // NotOpened makes OpenPortfolio1 do its first-opening work, including writing the log.
    ctx.shell.portfolioState = PortfolioState::NotOpened;
    OpenPortfolio1(ctx, run.states.configurationDialog, run.states.telephone);
    const std::string expected = "Treasury\r\n12-20-96\r\n      300.00   0   0\r\n"
                                 "Treasury\r\n12- 5-96\r\n      150.00   0   0\r\n"
                                 "Old Issue\r\n12- 5-96\r\n      300.00   0   0\r\n";
    EXPECT_EQ(logText(), expected);
    // Keep reads the "*" marks as they are on file, so the cleared and kept marks can be checked.
    const AccountSet set = ReadAccountSet(ctx.portfolio(), SetCode::Bonds, NewIssueMark::Keep);
    ASSERT_EQ(set.accounts.size(), 5u);
    EXPECT_EQ(set.accounts[3].detail, "");
    EXPECT_EQ(set.accounts[4].detail, "*");

    // Opening portfolio 1 again, or showing the calendar, adds nothing.
    OpenPortfolio1(ctx, run.states.configurationDialog, run.states.telephone);
    ctx.shell.currentSet = SetCode::Bonds;
    ShowBondCalendar(ctx);
    EXPECT_EQ(logText(), expected);
    // The next run: nothing added twice, and the Swiss entry leaves again
    // with the clean-up that follows the appending.
    ctx.shell.portfolioState = PortfolioState::NotOpened;
    OpenPortfolio1(ctx, run.states.configurationDialog, run.states.telephone);
    EXPECT_EQ(logText(), expected);
}

TEST_F(BondCalendar, NoBankingDirectoryNoLog)
{
    writeSet(SetCode::Bonds, {BondAccount("T", "Treasury", "01-01-90", "06-20-99", 10, 6, 100)});
    // The code is set but no directory is configured, and opening writes no log.
    ctx.home().configuration().coffermillCode = 100;
    ctx.shell.portfolioState = PortfolioState::NotOpened;
    OpenPortfolio1(ctx, run.states.configurationDialog, run.states.telephone);
    EXPECT_EQ(logText(), "<missing>");
}

}  // namespace
}  // namespace tallowmere::testing
