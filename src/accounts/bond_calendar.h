// The bond maturity and payment calendar: per bond of the open portfolio the
// yield to maturity from the purchase date and from today, this year's two
// interest payment dates and the amount paid on each, and the average yield of
// the holdings; the same figures without drawing for the portfolio summary and
// the budget; and the payments expected soon, handed to the banking program
// Coffermill through bonds.log once per run of the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "storage/account_set.h"
#include "storage/bond_payment_log.h"

namespace tallowmere {

struct Context;
class DataHome;
class Portfolio;

struct MonthDay {
    int month = 0;
    int day = 0;
    bool operator==(const MonthDay&) const = default;
};

// Days in `month`: the program's fixed month lengths, February always 28.
int DaysInMonth(int month);

// Where a payment of the half-yearly pair falls in `month` for a bond
// maturing on `maturityDay` of `maturityMonth`: a bond
// maturing on the last day of its month pays on the last day of every month;
// any other day is kept, cut to the length of the month (Aug-31 pays Feb-28,
// Aug-26 pays Feb-26).
int PaymentDay(int maturityMonth, int maturityDay, int month);

// The month six months away from `month`.
int OtherPaymentMonth(int month);

// Yield to maturity in percent over `periods` half-years of a bond priced at
// `price` (percent of nominal) paying `rate` percent a year; a zero-coupon
// bond when the rate is 0. 0 when the figures give no finite yield (a price of
// 0 or less, no periods left).
double CalendarYield(double rate, double price, double periods);

// What one half-yearly payment brings: quantity x 10 x rate / 2 for a coupon
// bond; the nominal value, quantity x 1000, for a zero-coupon bond.
double PaymentAmount(const Account& bond);

// One bond's row of the calendar, computed for `today`.
struct BondCalendarRow {
    std::string letter;
    std::string description;
    std::string symbol;        // line 3: "CH" for a bond in Swiss francs
    std::string maturityDate;  // as stored
    bool swiss = false;
    bool maturityValid = false;
    bool maturityNear = false;
    double yieldOriginal = 0;
    double yieldToday = 0;
    double amount = 0;  // one payment, in the bond's own currency
    // This year's payments: first in the maturity month, second six months
    // away (none for a zero-coupon bond). Dates "mm-dd-yy".
    std::string firstDate;
    std::string secondDate;
    std::string firstText;   // "Aug-31"
    std::string secondText;  // "Feb-28", or " " for a zero-coupon or Swiss bond
    bool firstNear = false;  // payment date red: from 29 days before until 9 after
    bool secondNear = false;
    // Whether the bond really pays on that date: a coupon bond up to its
    // maturity, a zero-coupon bond only at maturity.
    bool firstPaid = false;
    bool secondPaid = false;
    int firstAge = 0;  // days since the payment date, negative before it
    int secondAge = 0;
};

BondCalendarRow ComputeCalendarRow(const Account& bond, const ClockReading& today);

struct BondCalendarTotals {
    // Coupons still to come this year, in dollars; Swiss coupons only when
    // `withSwiss` and a positive exchange rate are given.
    double dividendsToYearEnd = 0;
    // Coupons per year over market value of the dollar coupon bonds, percent
    // rounded to 2 decimals; 0 without any.
    double averageYield = 0;
};

BondCalendarTotals ComputeCalendarTotals(const std::vector<Account>& bonds, const std::vector<BondCalendarRow>& rows,
                                         bool withSwiss, double exchangeRate);

// The log entries of one bond whose payment dates lie within (-30, `window`)
// days of today. None for an IRA bond or a new issue still marked "*". A
// Swiss bond's entry is twice the payment in francs and carries second flag 1.
std::vector<BondPaymentEntry> PaymentEntries(const Account& bond, const BondCalendarRow& row, int window);

// The log after adding `fresh`: entries whose second flag is not 0 leave,
// those the banking program has marked taken and the Swiss entries of this
// run alike; the others stay in order, and each fresh entry is appended
// unless an entry with the same description, date and amount is already there.
std::vector<BondPaymentEntry> MergePaymentLog(const std::vector<BondPaymentEntry>& held,
                                              const std::vector<BondPaymentEntry>& fresh);

// Command 232 while the bonds are current: draws the calendar of the bond set
// read afresh, prints its copy while the printer switch is on, and leaves
// screen state kBondCalendarScreen. Reads the log and writes nothing.
void ShowBondCalendar(Context& ctx);

// The calendar of a portfolio's bond set as it stands: the bonds and a row for
// each; empty when the set has no holdings file.
struct BondSchedule {
    std::vector<Account> bonds;
    std::vector<BondCalendarRow> rows;
};
BondSchedule ReadBondSchedule(const Portfolio& portfolio);

// At the first opening of portfolio 1 with a Coffermill directory configured:
// clears new-issue marks older than 60 days in the portfolios chosen by the
// extraction code and adds the payments of their bonds due within 60 days to
// bonds.log, all in one update.
void UpdateBondPaymentLog(DataHome& home);

}  // namespace tallowmere
