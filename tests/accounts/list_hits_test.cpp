// Every list screen, at both screen sizes: the centre of every drawn value cell
// hits its own row and column, so a click always changes what the user clicked.
#include <gtest/gtest.h>

#include <optional>

#include "accounts/fund_screens.h"
#include "accounts/other_screens.h"
#include "accounts_fixture.h"
#include "view/list_screen.h"
#include "view/screen_text.h"

namespace tallowmere::testing {
namespace {

class ListHits : public AccountsTest, public ::testing::WithParamInterface<bool> {
protected:
    ListHits()
    {
        ctx.shell.largeScreen = GetParam();
        std::vector<Account> funds;
        std::vector<Account> stocks;
        std::vector<Account> bonds;
        std::vector<Account> banks;
        for (int i = 1; i <= 12; ++i) {
            const std::string n = std::to_string(i);
            funds.push_back(FundAccount(n, "Fund " + n, 100.5 * i, 2.5, 10.25 + i));
            stocks.push_back(StockAccount("S" + n, "Stock " + n, 10 * i, 0.5, 30 + i));
            bonds.push_back(BondAccount("B" + n, "Bond " + n, "01-15-95", "01-15-05", i, 6.5, 98.5));
            banks.push_back(BankAccount("CD", "Bank " + n, "12-31-99", 1000 * i, 4.25, "06-01-96"));
        }
        writeSet(FundGroupSet(2), funds);
        writeSet(SetCode::Stocks, stocks);
        writeSet(SetCode::Bonds, bonds);
        writeSet(SetCode::Banks, banks);
    }

    // The text drawn at exactly (x, y), if any.
    std::optional<TextItem> drawnAt(int x, int y) const
    {
        for (const TextItem& item : texts()) {
            if (item.logicalX == x && item.logicalY == y)
                return item;
        }
        return std::nullopt;
    }

    // The centre of a drawn text on the logical grid, with the font the window
    // uses for it (a monospace cell about 0.6 of the height wide).
    static std::pair<double, double> centreOf(const TextItem& item)
    {
        const double height = item.font.pointSize * 96.0 / 60.0;
        const double width = 0.6 * height * static_cast<double>(item.text.size());
        return {item.logicalX + width / 2, item.logicalY + height / 2};
    }

    // Checks every row's value cells, and the rows' first cells for choice lists.
    void checkEveryCell(const char* screen)
    {
        SCOPED_TRACE(screen);
        const auto list = ctx.shell.listScreen;
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->rowCount(), 0);
        for (int row = 1; row <= list->rowCount(); ++row) {
            int pickable = 0;
            for (const ListColumn& column : list->columns()) {
                if (column.pickWidth > 0)
                    ++pickable;
            }
            const int columns = pickable == 0 ? 1 : pickable;
            for (int k = 1; k <= columns; ++k) {
                const int x = pickable == 0 ? list->columns().front().x : list->pickColumnX(k);
                SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(k));
                const auto item = drawnAt(x, list->rowY(row));
                ASSERT_TRUE(item.has_value()) << "a value cell is drawn where the list says";
                const auto [cx, cy] = centreOf(*item);
                const ListPick pick = list->hitTest(cx, cy);
                EXPECT_TRUE(pick.onRow);
                EXPECT_EQ(pick.row, row);
                EXPECT_EQ(pick.column, pickable == 0 ? 0 : k);
            }
        }
    }
};

TEST_P(ListHits, TheCentreOfEveryValueCellHitsItsOwnRowAndColumn)
{
    ctx.home().configuration().selection.fill(0);
    for (int group : {1, 2, 3, 16})
        ctx.home().configuration().selection[static_cast<std::size_t>(group)] = group;
    showFundGroups();
    checkEveryCell("fund groups");
    ctx.shell.currentSet = FundGroupSet(2);
    ShowFundAccounts(ctx);
    checkEveryCell("fund accounts");
    ShowStocks(ctx);
    checkEveryCell("stocks");
    ShowBonds(ctx);
    checkEveryCell("bonds");
    ShowBanks(ctx);
    checkEveryCell("banks");
}

INSTANTIATE_TEST_SUITE_P(BothScreenSizes, ListHits, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "large" : "small"; });

}  // namespace
}  // namespace tallowmere::testing
