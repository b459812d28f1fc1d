#include "companions/quote_import.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "view/context.h"
#include "base/dates.h"
#include "base/errors.h"
#include "base/numbers.h"
#include "base/value_ranges.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "companions/group_selection.h"
#include "storage/account_files.h"
#include "storage/data_file_reader.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "storage/price_history.h"
#include "storage/record_text.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace {

constexpr int kFirstSummaryLine = 100;
constexpr int kSummaryPitch = 25;
constexpr int kLastSummaryLine = 675;

// A holding line as stored: the quantity stays in its stored (scrambled) form
// and the date line is kept to the character, "*" mark included, so that the
// rewrite changes nothing but the prices and the header's date.
struct StoredHolding {
    double storedQuantity = 0;
    double rate = 0;
    double price = 0;
    std::string dateLine;
};

std::vector<StoredHolding> readStoredHoldings(const std::string& path, std::string_view text)
{
    DataFileReader reader(path, text);
    reader.text(60, "the holdings file's header");
    std::vector<StoredHolding> holdings;
    while (!reader.atEnd()) {
        StoredHolding holding;
        holding.storedQuantity = reader.number("the quantity");
        holding.rate = reader.number("the rate");
        holding.price = reader.number("the price");
        reader.endLine();
        holding.dateLine = reader.text(20, "the date");
        holdings.push_back(std::move(holding));
    }
    return holdings;
}

std::string formatHoldings(const std::string& updateDate, const std::vector<StoredHolding>& holdings)
{
    DataFileText file;
    file.line(RecordLine().text(ReservedHeader() + "  " + updateDate));
    for (const StoredHolding& holding : holdings) {
        file.line(RecordLine().number(holding.storedQuantity, 16, 8).number(holding.rate, 8, 3).number(holding.price, 8, 2))
            .line(RecordLine().text(holding.dateLine));
    }
    return file.str();
}

bool directoryExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

std::string priceText(double price)
{
    return RecordLine().number(price, 1, 2).str();
}

// A price the import stores.
struct PriceChange {
    int portfolio = 0;
    SetCode setCode{};
    std::string description;
    std::string symbol;
    double oldPrice = 0;
    double newPrice = 0;
};

// Everything the import is going to write, worked out before the first write.
struct ImportPlan {
    std::vector<std::pair<std::string, std::string>> holdingsRewrites;  // path, whole text
    std::vector<std::pair<std::string, std::vector<PriceHistoryEntry>>> history;  // path, entries
    std::vector<PriceChange> changes;
    std::vector<int> missingPortfolios;
    std::vector<std::string> heldSymbols;
};

class Planner {
public:
    Planner(DataHome& home, const ImportCheck& check)
        : m_home(home)
        , m_check(check)
    {
        m_numericDate = TodayDate(home.now());
        const TodayTexts named = TodayText(home.now(), MonthStyle::Name);
        m_namedDate = named.month + "-" + named.day + "-" + named.year;
    }

    void planPortfolio(int number, const std::vector<int>& groups)
    {
        const Portfolio portfolio(m_home, number);
        // A portfolio never made stays unmade: the import creates no directory.
        if (!directoryExists(portfolio.directory())) {
            m_plan.missingPortfolios.push_back(number);
            return;
        }
        std::vector<PriceHistoryEntry> history;
        for (int group : groups)
            planSet(portfolio, FundGroupSet(group), history);
        planSet(portfolio, SetCode::Stocks, history);
        if (!history.empty())
            m_plan.history.emplace_back(portfolio.paths().historyDat, std::move(history));
    }

    ImportPlan take() { return std::move(m_plan); }

private:
    // The first quoted price of the symbol; the index into the list, or -1.
    int quoteOf(const std::string& symbol) const
    {
        for (std::size_t i = 0; i < m_check.prices.size(); ++i) {
            if (m_check.prices[i].symbol == symbol)
                return static_cast<int>(i);
        }
        return -1;
    }

    void planSet(const Portfolio& portfolio, SetCode setCode, std::vector<PriceHistoryEntry>& history)
    {
        const AccountSetPaths files = portfolio.setPaths(setCode);
        if (FileMissing(m_home, files.accountFile))
            return;
        const std::string accountText = LoadDataFile(m_home, files.accountFile);
        const std::string holdingsText = LoadDataFile(m_home, files.holdingsFile);
        // Read as stored: the dates are not clamped, and only prices change.
        const AccountSet set = ParseAccountSet(setCode, files, accountText, holdingsText, NewIssueMark::Keep);
        std::vector<StoredHolding> holdings = readStoredHoldings(files.holdingsFile, holdingsText);
        const bool stocks = setCode == SetCode::Stocks;
        for (std::size_t i = 0; i < set.accounts.size(); ++i) {
            const Account& account = set.accounts[i];
            StoredHolding& holding = holdings[i];
            const int quote = account.symbol.empty() ? -1 : quoteOf(account.symbol);
            if (quote < 0)
                continue;
            m_plan.heldSymbols.push_back(account.symbol);
            const std::optional<double>& price = m_check.prices[static_cast<std::size_t>(quote)].price;
            if (!price || (!stocks && IsMoneyMarketPrice(holding.price)))
                continue;
            m_plan.changes.push_back(
                {portfolio.number(), setCode, account.description, account.symbol, holding.price, *price});
            holding.price = *price;
            // Stocks enter the price history of portfolio 1 only.
            if (!stocks || portfolio.number() == 1)
                history.push_back({setCode, *price, account.description, m_numericDate});
        }
        m_plan.holdingsRewrites.emplace_back(files.holdingsFile,
                                             formatHoldings(stocks ? m_numericDate : m_namedDate, holdings));
    }

    DataHome& m_home;
    const ImportCheck& m_check;
    std::string m_numericDate;
    std::string m_namedDate;
    ImportPlan m_plan;
};

void warn(Context& ctx)
{
    Beep(ctx);
    Beep(ctx);
    ctx.ports.screen.setPointer(PointerShape::Arrow);
    ShowIcon(ctx, 50, 200, IconKind::Information);
}

// Writes the plan in the caller's update.
void write(DataHome& home, const ImportPlan& plan)
{
    for (const auto& [path, text] : plan.holdingsRewrites)
        RewriteDataFile(home, path, text);
    for (const auto& [historyPath, entries] : plan.history) {
        // A plain reference: not every compiler lets a lambda capture a structured binding.
        const std::string& path = historyPath;
        std::string records;
        for (const PriceHistoryEntry& entry : entries)
            records += FormatPriceHistoryEntry(entry);
        AppendToCheckedLog(home, path, DataFileText().line(ReservedHeader()).str(), records, MissingFile::Create,
                           [&path](const std::string& text) { ParsePriceHistory(path, text); });
    }
}

std::vector<std::string> summaryLines(const ImportCheck& check, const ImportPlan& plan)
{
    std::vector<std::string> lines;
    for (int portfolio = 1; portfolio <= 3; ++portfolio) {
        const bool missing = std::find(plan.missingPortfolios.begin(), plan.missingPortfolios.end(), portfolio)
            != plan.missingPortfolios.end();
        int count = 0;
        for (const PriceChange& change : plan.changes)
            count += change.portfolio == portfolio ? 1 : 0;
        const std::string name = "Portfolio " + std::to_string(portfolio) + ": ";
        if (missing)
            lines.push_back(name + "does not exist, left out");
        else
            lines.push_back(name + std::to_string(count) + (count == 1 ? " price" : " prices") + " changed");
    }
    for (const PriceChange& change : plan.changes) {
        lines.push_back("  " + std::to_string(change.portfolio) + "  " + change.description + " (" + change.symbol
                        + ")  " + priceText(change.oldPrice) + " -> " + priceText(change.newPrice));
    }
    for (const ImportCheck::Price& quote : check.prices) {
        if (quote.outOfRange) {
            lines.push_back("Not stored: " + quote.symbol + " \"" + quote.priceText + "\" is outside "
                            + ValueRangeText(ValueKind::Price));
        } else if (!quote.price) {
            lines.push_back("Not stored: " + quote.symbol + " \"" + quote.priceText + "\" is no price");
        } else if (std::find(plan.heldSymbols.begin(), plan.heldSymbols.end(), quote.symbol) == plan.heldSymbols.end()) {
            lines.push_back("Not stored: " + quote.symbol + " is held by no fund or stock");
        }
    }
    return lines;
}

void showSummary(Context& ctx, const std::vector<std::string>& lines)
{
    ShowTextIn(ctx, kRed, "QUOTES IMPORTED", 50, 50, 2);
    int y = kFirstSummaryLine;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (y >= kLastSummaryLine && i + 1 < lines.size()) {
            ShowText(ctx, "... and " + std::to_string(lines.size() - i) + " more lines", 50, y, 1);
            return;
        }
        ShowText(ctx, lines[i], 50, y, 1);
        y += kSummaryPitch;
    }
}

void importInto(Context& ctx)
{
    const std::string reportPath = QuoteReportPath(ctx.home());
    if (FileMissing(ctx.home(), reportPath)) {
        warn(ctx);
        ShowText(ctx, "No downloaded data found.", 100, 200, 2);
        return;
    }
    const std::string reportText = LoadDataFile(ctx.home(), reportPath);
    const std::vector<QuoteLine> quotes = ParseQuoteReport(reportPath, reportText);
    const std::string listPath = QuoteListPath(ctx.home());
    const std::vector<QuoteListEntry> quoted =
        FileMissing(ctx.home(), listPath) ? std::vector<QuoteListEntry>{} : QuotedEntries(ReadQuoteList(ctx.home(), listPath));
    const ImportCheck check = MatchQuotes(quotes, quoted);
    if (!check.refusal.empty()) {
        ClearScreen(ctx);
        warn(ctx);
        int y = 250;
        for (const std::string& line : check.refusal) {
            ShowText(ctx, line, 50, y, 2);
            y += 50;
        }
        return;
    }

    // The holdings are read and written in one update, under the home's
    // writer lock: a price goes into the holdings as they are, with whatever
    // another program wrote meanwhile.
    StorageUpdate update(ctx.home());
    const std::vector<int> groups = ReloadGroupSelection(ctx.home());
    Planner planner(ctx.home(), check);
    for (int portfolio = 1; portfolio <= 3; ++portfolio)
        planner.planPortfolio(portfolio, groups);
    const ImportPlan plan = planner.take();
    write(ctx.home(), plan);
    update.commit();
    showSummary(ctx, summaryLines(check, plan));
}

// Portfolio 1 is the open one after the import, whatever was open before, and
// the demonstration data are put away.
void openPortfolio1(Context& ctx)
{
    OpenPortfolioFiles(ctx, 1);
}

}  // namespace

ImportCheck MatchQuotes(const std::vector<QuoteLine>& quotes, const std::vector<QuoteListEntry>& quoted)
{
    ImportCheck check;
    if (quotes.size() != quoted.size()) {
        check.refusal = {"ERROR: no. of quotes (" + std::to_string(quotes.size())
                             + ") does not agree with the no. of investments (" + std::to_string(quoted.size()) + ")",
                         "selected for downloading"};
        return check;
    }
    for (std::size_t i = 0; i < quotes.size(); ++i) {
        const QuoteLine& quote = quotes[i];
        const QuoteListEntry& entry = quoted[i];
        // A line that names its symbol must name the one listed at its place;
        // otherwise the prices would land on the wrong investments.
        // The line's symbol ends at its first blank; a listed symbol holding a
        // blank (stored before symbols were checked) is compared up to it too.
        if (!quote.symbol.empty() && quote.symbol != entry.symbol.substr(0, entry.symbol.find(' '))) {
            check.refusal = {"ERROR: quote " + std::to_string(i + 1) + " (line " + std::to_string(quote.line)
                                 + ") is for " + quote.symbol + ", but the listing has " + entry.symbol,
                             "No prices were changed."};
            check.prices.clear();
            return check;
        }
        // A price is stored within the range of a typed price, and only when
        // it shows as a price at two decimals: 1e-320 would be stored as 0.00.
        std::optional<double> price;
        bool outOfRange = false;
        if (quote.price && !InValueRange(ValueKind::Price, *quote.price))
            outOfRange = true;
        else if (quote.price && *quote.price >= 0.005)
            price = quote.price;
        check.prices.push_back({entry.symbol, quote.priceText, price, outOfRange});
    }
    return check;
}

bool IsMoneyMarketPrice(double price)
{
    return RoundTo(price, 1) == 1.0;
}

void ImportQuotes(Context& ctx)
{
    ClearScreen(ctx);
    try {
        importInto(ctx);
    } catch (...) {
        openPortfolio1(ctx);
        throw;
    }
    openPortfolio1(ctx);
}

std::string QuoteReportPath(const DataHome& home)
{
    return home.filePath("quote.dat");
}

}  // namespace tallowmere
