#include "accounts/demo_portfolio.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/clock.h"
#include "base/dates.h"
#include "base/errors.h"
#include "storage/account_files.h"
#include "storage/data_home.h"
#include "storage/file_access.h"
#include "storage/price_history.h"
#include "storage/record_text.h"
#include "storage/transaction_log.h"

namespace tallowmere {

namespace {

namespace fs = std::filesystem;
using std::chrono::sys_days;

// How an account's price moved over the years, for its history and the prices
// of its past transactions.
enum class Trend { Fixed, Income, Growth };

constexpr SetCode kVanguard = FundGroupSet(1);
constexpr SetCode kFidelity = FundGroupSet(2);
constexpr SetCode kRowePrice = FundGroupSet(3);

struct DemoAccount {
    SetCode set;
    const char* detail;          // fund number, bank account type, a bond's recent-purchase mark
    const char* identification;  // account number, symbol, bond symbol ("CH": Swiss francs)
    const char* description;     // at most 18 characters, as the files keep it
    const char* pin;             // fund accounts only
    const char* symbol;          // line 7 of funds and stocks
    bool ira;
    double quantity;
    double rate;
    double price;
    int openedDaysAgo;
    int maturesInDays;  // bonds and CDs; 0 for none
    Trend trend;
};

// Every figure here is invented for the demonstration.
constexpr const char* kSocialSecurity = "555-01-2468";
constexpr DemoAccount kAccounts[] = {
    {kVanguard, "30", "0987-6543210", "Prime Money Mkt", "4321", "VMMXX", false, 12500, 5.10, 1.00, 1100, 0, Trend::Fixed},
    {kVanguard, "36", "0987-6543211", "GNMA Portfolio", "4321", "VFIIX", false, 850.512, 6.85, 10.35, 1000, 0, Trend::Income},
    {kVanguard, "40", "0987-6543212", "Index 500", "4321", "VFINX", false, 310.274, 0, 42.18, 950, 0, Trend::Growth},
    {kVanguard, "21", "0987-6543213", "Wellington IRA", "4321", "VWELX", true, 402.11, 0, 24.60, 900, 0, Trend::Growth},
    {kFidelity, "55", "T11-223344", "Cash Reserves", "8642", "FDRXX", false, 8200, 4.95, 1.00, 1050, 0, Trend::Fixed},
    // Two accounts of one fund: a price typed for one is taken by the other.
    {kFidelity, "21", "T11-223345", "Magellan", "8642", "FMAGX", false, 125.402, 0, 85.41, 1000, 0, Trend::Growth},
    {kFidelity, "21", "T11-223346", "Magellan IRA", "8642", "FMAGX", true, 60.118, 0, 85.41, 700, 0, Trend::Growth},
    {kFidelity, "32", "T11-223347", "Intermed. Bond", "8642", "FTHRX", false, 1500.25, 6.20, 10.12, 800, 0, Trend::Income},
    {kRowePrice, "42", "500-771", "New Horizons", "", "PRNHX", false, 275.5, 0, 18.77, 1000, 0, Trend::Growth},
    {kRowePrice, "70", "500-772", "Tax-Free Income", "", "PRTAX", false, 2010.8, 5.40, 9.88, 900, 0, Trend::Income},

    {SetCode::Stocks, "", "ATR", "Atlas Railways", "", "ATR", false, 200, 1.20, 34.50, 1000, 0, Trend::Growth},
    {SetCode::Stocks, "", "NWF", "Northwind Foods", "", "NWF", false, 150, 0.80, 52.25, 800, 0, Trend::Growth},
    {SetCode::Stocks, "", "HPW", "Helio Power", "", "HPW", true, 300, 0, 12.75, 600, 0, Trend::Growth},
    {SetCode::Stocks, "", "GBC", "Granite Bank Corp.", "", "GBC", false, 100, 2.10, 41.00, 450, 0, Trend::Growth},

    {SetCode::Bonds, "", "T", "US Treasury 7 1/4", "", "BOND", false, 10, 7.25, 101.25, 700, 1826, Trend::Fixed},
    {SetCode::Bonds, "", "STRIP", "Zero Coupon Strip", "", "BOND", false, 20, 0, 58.40, 400, 3287, Trend::Fixed},
    {SetCode::Bonds, "", "ELM", "Elm County Water", "", "BOND", false, 8, 5.50, 99.80, 1095, 20, Trend::Fixed},
    {SetCode::Bonds, "", "CH", "Swiss Confed. 4%", "", "BOND", false, 5, 4.00, 102.00, 500, 1095, Trend::Fixed},
    // Bought a month ago: the recent-purchase mark is still on it.
    {SetCode::Bonds, "1", "MPU", "Mapleton Util 6.8%", "", "BOND", true, 5, 6.80, 99.50, 30, 2555, Trend::Fixed},

    {SetCode::Banks, "CD", "", "Harbor Bank CD", "", "BANK", false, 10000, 5.25, 0, 165, 200, Trend::Fixed},
    {SetCode::Banks, "SAV", "", "Credit Union Sav.", "", "BANK", false, 2500, 2.50, 0, 800, 0, Trend::Fixed},
    {SetCode::Banks, "CH", "", "Zurich Savings", "", "BANK", false, 15000, 3.00, 0, 400, 0, Trend::Fixed},
    {SetCode::Banks, "MM", "", "Money Market Acct", "", "BANK", false, 5000, 3.75, 0, 90, 0, Trend::Fixed},
};

// Purchases and sales for cash besides each account's opening purchase.
struct DemoTrade {
    const char* description;
    int daysAgo;
    double shares;
};
constexpr DemoTrade kTrades[] = {
    {"Index 500", 500, 50},       {"Magellan", 300, -20},        {"Atlas Railways", 200, -50},
    {"Northwind Foods", 365, 50}, {"Prime Money Mkt", 400, -2000}, {"Cash Reserves", 200, 1500},
    {"Intermed. Bond", 250, -100},
};

constexpr SetCode kSets[] = {kVanguard, kFidelity, kRowePrice, SetCode::Stocks, SetCode::Banks, SetCode::Bonds};

sys_days dayOf(const ClockReading& today)
{
    using namespace std::chrono;
    return sys_days{year{today.year} / month{static_cast<unsigned>(today.month)} / day{static_cast<unsigned>(today.day)}};
}

// "mm-dd-yy" of the day `daysAgo` before today (after it when negative).
std::string dateText(const ClockReading& today, int daysAgo)
{
    const std::chrono::year_month_day date{dayOf(today) - std::chrono::days{daysAgo}};
    char text[16];
    std::snprintf(text, sizeof text, "%02u-%02u-%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()) % 100);
    return text;
}

int daysSinceJanuary(const ClockReading& today, unsigned dayOfJanuary)
{
    using namespace std::chrono;
    return static_cast<int>((dayOf(today) - sys_days{year{today.year} / January / day{dayOfJanuary}}).count());
}

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The price `daysAgo` days before today: income funds wander around today's
// price, growth funds and shares rose about 10 % a year with some swings.
double priceAt(const DemoAccount& account, int daysAgo)
{
    switch (account.trend) {
    case Trend::Fixed:
        return account.price;
    case Trend::Income:
        return roundTo(account.price * (1 + 0.02 * std::sin(daysAgo / 97.0)), 2);
    case Trend::Growth:
        break;
    }
    return roundTo(account.price * std::pow(1.10, -daysAgo / 365.0) * (1 + 0.04 * std::sin(daysAgo / 53.0)), 2);
}

Account accountRecord(const DemoAccount& demo, const ClockReading& today)
{
    Account account;
    account.iraFlag = demo.ira ? 1 : 0;
    account.detail = demo.detail;
    account.identification = demo.identification;
    account.description = demo.description;
    account.symbol = demo.symbol;
    account.quantity = demo.quantity;
    account.rate = demo.rate;
    account.price = demo.price;
    const std::string opened = dateText(today, demo.openedDaysAgo);
    switch (KindOfSet(demo.set)) {
    case SetKind::FundGroup:
        account.line5 = kSocialSecurity;
        account.line6 = demo.pin;
        // Holdings are measured from the start of the year.
        account.date = "01-01-" + dateText(today, 0).substr(6);
        break;
    case SetKind::Stocks:
        account.date = opened;
        break;
    case SetKind::Banks:
        if (demo.maturesInDays != 0)
            account.identification = dateText(today, -demo.maturesInDays);
        account.date = opened;
        break;
    case SetKind::Bonds:
        account.line5 = opened;
        account.line6 = dateText(today, -demo.maturesInDays);
        account.date = opened;
        break;
    }
    return account;
}

struct DatedRecord {
    int daysAgo;
    TransactionRecord record;
};

// Reinvested distributions: money-market funds monthly over half a year, income
// funds quarterly over two years, growth funds once a year.
void addReinvestments(const DemoAccount& account, const ClockReading& today, std::vector<DatedRecord>& records)
{
    if (KindOfSet(account.set) != SetKind::FundGroup)
        return;
    int step = 365;
    int count = 2;
    double perPeriod = 0.03;
    if (account.price == 1.00) {
        step = 30;
        count = 6;
        perPeriod = account.rate / 100 / 12;
    } else if (account.rate > 0) {
        step = 91;
        count = 8;
        perPeriod = account.rate / 100 / 4;
    }
    for (int period = 1; period <= count; ++period) {
        const int daysAgo = step * period - 5;
        if (daysAgo >= account.openedDaysAgo)
            break;
        const double price = priceAt(account, daysAgo);
        const double shares = roundTo(account.quantity * perPeriod * account.price / price, 3);
        records.push_back({daysAgo, {account.set, account.description, dateText(today, daysAgo), shares, price, 0, shares}});
    }
}

std::vector<TransactionRecord> transactionLog(const ClockReading& today)
{
    std::vector<DatedRecord> records;
    for (const DemoAccount& account : kAccounts) {
        const std::size_t first = records.size();
        addReinvestments(account, today, records);
        for (const DemoTrade& trade : kTrades) {
            if (std::string_view(trade.description) == account.description)
                records.push_back({trade.daysAgo,
                                   {account.set, account.description, dateText(today, trade.daysAgo), trade.shares,
                                    priceAt(account, trade.daysAgo), 1, trade.shares}});
        }
        // The opening purchase makes the log add up to today's holding. Bonds and
        // bank deposits were entered with their opening holding, as the
        // new-account entry logs it.
        double later = 0;
        for (std::size_t i = first; i < records.size(); ++i)
            later += records[i].record.shares;
        const double opening = roundTo(account.quantity - later, 3);
        const SetKind kind = KindOfSet(account.set);
        const bool entered = kind == SetKind::Bonds || kind == SetKind::Banks;
        records.push_back({account.openedDaysAgo,
                           {account.set, account.description, dateText(today, account.openedDaysAgo), opening,
                            priceAt(account, account.openedDaysAgo), entered ? 0 : 1, opening}});
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const DatedRecord& a, const DatedRecord& b) { return a.daysAgo > b.daysAgo; });
    std::vector<TransactionRecord> log;
    for (DatedRecord& dated : records)
        log.push_back(std::move(dated.record));
    return log;
}

// Monthly prices of every fund and share over two years, one near the turn of
// the year (the portfolio summary values funds at their Jan.1 price) and
// today's, oldest first.
std::string priceHistory(const ClockReading& today)
{
    std::vector<int> days;
    for (int daysAgo = 720; daysAgo >= 0; daysAgo -= 30)
        days.push_back(daysAgo);
    days.push_back(0);
    const int yearStart = daysSinceJanuary(today, 2);
    if (yearStart > 0)
        days.push_back(yearStart);
    std::sort(days.begin(), days.end(), std::greater<>());
    days.erase(std::unique(days.begin(), days.end()), days.end());

    std::string text = DataFileText().line(ReservedHeader()).str();
    for (int daysAgo : days) {
        for (const DemoAccount& account : kAccounts) {
            const SetKind kind = KindOfSet(account.set);
            const bool priced = kind == SetKind::Stocks || (kind == SetKind::FundGroup && account.trend != Trend::Fixed);
            if (!priced || daysAgo > account.openedDaysAgo)
                continue;
            text += FormatPriceHistoryEntry(
                {account.set, priceAt(account, daysAgo), account.description, dateText(today, daysAgo)});
        }
    }
    return text;
}

}  // namespace

void WriteDemonstrationPortfolio(const GroupTable& groupTable, const std::string& directory, const ClockReading& today)
{
    const std::string lastUpdate = std::string(MonthName(today.month)) + dateText(today, 0).substr(2);
    for (SetCode code : kSets) {
        AccountSet set;
        set.code = code;
        set.files = SetPathsIn(groupTable, directory, code);
        set.lastUpdate = lastUpdate;
        for (const DemoAccount& demo : kAccounts) {
            if (demo.set != code)
                continue;
            Account& account = set.accounts.emplace_back(accountRecord(demo, today));
            account.letter = AccountLetter(static_cast<int>(set.accounts.size()));
        }
        RewriteDataFile(set.files.accountFile, FormatAccountFile(set));
        RewriteDataFile(set.files.holdingsFile, FormatHoldingsFile(set, HoldingWidths::Rewrite));
    }
    RewriteDataFile(directory + "share.log", FormatTransactionLog(transactionLog(today)));
    RewriteDataFile(directory + "history.dat", priceHistory(today));
}

bool SeedDemonstrationPortfolio(const DataHome& home)
{
    const std::string directory = PortfolioDirectory(home.directory(), kDemonstrationPortfolio);
    const fs::path target = fs::path(directory).parent_path();
    std::error_code error;
    if (fs::exists(target, error) || error)
        return false;
    // Written aside and renamed into place, so that a portfolio cut short never
    // passes for a complete one.
    fs::path partial = target;
    partial += ".partial";
    fs::remove_all(partial, error);
    if (!fs::create_directories(partial, error))
        throw DataFileError(partial.string(), 0, "cannot be created for the demonstration portfolio (" + error.message() + ")");
    try {
        // Every file is synced as it is written; the folder's entries too, so
        // that the renamed folder never shows up with files missing.
        WriteDemonstrationPortfolio(home.groupTable(), partial.string() + "/", home.now());
        SyncDirectory(partial.string());
    } catch (...) {
        fs::remove_all(partial, error);
        throw;
    }
    fs::rename(partial, target, error);
    if (error) {
        fs::remove_all(partial, error);
        return false;
    }
    SyncDirectory(target.parent_path().string());
    return true;
}

}  // namespace tallowmere
