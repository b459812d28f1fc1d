// A whole program on the scripted backend with a fresh data home, started as
// the window would start it, for tests that go through menu commands and clicks.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "config/configuration_file.h"
#include "platform/scripted/scripted_backend.h"
#include "shell/application.h"
#include "support/fresh_directory.h"

namespace tallowmere::testing {

struct ScriptedProgram {
    explicit ScriptedProgram(int year = 1996, int month = 12, int day = 5, std::vector<std::string> arguments = {})
        : home(folder / "home")
        , program(backend.ports(), {std::move(arguments), TALLOWMERE_BINARY_DIR "/bin", home})
    {
        backend.clock.set(year, month, day, 10, 0, 0);
        program.start();
        // A program configured before: opening portfolio 1 asks nothing. A test
        // of the first configuration sets the state back to 1.
        if (!program.ended()) {
            ctx().home().configuration().configurationState = 2;
            SaveConfiguration(ctx().home());
        }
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

    // Whether `text` is drawn on the main window now.
    bool shows(const std::string& text) const
    {
        for (const std::string& drawn : texts()) {
            if (drawn == text)
                return true;
        }
        return false;
    }

    FreshDirectory folder;
    ScriptedBackend backend;
    // Not made beforehand: the program seeds it on its first start.
    std::string home;
    Application program;
};

}  // namespace tallowmere::testing
