// A test with a program directory of its own: a scripted run on 10 December 1996,
// the shipped configuration on disk with 01-01-96 as the reference date, and
// helpers to choose the selected groups, open a portfolio and look at files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include "config/configuration_file.h"
#include "storage/data_home.h"
#include "storage/portfolio_files.h"
#include "view/context.h"
#include "support/fresh_directory.h"
#include "support/scripted_context.h"

namespace tallowmere::testing {

class PortfolioTest : public ::testing::Test {
protected:
    PortfolioTest()
        : run(1996, 12, 10, 9, 30, 0)
        , ctx(run.ctx)
        , home(folder.path())
    {
        ctx.useHome(home);
        ctx.home().configuration() = ShippedConfiguration();
        ctx.home().configuration().referenceDate = "01-01-96";
        // Configured before, so that opening portfolio 1 asks nothing.
        ctx.home().configuration().configurationState = 2;
        saveConfiguration();
    }

    void saveConfiguration() { WriteConfigurationFile(ctx.home().configurationPath(), ctx.home().configuration()); }

    // The groups that funds.cfg selects (and nothing else).
    void selectGroups(std::initializer_list<int> groups)
    {
        ctx.home().configuration().selection.fill(0);
        for (int group : groups)
            ctx.home().configuration().selection[static_cast<std::size_t>(group)] = group;
        saveConfiguration();
    }

    void openPortfolio(int number) { OpenPortfolioFiles(ctx, number); }

    static std::string readFile(const std::string& path) { return ReadFile(path); }
    static void writeFile(const std::string& path, const std::string& text) { WriteFile(path, text); }
    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    FreshDirectory folder;
    ScriptedContext run;
    Context& ctx;
    std::string home;
};

}  // namespace tallowmere::testing
