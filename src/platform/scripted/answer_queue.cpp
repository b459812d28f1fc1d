/*
 * Hands out script answers by kind. take finds the first queued answer of the requested kind,
 * removes it, runs its whenGiven hook and returns it; it throws ScriptProtocolError when none is
 * queued. has tests for an answer of that kind without removing it.
 */
#include "platform/scripted/answer_queue.h"

#include <algorithm>

namespace tallowmere {

const char* AnswerKindName(ScriptAnswer::Kind kind)
{
    switch (kind) {
    case ScriptAnswer::Kind::Dialog:
        return "dialog";
    case ScriptAnswer::Kind::MessageBox:
        return "msgbox";
    case ScriptAnswer::Kind::Input:
        return "input";
    case ScriptAnswer::Kind::Line:
        return "line";
    case ScriptAnswer::Kind::Key:
        return "key";
    }
    // Reached only for a value outside the enumerators.
    return "answer";
}

ScriptAnswer AnswerQueue::take(ScriptAnswer::Kind kind, const std::string& request)
{
    const auto found =
        std::find_if(m_answers.begin(), m_answers.end(), [kind](const ScriptAnswer& a) { return a.kind == kind; });
    if (found == m_answers.end())
        throw ScriptProtocolError(std::string("no queued ") + AnswerKindName(kind) + " answer for " + request);
    ScriptAnswer answer = std::move(*found);
    m_answers.erase(found);
    // The hook runs after removal, so it sees the queue without this answer.
    if (answer.whenGiven)
        answer.whenGiven();
    return answer;
}

bool AnswerQueue::has(ScriptAnswer::Kind kind) const
{
    return std::any_of(m_answers.begin(), m_answers.end(), [kind](const ScriptAnswer& a) { return a.kind == kind; });
}

}  // namespace tallowmere
