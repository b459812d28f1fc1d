// How the account screens value a holding: shares at their price, bonds at a
// percentage of their nominal value, bank deposits compounded to today, and
// the Swiss-franc holdings shown in francs. Pure arithmetic and texts; the
// screens draw the results.
#pragma once

#include <string>

#include "storage/account_set.h"

namespace tallowmere {

// Shares (of a fund or a company) times their price.
double ShareValue(const Account& account);

// Bonds are counted in units of 1000 of nominal value and priced in percent of
// it: 5 units at 98.50 are worth 5 x 10 x 98.50 = 4925.00.
double BondValue(const Account& account);

// A deposit compounded yearly at the nominal rate over `days` (a 365-day year):
// 1000.00 at 5 % over 365 days gives 1050.00. A purchase date in the future
// (negative days) gives less than the deposit. A rate of -100 % or below
// abandons the command.
double BankValue(double deposit, double ratePercent, int days);

// "CH" marks holdings kept in Swiss francs: on line 3 of a bond, as the account
// type (line 2) of a bank account.
bool IsSwissBond(const Account& account);
bool IsSwissBankAccount(const Account& account);

// The money text of a Swiss-franc amount: the money text with everything up to
// and including its first "$" replaced by "SFr" ("SFr" in front of the whole
// text when it has no "$"), padded on the left to 13 characters.
// 4925 -> "  SFr4,925.00".
std::string SwissFrancText(const std::string& moneyText);

// A bond's maturity date is shown in red from 29 days before maturity until 9
// days after it; `daysSinceMaturity` is the date's age, negative before it.
bool MaturityIsNear(int daysSinceMaturity);

// A bond's recent-purchase mark "1" (line 2) is kept for 90 days after purchase.
inline constexpr const char* kRecentPurchaseMark = "1";
bool RecentPurchaseExpired(int daysSincePurchase);

}  // namespace tallowmere
