// A scripted run with portfolio 1 opened on a data home of its own in the
// temporary folder, for the benchmarks that work on generated logs; the home
// goes when the object does.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/commands.h"
#include "base/context.h"
#include "config/configuration_file.h"
#include "storage/portfolio_files.h"
#include "support/scripted_context.h"

namespace tallowmere {

class BenchPortfolio {
public:
    // `name` tells the benchmarks' homes apart; `referenceDate` is the oldest
    // holding date the configuration allows.
    BenchPortfolio(const std::string& name, const std::string& referenceDate)
        : run(1996, 12, 10, 9, 30, 0)
        , table(BuildCommandTable())
    {
        home = (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        Context& ctx = run.ctx;
        ctx.config.programDirectory = home;
        ctx.config.configurationPath = home + "/funds.cfg";
        ctx.config.values = ShippedConfiguration();
        ctx.config.values.referenceDate = referenceDate;
        WriteConfigurationFile(ctx.config.configurationPath, ctx.config.values);
        ctx.shell.commands = &table;
        ctx.shell.portfolioState = 1;
        ctx.shell.portfolioNumber = 1;
        OpenPortfolioFiles(ctx);
    }
    ~BenchPortfolio() { std::filesystem::remove_all(home); }
    BenchPortfolio(const BenchPortfolio&) = delete;
    BenchPortfolio& operator=(const BenchPortfolio&) = delete;

    testing::ScriptedContext run;
    CommandTable table;
    std::string home;
};

}  // namespace tallowmere
