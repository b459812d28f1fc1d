// The ranges every stored value keeps, whichever way it comes in (a click, the
// plots form, an imported statement): out of range, the change is refused with
// the account and the value named, and no file is written.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "accounts/accounts_fixture.h"
#include "accounts/holding_change.h"
#include "base/errors.h"
#include "storage/update_journal.h"

namespace tallowmere::testing {
namespace {

using HoldingChange = AccountsTest;

// Each case goes through the same write path as a real change and must be refused by
// WriteValueChange itself. The files on disk after every case are compared with the state captured
// here, before any case runs.
TEST_F(HoldingChange, AValueOutsideTheRangeOfItsKindIsRefusedAndNothingIsWritten)
{
    writeSet(SetCode::Stocks, {{"A", 0, "", "S", "Share", "", "", "S", 100, 0, 12.5, "12-01-96"}});
    const AccountSetPaths files = ctx.portfolio().setPaths(SetCode::Stocks);
    const std::string accounts = readFile(files.accountFile);
    const std::string holdings = readFile(files.holdingsFile);
    // The log and history files may not exist yet. Only whether each one exists is recorded, and a
    // refused change must leave that unchanged.
    const std::string& log = ctx.portfolio().paths().shareLog;
    const std::string& history = ctx.portfolio().paths().historyDat;
    const bool logBefore = exists(log);
    const bool historyBefore = exists(history);
    const struct {
        const char* name;
        ValueColumn column;
        double value;
        // When set, recordPrice is checked too. The last case changes a quantity to an allowed 110
        // but carries a price of 5e7, and the refusal names that price.
        std::optional<double> recordPrice;
        const char* named;
    } cases[] = {
        {"a quantity of 2e22 shares", ValueColumn::Quantity, 2e22, std::nullopt,
         "2e+22 is outside a quantity from -1000000000 to 1000000000"},
        {"a price of 1e308", ValueColumn::Price, 1e308, std::nullopt, "1e+308 is outside a price from 0 to 10000000"},
        {"a yield of 5000 percent", ValueColumn::Yield, 5000, std::nullopt,
         "5000 is outside a yield above -100 and at most 1000 percent"},
        {"a trade at a price of 5e7", ValueColumn::Quantity, 110, 5e7, "5e+07 is outside a price from 0 to 10000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ValueChange change;
        change.row = 1;
        change.column = c.column;
        change.value = c.value;
        change.recordPrice = c.recordPrice;
        change.date = "12-10-96";
        change.lastUpdate = "12-10-96";
        try {
            StorageUpdate update(ctx.home());
            AccountSet set = ReadAccountSet(ctx.portfolio(), SetCode::Stocks);
            WriteValueChange(ctx.portfolio(), set, change);
            // commit is reached only if WriteValueChange returns, and that is the failure this
            // test guards against.
            update.commit();
            ADD_FAILURE() << "stored";
        } catch (const CommandError& error) {
            // The message starts with the account's description from the set written above, then
            // the case's own wording and a closing full stop.
            EXPECT_EQ(std::string(error.what()), std::string("Share: nothing was stored; ") + c.named + ".");
        }
        EXPECT_EQ(readFile(files.accountFile), accounts);
        EXPECT_EQ(readFile(files.holdingsFile), holdings);
        EXPECT_EQ(exists(log), logBefore);
        EXPECT_EQ(exists(history), historyBefore);
    }
}

}  // namespace
}  // namespace tallowmere::testing
