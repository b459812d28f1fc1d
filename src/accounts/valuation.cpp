/*
 * Values holdings and builds their texts for the account screens; each function is a stand-alone
 * calculation or test that keeps no state.
 */
#include "accounts/valuation.h"

#include "base/numbers.h"

namespace tallowmere {

namespace {
// Matched exactly, case and spaces included, so "ch" or "CH " is not Swiss.
constexpr const char* kSwissMark = "CH";
constexpr std::size_t kMoneyWidth = 13;
}  // namespace

double ShareValue(const Account& account)
{
    return account.quantity * account.price;
}

double BondValue(const Account& account)
{
    return account.quantity * 10 * account.price;
}

double BankValue(double deposit, double ratePercent, int days)
{
    // Dividing by 365.0 keeps part-years fractional: 1000.00 at 5 % over 182 days gives about
    // 1024.63.
    return deposit * Power(1 + ratePercent / 100, days / 365.0);
}

bool IsSwissBond(const Account& account)
{
    return account.identification == kSwissMark;
}

bool IsSwissBankAccount(const Account& account)
{
    return account.detail == kSwissMark;
}

std::string SwissFrancText(const std::string& moneyText)
{
    const auto dollar = moneyText.find('$');
    std::string text = "SFr" + (dollar == std::string::npos ? moneyText : moneyText.substr(dollar + 1));
    // Texts already 13 characters or longer are left unpadded.
    if (text.size() < kMoneyWidth)
        text.insert(0, kMoneyWidth - text.size(), ' ');
    return text;
}

bool MaturityIsNear(int daysSinceMaturity)
{
    return daysSinceMaturity > -30 && daysSinceMaturity < 10;
}

bool RecentPurchaseExpired(int daysSincePurchase)
{
    // Day 90 still keeps the mark; day 91 is the first that drops it.
    return daysSincePurchase > 90;
}

}  // namespace tallowmere
