// The command table: menu command number -> the operation it starts and the
// help topic that explains it. Only commands whose operations exist are in it;
// the menu keeps every other item grey whatever the enabling rules say. Each
// subsystem adds its commands (its Add...Commands function, given the state
// its commands keep between runs); the application builds the table once per
// run.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tallowmere {

struct Context;

using CommandFunction = std::function<void(Context&)>;

class CommandTable {
public:
    // Adds command `number`. Adding a number twice is a programming error
    // (std::logic_error naming it): which operation ran would depend on the
    // order of registration.
    void add(int number, CommandFunction run, std::string helpTopic);

    bool contains(int number) const { return m_commands.contains(number); }
    // The operation of `number`, or null when it is not in the table.
    const CommandFunction* find(int number) const;
    // The help topic of `number`; empty when it is not in the table.
    std::string helpTopic(int number) const;
    std::vector<int> numbers() const;

private:
    struct Command {
        CommandFunction run;
        std::string helpTopic;
    };
    std::map<int, Command> m_commands;
};

}  // namespace tallowmere
