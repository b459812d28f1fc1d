// What every program of the suite does with --help, --version and a command
// line it cannot read, so that they answer a shell alike: the usage or the
// version on standard output and status 0, the usage on standard error and
// status 2 for a line that does not read.
#pragma once

#include <iostream>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "base/version.h"

namespace tallowmere {

// `line` has `help`, `version` and `valid`. Nothing when the program goes on.
template <typename CommandLine>
std::optional<int> StandardOptionsExit(const CommandLine& line, std::string_view usage)
{
    if (line.help) {
        std::cout << usage;
        return 0;
    }
    if (line.version) {
        std::cout << kVersionText << "\n";
        return 0;
    }
    if (!line.valid) {
        std::cerr << usage;
        return 2;
    }
    return std::nullopt;
}

// Marks `line` (with `valid` and `problem`) as not reading; the first cause
// found is the one reported.
template <typename CommandLine>
void RefuseCommandLine(CommandLine& line, const std::string& problem)
{
    if (line.valid)
        line.problem = problem;
    line.valid = false;
}

// A whole number that is the whole of `text`, into `number`.
inline bool ReadWholeNumber(const std::string& text, int& number)
{
    try {
        std::size_t used = 0;
        number = std::stoi(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace tallowmere
