/*
 * Implements CommandTable over a std::map keyed by command number. As a result, numbers() comes
 * out in increasing order, and an unknown number gives null from find or an empty topic.
 */
#include "view/commands.h"

#include <stdexcept>

namespace tallowmere {

void CommandTable::add(int number, CommandFunction run, std::string helpTopic)
{
    // emplace leaves an existing entry untouched and returns false; that false is turned into the
    // error.
    if (!m_commands.emplace(number, Command{std::move(run), std::move(helpTopic)}).second)
        throw std::logic_error("command " + std::to_string(number) + " is registered twice");
}

const CommandFunction* CommandTable::find(int number) const
{
    const auto found = m_commands.find(number);
    // Adding to a std::map does not move existing entries, so the pointer stays valid across later
    // add calls.
    return found == m_commands.end() ? nullptr : &found->second.run;
}

std::string CommandTable::helpTopic(int number) const
{
    const auto found = m_commands.find(number);
    return found == m_commands.end() ? std::string() : found->second.helpTopic;
}

std::vector<int> CommandTable::numbers() const
{
    std::vector<int> numbers;
    numbers.reserve(m_commands.size());
    for (const auto& [number, command] : m_commands)
        numbers.push_back(number);
    return numbers;
}

}  // namespace tallowmere
