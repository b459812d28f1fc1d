/*
 * Writes the bond calculator's results to the text window and, when printing is on, sends the same
 * lines to the printer; a printer write that fails raises CommandError. The header and each bond
 * line are built from fixed widths so that their columns line up. A row without results shows its
 * cancellation note on the screen only. AskMoreCalculations reads one key after the listing and
 * returns to the main screen.
 */
#include "reports/bond_yield_listing.h"

#include "view/context.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "view/printer_output.h"
#include "view/screen_text.h"

namespace tallowmere {

namespace {

void printLine(Context& ctx, std::string_view line)
{
    // A failed write stops the command with the printer's problem text. writeLine puts every line
    // on the screen first, then on the printer.
    if (!ctx.ports.printer.write(std::string(line) + "\r\n"))
        throw CommandError(PrinterProblem(ctx));
}

void writeLine(Context& ctx, std::string_view line, Printing printing)
{
    ctx.ports.textWindow.write(line);
    ctx.ports.textWindow.lineEnd();
    if (printing == Printing::On)
        printLine(ctx, line);
}

}  // namespace

std::vector<std::string> BondListingHeader(double savingsRate)
{
    // The savings rate stands over the INTEREST column, "%" over CHANGE.
    std::string first = FormatFixed(savingsRate, 58, 1) + "%" + RightAligned("DURA-", 8) + RightAligned("%", 4);
    // Each heading is right-aligned in a fixed width, so NAME ends at column 9 and RATE at column
    // 22.
    std::string second = RightAligned("NAME", 9) + RightAligned("RATE", 13) + RightAligned("DATE", 8)
        + RightAligned("PRICE", 8) + RightAligned("MOODY", 8) + RightAligned("S&P.", 6)
        + RightAligned("INTEREST", 9) + RightAligned("TION", 5) + RightAligned("CHANGE", 8);
    return {first, second, ""};
}

std::string BondListingLine(const BondEntry& bond, const BondResults& results)
{
    // "   TREASURY   8.000  6/2030 100.00  8.400 ..."
    return RightAligned(bond.name, 16) + FormatFixed(bond.couponRate, 8, 3) + FormatFixed(bond.maturityMonth, 3, 0)
        + "/" + FormatFixed(bond.maturityYear, 4, 0) + FormatFixed(bond.price, 7, 2)
        + FormatFixed(results.yieldIter, 7, 3) + FormatFixed(results.yieldApprox, 7, 3)
        + FormatFixed(results.reinvestYield, 7, 3) + FormatFixed(results.duration, 6, 1)
        + FormatFixed(results.pctChange, 7, 2);
}

std::string BondCancelledLine(int bondNumber)
{
    // The number is padded to 2, so bond 3 gives "Bond no.  3 has ...".
    return "Bond no. " + FormatInteger(bondNumber, 2) + " has time to maturity < 1 year. Calculation cancelled";
}

void WriteBondListing(Context& ctx, const std::vector<BondRow>& rows, double savingsRate, Printing printing)
{
    TextWindow& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    for (const std::string& line : BondListingHeader(savingsRate))
        writeLine(ctx, line, printing);
    for (size_t i = 0; i < rows.size(); ++i) {
        const BondRow& row = rows[i];
        // Only rows with results reach the printer.
        if (row.results) {
            writeLine(ctx, BondListingLine(row.bond, *row.results), printing);
            continue;
        }
        // On the screen only; nothing waits for the key it mentions.
        window.lineEnd();
        // i + 1 numbers the bonds from 1, in the order they were entered.
        window.write(BondCancelledLine(static_cast<int>(i) + 1));
        window.lineEnd();
        window.gotoXY(20, window.whereY());
        window.write("Press  <ENTER>  to continue");
        window.lineEnd();
    }
    if (printing == Printing::On)
        printLine(ctx, "\f");
}

bool AskMoreCalculations(Context& ctx)
{
    TextWindow& window = ctx.ports.textWindow;
    // The cursor stands on the line after the last output: two more make three.
    window.lineEnd();
    window.lineEnd();
    window.write("More calculations ?   Y/[N]  ");
    // readKey takes a single key with no Enter; any other key, Enter included, ends the
    // calculator.
    const char key = window.readKey();
    window.clear();
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
    return key == 'Y' || key == 'y';
}

}  // namespace tallowmere
