// A fresh scripted run for a test: the in-memory ports, a context on them, the
// subsystems' state, the clock set to a fixed moment, and a data home of its own, an empty temporary
// folder removed with the run, so that configuration values can be set and
// files written without touching anything else. A caller that works on another
// home gives it with useHome.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/scripted/scripted_backend.h"
#include "shell/command_registry.h"
#include "view/context.h"

namespace tallowmere::testing {

struct ScriptedContext {
    explicit ScriptedContext(int year = 1996, int month = 12, int day = 5, int hour = 10, int minute = 0,
                             int second = 0)
        : folder(makeFolder())
        , ctx(backend.ports())
    {
        backend.clock.set(year, month, day, hour, minute, second);
        ctx.useHome(folder + "/home");
    }
    ~ScriptedContext()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    ScriptedContext(const ScriptedContext&) = delete;
    ScriptedContext& operator=(const ScriptedContext&) = delete;

    // The texts drawn on the main window since it was last cleared, in order.
    std::vector<TextItem> texts() const
    {
        std::vector<TextItem> found;
        for (const auto& item : backend.screen.displayList().items()) {
            if (item.kind == DisplayItem::Kind::Text)
                found.push_back(item.text);
        }
        return found;
    }

    std::string folder;
    ScriptedBackend backend;
    Context ctx;
    // What the subsystems' commands keep between runs, as the application
    // keeps it.
    SubsystemStates states;

private:
    static std::string makeFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tallowmere-run-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder for the run");
        return pattern;
    }
};

}  // namespace tallowmere::testing
