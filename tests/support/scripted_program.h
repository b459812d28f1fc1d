// A whole program on the scripted backend with a fresh data home, started as
// the window would start it, for tests that go through menu commands and clicks.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/scripted/scripted_backend.h"
#include "shell/application.h"

namespace tallowmere::testing {

// A folder of its own for each test, removed first if an earlier run left it.
inline std::string FreshDirectory(const std::string& name)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string folder = ::testing::TempDir() + "tallowmere_" + info->test_suite_name() + "_" + info->name()
        + "_" + name;
    std::filesystem::remove_all(folder);
    return folder;
}

struct ScriptedProgram {
    explicit ScriptedProgram(int year = 1996, int month = 12, int day = 5, std::vector<std::string> arguments = {})
        : home(FreshDirectory("home"))
        , program(backend.ports(), {std::move(arguments), TALLOWMERE_BINARY_DIR "/bin", home})
    {
        backend.clock.set(year, month, day, 10, 0, 0);
        program.start();
    }

    Context& ctx() { return program.context(); }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> found;
        for (const auto& item : backend.screen.displayList().items()) {
            if (item.kind == DisplayItem::Kind::Text)
                found.push_back(item.text.text);
        }
        return found;
    }

    ScriptedBackend backend;
    std::string home;
    Application program;
};

}  // namespace tallowmere::testing
