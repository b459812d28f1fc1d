// A scripted run with portfolio 1 opened on a data home of its own in the
// temporary folder, for the benchmarks that work on generated logs; the home
// goes when the object does.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "view/commands.h"
#include "view/context.h"
#include "config/configuration_file.h"
#include "storage/account_files.h"
#include "storage/portfolio_files.h"
#include "support/scripted_context.h"

namespace tallowmere {

// The name the generated accounts and their log records share.
inline std::string BenchAccountName(int account)
{
    return "Account " + std::to_string(account);
}

class BenchPortfolio {
public:
    // `name` tells the benchmarks' homes apart; `referenceDate` is the oldest
    // holding date the configuration allows.
    BenchPortfolio(const std::string& name, const std::string& referenceDate)
        : run(1996, 12, 10, 9, 30, 0)
    {
        home = (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        Context& ctx = run.ctx;
        DataHome& dataHome = ctx.useHome(home);
        dataHome.configuration() = ShippedConfiguration();
        dataHome.configuration().referenceDate = referenceDate;
        WriteConfigurationFile(dataHome.configurationPath(), dataHome.configuration());
        ctx.shell.portfolioState = PortfolioState::Opened;
        OpenPortfolioFiles(ctx, 1);
    }
    ~BenchPortfolio() { std::filesystem::remove_all(home); }
    BenchPortfolio(const BenchPortfolio&) = delete;
    BenchPortfolio& operator=(const BenchPortfolio&) = delete;

    // Writes the account and holdings files of a fund set of `count` accounts
    // named by BenchAccountName, 1000 shares each; `startDate` gives each
    // account's start date.
    void writeFundSet(int group, int count, const std::function<std::string(int)>& startDate)
    {
        Context& ctx = run.ctx;
        AccountSet set;
        set.code = FundGroupSet(group);
        set.files = ctx.portfolio().setPaths(set.code);
        for (int account = 0; account < count; ++account) {
            Account holding;
            holding.letter = AccountLetter(account + 1);
            holding.detail = std::to_string(10 + account);
            holding.description = BenchAccountName(account);
            holding.quantity = 1000;
            holding.price = 12 + account;
            holding.date = startDate(account);
            set.accounts.push_back(holding);
        }
        WriteAccountFile(ctx.home(), set);
        WriteHoldingsFile(ctx.home(), set);
    }

    testing::ScriptedContext run;
    std::string home;
};

}  // namespace tallowmere
