// The demonstration portfolio of a freshly seeded home: every file readable by
// the program's own readers, the holdings the screens are meant to show off,
// a transaction log that adds up to the holdings, a price history, dates
// placed around the seeding day, and an existing portfolio never replaced.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "accounts/demo_portfolio.h"
#include "accounts/fund_screens.h"
#include "accounts/other_screens.h"
#include "accounts_fixture.h"
#include "config/home_folder.h"
#include "shell/startup.h"
#include "base/dates.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"
#include "support/list_on_screen.h"

namespace tallowmere::testing {
namespace {

class DemoPortfolio : public AccountsTest {
protected:
    // An ASSERT inside this void helper only leaves the helper, so a failed seed skips
    // openPortfolio while the calling test still runs on and reports its own failures.
    void seedAndOpen()
    {
        ASSERT_TRUE(SeedDemonstrationPortfolio(ctx.home()));
        openPortfolio(kDemonstrationPortfolio);
    }
    // Ends in a slash so the tests can append a file name directly.
    std::string demo() const { return home + "/demo/"; }
};

TEST_F(DemoPortfolio, HoldsEveryKindOfSet)
{
    seedAndOpen();
    // Each set is a pair of .act and .stk files, and the log and price history sit beside them;
    // streaming the name into the failure names the missing file.
    for (const char* name : {"Vanguard.act", "Vanguard.stk", "Fidelity.act", "Fidelity.stk", "Rowe.act", "Rowe.stk",
                             "stock.act", "stock.stk", "bonds.act", "bonds.stk", "banks.act", "banks.stk",
                             "share.log", "history.dat"})
        EXPECT_TRUE(exists(demo() + name)) << name;
    // A completed seeding leaves no demo.partial folder behind in the home.
    EXPECT_FALSE(exists(home + "/demo.partial"));

    // A money-market fund at 1.00, bond funds, stock funds and IRA accounts,
    // two of them sharing one fund.
    const AccountSet vanguard = ReadAccountSet(ctx.portfolio(), FundGroupSet(1));
    // FundGroupSet(1) and FundGroupSet(2) are the sets that the fund screens title Vanguard and
    // Fidelity.
    const AccountSet fidelity = ReadAccountSet(ctx.portfolio(), FundGroupSet(2));
    ASSERT_FALSE(vanguard.accounts.empty());
    // The first Vanguard account is expected to be the money-market fund, with a price of exactly
    // 1.00 and a positive rate.
    EXPECT_DOUBLE_EQ(vanguard.accounts[0].price, 1.00);
    EXPECT_GT(vanguard.accounts[0].rate, 0);
    int bondFunds = 0;
    int stockFunds = 0;
    int ira = 0;
    std::map<std::string, int> fundNumbers;
    for (const AccountSet* set : {&vanguard, &fidelity}) {
        for (const Account& account : set->accounts) {
            // Each bool adds 0 or 1: a positive rate with a price above 1 counts as a bond fund,
            // and a rate of exactly 0 as a stock fund, so a money-market account at 1.00 counts as
            // neither.
            bondFunds += account.rate > 0 && account.price > 1;
            stockFunds += account.rate == 0;
            ira += account.iraFlag != 0;
            // Counts accounts per detail value across both groups; an entry with a count above 1
            // at the check below is the fund that two accounts share.
            ++fundNumbers[account.detail];
        }
    }
    EXPECT_GE(bondFunds, 2);
    EXPECT_GE(stockFunds, 2);
    EXPECT_GE(ira, 2);
    EXPECT_TRUE(std::any_of(fundNumbers.begin(), fundNumbers.end(), [](const auto& entry) { return entry.second > 1; }));
    EXPECT_FALSE(ReadAccountSet(ctx.portfolio(), FundGroupSet(3)).accounts.empty());
    EXPECT_GE(ReadAccountSet(ctx.portfolio(), SetCode::Stocks).accounts.size(), 3u);
}

TEST_F(DemoPortfolio, BondsAndBanksShowTheirSpecialCases)
{
    seedAndOpen();
    const AccountSet bonds = ReadAccountSet(ctx.portfolio(), SetCode::Bonds);
    bool coupon = false;
    bool zero = false;
    bool swiss = false;
    bool maturingSoon = false;
    for (const Account& bond : bonds.accounts) {
        // The "CH" bond is left out of the coupon check so that only the Swiss check counts it.
        coupon |= bond.rate > 0 && bond.identification != "CH";
        zero |= bond.rate == 0;
        swiss |= bond.identification == "CH";
        // DateAge gives days from the date to now, negative for a future date; an unreadable date
        // becomes -99999, which fails the window so maturingSoon stays false, and the next line
        // reports it separately.
        const int age = DateAge(bond.line6, ctx.ports.clock.now()).value_or(-99999);
        maturingSoon |= age < 0 && age > -30;
        EXPECT_TRUE(DateAge(bond.line6, ctx.ports.clock.now()).has_value()) << bond.line6;
        // value() throws on an unreadable purchase date, which fails the test; a readable one must
        // not lie in the future.
        EXPECT_EQ(DateAge(bond.line5, ctx.ports.clock.now()).value() >= 0, true) << bond.line5;
    }
    EXPECT_TRUE(coupon);
    EXPECT_TRUE(zero);
    EXPECT_TRUE(swiss);
    EXPECT_TRUE(maturingSoon);

    const AccountSet banks = ReadAccountSet(ctx.portfolio(), SetCode::Banks);
    std::map<std::string, int> types;
    // Bank accounts are keyed by their detail, and each of the three types must appear exactly
    // once.
    for (const Account& bank : banks.accounts)
        ++types[bank.detail];
    EXPECT_EQ(types["CD"], 1);
    EXPECT_EQ(types["SAV"], 1);
    EXPECT_EQ(types["CH"], 1);

    // The screens draw it: a red maturity date and a Swiss-franc value.
    ShowBonds(ctx);
    // A snapshot of every text item the bond screen drew.
    const auto drawn = texts();
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                            [](const TextItem& item) { return item.logicalX == 440 && item.colour == kRed; }));
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(),
                            [](const TextItem& item) { return item.text.find("SFr") != std::string::npos; }));
    // Drawing the bond screen also leaves the shell in the bond screen state.
    EXPECT_EQ(ctx.shell.screenState, kBondScreen);
}

TEST_F(DemoPortfolio, TheLogAddsUpToTheHoldings)
{
    seedAndOpen();
    const std::vector<TransactionRecord> log = ReadTransactionLog(ctx.portfolio());
    ASSERT_FALSE(log.empty());
    // The seeded log stays at least three records short of kMaxTransactions.
    EXPECT_LE(log.size(), static_cast<std::size_t>(kMaxTransactions - 3));
    bool purchase = false;
    bool sale = false;
    bool reinvested = false;
    std::map<std::pair<SetCode, std::string>, double> sums;
    int previousAge = 100000;
    for (const TransactionRecord& record : log) {
        // A cashFlag of 1 with positive shares is a purchase and with negative shares a sale;
        // cashFlag 0 with positive shares in a fund group counts as reinvested.
        purchase |= record.cashFlag == 1 && record.shares > 0;
        sale |= record.cashFlag == 1 && record.shares < 0;
        reinvested |= record.cashFlag == 0 && IsFundGroupSet(record.group) && record.shares > 0;
        // Every seeded record still has its whole share count as remaining.
        EXPECT_DOUBLE_EQ(record.remaining, record.shares);
        // Sums are keyed by set and account name, and are compared below against each account's
        // description.
        sums[{record.group, record.account}] += record.shares;
        // Oldest first, spread over the past years.
        const int age = DateAge(record.date, ctx.ports.clock.now()).value();
        // Ages must not grow along the log; previousAge starts at 100000 so the first record
        // always passes.
        EXPECT_LE(age, previousAge) << record.date;
        EXPECT_GE(age, 0);
        previousAge = age;
    }
    EXPECT_TRUE(purchase);
    EXPECT_TRUE(sale);
    EXPECT_TRUE(reinvested);
    // 2 * 365 days: the oldest record lies more than two years before the seeding day.
    EXPECT_GT(DateAge(log.front().date, ctx.ports.clock.now()).value(), 2 * 365);

    for (SetCode code : {FundGroupSet(1), FundGroupSet(2), FundGroupSet(3), SetCode::Stocks, SetCode::Banks, SetCode::Bonds}) {
        for (const Account& account : ReadAccountSet(ctx.portfolio(), code).accounts) {
            SCOPED_TRACE(account.description);
            // An account without records sums to 0 through the map default, so its quantity must
            // be 0; the 0.0005 tolerance covers rounding of fractional shares.
            EXPECT_NEAR((sums[{code, account.description}]), account.quantity, 0.0005);
        }
    }
}

TEST_F(DemoPortfolio, PriceHistoryCoversFundsAndSharesButNotMoneyMarkets)
{
    seedAndOpen();
    const std::vector<PriceHistoryEntry> history = ReadPriceHistory(ctx.portfolio());
    ASSERT_FALSE(history.empty());
    std::map<std::string, int> entries;
    for (const PriceHistoryEntry& entry : history) {
        ++entries[entry.description];
        EXPECT_GT(entry.price, 0);
        // Rounded to one decimal, no price may be 1.0, so no money-market-like price appears in
        // the history; 0.96 and 1.04 both round to 1.0 and would fail.
        EXPECT_NE(std::round(entry.price * 10) / 10, 1.0) << entry.description;
    }
    EXPECT_EQ(entries.count("Prime Money Mkt"), 0u);
    EXPECT_GE(entries["Magellan"], 20);
    EXPECT_GE(entries["Atlas Railways"], 20);
    // The latest entry of an account carries today's price.
    const Account magellan = ReadAccountSet(ctx.portfolio(), FundGroupSet(2)).accounts[1];
    // Walks the history from its end so the first match is the account's latest entry; with no
    // match, nothing is checked.
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (it->description == magellan.description) {
            EXPECT_DOUBLE_EQ(it->price, magellan.price);
            EXPECT_EQ(it->date, "12-10-96");
            break;
        }
    }
}

TEST_F(DemoPortfolio, DatesFollowTheSeedingDay)
{
    struct Case {
        int year;
        int month;
        int day;
        const char* lastUpdate;
    };
    // Two seeding days, with the expected bond last-update text written as month, day and
    // two-digit year.
    const Case cases[] = {{1996, 12, 10, "Dec-10-96"}, {2026, 3, 1, "Mar-01-26"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastUpdate);
        // The previous pass's folder must go, because seeding never replaces an existing
        // demonstration portfolio.
        std::filesystem::remove_all(demo());
        // The clock is set before seeding, so every seeded date is placed relative to this day.
        run.backend.clock.set(c.year, c.month, c.day, 9, 0, 0);
        seedAndOpen();
        const AccountSet bonds = ReadAccountSet(ctx.portfolio(), SetCode::Bonds);
        EXPECT_EQ(bonds.lastUpdate, c.lastUpdate);
        // The recently bought bond still carries its mark; the one maturing
        // soon matures within the month after the seeding day.
        for (const Account& bond : bonds.accounts) {
            const int sinceMaturity = DateAge(bond.line6, ctx.ports.clock.now()).value();
            if (bond.description == "Elm County Water") {
                EXPECT_LT(sinceMaturity, 0);
                EXPECT_GT(sinceMaturity, -30);
            }
            if (bond.description == "Mapleton Util 6.8%") {
                // Detail "1" is the mark the recent purchase carries; its purchase date lies
                // within 90 days of the seeding day.
                EXPECT_EQ(bond.detail, "1");
                EXPECT_LE(DateAge(bond.line5, ctx.ports.clock.now()).value(), 90);
            }
        }
        // substr(7) keeps the two-digit year, so "Dec-10-96" gives "01-01-96" and "Mar-01-26"
        // gives "01-01-26".
        for (const Account& fund : ReadAccountSet(ctx.portfolio(), FundGroupSet(1)).accounts)
            EXPECT_EQ(fund.date, std::string("01-01-") + std::string(c.lastUpdate).substr(7));
    }
}

TEST_F(DemoPortfolio, AnExistingDemonstrationPortfolioIsNeverReplaced)
{
    std::filesystem::create_directories(demo());
    {
        // The stream closes at the end of the block, so "mine" is on disk before seeding runs.
        std::ofstream mine(demo() + "share.log");
        mine << "mine";
    }
    // Seeding reports false, keeps the existing log and writes no other file.
    EXPECT_FALSE(SeedDemonstrationPortfolio(ctx.home()));
    EXPECT_EQ(readFile(demo() + "share.log"), "mine");
    EXPECT_FALSE(exists(demo() + "Vanguard.act"));
}

TEST(DemoPortfolioSeeding, OnlyAFreshHomeGetsIt)
{
    // A plain test with its own context; the pid in the folder name keeps concurrent runs apart.
    ScriptedContext run(1996, 12, 10);
    const std::string root = ::testing::TempDir() + "tallowmere_demo_seeding_" + std::to_string(::getpid());
    std::filesystem::remove_all(root);

    // A home that does not exist yet gets both the configuration and the demonstration portfolio.
    run.ctx.shell.givenHome = root + "/fresh";
    PrepareDataHome(run.ctx);
    EXPECT_TRUE(std::filesystem::exists(root + "/fresh/demo/Vanguard.stk"));
    EXPECT_TRUE(std::filesystem::exists(root + "/fresh/funds.cfg"));

    // A home that already holds funds.cfg counts as in use and gets no demo folder.
    std::filesystem::create_directories(root + "/in-use");
    { std::ofstream(root + "/in-use/funds.cfg") << ConfigurationText(ShippedConfiguration()); }
    run.ctx.shell.givenHome = root + "/in-use";
    PrepareDataHome(run.ctx);
    EXPECT_FALSE(std::filesystem::exists(root + "/in-use/demo"));
    std::filesystem::remove_all(root);
}

TEST(DemoPortfolioSeeding, AFirstStartCutShortIsFinishedByTheNextStart)
{
    // Where a kill during the first start can leave a home: each is seeded
    // whole by the next start, and what was already complete stays as it is.
    namespace fs = std::filesystem;
    // The shipped configuration text, used both to plant cut-short files and as the exact expected
    // content afterwards.
    const std::string shipped = ConfigurationText(ShippedConfiguration());
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;  // path in the home, text
    } cases[] = {
        {"only the lock of the starting program", {{"funds.lck", "4242\n"}}},
        {"half a configuration in the seeding folder", {{"seed.partial/funds.cfg", shipped.substr(0, 40)}}},
        {"home files in place, the demonstration portfolio half written",
         {{"seed.partial/", ""}, {"funds.cfg", shipped}, {"optional.act", OptionalActHeader()},
          {"demo.partial/Vanguard.act", "  0.000000     0     0\r\n"}}},
        {"an older first start that left the demonstration folder cut short",
         {{"funds.cfg", shipped}, {"optional.act", OptionalActHeader()},
          {"demo.partial/Vanguard.act", "  0.000000     0     0\r\n"}}},
    };
    ScriptedContext run(1996, 12, 10);
    const std::string root = ::testing::TempDir() + "tallowmere_cut_seeding_" + std::to_string(::getpid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        // A path ending in "/" only creates its folder; other files are written in binary so their
        // "\r\n" reaches the disk unchanged.
        for (const auto& [path, text] : c.files) {
            fs::create_directories(fs::path(root + "/" + path).parent_path());
            if (path.back() != '/')
                std::ofstream(root + "/" + path, std::ios::binary) << text;
        }
        run.ctx.shell.givenHome = root;
        PrepareDataHome(run.ctx);
        // Even a 40-character fragment of the configuration ends up as the whole shipped text.
        EXPECT_EQ(ReadFile(root + "/funds.cfg"), shipped);
        EXPECT_TRUE(fs::exists(root + "/optional.act"));
        EXPECT_FALSE(fs::exists(root + "/seed.partial"));
        EXPECT_FALSE(fs::exists(root + "/demo.partial"));
        for (const char* name : {"Vanguard.act", "Fidelity.stk", "Rowe.stk", "stock.stk", "bonds.stk", "banks.stk",
                                 "share.log", "history.dat"})
            EXPECT_TRUE(fs::exists(root + "/demo/" + name)) << name;
        // The one-line placeholder left in demo.partial is not what ends up in demo.
        EXPECT_NE(ReadFile(root + "/demo/Vanguard.act"), "  0.000000     0     0\r\n");
    }
    fs::remove_all(root);
}

TEST_F(DemoPortfolio, EveryScreenDrawsIt)
{
    seedAndOpen();
    showFundGroups();
    // The group list spaces the title with single blanks; the account screens below use double
    // blanks.
    EXPECT_EQ(textAtOrEmpty(1, 1), "D E M O");
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        // The list is drawn again before each click, because a click leaves it for the account
        // screen.
        showFundGroups();
        ClickRow(ctx, row);
        EXPECT_EQ(ctx.shell.screenState, kFundAccountScreen);
        EXPECT_GT(RowsOnScreen(ctx), 0);
        EXPECT_EQ(textAtOrEmpty(1, 1), "D  E  M  O");
    }
    // The exchange rate is set before the stock, bank and bond screens are opened.
    ctx.shell.exchangeRate = 1.5;
    for (void (*open)(Context&) : {OpenStocks, OpenBanks, OpenBonds}) {
        open(ctx);
        EXPECT_GT(RowsOnScreen(ctx), 0);
        // Every date in each opened set could be read.
        EXPECT_TRUE(SetOnScreen(ctx).unreadableDates.empty());
    }
}

}  // namespace
}  // namespace tallowmere::testing
