/*
 * Runs the bond yield calculator: a settings dialog, then rounds of bond entry, listing and the
 * question of more calculations, all with the same settings and the same date. readBond turns one
 * filled dialog into a BondRow and tells askBonds whether to keep it, start the table over or end
 * the command. askBonds collects rows until the table is full or the user ticks the end box. A
 * bond that matures too soon is kept without results and appears in the listing as a cancelled
 * line. The iteration mode chosen is written back into ReportsState.
 */
#include "reports/bond_yield_command.h"

#include <optional>
#include <string>
#include <vector>

#include "accounts/bond_yield.h"
#include "reports/bond_yield_listing.h"
#include "view/entry.h"
#include "resources/reports_dialog_numbers.h"
#include "view/context.h"
#include "base/errors.h"
#include "view/help_commands.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "view/printer_output.h"
#include "resources/command_numbers.h"

namespace tallowmere {

namespace {

constexpr const char* kRateNotGiven = "Interest rate not given";
constexpr const char* kLongerThanAYear = "All times to maturity must exceed one year";
// Longer names are cut to their first 10 characters.
constexpr size_t kLongestBondName = 10;

struct BondSettings {
    IterationMode mode = IterationMode::Standard;
    double savingsRate = 0;
    Printing printing = Printing::Off;
};

const char* marked(bool on)
{
    // Radio buttons and check boxes pass through the transfer record as "1" for on and "0" for
    // off.
    return on ? "1" : "0";
}

// The settings of dialog 800; empty when the user cancels or types no number.
std::optional<BondSettings> askSettings(Context& ctx, ReportsState& reports)
{
    // mode refers to the stored state, so the radio chosen here becomes the preselection of the
    // next run, even when the settings are then refused.
    IterationMode& mode = reports.iterationMode;
    TransferRecord transfer{
        {kStandardIterationRadio, marked(mode == IterationMode::Standard)},
        {kHighPrecisionRadio, marked(mode == IterationMode::HighPrecision)},
        {kEliminateIterationRadio, marked(mode == IterationMode::Eliminated)},
        {kSavingsRateEdit, ""},
        {kPrintingDesiredCheck, "0"},
    };
    for (;;) {
        if (ctx.ports.dialogs.run(kBondSettingsDialog, transfer, [&ctx] { ShowContextHelp(ctx); })
            == DialogResult::Cancel)
            return std::nullopt;
        // The first radio found on wins; if none is "1", the stored mode stays.
        if (transfer[kStandardIterationRadio] == "1")
            mode = IterationMode::Standard;
        else if (transfer[kHighPrecisionRadio] == "1")
            mode = IterationMode::HighPrecision;
        else if (transfer[kEliminateIterationRadio] == "1")
            mode = IterationMode::Eliminated;

        BondSettings settings;
        settings.mode = mode;
        if (transfer[kPrintingDesiredCheck] == "1") {
            // The calculator prints by its own flag and opens the output itself.
            if (!ctx.ports.printer.open())
                throw CommandError(PrinterProblem(ctx));
            settings.printing = Printing::On;
        }
        const std::optional<double> savings = EnteredNumber(ctx, transfer[kSavingsRateEdit]);
        // A savings rate that is no number ends the command.
        if (!savings)
            return std::nullopt;
        // A rate of 0 counts as not given: the message is shown and the dialog returns with the
        // user's entries, since the transfer record is kept.
        if (*savings == 0) {
            ShowText(ctx, kRateNotGiven, 100, 60, 2);
            continue;
        }
        settings.savingsRate = *savings;
        return settings;
    }
}

enum class BondAnswer { Taken, Restart, End };

// Reads one filled-in bond dialog into `row`. Restart after a coupon rate of 0,
// End after a refusal (the message is on the main window).
BondAnswer readBond(Context& ctx, TransferRecord& transfer, const BondSettings& settings, const ClockReading& today,
                    BondRow& row)
{
    BondEntry& bond = row.bond;
    bond.name = transfer[kBondNameEdit].substr(0, kLongestBondName);
    const std::optional<double> rate = EnteredNumber(ctx, transfer[kBondRateEdit]);
    if (!rate)
        return BondAnswer::End;
    // Two beeps and the message; askBonds then discards the table entered so far.
    if (*rate == 0) {
        Beep(ctx);
        Beep(ctx);
        ShowText(ctx, kRateNotGiven, 100, 60, 2);
        return BondAnswer::Restart;
    }
    bond.couponRate = *rate;
    const std::optional<double> price = EnteredNumber(ctx, transfer[kBondPriceEdit]);
    if (!price)
        return BondAnswer::End;
    bond.price = *price;
    const std::optional<double> month = EnteredWholeNumber(ctx, transfer[kBondMonthEdit]);
    if (!month)
        return BondAnswer::End;
    const std::optional<double> year = EnteredWholeNumber(ctx, transfer[kBondYearEdit]);
    if (!year)
        return BondAnswer::End;
    bond.maturityMonth = *month;
    // The year is typed in short form and widened by FourDigitYear before the periods to maturity
    // are counted from today.
    bond.maturityYear = FourDigitYear(*year);
    bond.periods = PeriodsToMaturity(bond.maturityMonth, bond.maturityYear, today.month, today.year);

    // A price of 0 or less would keep the yield search going for ever, and a month
    // outside the year makes the time to maturity meaningless: both are refused
    // like a mistyped number, as is a bond whose figures give no result.
    if (bond.price <= 0 || bond.maturityMonth < 1 || bond.maturityMonth > 12 || bond.periods > kMostPeriods) {
        RefuseNumber(ctx);
        return BondAnswer::End;
    }
    // Fewer periods than kFewestPeriods leave results empty. The bond is still taken, and
    // WriteBondListing shows the cancelled line for it.
    if (bond.periods >= kFewestPeriods) {
        row.results = ComputeBond(bond, settings.mode, settings.savingsRate);
        if (!row.results) {
            RefuseNumber(ctx);
            return BondAnswer::End;
        }
    }
    return BondAnswer::Taken;
}

// The bond table, entered one dialog at a time; empty when the command ends.
std::optional<std::vector<BondRow>> askBonds(Context& ctx, const BondSettings& settings, const ClockReading& today)
{
    std::vector<BondRow> rows;
    // The reminder is shown before the first dialog and again after each restart.
    ShowText(ctx, kLongerThanAYear, 100, 100, 2);
    while (rows.size() < static_cast<size_t>(kBondTableSize)) {
        // Each bond starts from a blank dialog with the end box off.
        TransferRecord transfer{
            {kBondNameEdit, ""}, {kBondRateEdit, ""}, {kBondPriceEdit, ""},
            {kBondMonthEdit, ""}, {kBondYearEdit, ""}, {kTerminateInputCheck, "0"},
        };
        if (ctx.ports.dialogs.run(kBondDialog, transfer, [&ctx] { ShowContextHelp(ctx); }) == DialogResult::Cancel) {
            ClearScreen(ctx);
            return std::nullopt;
        }
        BondRow row;
        switch (readBond(ctx, transfer, settings, today, row)) {
        case BondAnswer::End:
            return std::nullopt;
        case BondAnswer::Restart:
            rows.clear();
            ShowText(ctx, kLongerThanAYear, 100, 100, 2);
            continue;
        case BondAnswer::Taken:
            break;
        }
        rows.push_back(row);
        // The ticked box ends entry after this bond has been taken; otherwise entry stops when the
        // table holds kBondTableSize rows.
        if (transfer[kTerminateInputCheck] == "1")
            break;
    }
    return rows;
}

}  // namespace

void bondYieldCommand(Context& ctx, ReportsState& reports)
{
    // No account set is on the screen while the calculator runs.
    for (int command : {kAccountsScreenCommand, kGainLossScreenCommand, kSortAccountsCommand, kCancelLastTransactionCommand, kNewAccountCommand, kDeleteAccountCommand})
        ctx.ports.menu.setEnabled(command, false);
    ctx.shell.screenState = kBondYieldScreen;
    ClearScreen(ctx);
    const std::optional<BondSettings> settings = askSettings(ctx, reports);
    if (!settings)
        return;
    // Read once, so every round of the same run counts maturities from the same month.
    const ClockReading today = ctx.ports.clock.now();
    // Each round enters a fresh table with the same settings; a cancelled entry or a No ends the
    // command.
    for (;;) {
        const std::optional<std::vector<BondRow>> rows = askBonds(ctx, *settings, today);
        if (!rows)
            return;
        WriteBondListing(ctx, *rows, settings->savingsRate, settings->printing);
        if (!AskMoreCalculations(ctx))
            return;
    }
}

}  // namespace tallowmere
