/*
 * Shows a brokerage's commission schedule in the text window and stores either the default
 * schedule or one typed entry by entry; it also asks for the brokerage account details in a dialog
 * and writes them. The fixed screen text of each brokerage sits in a static table per brokerage.
 * The prompt helpers place the cursor by column and line, read one number and leave the cursor on
 * the following line, so a caller that wants a second entry on the same row keeps the line and
 * moves back to it. Here the account details are checked only for the PIN; the account number and
 * SSN are reshaped just before they are written.
 */
#include "telephone/brokerage_setup.h"

#include <cctype>
#include <tuple>
#include <utility>
#include <vector>

#include "view/context.h"
#include "base/numbers.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "platform/dialogs.h"
#include "resources/telephone_dialog_numbers.h"

namespace tallowmere {

namespace {

// Columns of the typed entries, chosen to line up with the two headings. Each base and percentage
// has a "?" one column to its left. The second number of a minimum or maximum pair starts at
// column 45, and the accept question starts at column 4.
constexpr int kBaseColumn = 30;
constexpr int kPercentageColumn = 40;
constexpr int kSecondEntryColumn = 45;
constexpr int kQuestionColumn = 4;

// The screen text of one brokerage's default schedule. bandLines are the full rows shown when the
// defaults are offered. bandLabels are only their amount ranges, used as row heads when each band
// is typed anew. chargeLines are the minimum, maximum and overriding-minimum lines, and their
// count differs between the two brokerages.
struct ScheduleTexts {
    const char* bandLines[kBrokerageBands];
    const char* bandLabels[kBrokerageBands];
    std::vector<const char*> chargeLines;
};

// Both tables are built once, on the first call; any brokerage other than Fidelity gets the
// Vanguard texts.
const ScheduleTexts& textsOf(Brokerage brokerage)
{
    static const ScheduleTexts fidelity{
        {"$      0 -   2,500           $ 29.50    1.70%", "$  2,501 -   6,000           $ 55.50    0.66%",
         "$  6,001 -  22,000           $ 75.50    0.34%", "$ 22,001 -  50,000           $ 99.50    0.22%",
         "$ 50,001 - 500,000           $154.50    0.11%", "$500,001 +                   $254.50    0.09%"},
        {"$      0 -   2,500", "$  2,501 -   6,000", "$  6,001 -  22,000", "$ 22,001 -  50,000", "$ 50,001 - 500,000",
         "$500,000 +"},
        {"    Minimum charge:", "Per share, on first 1,000 shares = $0.085 ,    Per share, thereafter = $0.04",
         "    Maximum charge:", "First 100 shares                 = $54.00 ,    Per share, thereafter = $0.55", "",
         "Overriding minimum per stock transaction = $38.00"}};
    static const ScheduleTexts vanguard{
        {"$      0 -   2,500           $ 25.00    1.60%", "$  2,501 -   5,000           $ 35.00    0.84%",
         "$  5,001 -  15,000           $ 50.00    0.40%", "$ 15,001 -  50,000           $ 60.00    0.30%",
         "$ 50,001 - 250,000           $120.00    0.125%", "$250,001 +                   $125.00    0.11%"},
        {"$      0 -   2,500", "$  2,501 -   5,000", "$  5,001 -  15,000", "$ 15,001 -  50,000", "$ 50,001 - 250,000",
         "$250,001 +"},
        {"    Minimum charge:   Per share = $0.0275", "    Maximum charge:   Per share = $0.48", "",
         "Overriding minimum per stock transaction = $36.25"}};
    return brokerage == Brokerage::Fidelity ? fidelity : vanguard;
}

void writeLine(TextWindow& window, std::string_view text)
{
    window.write(text);
    window.lineEnd();
}

void writeHeadings(TextWindow& window)
{
    writeLine(window, "                               Commission rate");
    writeLine(window, "Transaction amount           Base     + % of principal");
}

// One number typed at (column, line), asked again until it reads as a number.
// The cursor ends on the line after.
double askNumber(Context& ctx, int column, int line)
{
    TextWindow& window = ctx.ports.textWindow;
    for (;;) {
        window.gotoXY(column, line);
        const std::string typed = window.readLine();
        double value = 0;
        // A return of 0 from ParseNumber counts as a good number; any other result beeps, blanks
        // the entry and asks again at the same place.
        if (ParseNumber(typed, value) == 0)
            return value;
        Beep(ctx);
        window.gotoXY(column, line);
        // Blanks run from the entry column through column 80, so the refused text disappears
        // before the retry; at column 30 that is 81 - 30 = 51 blanks.
        window.write(std::string(static_cast<std::size_t>(81 - column), ' '));
    }
}

// A label, then the number typed right after it.
double askAfter(Context& ctx, std::string_view label, int column)
{
    TextWindow& window = ctx.ports.textWindow;
    // The line is taken before the label is written so the entry stays on the label's row. The
    // entry starts wherever the label ends: a 13-character label written at column 1 puts the
    // number at column 14.
    const int line = window.whereY();
    window.gotoXY(column, line);
    window.write(label);
    return askNumber(ctx, window.whereX(), line);
}

// Two numbers on one line: the second asked at column 45.
std::pair<double, double> askPair(Context& ctx, std::string_view first, std::string_view second)
{
    TextWindow& window = ctx.ports.textWindow;
    // Reading the first number leaves the cursor on the next line, so the row is kept here and the
    // cursor moved back to it before the second label is written at column 45.
    const int line = window.whereY();
    const double one = askAfter(ctx, first, 1);
    window.gotoXY(kSecondEntryColumn, line);
    const double two = askAfter(ctx, second, kSecondEntryColumn);
    return {one, two};
}

CommissionSchedule askCustomSchedule(Context& ctx, Brokerage brokerage)
{
    TextWindow& window = ctx.ports.textWindow;
    const ScheduleTexts& texts = textsOf(brokerage);
    window.clear();
    writeLine(window, "STANDARD TRANSACTION CHARGES - Customized values");
    writeLine(window, "*** NOTE:  press  <ENTER>  after each entry");
    window.lineEnd();
    writeHeadings(window);
    CommissionSchedule schedule;
    // One row per band: the range label, then a "?" and the base, then a "?" and the percentage,
    // both read on the band's own line.
    for (std::size_t band = 0; band < kBrokerageBands; ++band) {
        const int line = window.whereY();
        window.write(texts.bandLabels[band]);
        window.gotoXY(kBaseColumn - 1, line);
        window.write("?");
        schedule.bases[band] = askNumber(ctx, kBaseColumn, line);
        window.gotoXY(kPercentageColumn - 1, line);
        window.write("?");
        schedule.percentages[band] = askNumber(ctx, kPercentageColumn, line);
    }
    window.lineEnd();
    // Fidelity has two tiers for both the minimum and the maximum, so it asks pairs. The Vanguard
    // branch fills only the first tier of each and leaves the second-tier fields as
    // CommissionSchedule constructs them.
    if (brokerage == Brokerage::Fidelity) {
        writeLine(window, "Minimum charge:");
        std::tie(schedule.minimumTier1, schedule.minimumTier2)
            = askPair(ctx, "Per share, on first 1,000 shares = $", "Per share, thereafter = $");
        writeLine(window, "Maximum charge:");
        std::tie(schedule.maximumTier1, schedule.maximumTier2)
            = askPair(ctx, "Max. for first 100 shares = $", "Per share, thereafter = $");
    } else {
        writeLine(window, "Minimum charge:");
        schedule.minimumTier1 = askAfter(ctx, "Per share = $", 1);
        writeLine(window, "Maximum charge:");
        schedule.maximumTier1 = askAfter(ctx, "Max. per share = $", 1);
    }
    // Asked for both brokerages, after the minimum and maximum charges.
    schedule.overridingMinimum = askAfter(ctx, "Overriding minimum charge = $", 1);
    return schedule;
}

bool onlyDigits(std::string_view text)
{
    // Blanks pass as well as digits, and an empty PIN passes because the loop finds nothing to
    // refuse.
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != ' ')
            return false;
    }
    return true;
}

}  // namespace

std::optional<BrokerageAccountDetails> AskBrokerageAccount(Context& ctx, Brokerage brokerage)
{
    TransferRecord transfer;
    // The transfer record is keyed by the dialog's control numbers; the three edits start empty.
    transfer[kBrokerageAccountTitle] = "INFORMATION REQUIRED FOR " + BrokerageName(brokerage) + " BROKERAGE ACCOUNT:";
    transfer[kBrokerageSsnEdit] = "";
    transfer[kBrokeragePinEdit] = "";
    transfer[kBrokerageAccountEdit] = "";
    // Repeats until Cancel or a PIN of digits and blanks. A refused PIN empties only its own edit,
    // so the SSN and account number already typed stay in the dialog.
    for (;;) {
        if (ctx.ports.dialogs.run(kBrokerageAccountDialog, transfer, {}) == DialogResult::Cancel)
            return std::nullopt;
        BrokerageAccountDetails details{transfer[kBrokerageSsnEdit], transfer[kBrokeragePinEdit],
                                        transfer[kBrokerageAccountEdit]};
        // The PIN is stored with its digits substituted: any other character
        // would come back as a 9.
        if (onlyDigits(details.pin))
            return details;
        ctx.ports.dialogs.showMessage("BROKERAGE ACCOUNT", "The PIN takes digits only. Type it again.");
        transfer[kBrokeragePinEdit] = "";
    }
}

void WriteBrokerageAccount(Context& ctx, Brokerage brokerage, const BrokerageAccountDetails& details)
{
    // Works on a copy, so the caller's details keep the account number as typed; only the copy
    // gets the converted number and, for Vanguard, an empty SSN.
    BrokerageAccountDetails stored = details;
    stored.account = BrokerageAccountNumber(details.account);
    if (brokerage == Brokerage::Vanguard)
        stored.ssn.clear();
    WriteBrokerageDetails(ctx, brokerage, stored);
}

bool SetUpSchedule(Context& ctx, Brokerage brokerage)
{
    TextWindow& window = ctx.ports.textWindow;
    const ScheduleTexts& texts = textsOf(brokerage);
    window.bringToTop();
    window.clear();
    writeLine(window, "            " + BrokerageName(brokerage) + "  BROKERAGE");
    writeLine(window, "STANDARD TRANSACTION CHARGES - Default values");
    window.lineEnd();
    writeHeadings(window);
    for (const char* line : texts.bandLines)
        writeLine(window, line);
    window.lineEnd();
    window.lineEnd();
    for (const char* line : texts.chargeLines)
        writeLine(window, line);
    // The question goes three lines below the last charge line.
    window.gotoXY(kQuestionColumn, window.whereY() + 3);
    window.write("Do you accept the default rate schedule ?   [Y]/N   ");
    Beep(ctx);
    const char key = window.readKey();
    window.lineEnd();
    // Escape brings the main screen back but stores nothing, and the false result tells the caller
    // that no schedule was set up.
    if (key == kKeyEscape) {
        window.clear();
        ctx.ports.screen.bringToTop();
        ClearScreen(ctx);
        return false;
    }
    // 'N' or 'n' leads to typed values; any other key, Enter included, keeps the defaults.
    const CommissionSchedule schedule
        = key == 'N' || key == 'n' ? askCustomSchedule(ctx, brokerage) : DefaultSchedule(brokerage);
    // Both paths store the schedule before the text window is cleared and the main screen is
    // brought back.
    StoreSchedule(ctx, brokerage, schedule);
    window.clear();
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
    return true;
}

}  // namespace tallowmere
