// The answers a script gives in advance: dialogs, message boxes, the input box,
// typed lines and keys. Each request takes the first queued answer of its kind;
// a request with none, or an answer that does not fit, ends the script.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tallowmere {

// A fault of the script, not of the program: it is no std::exception, so that
// the program's own safety nets (which catch those) let it through to the
// runner.
class ScriptProtocolError {
public:
    explicit ScriptProtocolError(std::string message)
        : m_message(std::move(message))
    {
    }
    const char* what() const noexcept { return m_message.c_str(); }

private:
    std::string m_message;
};

struct ScriptAnswer {
    enum class Kind { Dialog, MessageBox, Input, Line, Key } kind = Kind::Dialog;
    int scriptLine = 0;
    std::string target;  // dialog number or name; msgbox yes|no|ok|cancel
    bool ok = true;      // dialog ok/cancel, input text/cancel
    std::map<std::string, std::string> values;  // dialog control -> value
    std::string text;                            // input, line, key
    // Run as the answer is given: a test plays another program at work while
    // the user was answering.
    std::function<void()> whenGiven = nullptr;
};

class AnswerQueue {
public:
    void push(ScriptAnswer answer) { m_answers.push_back(std::move(answer)); }
    // Removes and returns the first answer of `kind`; throws when there is none.
    ScriptAnswer take(ScriptAnswer::Kind kind, const std::string& request);
    bool has(ScriptAnswer::Kind kind) const;
    bool empty() const { return m_answers.empty(); }
    const std::deque<ScriptAnswer>& pending() const { return m_answers; }

private:
    std::deque<ScriptAnswer> m_answers;
};

const char* AnswerKindName(ScriptAnswer::Kind kind);

}  // namespace tallowmere
