// A fresh program directory per test, removed afterwards, with a scripted run on
// 10 December 1996 whose configuration keeps 01-01-96 as the reference date.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include "config/configuration_file.h"
#include "storage/portfolio_files.h"
#include "support/scripted_context.h"

namespace tallowmere::testing {

class StorageTest : public ::testing::Test {
protected:
    StorageTest()
        : run(1996, 12, 10, 9, 30, 0)
        , ctx(run.ctx)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        home = ::testing::TempDir() + "tallowmere_storage_" + name + "_" + std::to_string(::getpid());
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        ctx.config.programDirectory = home;
        ctx.config.configurationPath = home + "/funds.cfg";
        ctx.config.values = ShippedConfiguration();
        ctx.config.values.referenceDate = "01-01-96";
        saveConfiguration();
    }

    ~StorageTest() override
    {
        std::error_code error;
        std::filesystem::remove_all(home, error);
    }

    void saveConfiguration() { WriteConfigurationFile(ctx.config.configurationPath, ctx.config.values); }

    // The groups that funds.cfg selects (and nothing else).
    void selectGroups(std::initializer_list<int> groups)
    {
        ctx.config.values.selection.fill(0);
        for (int group : groups)
            ctx.config.values.selection[static_cast<std::size_t>(group)] = group;
        saveConfiguration();
    }

    void openPortfolio(int number)
    {
        ctx.shell.portfolioNumber = number;
        OpenPortfolioFiles(ctx);
    }

    static std::string readFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    static void writeFile(const std::string& path, const std::string& text)
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << text;
    }

    static bool exists(const std::string& path) { return std::filesystem::exists(path); }

    ScriptedContext run;
    Context& ctx;
    std::string home;
};

}  // namespace tallowmere::testing
