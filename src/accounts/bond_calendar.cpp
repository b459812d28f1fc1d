#include "accounts/bond_calendar.h"

#include "base/text.h"
#include <algorithm>
#include <charconv>
#include <cmath>

#include "accounts/screen_parts.h"
#include "accounts/valuation.h"
#include "view/context.h"
#include "base/dates.h"
#include "view/list_screen.h"
#include "base/numbers.h"
#include "view/printer_output.h"
#include "view/screen_codes.h"
#include "view/screen_text.h"
#include "accounts/bond_yield.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace {

// Periods are counted in half-years of 182.5 days: a date 365 days away is 2 periods.
constexpr double kDaysPerHalfYear = 365.0 / 2;
// A new issue's "*" is cleared this many days after its holding date, and
// payments this many days ahead are handed to the banking program.
constexpr int kNewIssueDays = 60;
constexpr int kHandOverWindow = 60;

// Reads the two-character number starting at `at`. For "08-31-25", at 0 it gives 8, and " 8-31-25"
// gives 8 too. "8-31-25" fails, because the number stops before the second character. A text
// shorter than at + 2 gives nothing.
std::optional<int> field(const std::string& text, std::size_t at)
{
    if (text.size() < at + 2)
        return std::nullopt;
    int value = 0;
    const char* first = text.data() + at;
    // A blank in place of a leading zero is read as the zero.
    if (*first == ' ')
        ++first;
    const auto [end, error] = std::from_chars(first, text.data() + at + 2, value);
    if (error != std::errc() || end != text.data() + at + 2)
        return std::nullopt;
    return value;
}

struct DateParts {
    int month = 0;
    int day = 0;
    int year = 0;  // four digits
};

// Only the three two-character fields at 0, 3 and 6 are checked; the separators are not. The day
// is checked against the fixed lengths, so 02-29 is rejected.
std::optional<DateParts> splitDate(const std::string& date)
{
    const auto month = field(date, 0);
    const auto day = field(date, 3);
    const auto year = field(date, 6);
    if (!month || !day || !year || *month < 1 || *month > 12)
        return std::nullopt;
    DateParts parts{*month, *day, static_cast<int>(FourDigitYear(*year))};
    if (parts.day < 1 || parts.day > DaysInMonth(parts.month))
        return std::nullopt;
    return parts;
}

std::string twoDigits(int value)
{
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

// Year 2025 becomes "25", so dateText(2, 28, 2025) is "02-28-25".
std::string dateText(int month, int day, int year)
{
    return twoDigits(month) + "-" + twoDigits(day) + "-" + twoDigits(year % 100);
}

// The form the banking program reads: month and day each in two characters
// with a blank for a leading zero.
std::string logDateText(int month, int day, int year)
{
    // For February 8, 2025 this gives " 2- 8-25".
    return FormatInteger(month, 2) + "-" + FormatInteger(day, 2) + "-" + twoDigits(year % 100);
}

// A date that cannot be read counts as age 0, the same as today. A date still ahead has a negative
// age.
int ageOf(const std::string& date, const ClockReading& today)
{
    return DaysBefore(date, today).value_or(0);
}

bool isNewIssue(const Account& bond)
{
    return !bond.detail.empty() && bond.detail.front() == kNewIssueMarker;
}

// A Swiss bond shows twice the half-yearly amount, which is its one yearly coupon, as franc text.
std::string amountText(Context& ctx, const BondCalendarRow& row)
{
    return row.swiss ? SwissFrancText(MoneyText(ctx, 2 * row.amount)) : MoneyText(ctx, row.amount);
}


}  // namespace

int DaysInMonth(int month)
{
    // No leap days: the day counts, the payment dates and the dates handed to
    // the banking program all use the same twelve lengths.
    constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month out of range gives 0, so splitDate rejects any day in it.
    if (month < 1 || month > 12)
        return 0;
    return kLengths[month - 1];
}

int OtherPaymentMonth(int month)
{
    // For example, 8 gives 2 and 3 gives 9.
    return month > 6 ? month - 6 : month + 6;
}

int PaymentDay(int maturityMonth, int maturityDay, int month)
{
    const int length = DaysInMonth(month);
    // Maturity Feb-28 gives 28 >= 28, so the August payment falls on Aug-31, the month's length.
    if (maturityDay >= DaysInMonth(maturityMonth))
        return length;
    return std::min(maturityDay, length);
}

double CalendarYield(double rate, double price, double periods)
{
    // The negated comparisons also send a NaN price or period count to 0.
    if (!(price > 0) || !(periods > 0))
        return 0;
    double yield = 0;
    if (rate != 0) {
        const double base = (periods - 1) * 100 + price;
        if (base == 0)
            return 0;
        // Rate 5, price 100, 2 periods: base 200, and (2.5 + 0) x (0.01 + 0.01) x 100 = 5.
        yield = (rate / 2 + (100 - price) / periods) * (1 / price + periods / base) * 100;
    } else {
        // Zero-coupon: price 90 over 2 periods gives (100/90)^1 - 1, about 11.11%. The exponent
        // 2/periods turns half-years into years.
        yield = (std::pow(100 / price, 2 / periods) - 1) * 100;
    }
    // The yield of a zero-coupon bond can still overflow or be undefined, so it is checked here
    // too.
    return std::isfinite(yield) ? yield : 0;
}

double PaymentAmount(const Account& bond)
{
    // For example, 5 bonds at 4% pay 5 x 10 x 4 / 2 = 100 each half-year, and a zero-coupon
    // holding of 5 pays 5000 at maturity.
    return bond.rate != 0 ? bond.quantity * 10 * bond.rate / 2 : bond.quantity * 10 * 100;
}

BondCalendarRow ComputeCalendarRow(const Account& bond, const ClockReading& today)
{
    BondCalendarRow row;
    row.letter = bond.letter;
    row.description = bond.description;
    row.symbol = bond.identification;
    row.maturityDate = bond.line6;
    row.swiss = IsSwissBond(bond);
    row.amount = PaymentAmount(bond);
    // The two payment columns stay blank when the maturity date cannot be read.
    row.firstText = " ";
    row.secondText = " ";
    // An empty maturity date means today: red, like the bond screen draws it.
    if (const auto age = DateAge(bond.line6, today))
        row.maturityNear = MaturityIsNear(*age);
    const auto maturity = splitDate(bond.line6);
    if (!maturity)
        return row;
    row.maturityValid = true;

    const int maturityAge = ageOf(bond.line6, today);
    const int purchaseAge = ageOf(bond.line5, today);
    // A maturity age of 0 (today or unreadable), or a purchase on the same day as maturity, would
    // give zero periods, so both yields stay 0.
    if (maturityAge != 0 && purchaseAge != maturityAge) {
        // Bought 730 days ago (age 730) and maturing in 365 days (age -365): (730 + 365) / 182.5
        // gives 6 periods at purchase, and 365 / 182.5 gives 2 left.
        const double periodsAtPurchase = (purchaseAge - maturityAge) / kDaysPerHalfYear;
        const double periodsLeft = -maturityAge / kDaysPerHalfYear;
        row.yieldOriginal = CalendarYield(bond.rate, bond.price, periodsAtPurchase);
        // When less than one half-year is left, including after maturity, today's yield repeats
        // the yield at purchase.
        row.yieldToday = periodsLeft < 1 ? row.yieldOriginal : CalendarYield(bond.rate, bond.price, periodsLeft);
    }

    // Both payment dates are placed in the current year, whatever the maturity year is.
    const int year = today.year;
    const int firstDay = PaymentDay(maturity->month, maturity->day, maturity->month);
    row.firstDate = dateText(maturity->month, firstDay, year);
    row.firstText = std::string(MonthName(maturity->month)) + "-" + twoDigits(firstDay);
    row.firstAge = ageOf(row.firstDate, today);
    // Paid up to the maturity day itself, never after it; this year's first
    // payment falls on the maturity day in the maturity year.
    row.firstPaid = bond.rate != 0 ? year <= maturity->year : year == maturity->year;
    // A Swiss bond pays its coupon once a year, on the maturity day.
    if (bond.rate != 0 && !row.swiss) {
        const int otherMonth = OtherPaymentMonth(maturity->month);
        const int secondDay = PaymentDay(maturity->month, maturity->day, otherMonth);
        row.secondDate = dateText(otherMonth, secondDay, year);
        row.secondAge = ageOf(row.secondDate, today);
        // In the maturity year, the second payment counts only when it falls on or before
        // maturity, that is at an age no smaller than the maturity's. For maturity Aug-31, Feb-28
        // is paid; for maturity Feb-28, Aug-31 is not.
        row.secondPaid = year < maturity->year || (year == maturity->year && row.secondAge >= maturityAge);
        row.secondText = std::string(MonthName(otherMonth)) + "-" + twoDigits(secondDay);
    }
    // Any detail text, such as the new-issue mark, keeps both payment dates black.
    const bool plain = bond.detail.empty();
    // Red only for a payment the bond really makes.
    row.firstNear = plain && row.firstPaid && MaturityIsNear(row.firstAge);
    row.secondNear = plain && row.secondPaid && MaturityIsNear(row.secondAge);
    return row;
}

BondCalendarTotals ComputeCalendarTotals(const std::vector<Account>& bonds, const std::vector<BondCalendarRow>& rows,
                                         bool withSwiss, double exchangeRate)
{
    BondCalendarTotals totals;
    double coupons = 0;
    double value = 0;
    // Bonds and rows are paired by index; a longer list's extra items are ignored.
    for (std::size_t i = 0; i < bonds.size() && i < rows.size(); ++i) {
        const Account& bond = bonds[i];
        const BondCalendarRow& row = rows[i];
        if (bond.rate > 0 && !row.swiss) {
            // Only payments still ahead this year (negative age) count. A coupon bond can add both
            // of its payments.
            if (row.firstPaid && row.firstAge < 0)
                totals.dividendsToYearEnd += row.amount;
            if (row.secondPaid && row.secondAge < 0)
                totals.dividendsToYearEnd += row.amount;
        }
        // A Swiss coupon pays once a year, twice the half-yearly amount.
        if (bond.rate > 0 && row.swiss && withSwiss && exchangeRate > 0 && row.firstPaid && row.firstAge < 0)
            totals.dividendsToYearEnd += 2 * row.amount / exchangeRate;
        // A bond without a price has no market value to weigh its coupon by.
        if (!row.swiss && bond.rate != 0 && bond.price > 0) {
            coupons += bond.quantity * 10 * bond.rate;
            value += bond.quantity * 10 * bond.price;
        }
    }
    // 10 bonds at 5% priced 98: 500 / 9800 x 100 = 5.10.
    totals.averageYield = value > 0 ? RoundTo(coupons / value * 100, 2) : 0;
    return totals;
}

std::vector<BondPaymentEntry> PaymentEntries(const Account& bond, const BondCalendarRow& row, int window)
{
    std::vector<BondPaymentEntry> entries;
    // An unreadable maturity also means no entries, since its dates were never filled in.
    if (bond.iraFlag != 0 || isNewIssue(bond) || !row.maturityValid)
        return entries;
    const auto add = [&](const std::string& date, int age, bool paid) {
        // An entry is kept only for a paid date whose age is above -30 and below `window`.
        if (!paid || date.empty() || age <= -30 || age >= window)
            return;
        // The date was built by dateText as "mm-dd-yy", so it is taken apart again here and
        // rewritten in the log's form.
        const auto parts = splitDate(date);
        BondPaymentEntry entry;
        entry.description = bond.description;
        entry.date = logDateText(parts->month, parts->day, parts->year);
        entry.amount = row.swiss ? 2 * row.amount : row.amount;
        entry.secondFlag = row.swiss ? 1 : 0;
        entries.push_back(std::move(entry));
    };
    add(row.firstDate, row.firstAge, row.firstPaid);
    add(row.secondDate, row.secondAge, row.secondPaid);
    return entries;
}

std::vector<BondPaymentEntry> MergePaymentLog(const std::vector<BondPaymentEntry>& held,
                                              const std::vector<BondPaymentEntry>& fresh)
{
    std::vector<BondPaymentEntry> merged;
    // Held entries with a nonzero second flag are dropped here, so they do not survive the
    // rewrite.
    for (const BondPaymentEntry& entry : held) {
        if (entry.secondFlag == 0)
            merged.push_back(entry);
    }
    // The amount as the file keeps it, 2 decimals, so that an entry read back
    // matches the one computed again.
    const auto sameEntry = [](const BondPaymentEntry& a, const BondPaymentEntry& b) {
        // Dates are compared after trimming leading blanks, so " 2- 8-25" matches "2- 8-25".
        return a.description == b.description && TrimmedLeft(a.date) == TrimmedLeft(b.date)
            && FormatFixed(a.amount, 12, 2) == FormatFixed(b.amount, 12, 2);
    };
    for (const BondPaymentEntry& entry : fresh) {
        // A Swiss entry carries second flag 1 from the start, so the clean-up
        // after appending removes it like one the banking program has taken.
        if (entry.secondFlag != 0)
            continue;
        const bool known = std::any_of(merged.begin(), merged.end(),
                                       [&](const BondPaymentEntry& kept) { return sameEntry(kept, entry); });
        // Because merged grows as entries are appended, the same payment from two fresh bonds is
        // kept only once.
        if (!known)
            merged.push_back(entry);
    }
    return merged;
}

void ShowBondCalendar(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    SetListScreen(ctx, nullptr);
    // The screen state is kNoScreen while drawing and becomes kBondCalendarScreen only at the end.
    ctx.shell.screenState = kNoScreen;
    ClearScreen(ctx);
    ctx.shell.lastScreenMark = kReportScreenMark;
    ShowPortfolioTitle(ctx, "D  E  M  O");
    ShowText(ctx, "BOND PAYMENT SCHEDULE AND CALCULATIONS", 60, 30, 2);
    PrintLine(ctx, "    Bond Payment Schedule and Calculations");
    PrintLine(ctx, "                                       I N V E S T E D ");
    PrintLine(ctx, "NO      DESCRIPTION  SYMBOL  DATE      RATE      DIVIDENDS    PAY_DATES");
    PrintLine(ctx, " ");
    const struct {
        const char* text;
        int x;
        int y;
    } headings[] = {{"No", 1, 70},          {"Description", 60, 70},    {"Symbol", 240, 70},
                    {"Mat.Date", 350, 70},  {"Calc._%_from", 480, 70},  {"Payment_dates", 670, 70},
                    {"Amount", 880, 70},    {"orig.", 490, 100},        {"today", 570, 100}};
    for (const auto& heading : headings)
        ShowText(ctx, heading.text, heading.x, heading.y, 2);

    // The set is read again here, so a change since the last screen is reflected.
    const BondSchedule calendar = ReadBondSchedule(ctx.portfolio());
    int i = 0;
    for (const BondCalendarRow& row : calendar.rows) {
        ++i;
        // Rows start at y 145 and step by 25: row 2 is at 170.
        const int y = 25 * i + 120;
        const std::string amount = amountText(ctx, row);
        ShowText(ctx, row.letter, 10, y, 1);
        ShowText(ctx, row.description, 40, y, 1);
        ShowText(ctx, row.symbol, 260, y, 1);
        ShowTextIn(ctx, row.maturityNear ? kRed : kBlack, row.maturityDate, 350, y, 1);
        ShowText(ctx, FormatFixed(row.yieldOriginal, 6, 2), 470, y, 1);
        ShowText(ctx, FormatFixed(row.yieldToday, 6, 2), 550, y, 1);
        ShowTextIn(ctx, row.firstNear ? kRed : kBlack, row.firstText, 670, y, 1);
        ShowTextIn(ctx, row.secondNear ? kRed : kBlack, row.secondText, 770, y, 1);
        ShowTextIn(ctx, kBlack, amount, 840, y, 1);
        // The amount as drawn, 13 characters in a field of 8: a Swiss amount
        // keeps its blanks apart from the yield.
        PrintLine(ctx, RightAligned(row.letter, 2) + RightAligned(row.description, 18) + RightAligned(row.symbol, 6)
                           + RightAligned(row.maturityDate, 10) + FormatFixed(row.yieldOriginal, 7, 2)
                           + RightAligned(amount, 8) + RightAligned(row.firstText, 10)
                           + RightAligned(row.secondText, 10));
    }
    // With withSwiss false, Swiss coupons are left out of the dividend total. Only the average
    // yield is drawn.
    const BondCalendarTotals totals =
        ComputeCalendarTotals(calendar.bonds, calendar.rows, false, ctx.shell.exchangeRate);
    ShowText(ctx, "Average yield = " + FormatFixed(totals.averageYield, 6, 2) + "%", 650, 10, 2);
    PrintFormFeed(ctx);
    ctx.shell.screenState = kBondCalendarScreen;
}

BondSchedule ReadBondSchedule(const Portfolio& portfolio)
{
    BondSchedule calendar;
    // A missing holdings file gives empty bonds and rows.
    if (FileMissing(portfolio.home(), portfolio.setPaths(SetCode::Bonds).holdingsFile))
        return calendar;
    calendar.bonds = ReadAccountSet(portfolio, SetCode::Bonds).accounts;
    const ClockReading today = portfolio.home().now();
    for (const Account& bond : calendar.bonds)
        calendar.rows.push_back(ComputeCalendarRow(bond, today));
    return calendar;
}

void UpdateBondPaymentLog(DataHome& home)
{
    const std::string chosen = FormatInteger(home.configuration().coffermillCode, 4);
    const ClockReading today = home.now();
    StorageUpdate update(home);
    std::vector<BondPaymentEntry> fresh;
    for (int number = 1; number <= 3; ++number) {
        // Characters 1 to 3 of the four-character code choose portfolios 1 to 3. Code 103,
        // formatted as " 103", chooses portfolios 1 and 3.
        if (chosen.size() < 4 || chosen[static_cast<std::size_t>(number)] != static_cast<char>('0' + number))
            continue;
        const Portfolio portfolio(home, number);
        if (FileMissing(home, portfolio.setPaths(SetCode::Bonds).holdingsFile))
            continue;
        // The bonds are read with their new-issue marks kept, so that old ones can be found and
        // cleared here.
        AccountSet set = ReadAccountSet(portfolio, SetCode::Bonds, NewIssueMark::Keep);
        bool cleared = false;
        for (Account& bond : set.accounts) {
            // Only the first character, the marker, is removed once the holding date is more than
            // 60 days old.
            if (isNewIssue(bond) && ageOf(bond.date, today) > kNewIssueDays) {
                bond.detail.erase(0, 1);
                cleared = true;
            }
        }
        // The account file is rewritten only when a mark was cleared.
        if (cleared)
            WriteAccountFile(home, set);
        for (const Account& bond : set.accounts) {
            // Entries from every chosen portfolio are gathered before the single merge.
            for (BondPaymentEntry& entry : PaymentEntries(bond, ComputeCalendarRow(bond, today), kHandOverWindow))
                fresh.push_back(std::move(entry));
        }
    }
    const std::vector<BondPaymentEntry> held = ReadBondPaymentLog(home);
    const std::vector<BondPaymentEntry> merged = MergePaymentLog(held, fresh);
    // The log is written when the file is absent or any entry differs in any field, including
    // firstFlag.
    if (FileMissing(home, BondPaymentLogPath(home)) || merged.size() != held.size()
        || !std::equal(merged.begin(), merged.end(), held.begin(), [](const auto& a, const auto& b) {
               return a.description == b.description && a.date == b.date && a.amount == b.amount
                   && a.firstFlag == b.firstFlag && a.secondFlag == b.secondFlag;
           }))
        WriteBondPaymentLog(home, merged);
    // The commit comes after both the account writes and the log write.
    update.commit();
}

}  // namespace tallowmere
