/*
 * Checks how the plots code reads the program's MM-DD-YY dates as day numbers counted from
 * 01-01-70 and writes them back. It then builds a fund group, a stock and their transaction log
 * and price history through the program's own writers, and loads them the way plots starts. Most
 * tests compare the value, share, price and marker series of an account, a group and the whole
 * portfolio against sums worked out by hand. The rest cover the price-history index, clipping,
 * thinning and nearest-point lookup on series, and the choice of view and portfolio from the saved
 * configuration and launch code.
 */
#include "companions/plot_series.h"

#include <gtest/gtest.h>

#include <chrono>

#include "accounts/accounts_fixture.h"
#include "base/errors.h"
#include "companions/launch_codes.h"
#include "companions/plot_portfolio.h"

namespace tallowmere {
namespace {

using testing::AccountsTest;
using testing::FundAccount;
using testing::StockAccount;

// Counts days since 1970-01-01 with std::chrono. Expected results built with it do not depend on
// the parser under test.
CalendarDayNumber day(int y, unsigned m, unsigned d)
{
    using namespace std::chrono;
    return static_cast<CalendarDayNumber>(sys_days{year{y} / month{m} / std::chrono::day{d}}.time_since_epoch().count());
}

TEST(CalendarDay, ReadsTheProgramsDatesOnTheRealCalendar)
{
    struct Case {
        const char* date;
        std::optional<CalendarDayNumber> expected;
    };
    // The first case is day 0. For 01-02-96, 1970 to 1995 holds 26 years of 365 days and 6 leap
    // days (72 to 92), so 1996-01-01 is day 9496 and the 2nd is 9497. 03-01-96 adds January's 31
    // and February's 29 days: 9556. For 02-31-97, 1997-01-01 is 9862 and February 28th is
    // 9862+31+27 = 9920. A leading star and a trailing space are accepted, and year 49 is read as
    // 2049. A month of 13 or 00, one-digit fields and slashes give no day.
    const Case cases[] = {
        {"01-01-70", 0},
        {"01-02-96", 9497},  // 26 years of 365 days and 6 leap days after 1970
        {"03-01-96", 9556},
        {"02-30-96", 9555},  // 31-day months of the program: the last day of February
        {"02-31-97", 9920},
        {"*12-31-49", day(2049, 12, 31)},
        {"12-10-96 ", day(1996, 12, 10)},
        {"13-01-96", std::nullopt},
        {"00-10-96", std::nullopt},
        {"1-5-96", std::nullopt},
        {"12/10/96", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(CalendarDay(c.date), c.expected);
    }
    // Text comes back zero-padded with a two-digit year. Day 9555 reads "02-29-96", so a clamped
    // "02-30-96" is not written back as it was read.
    EXPECT_EQ(CalendarDayText(day(2003, 7, 4)), "07-04-03");
    EXPECT_EQ(CalendarDayText(9555), "02-29-96");
}

// Dereferences CalendarDay, so every date in a list passed here must be one the parser accepts.
std::vector<SeriesPoint> points(std::initializer_list<std::pair<const char*, double>> list)
{
    std::vector<SeriesPoint> made;
    for (const auto& [date, value] : list)
        made.push_back({*CalendarDay(date), value});
    return made;
}

// The size is checked with ASSERT first, so the loop never indexes past the actual series. Values
// may differ by 1e-9, which absorbs rounding in the summed products.
void expectSeries(const std::vector<SeriesPoint>& actual, const std::vector<SeriesPoint>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i) + " " + CalendarDayText(expected[i].day));
        EXPECT_EQ(actual[i].day, expected[i].day);
        EXPECT_NEAR(actual[i].value, expected[i].value, 1e-9);
    }
}

// A fund group with two accounts and a stock, with their log and history
// written by the program's own writers. The values were worked out by hand:
//
//   Growth    01-02-96 opening 100 @ 10.00        value 100 × 10.00 = 1000
//             02-01-96 price 11.00                      100 × 11.00 = 1100
//             03-01-96 bought 50 @ 12.00, price 12.50   150 × 12.50 = 1875
//             05-01-96 price 14.00, corrected 14.25     150 × 14.25 = 2137.50
//             06-03-96 sold 30 @ 15.00                  120 × 15.00 = 1800
//             08-01-96 price 15.50                      120 × 15.50 = 1860
//             09-02-96 reinvested 2.5 @ 16.00         122.5 × 16.00 = 1960
//   Income    04-01-96 bought 200 @ 5.00                200 × 5.00  = 1000
//             07-01-96 price 5.50                       200 × 5.50  = 1100
//   Exxon     10-01-96 bought 10 @ 80.00                 10 × 80.00 =  800
//
// A price of Growth before its first record (12-01-95) and a bond record
// named "Growth" must change nothing.
class PlotPortfolioTest : public AccountsTest {
protected:
    // Group 1 is selected before the sets are written. The log is appended out of date order, and
    // it holds a bond record that shares the name Growth. The history has two Growth prices on
    // 05-01-96.
    PlotPortfolioTest()
    {
        selectGroups({1});
        writeSet(FundGroupSet(1), {FundAccount("21", "Growth", 122.5, 1, 16.00), FundAccount("22", "*Income", 200, 4, 5.50)});
        writeSet(SetCode::Stocks, {StockAccount("XON", "Exxon", 10, 2.0, 80.00)});
        const auto log = [this](SetCode set, const char* account, const char* date, double shares, double price, int cash) {
            AppendTransaction(ctx.portfolio(), {set, account, date, shares, price, cash, shares}, TransactionLayout::Rewrite);
        };
        log(FundGroupSet(1), "Growth", "01-02-96", 100, 10.00, 0);
        // This record is in the bond set. None of the expected Growth series below show a trade on
        // 02-15-96, so records are matched by set as well as by name.
        log(SetCode::Bonds, "Growth", "02-15-96", 5, 100.00, 1);
        log(FundGroupSet(1), "Growth", "03-01-96", 50, 12.00, 1);
        log(FundGroupSet(1), "Income", "04-01-96", 200, 5.00, 1);
        log(FundGroupSet(1), "Growth", "09-02-96", 2.5, 16.00, 0);  // the log is not in date order
        log(FundGroupSet(1), "Growth", "06-03-96", -30, 15.00, 1);
        log(SetCode::Stocks, "Exxon", "10-01-96", 10, 80.00, 1);
        // Both 05-01-96 entries are appended, 14.00 first. The series below expect only 14.25, so
        // the later entry in the file replaces the earlier one for the same day.
        for (const auto& [description, date, price] :
             std::initializer_list<std::tuple<const char*, const char*, double>>{{"Growth", "12-01-95", 9.00},
                                                                                 {"Growth", "02-01-96", 11.00},
                                                                                 {"Growth", "03-01-96", 12.50},
                                                                                 {"Growth", "05-01-96", 14.00},
                                                                                 {"Growth", "05-01-96", 14.25},
                                                                                 {"Income", "07-01-96", 5.50},
                                                                                 {"Growth", "08-01-96", 15.50}})
            AppendPriceHistory(ctx.portfolio(), PriceHistoryEntry{FundGroupSet(1), price, description, date});
        // As plots itself starts: funds.cfg read, the selected groups formed.
        portfolio = LoadPlotPortfolio(OpenPlotsPortfolio(ctx.home(), 1));
    }

    // Loaded once per test in the constructor, after all files are written. A test that changes
    // files afterwards does not change these series.
    std::unique_ptr<PlotPortfolio> portfolio;
};

TEST_F(PlotPortfolioTest, AnAccountsValueIsItsSharesTimesTheNearestPrice)
{
    const PlotAccount* growth = portfolio->find(FundGroupSet(1), "Growth");
    ASSERT_NE(growth, nullptr);
    // The value series has a point on each day that has a trade or a price. The 12-01-95 price
    // gives no value point, because no shares are held before 01-02-96.
    const AccountSeries series = portfolio->accountSeries(*growth);
    expectSeries(series.value, points({{"01-02-96", 1000},
                                       {"02-01-96", 1100},
                                       {"03-01-96", 1875},
                                       {"05-01-96", 2137.5},
                                       {"06-03-96", 1800},
                                       {"08-01-96", 1860},
                                       {"09-02-96", 1960}}));
    // Shares change only on trade days. The unordered log still yields points sorted by day.
    expectSeries(series.shares, points({{"01-02-96", 100}, {"03-01-96", 150}, {"06-03-96", 120}, {"09-02-96", 122.5}}));
    // Every price is kept, including the one before the first trade. There is a single point for
    // 05-01-96.
    expectSeries(series.prices, points({{"12-01-95", 9.00},
                                        {"02-01-96", 11.00},
                                        {"03-01-96", 12.50},
                                        {"05-01-96", 14.25},
                                        {"08-01-96", 15.50}}));

    struct Expected {
        const char* date;
        MarkerKind kind;
        double shares;
        double value;
    };
    // In this data a cash flag of 0 on the first record gives an Opening and on a later one a
    // Reinvestment. A flag of 1 gives a Purchase for positive shares and a Sale for negative ones.
    // A marker's value is the account value after the trade, e.g. 150 × 12.50 = 1875.
    const Expected marks[] = {{"01-02-96", MarkerKind::Opening, 100, 1000},
                              {"03-01-96", MarkerKind::Purchase, 50, 1875},
                              {"06-03-96", MarkerKind::Sale, -30, 1800},
                              {"09-02-96", MarkerKind::Reinvestment, 2.5, 1960}};
    ASSERT_EQ(series.markers.size(), std::size(marks));
    for (std::size_t i = 0; i < std::size(marks); ++i) {
        SCOPED_TRACE(marks[i].date);
        EXPECT_EQ(series.markers[i].day, *CalendarDay(marks[i].date));
        EXPECT_EQ(series.markers[i].kind, marks[i].kind);
        EXPECT_DOUBLE_EQ(series.markers[i].shares, marks[i].shares);
        EXPECT_DOUBLE_EQ(series.markers[i].value, marks[i].value);
    }
}

// The group's value on each day sums the value each account has in force then. On 04-01-96 that is
// Growth 1875 + Income 200 × 5.00 = 2875, on 05-01-96 it is 2137.5 + 1000 = 3137.5, and on
// 07-01-96 it is 1800 + 200 × 5.50 = 2900.
TEST_F(PlotPortfolioTest, AGroupsAndThePortfoliosValueAddTheirAccountsUp)
{
    // "*Income" on the screen is "Income" in the log and the history.
    expectSeries(portfolio->setValue(FundGroupSet(1)), points({{"01-02-96", 1000},
                                                 {"02-01-96", 1100},
                                                 {"03-01-96", 1875},
                                                 {"04-01-96", 2875},
                                                 {"05-01-96", 3137.5},
                                                 {"06-03-96", 2800},
                                                 {"07-01-96", 2900},
                                                 {"08-01-96", 2960},
                                                 {"09-02-96", 3060}}));
    // With nullopt the whole portfolio is summed. On 10-01-96 the group's 3060 plus Exxon's 10 ×
    // 80.00 gives 3860.
    const auto whole = portfolio->setValue(std::nullopt);
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(whole.back().day, *CalendarDay("10-01-96"));
    EXPECT_DOUBLE_EQ(whole.back().value, 3860);
    // With only group 1 selected, the portfolio has two sets: the group, then the stocks.
    ASSERT_EQ(portfolio->sets.size(), 2u);
    EXPECT_EQ(portfolio->sets[1].name, "Stocks");
}

// The unreadable "1-3-96" is counted as unreadable but still counted as an entry, so there are 4
// entries. "**Growth" is found under "Growth", and its earlier day sorts first. The stock-set
// price of the same name stays in its own set, and group 2 has no prices.
TEST(PriceHistoryIndex, CountsUnreadableDatesAndKeepsSetsApart)
{
    const std::vector<PriceHistoryEntry> entries{{FundGroupSet(1), 10, "Growth", "01-02-96"},
                                                 {SetCode::Stocks, 99, "Growth", "01-02-96"},
                                                 {FundGroupSet(1), 11, "Growth", "1-3-96"},
                                                 {FundGroupSet(1), 12, "**Growth", "01-01-96"}};
    const PriceHistoryIndex index(entries);
    EXPECT_EQ(index.unreadableDates(), 1u);
    EXPECT_EQ(index.entryCount(), 4u);
    expectSeries(index.prices(FundGroupSet(1), "Growth"), points({{"01-01-96", 12}, {"01-02-96", 10}}));
    expectSeries(index.prices(SetCode::Stocks, "Growth"), points({{"01-02-96", 99}}));
    EXPECT_TRUE(index.prices(FundGroupSet(2), "Growth").empty());
}

TEST(SeriesShaping, ClipCarriesTheStepInForceAndThinKeepsPeaks)
{
    const auto series = points({{"01-01-96", 1}, {"02-01-96", 2}, {"03-01-96", 3}, {"04-01-96", 4}});
    // A start inside a step carries the value in force then, 2 on 02-15-96. A closing point
    // repeats the last value, 3, on the range's end.
    expectSeries(ClipSeries(series, *CalendarDay("02-15-96"), *CalendarDay("03-31-96")),
                 points({{"02-15-96", 2}, {"03-01-96", 3}, {"03-31-96", 3}}));
    // A one-day range on a change yields that single point.
    expectSeries(ClipSeries(series, *CalendarDay("02-01-96"), *CalendarDay("02-01-96")), points({{"02-01-96", 2}}));
    expectSeries(ClipSeries(series, *CalendarDay("03-01-96"), *CalendarDay("04-01-96")),
                 points({{"03-01-96", 3}, {"04-01-96", 4}}));
    // After the last change the value still holds to the end of the range.
    expectSeries(ClipSeries(series, *CalendarDay("05-01-96"), *CalendarDay("06-01-96")),
                 points({{"05-01-96", 4}, {"06-01-96", 4}}));
    // A reversed range, or one that ends before the first point, yields nothing.
    EXPECT_TRUE(ClipSeries(series, *CalendarDay("03-01-96"), *CalendarDay("02-01-96")).empty());
    EXPECT_TRUE(ClipSeries(series, *CalendarDay("11-01-95"), *CalendarDay("12-01-95")).empty());

    // Ten thousand flat points with one spike of 500 and one dip of -3, thinned toward 100 points.
    // The result may hold at most 102. It keeps the first and last day and both extremes, in day
    // order. A series shorter than the limit is returned whole.
    std::vector<SeriesPoint> flat;
    for (int i = 0; i < 10000; ++i)
        flat.push_back({i, i == 6543 ? 500.0 : (i == 7000 ? -3.0 : 1.0)});
    const auto thinned = ThinForDrawing(flat, 100);
    EXPECT_LE(thinned.size(), 102u);
    EXPECT_EQ(thinned.front().day, 0);
    EXPECT_EQ(thinned.back().day, 9999);
    const auto has = [&thinned](int d) {
        return std::any_of(thinned.begin(), thinned.end(), [d](const SeriesPoint& p) { return p.day == d; });
    };
    EXPECT_TRUE(has(6543));
    EXPECT_TRUE(has(7000));
    EXPECT_TRUE(std::is_sorted(thinned.begin(), thinned.end(),
                               [](const SeriesPoint& a, const SeriesPoint& b) { return a.day < b.day; }));
    EXPECT_EQ(ThinForDrawing(series, 100).size(), series.size());

    // 02-20-96 is 10 days before 03-01-96 and 19 after 02-01-96, so the later point wins. 02-10-96
    // is 9 days after 02-01-96 and 20 before 03-01-96. A day before the series gives the first
    // point, and an empty series gives none.
    EXPECT_EQ(NearestPoint(series, *CalendarDay("02-20-96"))->value, 3);
    EXPECT_EQ(NearestPoint(series, *CalendarDay("02-10-96"))->value, 2);
    EXPECT_EQ(NearestPoint(series, -5)->value, 1);
    EXPECT_FALSE(NearestPoint({}, 0).has_value());
}

TEST_F(PlotPortfolioTest, TheHandOffChoosesTheViewAndThePortfolio)
{
    EXPECT_EQ(ViewForLaunchCode(kPlottingLaunchCode), PlotsView::Charts);
    EXPECT_EQ(ViewForLaunchCode(kTransactionsLaunchCode), PlotsView::TransactionEntry);
    // The quotes code opens the charts view, as the plotting code does.
    EXPECT_EQ(ViewForLaunchCode(kQuotesLaunchCode), PlotsView::Charts);

    ctx.home().configuration().plotPortfolio = 2;
    ctx.home().configuration().launchCode = kTransactionsLaunchCode;
    saveConfiguration();
    // A second scripted context on the same home reads the configuration saved just above, so it
    // sees portfolio 2 and the transactions code.
    testing::ScriptedContext other(1996, 12, 10);
    DataHome& otherHome = other.ctx.useHome(home);
    const Portfolio opened = OpenPlotsPortfolio(otherHome);
    EXPECT_EQ(opened.number(), 2);
    EXPECT_EQ(opened.directory(), PortfolioDirectory(home, 2));
    EXPECT_EQ(ViewForLaunchCode(otherHome.configuration().launchCode), PlotsView::TransactionEntry);

    // An explicit portfolio 9 opens as a demonstration portfolio, while a configured 4 below
    // throws CommandError.
    EXPECT_TRUE(OpenPlotsPortfolio(otherHome, 9).isDemonstration());

    ctx.home().configuration().plotPortfolio = 4;
    saveConfiguration();
    EXPECT_THROW(OpenPlotsPortfolio(otherHome), CommandError);
}

}  // namespace
}  // namespace tallowmere
