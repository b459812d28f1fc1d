/*
 * Lists the transaction log in a text window and on the printer, after the user picks a kind of
 * record and a class of security in a dialog. ListTransactions seeds and runs the dialog, reads
 * the log, and warns once if the log has grown past its warning count. It then puts the log in
 * order and writes it back, and sends every record that IsListed accepts through the window and
 * printer line builders. Printed pages are counted by hand and broken with form feeds. The closing
 * count shows the whole log's size, not the number of records listed.
 */
#include "reports/transactions_listing.h"

#include <optional>
#include <vector>

#include "view/context.h"
#include "base/numbers.h"
#include "view/printer_output.h"
#include "view/timing.h"
#include "base/utf8_text.h"
#include "resources/reports_dialog_numbers.h"
#include "storage/log_order.h"
#include "storage/portfolio_files.h"
#include "storage/transaction_log.h"

namespace tallowmere {

namespace {

constexpr const char* kWindowColumns = "FUND GROUP        ACCOUNT           DATE      BOUGHT   SOLD    ($)   PAID ($)";
// The headings of the first printed page. Later pages use kNextPageColumns, whose PRICE label sits
// two places further right.
constexpr const char* kPrinterColumns = "FUND GROUP        ACCOUNT           DATE      BOUGHT     SOLD PRICE   AMOUNT";
constexpr const char* kPrinterRule = "----------        -------           ----      ------     ---- -----   ------";
constexpr const char* kNextPageColumns =
    "FUND GROUP        ACCOUNT           DATE      BOUGHT     SOLD   PRICE   AMOUNT";
constexpr const char* kNextPageRule =
    "----------        -------           ----      ------     ----   -----   ------";
// Printed lines a page holds, counted from the three of its heading.
constexpr int kPageLines = 57;
// pageLines restarts at this count after each heading, and a page breaks once record and blank
// lines push it past kPageLines. With no blank lines, the 55th record line takes it from 57 to 58
// and forces the feed.
constexpr int kHeadingLines = 3;

// The first "*" of a text left out: opening records and marked accounts show
// without it.
std::string withoutFirstAsterisk(const std::string& text)
{
    // Only the first asterisk goes: "*Fund" shows as "Fund", but "a*b*" shows as "ab*".
    std::string shown = text;
    if (const auto star = shown.find('*'); star != std::string::npos)
        shown.erase(star, 1);
    return shown;
}

// Zero or positive shares fill the bought column and negative shares, negated, fill the sold
// column; the other column shows 0. For -12.5 shares: bought 0, sold 12.5.
double bought(const TransactionRecord& record)
{
    return record.shares >= 0 ? record.shares : 0;
}

double sold(const TransactionRecord& record)
{
    return record.shares < 0 ? -record.shares : 0;
}

// Returns the 1-based position of the first of `count` radios set to "1", where the radios lie
// kListingRadioStep apart from `firstRadio`. If none is set, it returns `fallback`. Callers cast
// the result straight to ListedKind or ListedClass, whose values start at 1.
int radioChoice(const TransferRecord& transfer, int firstRadio, int count, int fallback)
{
    for (int k = 0; k < count; ++k) {
        const auto found = transfer.find(firstRadio + k * kListingRadioStep);
        if (found != transfer.end() && found->second == "1")
            return k + 1;
    }
    return fallback;
}

void writeLine(Context& ctx, std::string_view text)
{
    ctx.ports.textWindow.write(text);
    ctx.ports.textWindow.lineEnd();
}

// Redraws the title and column lines at the top of the window. The full-log warning also calls it
// to restore them after clearing the window.
void writeHeadings(Context& ctx, ListedKind kind)
{
    ctx.ports.textWindow.gotoXY(1, 1);
    writeLine(ctx, ListingTitle(ctx.portfolioNumber(), kind));
    writeLine(ctx, kWindowColumns);
}

// Shown once per listing, however far the log has grown past its room.
void warnOfFullLog(Context& ctx, ListedKind kind)
{
    // It waits for a key before clearing the window, so the records that follow start under
    // freshly drawn headings.
    TextWindow& window = ctx.ports.textWindow;
    window.gotoXY(1, 1);
    writeLine(ctx, "Storage space of " + std::to_string(kMaxTransactions) + " records in TRANSACTION LOG exceeded, you");
    writeLine(ctx, "must use \"Delete Transaction's Log Data\" to clear the space, or system error will occur");
    writeLine(ctx, "   *** Press  <ENTER> ***");
    Beep(ctx);
    window.readKey();
    window.clear();
    writeHeadings(ctx, kind);
}

}  // namespace

bool IsListed(const TransactionRecord& record, const ListingChoice& choice)
{
    // Dividends are the records with cashFlag 0, investments are those with any other cashFlag,
    // and All takes both.
    const bool kindMatches = choice.kind == ListedKind::All
        || (choice.kind == ListedKind::Dividends && record.cashFlag == 0)
        || (choice.kind == ListedKind::Investments && record.cashFlag != 0);
    if (!kindMatches)
        return false;
    switch (choice.securityClass) {
    case ListedClass::MutualFunds:
        // Fund groups are the sets whose code number is below 30; each of the other classes
        // matches one set code.
        return CodeNumber(record.group) < 30;
    case ListedClass::Stocks:
        return record.group == SetCode::Stocks;
    case ListedClass::Bonds:
        return record.group == SetCode::Bonds;
    case ListedClass::Banks:
        return record.group == SetCode::Banks;
    case ListedClass::All:
        break;
    }
    return true;
}

std::string ListingTitle(int portfolioNumber, ListedKind kind)
{
    const char* heading = "                                 S H A R E S    PRICE  AMOUNT";
    if (kind == ListedKind::Investments)
        heading = " -- Investments only --          S H A R E S    PRICE  AMOUNT";
    else if (kind == ListedKind::Dividends)
        heading = " -- Dividents only --            S H A R E S    PRICE  AMOUNT";
    return "Portfolio no." + std::to_string(portfolioNumber) + heading;
}

std::string ListingWindowLine(const std::string& setName, const TransactionRecord& record)
{
    // The widths 13+1+17+10+9+9+7+10 make the 76 characters. The amount is shares times price, so
    // a sale shows as negative.
    return PadLeftToCharacters(setName, 13) + " " + PadLeftToCharacters(withoutFirstAsterisk(record.account), 17)
        + PadLeftToCharacters(withoutFirstAsterisk(record.date), 10) + FormatFixed(bought(record), 9, 2)
        + FormatFixed(sold(record), 9, 2) + FormatFixed(record.price, 7, 2)
        + FormatFixed(record.shares * record.price, 10, 2);
}

std::string ListingPrinterLine(const std::string& setName, const TransactionRecord& record)
{
    // The widths 14+18+10+10+10+7+11 make 80 characters on paper.
    return PadLeftToCharacters(setName, 14) + PadLeftToCharacters(withoutFirstAsterisk(record.account), 18)
        + PadLeftToCharacters(withoutFirstAsterisk(record.date), 10) + FormatFixed(bought(record), 10, 2)
        + FormatFixed(sold(record), 10, 2) + FormatFixed(record.price, 7, 2)
        + FormatFixed(record.shares * record.price, 11, 2);
}

std::string ListingCountLine(std::size_t count)
{
    // Both counts are formatted to a width of 3.
    return FormatInteger(static_cast<long long>(count), 3) + "/" + FormatInteger(kMaxTransactions, 3)
        + "             Press  <ENTER>  to continue to the Main Screen";
}

void ListTransactions(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    TransferRecord transfer;
    // Eight radio slots from the first kind radio start off. Then the third kind (All) and the
    // fifth class (All) are switched on, so an untouched dialog lists the whole log.
    for (int k = 0; k < 8; ++k)
        transfer[kFirstKindRadio + k * kListingRadioStep] = "0";
    transfer[kFirstKindRadio + 2 * kListingRadioStep] = "1";
    transfer[kFirstClassRadio + 4 * kListingRadioStep] = "1";
    if (ctx.ports.dialogs.run(kTransactionsListingDialog, transfer,
                              [&ctx] { ctx.ports.help.showTopic("transactions-listing"); })
        == DialogResult::Cancel)
        return;
    ListingChoice choice;
    // If the dialog hands back no radio that is set, the choice falls back to All.
    choice.kind = static_cast<ListedKind>(radioChoice(transfer, kFirstKindRadio, 3, 3));
    choice.securityClass = static_cast<ListedClass>(radioChoice(transfer, kFirstClassRadio, 5, 5));

    TextWindow& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    window.gotoXY(70, 3);
    window.write("working");
    writeHeadings(ctx, choice.kind);
    PrintLine(ctx, kPrinterColumns);
    PrintLine(ctx, kPrinterRule);
    PrintLine(ctx, " ");
    ctx.shell.lastScreenMark = kListingScreenMark;

    // Without a log file, the command ends once a key is pressed.
    if (FileMissing(ctx.home(), ctx.portfolio().paths().shareLog)) {
        window.gotoXY(10, 12);
        window.write("No data available.   Press  <ENTER>  to continue.");
        window.readKey();
        return;
    }
    std::vector<TransactionRecord> records = ReadTransactionLog(ctx.portfolio());
    // The warning comes before sorting and listing, so it shows at most once per run, however many
    // records pass the count.
    if (static_cast<int>(records.size()) > kTransactionWarningCount)
        warnOfFullLog(ctx, choice.kind);
    // A log of two or more records is put in order and written back, so the file itself is left
    // sorted; a single record needs neither step.
    if (records.size() >= 2) {
        OrderTransactions(records, ctx.ports.clock.now(), ctx.portfolio().paths().shareLog);
        WriteTransactionLog(ctx.portfolio(), records);
    }

    // The names of the sets, looked up once per set rather than per record.
    std::string lastName;
    std::optional<SetCode> lastGroup;
    int pageLines = kHeadingLines;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const TransactionRecord& record = records[i];
        if (!IsListed(record, choice))
            continue;
        // A change of set between listed records triggers one name lookup. Records of the same set
        // that lie side by side share it.
        if (lastGroup != record.group) {
            lastGroup = record.group;
            lastName = ctx.portfolio().setName(record.group);
        }
        writeLine(ctx, ListingWindowLine(lastName, record));
        PrintLine(ctx, ListingPrinterLine(lastName, record));
        ++pageLines;
        // A blank printed line separates accounts and counts toward the page. The test looks at
        // the next record in the log, whether or not that record is listed.
        if (i + 1 < records.size() && records[i + 1].account != record.account) {
            PrintLine(ctx, " ");
            ++pageLines;
        }
        // The printer output makes one job per page, so single sheets need no
        // wait between pages.
        if (pageLines > kPageLines) {
            // The new page's heading is three lines, which matches the count that pageLines
            // restarts at.
            PrintFormFeed(ctx);
            pageLines = kHeadingLines;
            PrintLine(ctx, kNextPageColumns);
            PrintLine(ctx, kNextPageRule);
            PrintLine(ctx, " ");
        }
    }
    // This final form feed ends the last printed page even when nothing was listed.
    PrintFormFeed(ctx);
    for (int k = 0; k < 3; ++k)
        writeLine(ctx, "  ");
    writeLine(ctx, "THE END OF THE LISTING REACHED, use \"PageUp\" and \"PageDown\" to view text");
    // The count passed is records.size(): every record in the log, not just those listed.
    window.write(ListingCountLine(records.size()));
    // readLine waits for ENTER; then the window is cleared and the main screen comes back to the
    // top.
    window.readLine();
    window.clear();
    ctx.ports.screen.bringToTop();
}

}  // namespace tallowmere
