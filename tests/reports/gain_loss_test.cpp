// The gain/loss summary: the per-holding arithmetic with hand-worked answers,
// the start price taken from the history, the screen of a fund group and of the
// stock market, the capacity warning, and a start date changed by clicking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "accounts/accounts_fixture.h"
#include "view/context.h"
#include "base/errors.h"
#include "view/list_screen.h"
#include "reports/gain_loss.h"
#include "resources/command_numbers.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"
#include "support/list_on_screen.h"

namespace tallowmere::testing {
namespace {

// StartPrice takes the youngest history entry whose age in days is at least the start age, and
// skips any entry 1000 or more days old. When no entry is left, it gives std::nullopt.
TEST(StartPrice, NewestEntryOnOrBeforeTheStartWithinTheHorizon)
{
    // In the third case the start is 365 days back: ages 700, 400 and 380 all qualify, and 380 is
    // the newest, so 11.0 is taken.
    const struct {
        const char* name;
        std::vector<AgedPrice> history;
        int startAge;
        std::optional<double> expected;
    } cases[] = {
        {"an entry before the start", {{10.0, 400}}, 365, 10.0},
        {"an entry dated on the start date (a new account)", {{12.5, 365}}, 365, 12.5},
        {"the entry nearest the start wins", {{9.0, 700}, {10.0, 400}, {11.0, 380}}, 365, 11.0},
        {"entries after the start are not the start price", {{13.0, 100}}, 365, std::nullopt},
        {"an entry exactly 1000 days old is too old", {{8.0, 1000}}, 365, std::nullopt},
        {"an entry 999 days old is taken", {{8.0, 999}}, 365, 8.0},
        {"no history", {}, 365, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartPrice(c.history, c.startAge), c.expected);
    }
}

// Inputs and expected outputs for one holding; an expected annual change of NaN means only the
// other figures are checked.
struct HoldingCase {
    const char* name;
    int startAge;
    double currentPrice;
    std::optional<double> startPrice;
    std::vector<std::pair<TransactionRecord, int>> records;  // record, age
    double cash;
    double dividend;
    double pctChange;
    double annualPct;
};

TEST(ComputeHoldingGain, KnownAnswers)
{
    // Worked by hand. The first: 100 shares held 365 days from a start price of
    // 10.00 to 11.00 is +10 %; spread evenly over the days and compounded,
    // (1 + 10 * 3.65 / 365 / 365) ^ 365 - 1 = 10.52 %.
    const TransactionRecord opening{SetCode::Stocks, "IBM", "12-10-95", 100, 10, 0, 100};
    const TransactionRecord bought{SetCode::Stocks, "IBM", "06-13-96", 50, 12, 1, 50};
    // Dated like the purchase, 180 days back; reinvested, its 5 shares at 12 give a dividend of 60
    // and add 900 share-days (37400 in all), while the cost-days stay at 365000.
    const TransactionRecord dividend{FundGroupSet(1), "Growth", "06-13-96", 5, 12, 0, 5};
    // A start 64 days back gets no annualized change. A start of today yields zero for everything
    // but cash. Without a start price, the record's own price of 10 is used instead.
    const HoldingCase cases[] = {
        {"a year at +10 %", 365, 11, 10.0, {{opening, 365}}, 1000, 0, 10, 10.5156},
        {"under 65 days: no annualized change", 64, 11, 10.0, {{opening, 365}}, 1000, 0, 10, 0},
        {"a start date of today: zeros but the cash", 0, 11, 10.0, {{opening, 365}}, 1000, 0, 0, 0},
        {"no start price: the record's own price", 365, 11, std::nullopt, {{opening, 365}}, 1000, 0, 10, 10.5156},
        // A purchase 180 days ago at 12: cash 1000 + 600; share-days 36500 +
        // 9000 = 45500 at 11 against cost-days 365000 + 180 * 50 * 12 = 473000.
        {"a purchase after the start", 365, 11, 10.0, {{opening, 365}, {bought, 180}}, 1600, 0,
         (45500.0 * 11 / 473000 - 1) * 100, std::nan("")},
        // A reinvested dividend after the start adds to Dividend, not Cash.
        {"a reinvested dividend after the start", 365, 11, 10.0, {{opening, 365}, {dividend, 180}}, 1000, 60,
         (37400.0 * 11 / 365000 - 1) * 100, std::nan("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AgedTransaction> aged;
        // Each entry takes the address of a record in c.records, which stays alive for the whole
        // iteration.
        for (const auto& [record, age] : c.records)
            aged.push_back({&record, age});
        const HoldingGain gain = ComputeHoldingGain(c.startAge, c.currentPrice, c.startPrice, aged);
        EXPECT_NEAR(gain.cash, c.cash, 1e-9);
        EXPECT_NEAR(gain.dividend, c.dividend, 1e-9);
        EXPECT_NEAR(gain.pctChange, c.pctChange, 1e-9);
        // The 5e-5 tolerance covers the rounded 10.5156 of the hand-worked cases.
        if (!std::isnan(c.annualPct)) {
            EXPECT_NEAR(gain.annualPct, c.annualPct, 5e-5);
        }
        // With a start of today no days are weighted, so both weighted sums are zero.
        if (c.startAge == 0) {
            EXPECT_EQ(gain.weightedValue, 0);
            EXPECT_EQ(gain.weightedCost, 0);
        }
    }
}

TEST(AverageChange, NoCostGivesZero)
{
    // AverageChange gives the percent change of value over cost: a zero cost returns 0 rather than
    // dividing, and 1100 against 1000 gives 10.
    EXPECT_EQ(AverageChange(0, 0), 0);
    EXPECT_NEAR(AverageChange(1100, 1000), 10, 1e-12);
}

class GainLossScreenTest : public AccountsTest {
protected:
    GainLossScreenTest()
    {
        // Start dates a year back stay as written.
        ctx.home().configuration().referenceDate = "01-01-90";
        // Saved before any report runs, so the stored configuration carries the new reference
        // date.
        saveConfiguration();
    }
    std::vector<std::string> transcript() const
    {
        std::vector<std::string> lines;
        for (const auto& line : run.backend.textWindow.transcript())
            lines.push_back(line.text);
        return lines;
    }
    // Counts transcript lines that carry the capacity warning. The transcript keeps growing across
    // reports in one fixture, so callers compare the count before and after a report.
    int warnings() const
    {
        const auto lines = transcript();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("Storage space for 580 records") != std::string::npos;
        }));
    }
    // Writes the accounts as the stock set, makes that set current and runs the summary on it.
    void showStocks(const std::vector<Account>& accounts)
    {
        writeSet(SetCode::Stocks, accounts);
        ctx.shell.currentSet = SetCode::Stocks;
        ShowGainLossSummary(ctx);
    }
};

TEST_F(GainLossScreenTest, ANewAccountIsValuedAtItsOpeningPriceNotAtOne)
{
    // A stock opened 365 days ago at 10.00: its record, holding date and
    // history entry all carry that day.
    Account ibm = StockAccount("IBM", "IBM", 100, 0, 11);
    ibm.date = "12-10-95";
    AppendTransaction(ctx.portfolio(), {SetCode::Stocks, "IBM", "12-10-95", 100, 10, 0, 100}, TransactionLayout::NewAccount);
    AppendPriceHistory(ctx.portfolio(), PriceHistoryEntry{SetCode::Stocks, 10, "IBM", "12-10-95"});
    showStocks({ibm});
    EXPECT_EQ(ctx.shell.screenState, kGainLossScreen);
    // A stock market screen uses the narrow date pick mode; a fund group uses kPickGainLossDate,
    // as the next test shows.
    EXPECT_EQ(PickModeOnScreen(ctx), kPickGainLossDateNarrow);
    EXPECT_EQ(textAtOrEmpty(80, 30), "GAIN/LOSS SUMMARY : Stock Market");
    // Row 1 of the stock market lies at 90 + 30.
    EXPECT_EQ(textAtOrEmpty(440, 120), " 1000.00");
    EXPECT_EQ(textAtOrEmpty(670, 120), "  100.00");
    EXPECT_EQ(textAtOrEmpty(790, 120), "  10.00");
    // This 10.52 annualized change matches the first hand-worked holding case above.
    EXPECT_EQ(textAtOrEmpty(880, 120), "   10.52");
    EXPECT_EQ(textAtOrEmpty(600, 35), "AVE. % CHANGE =  10.00%");
    // The word "Fund" appears nowhere on a stock market screen.
    EXPECT_FALSE(findText("Fund").has_value());
}

TEST_F(GainLossScreenTest, AFundGroupWithoutLogShowsItsHoldingsAtNoCost)
{
    Account fund = FundAccount("12", "Growth", 50, 2, 20);
    writeSet(FundGroupSet(1), {fund});
    ctx.shell.currentSet = FundGroupSet(1);
    ShowGainLossSummary(ctx);
    EXPECT_EQ(PickModeOnScreen(ctx), kPickGainLossDate);
    EXPECT_TRUE(findText("Fund").has_value());
    // Without a transaction log no cash is counted, so cash shows 0.00 and the average change
    // 0.00%, while the holding's value is still listed.
    EXPECT_EQ(textAtOrEmpty(440, 160), "    0.00");
    EXPECT_EQ(textAtOrEmpty(670, 160), " 1000.00");
    EXPECT_EQ(textAtOrEmpty(600, 35), "AVE. % CHANGE =   0.00%");
}

TEST_F(GainLossScreenTest, TheWarningStartsAt578Records)
{
    // 577 records stay quiet and 578 warn, so kTransactionWarningCount is 577 and the check is
    // strictly greater than.
    for (const int count : {577, 578}) {
        SCOPED_TRACE(count);
        std::vector<TransactionRecord> records(static_cast<std::size_t>(count),
                                               TransactionRecord{SetCode::Stocks, "IBM", "06-01-96", 1, 10, 1, 1});
        WriteTransactionLog(ctx.portfolio(), records);
        // The warning waits for a key, so ENTER is queued only when the warning is expected;
        // otherwise the answer would stay unused in the queue.
        if (count > kTransactionWarningCount)
            run.backend.answers.push({ScriptAnswer::Kind::Key, 0, "", true, {}, "ENTER"});
        const int before = warnings();
        showStocks({StockAccount("IBM", "IBM", 100, 0, 11)});
        EXPECT_EQ(warnings() - before, count > kTransactionWarningCount ? 1 : 0);
        // The report still runs.
        EXPECT_EQ(ctx.shell.screenState, kGainLossScreen);
    }
}

TEST_F(GainLossScreenTest, ClickingAStartDateRewritesTheHoldingOrRefusesABadDate)
{
    const struct {
        const char* typed;
        const char* stored;  // the holding's date afterwards
    } cases[] = {
        {"6-1-96", "06-01-96"},
        {"13-45-96", "12-01-96"},
        {"12-20-96", "12-01-96"},  // after today
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Account ibm = StockAccount("IBM", "IBM", 100, 0, 11);
        ibm.date = "12-01-96";
        showStocks({ibm});
        // Picking the date cell asks for the new date, and this queued input supplies it.
        run.backend.answers.push({ScriptAnswer::Kind::Input, 0, "", true, {}, c.typed});
        auto screen = ctx.shell.listScreen;
        ASSERT_TRUE(screen);
        // A refused date may end the pick with CommandError; the stored date is checked either
        // way.
        try {
            screen->pick(ctx, ListPick{true, 1, 1});
        } catch (const CommandError&) {
        }
        // A valid date is stored zero-padded, while an impossible date or one after today leaves
        // 12-01-96.
        EXPECT_EQ(ReadAccountSet(ctx.portfolio(), SetCode::Stocks).accounts.at(0).date, c.stored);
    }
}

TEST_F(GainLossScreenTest, APickOutsideTheDateColumnAsksNothing)
{
    showStocks({StockAccount("IBM", "IBM", 100, 0, 11)});
    // Column 0 of row 1 and column 1 of row 2 both miss the date cell of the only holding, so
    // nothing is asked.
    ctx.shell.listScreen->pick(ctx, ListPick{true, 1, 0});
    ctx.shell.listScreen->pick(ctx, ListPick{true, 2, 1});
    EXPECT_EQ(ReadAccountSet(ctx.portfolio(), SetCode::Stocks).accounts.at(0).date, "06-01-96");
}

}  // namespace
}  // namespace tallowmere::testing
