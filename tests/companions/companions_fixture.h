// A program directory with portfolio 1 open on 10 December 1996, the fund groups
// 1 (Vanguard) and 2 (Fidelity) selected, and helpers that put account sets into
// any portfolio, the quote list and a quote report into the home, and queue the
// keys and lines a user types in the text window.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "accounts/accounts_fixture.h"
#include "storage/account_files.h"
#include "storage/portfolio_files.h"

namespace tallowmere::testing {

class CompanionsTest : public AccountsTest {
protected:
    CompanionsTest() { selectGroups({1, 2}); }

    // Both files of a set in portfolio 1, 2, 3 or 9, laid out as the program
    // rewrites them; the portfolio's directory is made when missing.
    AccountSetPaths putSet(int portfolio, SetCode code, std::vector<Account> accounts,
                           const std::string& lastUpdate = " 12-01-96")
    {
        const std::string directory = PortfolioDirectory(ctx.home().directory(), portfolio);
        std::filesystem::create_directories(directory);
        AccountSet set;
        set.code = code;
        set.files = SetPathsIn(ctx.home().groupTable(), directory, code);
        set.lastUpdate = lastUpdate;
        for (std::size_t i = 0; i < accounts.size(); ++i) {
            if (accounts[i].letter.empty())
                accounts[i].letter = AccountLetter(static_cast<int>(i) + 1);
        }
        set.accounts = std::move(accounts);
        writeFile(set.files.accountFile, FormatAccountFile(set));
        writeFile(set.files.holdingsFile, FormatHoldingsFile(set, HoldingWidths::Rewrite));
        return set.files;
    }

    static Account fund(const std::string& description, const std::string& symbol, double price)
    {
        Account account = FundAccount("0" + symbol, description, 100, 0, price);
        account.symbol = symbol;
        return account;
    }

    static Account stock(const std::string& description, const std::string& symbol, double price)
    {
        return StockAccount(symbol, description, 50, 0, price);
    }

    // The prices of a set as they now stand in its holdings file.
    std::vector<double> prices(const AccountSetPaths& files, SetCode code = SetCode::Stocks)
    {
        const std::string accounts = readFile(files.accountFile);
        const std::string holdings = readFile(files.holdingsFile);
        std::vector<double> found;
        for (const Account& account :
             ParseAccountSet(code, files, accounts, holdings, NewIssueMark::Keep).accounts)
            found.push_back(account.price);
        return found;
    }

    void type(const std::string& line) { answer(ScriptAnswer::Kind::Line, line); }
    void key(char key) { answer(ScriptAnswer::Kind::Key, std::string(1, key)); }
    void keys(const std::string& typed)
    {
        for (char c : typed)
            key(c);
    }
    bool allAnswersTaken() const { return run.backend.answers.empty(); }

    // Every line the text window showed, trailing blanks dropped.
    std::vector<std::string> transcript() const
    {
        std::vector<std::string> lines;
        for (const TranscriptLine& line : run.backend.textWindow.transcript()) {
            if (line.kind == TranscriptLine::Kind::Cleared)
                continue;
            const auto end = line.text.find_last_not_of(' ');
            lines.push_back(line.text.substr(0, end == std::string::npos ? 0 : end + 1));
        }
        return lines;
    }

    std::string inHome(const std::string& name) const { return home + "/" + name; }

private:
    void answer(ScriptAnswer::Kind kind, const std::string& text)
    {
        ScriptAnswer answer;
        answer.kind = kind;
        answer.text = text;
        run.backend.answers.push(answer);
    }
};

}  // namespace tallowmere::testing
