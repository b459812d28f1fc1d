/*
 * Computes a brokerage's commission on a purchase and shows it on the main window. CommissionBand
 * picks the band from the amount, and CommissionCharge prices that band from the schedule it is
 * given and clamps the result by the share count. CalculateCommission reads the amount and shares
 * from a dialog, runs them through CommissionCharge and writes both the inputs and the charge on
 * the screen.
 */
#include "telephone/brokerage_commission.h"

#include "view/context.h"
#include "base/numbers.h"
#include "view/screen_text.h"
#include "platform/dialogs.h"
#include "resources/telephone_dialog_numbers.h"

namespace tallowmere {

namespace {

// The upper limits of bands 1 to 5 (an amount must stay below them).
constexpr double kFidelityLimits[] = {2501, 6001, 22001, 50001, 500001};
// Both tables hold five limits for six bands: CommissionBand reads indices 0 to 4 only, and an
// amount at or above the fifth limit falls in band 6.
constexpr double kVanguardLimits[] = {2501, 5001, 15001, 50001, 250001};

// A typed amount: leading blanks skipped, anything that is not a number counts 0.
double enteredNumber(const std::string& text)
{
    double value = 0;
    return ParseNumber(text, value) == 0 ? value : 0;
}

}  // namespace

int CommissionBand(Brokerage brokerage, double amount)
{
    const double* limits = brokerage == Brokerage::Fidelity ? kFidelityLimits : kVanguardLimits;
    // Example, Fidelity: 2500 is below 2501, so band 1; 2501 is not, so the loop goes on and stops
    // at 6001, band 2.
    for (int band = 0; band < kBrokerageBands - 1; ++band) {
        if (amount < limits[band])
            return band + 1;
    }
    return kBrokerageBands;
}

double CommissionCharge(Brokerage brokerage, const CommissionSchedule& schedule, double amount, double shares)
{
    // Bands run 1 to 6, so the index is 0 to 5, within the schedule's six-entry arrays.
    const auto band = static_cast<std::size_t>(CommissionBand(brokerage, amount) - 1);
    double charge = schedule.bases[band] + schedule.percentages[band] / 100 * amount;
    double minimum = 0;
    double maximum = 0;
    if (brokerage == Brokerage::Fidelity) {
        // Fidelity's per-share minimum drops to the second rate after 1000 shares, while its
        // maximum is a flat first-tier sum up to 100 shares plus the second rate for each share
        // beyond.
        minimum = shares < 1001 ? shares * schedule.minimumTier1
                                : 1000 * schedule.minimumTier1 + (shares - 1000) * schedule.minimumTier2;
        maximum = shares < 101 ? schedule.maximumTier1 : schedule.maximumTier1 + (shares - 100) * schedule.maximumTier2;
    } else {
        minimum = shares * schedule.minimumTier1;
        maximum = shares * schedule.maximumTier1;
    }
    // Example with the default Fidelity schedule, 3000 for 100 shares: band 2 gives 55.50 + 0.66%
    // of 3000 = 75.30; the minimum 100 × 0.085 = 8.50 does not apply, the flat maximum 54 lowers
    // it to 54, and 54 stays above the overriding 38.
    if (charge < minimum)
        charge = minimum;
    if (charge > maximum)
        charge = maximum;
    if (charge < schedule.overridingMinimum)
        charge = schedule.overridingMinimum;
    return charge;
}

void CalculateCommission(Context& ctx, Brokerage brokerage, const CommissionSchedule& schedule)
{
    ClearScreen(ctx);
    TransferRecord transfer{{kCommissionAmountEdit, ""}, {kCommissionSharesEdit, ""}};
    if (ctx.ports.dialogs.run(kCommissionDialog, transfer, {}) == DialogResult::Cancel) {
        ClearScreen(ctx);
        ctx.ports.dialogs.showMessage("Order execution", "Cancelled");
        return;
    }
    // Text that does not parse becomes 0 rather than an error, and the charge is still computed
    // from it.
    const double amount = enteredNumber(transfer[kCommissionAmountEdit]);
    const double shares = enteredNumber(transfer[kCommissionSharesEdit]);
    ClearScreen(ctx);
    const double charge = CommissionCharge(brokerage, schedule, amount, shares);
    const std::string& currency = ctx.home().configuration().currencySymbol;
    ShowText(ctx, BrokerageName(brokerage) + " BROKERAGE", 300, 5, 2);
    ShowText(ctx,
             "For a transaction of " + FormatFixed(shares, 8, 2) + " shares and a total charge" + " of "
                 + FormatMoney(amount, currency),
             50, 140, 2);
    ShowText(ctx, "Commission charge is :  " + FormatMoney(charge, currency), 50, 200, 2);
}

}  // namespace tallowmere
