/*
 * Turns an ExportInput (the share.log records, the sales.log records and the accounts of every
 * set) into ledger and beancount journals and two CSV files. journalOf is the shared step. It
 * reads every record's date and gives each account key, the set code with the description without
 * leading marks, one holder with its journal account and commodity. It then sorts the records into
 * events by day, with purchases ahead of sales, and classifies each event. journalText walks those
 * events, keeping a first-in, first-out queue of lots per journal account, so that every sale is
 * split over the lots it uses up. All amounts pass through the 128-bit fixed decimals, so the
 * postings balance exactly.
 */
#include "companions/statement_export.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <numeric>

#include "base/dates.h"
#include "base/errors.h"
#include "base/text.h"
#include "companions/csv_fields.h"
#include "companions/group_selection.h"
#include "companions/statement.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/log_order.h"
#include "storage/portfolio.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

namespace {

// Exact decimals for the journals: shares to eight places (share.log keeps
// eight), prices to four, their products to twelve. Both programs check the
// sums to the last digit, so nothing is rounded on the way.
__extension__ typedef __int128 Fixed;
// Each scale must stay ten to the power of its places: kShareScale for kSharePlaces, kPriceScale
// for kPricePlaces.
constexpr int kSharePlaces = 8;
constexpr int kPricePlaces = 4;
constexpr Fixed kShareScale = 100'000'000;
constexpr Fixed kPriceScale = 10'000;
// Bond prices are per 100 of a 1000 nominal: a bond costs 10 times its price.
constexpr Fixed kBondPriceFactor = 10;
// A sale may outgrow the lots before it by this much (eight places) and still
// count as covered.
constexpr Fixed kShareTolerance = 1'000;

Fixed scaled(double value, Fixed scale)
{
    return static_cast<Fixed>(std::llround(value * static_cast<double>(scale)));
}

// Writes a scaled value as a decimal with `places` fraction digits, then drops trailing zeros down
// to two. With 8 places, 150000000 gives "1.50" and 5 gives "0.00000005"; with 0 places there is
// no point.
std::string fixedText(Fixed value, int places)
{
    const bool negative = value < 0;
    Fixed magnitude = negative ? -value : value;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    // Pads with leading zeros until at least one digit stands before the point.
    while (static_cast<int>(digits.size()) <= places)
        digits.insert(digits.begin(), '0');
    std::string text = digits.substr(0, digits.size() - static_cast<size_t>(places));
    std::string fraction = digits.substr(digits.size() - static_cast<size_t>(places));
    while (fraction.size() > 2 && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        text += "." + fraction;
    return (negative && value != 0 ? "-" : "") + text;
}

struct Day {
    int year = 0;
    int month = 0;
    int day = 0;
    auto operator<=>(const Day&) const = default;
};

// A log date as a calendar day; the 29th to 31st of a shorter month is its
// last day, as the plots program counts it.
std::optional<Day> dayOf(std::string_view date)
{
    // After NormalizeDate only the shape mm-dd-yy with six digits is read; any other text gives
    // nothing.
    date = WithoutOpeningMark(Trimmed(date));
    const std::string text = NormalizeDate(date);
    if (text.size() != 8 || text[2] != '-' || text[5] != '-')
        return std::nullopt;
    for (const size_t i : {0u, 1u, 3u, 4u, 6u, 7u}) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
    }
    Day day{std::stoi(text.substr(6, 2)), std::stoi(text.substr(0, 2)), std::stoi(text.substr(3, 2))};
    // Two-digit years pivot at 50: "12-10-96" is 1996 and "03-15-04" is 2004.
    day.year += day.year < 50 ? 2000 : 1900;
    if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > 31)
        return std::nullopt;
    // Steps back to the month's last day, stopping at the 28th at worst: 02-31-97 becomes
    // 1997-02-28 and 02-30-96 becomes 1996-02-29.
    while (!ValidDate({day.year, day.month, day.day}))
        --day.day;
    return day;
}

std::string isoText(const Day& day)
{
    return IsoDate({day.year, day.month, day.day});
}

std::string slashText(const Day& day)
{
    std::string text = isoText(day);
    std::replace(text.begin(), text.end(), '-', '/');
    return text;
}

// Strips leading asterisks and the blanks around the rest, so the marked and unmarked descriptions
// of one account give the same key.
std::string withoutMarks(std::string_view description)
{
    while (!description.empty() && description.front() == '*')
        description.remove_prefix(1);
    return std::string(Trimmed(description));
}

// One part of a beancount account name: letters, digits and dashes, starting
// with a capital letter or a digit. ledger takes the same names.
std::string accountPart(std::string_view text)
{
    std::string part;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Each run of other characters becomes one dash, none at the start, and trailing dashes
        // are removed below. "T. Rowe Price" gives "T-Rowe-Price", and text with nothing usable
        // gives "X".
        if (std::isalnum(byte))
            part += c;
        else if (!part.empty() && part.back() != '-')
            part += '-';
    }
    while (!part.empty() && part.back() == '-')
        part.pop_back();
    if (part.empty())
        return "X";
    part[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(part[0])));
    return part;
}

// A beancount commodity: capitals, digits and dashes, a capital first and a
// capital or digit last, at most 24 characters.
std::string commodityOf(std::string_view text)
{
    std::string name;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte))
            name += static_cast<char>(std::toupper(byte));
    }
    // Other characters are dropped. A name not starting with a letter gets an X in front, so "500
    // Index" becomes "X500INDEX", and a single character is padded, "A" becoming "AX".
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0])))
        name = "X" + name;
    if (name.size() > 20)
        name.resize(20);
    if (name.size() < 2)
        name += "X";
    return name;
}

enum class Kind { Opening, Purchase, Reinvestment, Sale };

struct Event {
    size_t index = 0;  // in the log's file order
    Day day;
    Kind kind = Kind::Purchase;
};

struct Holder {
    std::string account;    // "Assets:Vanguard:Index-500"
    std::string commodity;  // "VFINX"; empty for a bank deposit, which is money
    bool bond = false;
    std::string description;
};

struct Lot {
    Fixed shares = 0;  // eight places
    Fixed cost = 0;    // per share, four places
    Day day;
};

// What both journals are made from: the records as events in date order, and
// the account and commodity of every account.
struct Journal {
    std::vector<Event> events;
    std::map<std::pair<SetCode, std::string>, Holder> holders;
    std::string currency;
};

std::pair<SetCode, std::string> keyOf(const TransactionRecord& record)
{
    return {record.group, withoutMarks(record.account)};
}

Journal journalOf(const ExportInput& input)
{
    Journal journal;
    journal.currency = input.currency;
    // Accounts are looked up by set code and unmarked description; emplace keeps the first account
    // of a repeated key.
    std::map<std::pair<SetCode, std::string>, const ExportAccount*> accounts;
    for (const ExportAccount& account : input.accounts)
        accounts.emplace(std::pair{account.setCode, withoutMarks(account.description)}, &account);
    std::map<std::string, std::string> commodityOwner;  // commodity -> the security it stands for
    for (size_t i = 0; i < input.records.size(); ++i) {
        const TransactionRecord& record = input.records[i];
        const auto day = dayOf(record.date);
        // Every record must have a readable date, or the whole export stops, naming the record's
        // line of share.log.
        if (!day)
            throw DataFileError(input.logPath, TransactionDateLine(i), "a date mm-dd-yy, not \"" + record.date + "\"");
        // The kind is a placeholder until the events are sorted, because the opening holding
        // depends on date order.
        journal.events.push_back({i, *day, Kind::Purchase});
        const auto key = keyOf(record);
        // The holder is built once, from the first record of each key in file order.
        if (journal.holders.contains(key))
            continue;
        const auto found = accounts.find(key);
        // An account not found among the sets still gets a set name: the kind of set, or "Group "
        // with its code number.
        const std::string setName = found != accounts.end() ? found->second->setName
                                    : record.group == SetCode::Stocks ? "Stocks"
                                    : record.group == SetCode::Bonds  ? "Bonds"
                                    : record.group == SetCode::Banks  ? "Banks"
                                    : "Group " + std::to_string(CodeNumber(record.group));
        const std::string symbol = found != accounts.end() ? std::string(Trimmed(found->second->symbol)) : "";
        Holder holder;
        holder.description = key.second;
        holder.account = ExportAccountName(setName, key.second);
        holder.bond = record.group == SetCode::Bonds;
        if (record.group != SetCode::Banks) {
            // One commodity per security: accounts of one symbol share it.
            const bool symbolUsable = !symbol.empty() && symbol != "BOND" && symbol != "BANK";
            const std::string security = symbolUsable ? "symbol " + symbol : "account " + key.second;
            std::string commodity = commodityOf(symbolUsable ? symbol : key.second);
            // A name already owned by another security gets 2, 3 and so on appended. An account
            // "VFINX" without a symbol, after one with symbol VFINX, becomes "VFINX2"; accounts
            // with the same symbol keep one name.
            for (int n = 2; commodityOwner.contains(commodity) && commodityOwner[commodity] != security; ++n)
                commodity = commodityOf(symbolUsable ? symbol : key.second) + std::to_string(n);
            commodityOwner[commodity] = security;
            holder.commodity = commodity;
        }
        journal.holders.emplace(key, holder);
    }
    // The log's own order within a day: purchases before sales, then the file.
    std::stable_sort(journal.events.begin(), journal.events.end(), [&input](const Event& a, const Event& b) {
        if (a.day != b.day)
            return a.day < b.day;
        // A sale is a record with negative shares. The comparator only puts a non-sale ahead of a
        // sale on the same day, and stable_sort keeps file order among the rest.
        const bool aSale = input.records[a.index].shares < 0;
        const bool bSale = input.records[b.index].shares < 0;
        return !aSale && bSale;
    });
    // Classification runs in sorted order, so "first" means the account's earliest dated record,
    // not its first line in the file.
    std::map<std::pair<SetCode, std::string>, bool> seen;
    for (Event& event : journal.events) {
        const TransactionRecord& record = input.records[event.index];
        const bool first = !seen[keyOf(record)];
        seen[keyOf(record)] = true;
        // A negative share count is a sale whatever its cash flag. An opening date, or a first
        // record without cash, is the opening holding. Later records without cash are reinvested
        // dividends, and the rest are purchases.
        if (record.shares < 0)
            event.kind = Kind::Sale;
        else if (IsOpeningDate(Trimmed(record.date)) || (first && record.cashFlag == 0))
            event.kind = Kind::Opening;
        else if (record.cashFlag == 0)
            event.kind = Kind::Reinvestment;
        else
            event.kind = Kind::Purchase;
    }
    return journal;
}

const char* kindWord(Kind kind)
{
    switch (kind) {
    case Kind::Opening:
        return "Opening holding";
    case Kind::Purchase:
        return "Purchase";
    case Kind::Reinvestment:
        return "Reinvested dividend";
    case Kind::Sale:
        break;
    }
    return "Sale";
}

// The other side of a non-sale posting; purchases and sales both settle against Assets:Cash.
const char* counterAccount(Kind kind)
{
    switch (kind) {
    case Kind::Opening:
        return "Equity:Opening-Balances";
    case Kind::Reinvestment:
        return "Income:Dividends";
    default:
        break;
    }
    return "Assets:Cash";
}

enum class Dialect { Ledger, Beancount };

// Double quotes inside become single quotes, so the quoted string cannot end early.
std::string quoted(std::string_view text)
{
    std::string result = "\"";
    for (const char c : text)
        result += c == '"' ? '\'' : c;
    return result + "\"";
}

std::string journalText(const ExportInput& input, Dialect dialect)
{
    const Journal journal = journalOf(input);
    const std::string& money = journal.currency;
    const bool ledger = dialect == Dialect::Ledger;
    std::string text;
    if (ledger) {
        text += "; The transaction log of Tallowmere portfolio " + std::to_string(input.portfolio)
            + ", each purchase a lot at its cost; sales take the oldest lots first.\n\n";
    } else {
        text += "; The transaction log of Tallowmere portfolio " + std::to_string(input.portfolio) + ".\n";
        text += "option \"title\" \"Tallowmere portfolio " + std::to_string(input.portfolio) + "\"\n";
        text += "option \"operating_currency\" \"" + money + "\"\n";
        text += "option \"booking_method\" \"FIFO\"\n\n";
        // Beancount needs an open directive for every account before its first use; 1950-01-01 is
        // the earliest day dayOf can give.
        std::vector<std::string> opened{"Assets:Cash", "Equity:Opening-Balances", "Income:Capital-Gains",
                                        "Income:Dividends"};
        for (const auto& [key, holder] : journal.holders)
            opened.push_back(holder.account);
        // Sorting and unique drop repeats, since several holders can map to one account name.
        std::sort(opened.begin(), opened.end());
        opened.erase(std::unique(opened.begin(), opened.end()), opened.end());
        for (const std::string& account : opened)
            text += "1950-01-01 open " + account + "\n";
        text += "\n";
    }
    const auto units = [ledger](Fixed shares, const std::string& commodity) {
        // ledger gets the commodity in quotes, beancount gets it bare.
        return fixedText(shares, kSharePlaces) + " " + (ledger ? quoted(commodity) : commodity);
    };
    const auto amount = [&money](Fixed value, int places) { return fixedText(value, places) + " " + money; };

    // Open lots per journal account, oldest in front: purchases push at the back and sales take
    // from the front.
    std::map<std::string, std::deque<Lot>> lots;
    for (const Event& event : journal.events) {
        const TransactionRecord& record = input.records[event.index];
        const Holder& holder = journal.holders.at(keyOf(record));
        const std::string date = ledger ? slashText(event.day) : isoText(event.day);
        text += date + " * " + (ledger ? std::string(kindWord(event.kind)) + ": " + holder.description
                                       : quoted(kindWord(event.kind)) + " " + quoted(holder.description))
            + "\n";
        const Fixed shares = scaled(record.shares, kShareScale);
        // Bond prices are multiplied by ten: a price of 98.5 becomes 9850000, printed "985.00" per
        // bond.
        const Fixed price = scaled(record.price, kPriceScale) * (holder.bond ? kBondPriceFactor : 1);
        if (holder.commodity.empty()) {
            // A bank deposit: money in, or out for a withdrawal.
            const Fixed money100 = scaled(record.shares, 100);
            text += "  " + holder.account + "  " + amount(money100, 2) + "\n";
            text += "  " + std::string(counterAccount(event.kind == Kind::Sale ? Kind::Purchase : event.kind)) + "  "
                + amount(-money100, 2) + "\n\n";
            continue;
        }
        if (event.kind != Kind::Sale) {
            // The lot carries its cost and date: ledger writes "{12.3456 USD} [1996/12/10]",
            // beancount "{12.3456 USD, 1996-12-10}".
            const std::string lot = ledger ? " {" + amount(price, kPricePlaces) + "} [" + date + "]"
                                           : " {" + amount(price, kPricePlaces) + ", " + date + "}";
            text += "  " + holder.account + "  " + units(shares, holder.commodity) + lot + "\n";
            // The counter amount is shares × price with twelve places, exactly. 10 shares at
            // 12.3456 give 10^9 × 123456, printed "-123.456".
            text += "  " + std::string(counterAccount(event.kind)) + "  "
                + amount(-(shares * price), kSharePlaces + kPricePlaces) + "\n\n";
            lots[holder.account].push_back({shares, price, event.day});
            continue;
        }
        // A sale: the oldest lots first, each at its own cost.
        Fixed open = -shares;
        std::deque<Lot>& held = lots[holder.account];
        std::string postings;
        while (open > 0 && !held.empty()) {
            Lot& lot = held.front();
            const Fixed taken = std::min(open, lot.shares);
            // ledger gets one posting per lot taken, at the lot's cost and date and at the sale
            // price, so it can work out the gain of each lot.
            if (ledger)
                postings += "  " + holder.account + "  " + units(-taken, holder.commodity) + " {"
                    + amount(lot.cost, kPricePlaces) + "} [" + slashText(lot.day) + "] @ " + amount(price, kPricePlaces)
                    + "\n";
            lot.shares -= taken;
            open -= taken;
            if (lot.shares == 0)
                held.pop_front();
        }
        // A remainder of up to 1000 units (0.00001 share) counts as covered; more throws
        // DataFileError on the sale's line.
        if (open > kShareTolerance)
            throw DataFileError(input.logPath, TransactionDateLine(event.index),
                                "a sale of " + holder.description + " no larger than the shares bought before it");
        // Beancount gets a single reduction with an empty cost and picks the lots by the FIFO
        // option. The queue above still checks that the sale is covered.
        if (!ledger)
            postings = "  " + holder.account + "  " + units(shares, holder.commodity) + " {} @ "
                + amount(price, kPricePlaces) + "\n";
        text += postings;
        // shares is negative here, so the proceeds to Assets:Cash are positive. The gains posting
        // has no amount and takes whatever balances the entry.
        text += "  Assets:Cash  " + amount(-(shares * price), kSharePlaces + kPricePlaces) + "\n";
        text += "  Income:Capital-Gains\n\n";
    }
    return text;
}

// Fixed places through printf; unlike fixedText, no trailing zeros are dropped.
std::string plain(double value, int places)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

// The first account of that description in the set given, or in any set.
const ExportAccount* accountOf(const ExportInput& input, std::string_view description,
                               std::optional<SetCode> setCode = std::nullopt)
{
    // A linear search in which the first match in input.accounts wins. Without a set, the earliest
    // set in ReadExportInput's order decides.
    const std::string wanted = withoutMarks(description);
    for (const ExportAccount& account : input.accounts) {
        if ((!setCode || account.setCode == *setCode) && withoutMarks(account.description) == wanted)
            return &account;
    }
    return nullptr;
}

}  // namespace

std::string ExportAccountName(std::string_view setName, std::string_view description)
{
    return "Assets:" + accountPart(setName) + ":" + accountPart(withoutMarks(description));
}

std::optional<ExportFormat> ExportFormatNamed(std::string_view name)
{
    if (name == "ledger")
        return ExportFormat::Ledger;
    if (name == "beancount")
        return ExportFormat::Beancount;
    if (name == "csv")
        return ExportFormat::Csv;
    if (name == "gains-csv")
        return ExportFormat::GainsCsv;
    return std::nullopt;
}

std::string CurrencyCode(std::string_view symbol)
{
    // Blanks around the symbol are ignored, and an empty symbol counts as the dollar.
    const std::string text(Trimmed(symbol));
    if (text == "$" || text.empty())
        return "USD";
    if (text == "Fr." || text == "SFr." || text == "Fr" || text == "CHF")
        return "CHF";
    if (text == "\xC2\xA3")
        return "GBP";
    if (text == "\xE2\x82\xAC")
        return "EUR";
    // Any other three capital letters are taken as a currency code as they stand; everything else
    // falls back to USD.
    if (text.size() == 3 && std::all_of(text.begin(), text.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); }))
        return text;
    return "USD";
}

ExportInput ReadExportInput(const Portfolio& portfolio)
{
    ExportInput input;
    input.portfolio = portfolio.number();
    input.currency = CurrencyCode(portfolio.home().configuration().currencySymbol);
    input.logPath = portfolio.paths().shareLog;
    input.salesPath = portfolio.paths().salesLog;
    if (!FileMissing(portfolio.home(), portfolio.paths().shareLog))
        input.records = ReadTransactionLog(portfolio);
    input.sales = ReadSalesLogOrEmpty(portfolio);
    // Fund groups 1 to kGroupCount, then stocks, banks and bonds. This order becomes the order of
    // input.accounts, which accountOf searches.
    std::vector<SetCode> sets;
    for (int group = 1; group <= kGroupCount; ++group)
        sets.push_back(FundGroupSet(group));
    sets.insert(sets.end(), {SetCode::Stocks, SetCode::Banks, SetCode::Bonds});
    for (const SetCode code : sets) {
        const AccountSetPaths files = portfolio.setPaths(code);
        // A set is read only when both its account file and its holdings file exist; with either
        // missing it adds no accounts.
        if (FileMissing(portfolio.home(), files.accountFile) || FileMissing(portfolio.home(), files.holdingsFile))
            continue;
        const AccountSet set = ReadAccountSet(portfolio, code);
        for (const Account& account : set.accounts)
            input.accounts.push_back({code, portfolio.setName(code), account.description, account.symbol});
    }
    return input;
}

std::string LedgerJournal(const ExportInput& input)
{
    return journalText(input, Dialect::Ledger);
}

std::string BeancountFile(const ExportInput& input)
{
    return journalText(input, Dialect::Beancount);
}

std::string LogCsv(const ExportInput& input)
{
    // Rows follow the journal's date order, not the file order, and end in CRLF. A record with an
    // unreadable date throws, as it does for the journals.
    std::string text = CsvLine({"Date", "Set code", "Set", "Account", "Symbol", "Kind", "Shares", "Price", "Amount",
                                "Remaining"})
        + "\r\n";
    const Journal journal = journalOf(input);
    for (const Event& event : journal.events) {
        const TransactionRecord& record = input.records[event.index];
        const ExportAccount* account = accountOf(input, record.account, record.group);
        // Shares and remaining keep eight places through fixedText; price and amount are rounded
        // to cents by plain.
        text += CsvLine({isoText(event.day), std::to_string(CodeNumber(record.group)),
                         account ? account->setName : std::string(), withoutMarks(record.account),
                         account ? std::string(Trimmed(account->symbol)) : std::string(), kindWord(event.kind),
                         fixedText(scaled(record.shares, kShareScale), kSharePlaces), plain(record.price, 2),
                         plain(record.shares * record.price, 2),
                         fixedText(scaled(record.remaining, kShareScale), kSharePlaces)})
            + "\r\n";
    }
    return text;
}

std::string GainsCsv(const ExportInput& input, int year)
{
    std::string text = CsvLine({"Security", "Symbol", "Account", "Acquired", "Sold", "Shares", "Proceeds", "Cost",
                                "Gain", "Held over a year"})
        + "\r\n";
    // Rows keep sales.log's order; i + 1 is the line number reported when a date does not read.
    for (size_t i = 0; i < input.sales.size(); ++i) {
        const SaleRecord& sale = input.sales[i];
        const auto sold = dayOf(sale.dateSold);
        const auto bought = dayOf(sale.dateBought);
        if (!sold || !bought)
            throw DataFileError(input.salesPath, static_cast<int>(i) + 1, "dates mm-dd-yy");
        // Only the year of sale filters; the acquired date can fall in any year.
        if (sold->year != year)
            continue;
        const ExportAccount* account = accountOf(input, sale.account);
        // The listing's rule: held more than 365 days as the program counts
        // days (ages of both dates from the day of sale).
        const ClockReading day{sold->year, sold->month, sold->day};
        const auto ageBought = DaysBefore(std::string(Trimmed(sale.dateBought)), day);
        // An acquired date that DaysBefore cannot read counts as not held over a year.
        const bool longTerm = ageBought && *ageBought > 365;
        // Proceeds and cost are recomputed from shares × price and rounded to cents, while the
        // gain is written as sales.log has it.
        text += CsvLine({withoutMarks(sale.account), account ? std::string(Trimmed(account->symbol)) : std::string(),
                         account ? account->setName : std::string(), isoText(*bought), isoText(*sold),
                         plain(sale.soldShares, 3), plain(sale.soldShares * sale.salePrice, 2),
                         plain(sale.soldShares * sale.basisPrice, 2), plain(sale.gain, 2), longTerm ? "yes" : "no"})
            + "\r\n";
    }
    return text;
}

int OpenSalesOfYear(const ExportInput& input, int year)
{
    int open = 0;
    for (const TransactionRecord& record : input.records) {
        const auto day = dayOf(record.date);
        // A negative remaining marks sale shares not yet matched, and the -0.0005 threshold
        // ignores rounding residue. Records whose date does not read are skipped rather than
        // thrown.
        if (day && day->year == year && record.remaining < -0.0005)
            ++open;
    }
    return open;
}

std::optional<int> LogDateYear(std::string_view date)
{
    const auto day = dayOf(date);
    return day ? std::optional<int>(day->year) : std::nullopt;
}

}  // namespace tallowmere
