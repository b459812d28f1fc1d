// Commissions from the default schedules, with answers worked out by hand from
// the band table and the minimum and maximum rules, and the calculation's
// dialog and screen.
#include <gtest/gtest.h>

#include "support/scripted_context.h"
#include "telephone/brokerage_commission.h"

namespace tallowmere {
namespace {

// Each case's reason is attached as the trace, and charges must match within 1e-9.
TEST(CommissionCharge, KnownAnswersOfTheDefaultSchedules)
{
    struct Case {
        Brokerage brokerage;
        double amount;
        double shares;
        double charge;
        const char* why;
    };
    const Case cases[] = {
        {Brokerage::Fidelity, 2000, 100, 54.00, "band 1 gives 63.50, the maximum lowers it"},
        {Brokerage::Fidelity, 10000, 2000, 125.00, "band 3 gives 109.50, the minimum 85 + 40 raises it"},
        {Brokerage::Fidelity, 1000, 10, 46.50, "band 1 stands between minimum and maximum"},
        {Brokerage::Fidelity, 100, 1, 38.00, "band 1 gives 31.20, the overriding minimum raises it"},
        {Brokerage::Fidelity, 5000, 500, 88.50, "band 2 gives 88.50; the maximum 54 + 400 x 0.55 leaves it"},
        {Brokerage::Vanguard, 3000, 100, 48.00, "band 2 gives 60.20, the maximum 100 x 0.48 lowers it"},
        {Brokerage::Vanguard, 500, 50, 36.25, "the maximum lowers 33.00 to 24.00, the overriding minimum wins"},
        {Brokerage::Vanguard, 100000, 1000, 245.00, "band 5 at 0.125 %: 120 + 125"},
        {Brokerage::Vanguard, 0, 0, 36.25, "nothing typed: the overriding minimum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh default schedule for every case, so no case depends on another.
        EXPECT_NEAR(CommissionCharge(c.brokerage, DefaultSchedule(c.brokerage), c.amount, c.shares), c.charge, 1e-9);
    }
}

TEST(CommissionBand, AmountsAtTheBandEdges)
{
    struct Case {
        Brokerage brokerage;
        double amount;
        int band;
    };
    // Amounts just past an edge, such as 2500.99 staying in band 1 and 2501 moving to band 2,
    // check that cents never round into the next band.
    const Case cases[] = {
        {Brokerage::Fidelity, 2500.99, 1}, {Brokerage::Fidelity, 2501, 2},      {Brokerage::Fidelity, 6001, 3},
        {Brokerage::Fidelity, 22000, 3},   {Brokerage::Fidelity, 50001, 5},     {Brokerage::Fidelity, 500000.50, 5},
        {Brokerage::Fidelity, 500001, 6},  {Brokerage::Vanguard, 2501, 2},      {Brokerage::Vanguard, 5001, 3},
        {Brokerage::Vanguard, 15000, 3},   {Brokerage::Vanguard, 250000.50, 5}, {Brokerage::Vanguard, 250001, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(CommissionBand(c.brokerage, c.amount), c.band);
    }
}

TEST(CommissionCharge, FidelityCountsTheSecondTiersPerShare)
{
    CommissionSchedule schedule = DefaultSchedule(Brokerage::Fidelity);
    // With the overriding minimum, the bases and the percentages zeroed, only the per-share
    // minimum and maximum rules are left to decide the charge.
    schedule.overridingMinimum = 0;
    schedule.bases.fill(0);
    schedule.percentages.fill(0);
    // Only the minimum applies: 1000 x 0.085 + 500 x 0.04.
    EXPECT_NEAR(CommissionCharge(Brokerage::Fidelity, schedule, 100, 1500), 105.0, 1e-9);
    // Bases this large push the band charge above every maximum, so the maximum decides.
    schedule.bases.fill(10000);
    // Only the maximum applies: 54 for the first 100, then 0.55 each.
    EXPECT_NEAR(CommissionCharge(Brokerage::Fidelity, schedule, 100, 300), 164.0, 1e-9);
}

// Each dialog call queues an answer for dialog 240, the calculation's only dialog.
class CommissionScreenTest : public ::testing::Test {
protected:
    void dialog(bool ok, std::map<std::string, std::string> values = {})
    {
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 0, "240", ok, std::move(values), ""});
    }
    std::vector<std::string> shown() const
    {
        std::vector<std::string> texts;
        for (const auto& item : run.texts())
            texts.push_back(item.text);
        return texts;
    }
    testing::ScriptedContext run;
};

TEST_F(CommissionScreenTest, ShowsTheChargeForTheTypedPurchase)
{
    // The leading space in " 10000" is still read as a number, giving the 125.00 worked out in the
    // table test.
    dialog(true, {{"101", " 10000"}, {"102", "2000"}});
    CalculateCommission(run.ctx, Brokerage::Fidelity, DefaultSchedule(Brokerage::Fidelity));
    EXPECT_EQ(shown(), (std::vector<std::string>{
                           "FIDELITY BROKERAGE",
                           "For a transaction of  2000.00 shares and a total charge of    $10,000.00",
                           "Commission charge is :        $125.00",
                       }));
}

TEST_F(CommissionScreenTest, EntriesThatAreNoNumbersCountAsNothing)
{
    // Entries that are not numbers count as zero, so the result is the overriding minimum of the
    // Vanguard zero case.
    dialog(true, {{"101", "lots"}, {"102", ""}});
    CalculateCommission(run.ctx, Brokerage::Vanguard, DefaultSchedule(Brokerage::Vanguard));
    ASSERT_EQ(shown().size(), 3u);
    EXPECT_EQ(shown()[2], "Commission charge is :        $ 36.25");
}

TEST_F(CommissionScreenTest, CancelSaysSoAndShowsNothing)
{
    dialog(false);
    // After a cancel, the code shows a message box that needs this "ok".
    run.backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, "ok", true, {}, ""});
    CalculateCommission(run.ctx, Brokerage::Fidelity, DefaultSchedule(Brokerage::Fidelity));
    EXPECT_TRUE(shown().empty());
    // The last request made is the cancellation message, and nothing is drawn.
    EXPECT_EQ(run.backend.dialogs.requests().back(), "msgbox Order execution: Cancelled");
}

}  // namespace
}  // namespace tallowmere
