// A fresh scripted run for a test: the in-memory ports, a context on them and the
// clock set to a fixed moment.
#pragma once

#include "platform/scripted/scripted_backend.h"
#include "base/context.h"

namespace tallowmere::testing {

struct ScriptedContext {
    explicit ScriptedContext(int year = 1996, int month = 12, int day = 5, int hour = 10, int minute = 0,
                             int second = 0)
        : ctx(backend.ports())
    {
        backend.clock.set(year, month, day, hour, minute, second);
    }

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

    ScriptedBackend backend;
    Context ctx;
};

}  // namespace tallowmere::testing
