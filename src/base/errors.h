// The errors that abandon a command. The command entry points catch them, show
// the message and carry on; nothing else stops the program except a programming
// error.
#pragma once

#include <stdexcept>
#include <string>

namespace tallowmere {

// A command cannot go on; `what()` is the text the user sees.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A data file is missing, unreadable or not laid out as expected. Nothing has
// been written when it is thrown.
class DataFileError : public CommandError {
public:
    DataFileError(std::string file, int line, std::string expected);
    const std::string& file() const { return m_file; }
    int line() const { return m_line; }
    const std::string& expected() const { return m_expected; }

private:
    std::string m_file;
    int m_line;
    std::string m_expected;
};

}  // namespace tallowmere
