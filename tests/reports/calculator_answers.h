// Answers queued for the calculators' dialogs, and the main-window texts a test
// looks for.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "support/scripted_context.h"

namespace tallowmere::testing {

// Queues an accepted reply to dialog `number`, passed as text; values hold the entries by field
// number, such as "101".
inline void answerDialog(ScriptedBackend& backend, int number, std::map<std::string, std::string> values = {})
{
    backend.answers.push({ScriptAnswer::Kind::Dialog, 0, std::to_string(number), true, std::move(values), ""});
}

inline void cancelDialog(ScriptedBackend& backend, int number)
{
    // false marks the dialog as cancelled, with no entries.
    backend.answers.push({ScriptAnswer::Kind::Dialog, 0, std::to_string(number), false, {}, ""});
}

inline void answerKey(ScriptedBackend& backend, char key)
{
    // A Key reply carries its key as one-character text.
    backend.answers.push({ScriptAnswer::Kind::Key, 0, "", true, {}, std::string(1, key)});
}

inline void answerInput(ScriptedBackend& backend, std::string text)
{
    backend.answers.push({ScriptAnswer::Kind::Input, 0, "", true, {}, std::move(text)});
}

inline void cancelInput(ScriptedBackend& backend)
{
    // An Input reply with false, as for a cancelled input box.
    backend.answers.push({ScriptAnswer::Kind::Input, 0, "", false, {}, ""});
}

// The text drawn at a logical position since the window was last cleared.
inline std::optional<TextItem> textAt(const ScriptedContext& run, int x, int y)
{
    // Later items overwrite earlier ones, so the text drawn last at that point wins; with no match
    // the result is nullopt.
    std::optional<TextItem> found;
    for (const TextItem& item : run.texts()) {
        if (item.logicalX == x && item.logicalY == y)
            found = item;
    }
    return found;
}

// Counts only requests equal to `request` in full, not ones that merely start with it.
inline int requestCount(const ScriptedBackend& backend, const std::string& request)
{
    int count = 0;
    for (const auto& made : backend.dialogs.requests())
        count += made == request ? 1 : 0;
    return count;
}

}  // namespace tallowmere::testing
