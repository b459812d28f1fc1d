// A fresh program directory per test with portfolio 1 open, the shipped
// configuration (reference date 01-01-96) on disk and the clock fixed at 10
// December 1996, so that dates on the screens
// have known ages. Helpers put account sets on disk and look at what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "accounts/fund_screens.h"
#include "view/commands.h"
#include "storage/account_files.h"
#include "support/portfolio_test.h"

namespace tallowmere::testing {

class AccountsTest : public PortfolioTest {
protected:
    AccountsTest()
    {
        ctx.shell.portfolioState = PortfolioState::Opened;
        openPortfolio(1);
    }

    // Writes both files of a set as the program's own rewrite lays them out.
    void writeSet(SetCode code, const std::vector<Account>& accounts, const std::string& lastUpdate = " 12-01-96")
    {
        AccountSet set;
        set.code = code;
        set.files = ctx.portfolio().setPaths(code);
        set.lastUpdate = lastUpdate;
        set.accounts = accounts;
        for (std::size_t i = 0; i < set.accounts.size(); ++i) {
            if (set.accounts[i].letter.empty())
                set.accounts[i].letter = AccountLetter(static_cast<int>(i) + 1);
        }
        WriteAccountFile(ctx.home(), set);
        WriteHoldingsFile(ctx.home(), set);
    }

    std::vector<TextItem> texts() const { return run.texts(); }

    // Command 110, with the brokerage groups' rows noting the group instead of
    // opening the brokerage menu (the telephone part's).
    void showFundGroups()
    {
        ShowFundGroups(ctx, [this](Context&, int group) { brokerageOpened.push_back(group); });
    }
    std::vector<int> brokerageOpened;

    // The text drawn at exactly (x, y), if any.
    std::optional<TextItem> textAt(int x, int y) const
    {
        std::optional<TextItem> found;
        for (const TextItem& item : texts()) {
            if (item.logicalX == x && item.logicalY == y)
                found = item;
        }
        return found;
    }
    std::string textAtOrEmpty(int x, int y) const
    {
        const auto found = textAt(x, y);
        return found ? found->text : std::string("<nothing>");
    }
    // The first drawn item whose text is exactly `text`.
    std::optional<TextItem> findText(const std::string& text) const
    {
        for (const TextItem& item : texts()) {
            if (item.text == text)
                return item;
        }
        return std::nullopt;
    }

};

// Shorthands for accounts of each kind, the fields in screen order.
inline Account FundAccount(const std::string& fund, const std::string& description, double shares, double yield,
                           double price, const std::string& accountNumber = "123-4", const std::string& pin = "")
{
    Account account;
    account.detail = fund;
    account.identification = accountNumber;
    account.description = description;
    account.line6 = pin;
    account.symbol = "SYM";
    account.quantity = shares;
    account.rate = yield;
    account.price = price;
    account.date = "06-01-96";
    return account;
}

inline Account StockAccount(const std::string& symbol, const std::string& description, double shares,
                            double dividend, double price)
{
    Account account;
    account.identification = symbol;
    account.description = description;
    account.symbol = symbol;
    account.quantity = shares;
    account.rate = dividend;
    account.price = price;
    account.date = "06-01-96";
    return account;
}

inline Account BondAccount(const std::string& symbol, const std::string& description, const std::string& purchased,
                           const std::string& matures, double bonds, double rate, double price)
{
    Account account;
    account.identification = symbol;
    account.description = description;
    account.line5 = purchased;
    account.line6 = matures;
    account.symbol = "BOND";
    account.quantity = bonds;
    account.rate = rate;
    account.price = price;
    account.date = "06-01-96";
    return account;
}

inline Account BankAccount(const std::string& type, const std::string& description, const std::string& matures,
                           double deposit, double rate, const std::string& purchased)
{
    Account account;
    account.detail = type;
    account.identification = matures;
    account.description = description;
    account.symbol = "BANK";
    account.quantity = deposit;
    account.rate = rate;
    account.date = purchased;
    return account;
}

}  // namespace tallowmere::testing
