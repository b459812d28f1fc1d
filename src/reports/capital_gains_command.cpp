#include "reports/capital_gains_command.h"

#include <memory>
#include <span>
#include <utility>

#include "accounts/fund_screens.h"
#include "view/context.h"
#include "view/entry.h"
#include "base/dates.h"
#include "base/errors.h"
#include "view/list_screen.h"
#include "base/numbers.h"
#include "base/side_by_side.h"
#include "view/printer_output.h"
#include "base/utf8_text.h"
#include "view/screen_text.h"
#include "reports/capital_gains.h"
#include "resources/reports_dialog_numbers.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/log_order.h"
#include "storage/portfolio_files.h"
#include "storage/sales_log.h"
#include "storage/transaction_log.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace {

enum class Method { FirstInFirstOut = 1, SpecificIdentification = 2, Averaging = 3 };

// What the dialog settled, kept by the lists on screen until the last click.
struct GainsRun {
    Method method = Method::FirstInFirstOut;
    int startAge = 0;
    int finalAge = 0;
    bool deleteClosed = false;
};

// The set chosen from the set list.
struct ChosenSet {
    SetCode code{};
    std::string name;
    std::vector<std::string> descriptions;
};

void writeLine(Context& ctx, std::string_view text)
{
    ctx.ports.textWindow.write(text);
    ctx.ports.textWindow.lineEnd();
}

void showHelp(Context& ctx)
{
    ctx.ports.help.showTopic("gains");
}

// The age of a typed date; an empty date is today. Nothing (with the date
// message on the screen) when it cannot be read.
std::optional<int> typedDateAge(Context& ctx, const std::string& typed)
{
    if (typed.find_first_not_of(' ') == std::string::npos)
        return 0;
    return EnteredDateAge(ctx, NormalizeDate(typed));
}

void setPrinter(Context& ctx, bool required)
{
    if (ctx.shell.printerSwitch == PrinterSwitch::On)
        ctx.ports.printer.close();
    ctx.shell.printerSwitch = PrinterSwitch::Off;
    if (!required)
        return;
    // The listing opens the output without the printer test, whose blank
    // would stand before the first heading.
    if (!ctx.ports.printer.open())
        throw CommandError(PrinterProblem(ctx));
    ctx.shell.printerSwitch = PrinterSwitch::On;
}

void endPrinting(Context& ctx)
{
    PrintFormFeed(ctx);
    if (ctx.shell.printerSwitch == PrinterSwitch::On)
        ctx.ports.printer.close();
    ctx.shell.printerSwitch = PrinterSwitch::Off;
}

// The dialog of the method; nothing when it was cancelled or a date was refused.
std::optional<GainsRun> askSettings(Context& ctx, Method method)
{
    ctx.shell.screenState = kCapitalGainsScreen;
    GainsRun run;
    run.method = method;
    TransferRecord transfer;
    transfer[kDeleteClosedCheck] = "0";
    transfer[kPrintingRequiredCheck] = "0";
    const bool dated = method != Method::Averaging;
    if (dated) {
        transfer[kGainsMethodLabel] = method == Method::FirstInFirstOut ? "First-In/First-Out method"
                                                                        : "Specific Identification method";
        transfer[kStartingDateEdit] = "";
        transfer[kFinalDateEdit] = TodayDate(ctx.ports.clock.now());
    }
    if (ctx.ports.dialogs.run(dated ? kCapitalGainsDialog : kAveragingDialog, transfer, [&ctx] { showHelp(ctx); })
        == DialogResult::Cancel)
        return std::nullopt;
    if (dated) {
        const auto startAge = typedDateAge(ctx, transfer[kStartingDateEdit]);
        if (!startAge)
            return std::nullopt;
        const auto finalAge = typedDateAge(ctx, transfer[kFinalDateEdit]);
        if (!finalAge)
            return std::nullopt;
        run.startAge = *startAge;
        run.finalAge = *finalAge;
    }
    run.deleteClosed = transfer[kDeleteClosedCheck] == "1";
    setPrinter(ctx, transfer[kPrintingRequiredCheck] == "1");
    return run;
}

std::vector<TransactionRecord> loadLog(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    if (FileMissing(ctx.home(), ctx.portfolio().paths().shareLog))
        return {};
    return ReadTransactionLog(ctx.portfolio());
}

// The sale lines and the rewritten log reach their files together: a run cut
// short and started again never finds its sales in sales.log twice. Their
// texts, which run to megabytes on a long log, are made at once.
void recordSales(Context& ctx, const std::vector<SaleRecord>& sales, const std::vector<TransactionRecord>& records,
                 bool logExists)
{
    std::string saleLines;
    std::string logText;
    RunSideBySide([&] { saleLines = FormatSales(sales); },
                  [&] {
                      if (logExists)
                          logText = FormatTransactionLog(records);
                  });
    StorageUpdate update(ctx.home());
    AppendSaleLines(ctx.portfolio(), std::move(saleLines));
    if (logExists)
        WriteTransactionLogText(ctx.portfolio(), std::move(logText));
    update.commit();
}

void writeHeadings(Context& ctx)
{
    for (const std::string& line : {SalesHeading1(), SalesHeading2()}) {
        writeLine(ctx, line);
        PrintLine(ctx, line);
    }
}

// The ages of the date fields of sales.log (two leading blanks dropped).
// Lines next to each other mostly share their dates (the lots of one sale
// are listed together), so the last date of a field and its age are kept.
class SaleDateAges {
public:
    SaleDateAges(const ClockReading& today, const std::string& fileName)
        : m_today(today)
        , m_fileName(fileName)
    {
    }

    int age(const std::string& field, std::size_t index)
    {
        if (m_known && field == m_last)
            return m_age;
        const auto start = field.find_first_not_of(' ');
        const auto age = DaysBefore(start == std::string::npos ? std::string_view()
                                                               : std::string_view(field).substr(start),
                                    m_today);
        if (!age)
            throw DataFileError(m_fileName, static_cast<int>(index) + 1, "a date mm-dd-yy");
        m_last = field;
        m_age = *age;
        m_known = true;
        return m_age;
    }

private:
    const ClockReading& m_today;
    const std::string& m_fileName;
    std::string m_last;
    int m_age = 0;
    bool m_known = false;
};

void finishClicks(Context& ctx)
{
    SetListScreen(ctx, nullptr);
    endPrinting(ctx);
    ctx.ports.screen.bringToTop();
}

// The listing of ListCapitalGains for sales already in hand: those of
// sales.log as it was read before a matching run, then the run's own, which
// need not be read back from the file just written; each of these is shown as
// its line in the file holds it.
void listSales(Context& ctx, const std::vector<SaleRecord>& earlier, std::span<const SaleRecord> fresh, int startAge,
               int finalAge)
{
    TextWindow& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    writeHeadings(ctx);
    int rows = 0;
    const ClockReading today = ctx.ports.clock.now();
    SaleDateAges soldAges(today, ctx.portfolio().paths().salesLog);
    SaleDateAges boughtAges(today, ctx.portfolio().paths().salesLog);
    // Every date of the file is read, listed or not: a damaged line stops the
    // listing. The run's own dates come from the log, which was read whole.
    const auto list = [&](const SaleRecord& sale, std::size_t index, bool asStored) {
        const int ageSold = soldAges.age(sale.dateSold, index);
        const bool listed = InSalesRange(ageSold, startAge, finalAge);
        if (!listed && asStored)
            return;
        const int ageBought = boughtAges.age(sale.dateBought, index);
        if (!listed)
            return;
        if (rows > 0 && rows % kSalesPageRows == 0) {
            PrintFormFeed(ctx);
            PrintLine(ctx, SalesHeading1());
            PrintLine(ctx, SalesHeading2());
        }
        const std::string line = SalesListingLine(asStored ? StoredSale(sale) : sale, ageBought, ageSold);
        writeLine(ctx, line);
        PrintLine(ctx, line);
        ++rows;
    };
    for (std::size_t i = 0; i < earlier.size(); ++i)
        list(earlier[i], i, false);
    for (std::size_t i = 0; i < fresh.size(); ++i)
        list(fresh[i], earlier.size() + i, true);
    endPrinting(ctx);
    window.lineEnd();
    writeLine(ctx, "Long term gains (> 365 days) are marked by  *  after the number of shares");
    window.gotoXY(15, window.whereY());
    window.write("Press  <ENTER>  to continue");
    window.readLine();
    window.clear();
}

void identifyLot(Context& ctx, const GainsRun& run, const ChosenSet& set, const std::string& description)
{
    TextWindow& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    const std::string security = "FOR THE SECURITY: " + set.name + ",          ACCOUNT: " + description;
    writeLine(ctx, security);
    writeLine(ctx, "THE FOLLOWING TRANSACTIONS ARE AVAILABLE:");
    writeLine(ctx, "  ");
    writeLine(ctx, LotHeading());
    writeLine(ctx, " ");
    PrintLine(ctx, security);
    PrintLine(ctx, "THE FOLLOWING TRANSACTION DATES ARE AVAILABLE:");
    PrintLine(ctx, " ");
    PrintLine(ctx, LotHeading());
    PrintLine(ctx, " ");

    const bool logExists = !FileMissing(ctx.home(), ctx.portfolio().paths().shareLog);
    std::vector<TransactionRecord> records = loadLog(ctx);
    const std::vector<std::size_t> lots = OpenLots(records, set.code, description);
    for (std::size_t k = 0; k < lots.size(); ++k) {
        const std::string line = LotLine(static_cast<int>(k) + 1, records[lots[k]]);
        writeLine(ctx, line);
        PrintLine(ctx, line);
    }
    for (int k = 0; k < 3; ++k)
        window.lineEnd();
    window.write("Select one of the above transactions for \"tax sale\"  (or  0 for none)  :  ");
    const std::string typed = window.readLine();
    double number = 0;
    const bool isNumber = ParseNumber(typed, number) == 0;
    if (!isNumber || number < 0 || number > static_cast<double>(lots.size()) || number != static_cast<int>(number)) {
        writeLine(ctx, "There is no such transaction.  Re-start the procedure");
        window.readKey();
        window.clear();
        return;
    }
    // The choice was made with the log free for other programs; it is read
    // again under the update, and a log another program changed meanwhile is
    // not rewritten from the first reading, which would drop its records.
    StorageUpdate update(ctx.home());
    if (loadLog(ctx) != records) {
        // Nothing is staged: the commit only gives the lock back before the wait.
        update.commit();
        writeLine(ctx, "The transaction log was changed by another program meanwhile;");
        writeLine(ctx, "nothing was written.  Re-start the procedure");
        window.readKey();
        window.clear();
        return;
    }
    // sales.log is read before anything is written: a damaged one ends the
    // command with nothing changed, and the new sales are listed from memory.
    const std::vector<SaleRecord> earlier = ReadSalesLogOrEmpty(ctx.portfolio());
    std::vector<SaleRecord> sales;
    const int chosen = static_cast<int>(number);
    if (chosen > 0) {
        sales = MatchChosenLot(records, lots[static_cast<std::size_t>(chosen - 1)], ctx.ports.clock.now(),
                               ctx.portfolio().paths().shareLog);
        if (sales.empty()) {
            writeLine(ctx, "No open sale of this account is left for that transaction.");
        } else {
            if (run.deleteClosed)
                RemoveClosedPositions(records);
            recordSales(ctx, sales, records, logExists);
        }
    }
    update.commit();
    listSales(ctx, earlier, sales, run.startAge, run.finalAge);
}

void showAverages(Context& ctx, const ChosenSet& set, const std::string& description)
{
    const std::vector<TransactionRecord> records = loadLog(ctx);
    const CategoryAverages averages =
        AveragePrices(records, set.code, description, ctx.ports.clock.now(), ctx.portfolio().paths().shareLog);
    const std::string& currency = ctx.home().configuration().currencySymbol;
    ClearScreen(ctx);
    ShowText(ctx, "FOR THE SECURITY: " + set.name + ",          ACCOUNT: " + description, 100, 100, 2);
    ShowText(ctx, "FOR SINGLE CATEGORY AVERAGING:", 100, 200, 2);
    ShowText(ctx, "The average price of securities is = " + FormatMoney(averages.all, currency), 100, 240, 1);
    ShowText(ctx, "FOR DOUBLE CATEGORY AVERAGING:", 100, 350, 2);
    ShowText(ctx,
             "The average price for securities held for less than one year = "
                 + FormatMoney(averages.underYear, currency),
             100, 390, 1);
    ShowText(ctx,
             "The average price for securities held for more than one year = "
                 + FormatMoney(averages.overYear, currency),
             100, 430, 1);
}

// Row `row` of the account list (1.. the accounts, then "Exit this procedure").
void chooseAccount(Context& ctx, const GainsRun& run, const ChosenSet& set, int row)
{
    const int count = static_cast<int>(set.descriptions.size());
    if (row < 1 || row > count + 1)
        return;
    if (row <= count) {
        const std::string& description = set.descriptions[static_cast<std::size_t>(row - 1)];
        if (run.method == Method::Averaging)
            showAverages(ctx, set, description);
        else
            identifyLot(ctx, run, set, description);
    } else {
        ClearScreen(ctx);
    }
    finishClicks(ctx);
}

// Lists with fewer accounts than this are clicked on the main window; longer
// ones are listed in the text window and chosen by number.
constexpr int kLongAccountList = 11;

// The account lists show a description's first 17 characters; the whole
// description still names the account's records in the log.
std::string shownDescription(const std::string& description)
{
    return std::string(CutToCharacters(description, 17));
}

void chooseSet(Context& ctx, const GainsRun& run, const SetChoice& choice)
{
    if (!choice.code) {
        ClearScreen(ctx);
        finishClicks(ctx);
        return;
    }
    ChosenSet set;
    set.code = *choice.code;
    set.name = choice.name;
    ClearScreen(ctx);
    if (!FileMissing(ctx.home(), ctx.portfolio().setPaths(set.code).accountFile)) {
        for (const Account& account : ReadAccountSet(ctx.portfolio(), set.code).accounts)
            set.descriptions.push_back(account.description);
    }
    const std::string title = "SELECT THE ACCOUNT FOR AVERAGING / IDENTIFICATION:";
    ShowText(ctx, title, 100, 100, 2);
    const int accounts = static_cast<int>(set.descriptions.size());
    if (accounts < kLongAccountList) {
        auto list = std::make_shared<ChoiceListScreen>(
            kChooseGainsAccount, 150, 1,
            [run, set](Context& context, int picked) { chooseAccount(context, run, set, picked); });
        for (const std::string& description : set.descriptions)
            list->addChoice(shownDescription(description));
        list->addChoice("Exit this procedure");
        list->drawRows(ctx);
        ShowTextIn(ctx, kRed, "Click on the desired account", 100, 600, 1);
        SetListScreen(ctx, std::move(list));
        return;
    }
    // Too many to click: numbered in the text window, and the typed number
    // starts the work at once.
    TextWindow& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    writeLine(ctx, title);
    for (int i = 1; i <= accounts; ++i)
        writeLine(ctx, FormatInteger(i, 3) + "   " + shownDescription(set.descriptions[static_cast<std::size_t>(i - 1)]));
    window.write("Select the desired account:  ");
    double number = 0;
    const std::string typed = window.readLine();
    window.clear();
    if (ParseNumber(typed, number) != 0 || number != static_cast<int>(number)) {
        finishClicks(ctx);
        return;
    }
    chooseAccount(ctx, run, set, static_cast<int>(number));
}

void startClicks(Context& ctx, Method method)
{
    const auto run = askSettings(ctx, method);
    if (!run)
        return;
    ShowSetChoice(ctx, [settings = *run](Context& context, const SetChoice& choice) {
        chooseSet(context, settings, choice);
    });
}

}  // namespace

void ListCapitalGains(Context& ctx, int startAge, int finalAge)
{
    listSales(ctx, ReadSalesLogOrEmpty(ctx.portfolio()), {}, startAge, finalAge);
}

void FirstInFirstOut(Context& ctx)
{
    const auto run = askSettings(ctx, Method::FirstInFirstOut);
    if (!run)
        return;
    RequireOpenPortfolio(ctx);
    // The log is rewritten from what is read here: no other program may add
    // to it in between, so the update (and the writer lock) starts before the
    // reading. It ends before the listing, which waits for the user.
    StorageUpdate update(ctx.home());
    const bool logExists = !FileMissing(ctx.home(), ctx.portfolio().paths().shareLog);
    std::vector<TransactionRecord> records = loadLog(ctx);
    OrderTransactions(records, ctx.ports.clock.now(), ctx.portfolio().paths().shareLog);
    const std::vector<SaleRecord> sales = MatchFirstInFirstOut(records);
    if (run->deleteClosed)
        RemoveClosedPositions(records);
    // Read before anything is written, as for a chosen lot.
    const std::vector<SaleRecord> earlier = ReadSalesLogOrEmpty(ctx.portfolio());
    recordSales(ctx, sales, records, logExists);
    update.commit();
    listSales(ctx, earlier, sales, run->startAge, run->finalAge);
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
}

void SpecificIdentification(Context& ctx)
{
    startClicks(ctx, Method::SpecificIdentification);
}

void CategoryAveraging(Context& ctx)
{
    startClicks(ctx, Method::Averaging);
}

}  // namespace tallowmere
