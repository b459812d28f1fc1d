#include "accounts/bond_set.h"

#include "accounts/valuation.h"
#include "base/dates.h"
#include "storage/account_files.h"
#include "storage/data_home.h"
#include "storage/portfolio.h"
#include "storage/portfolio_files.h"

namespace tallowmere {

AccountSet ReadBondSet(Portfolio& portfolio)
{
    AccountSet set = ReadAccountSet(portfolio, SetCode::Bonds);
    const ClockReading today = portfolio.home().now();
    bool marked = false;
    for (Account& account : set.accounts) {
        // The detail must equal the mark exactly.
        if (account.detail != kRecentPurchaseMark)
            continue;
        marked = true;
        const std::optional<int> age = DaysBefore(account.line5, today);
        if (age && RecentPurchaseExpired(*age))
            account.detail.clear();
    }
    // The file is rewritten even when no mark expired.
    if (marked)
        WriteAccountFile(portfolio.home(), set);
    return set;
}

}  // namespace tallowmere
