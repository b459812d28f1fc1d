/*
 * Builds the message of a DataFileError from the file, the line and what was expected there.
 */
#include "base/errors.h"

namespace tallowmere {

namespace {
std::string describe(const std::string& file, int line, const std::string& expected)
{
    std::string text = "File " + file;
    // A line of 0 or less is left out, so describe("prices", 0, "x") gives "File prices: x".
    if (line > 0)
        text += ", line " + std::to_string(line);
    return text + ": " + expected;
}
}  // namespace

DataFileError::DataFileError(std::string file, int line, std::string expected)
    : CommandError(describe(file, line, expected))
    , m_file(std::move(file))
    , m_line(line)
    , m_expected(std::move(expected))
{
}

}  // namespace tallowmere
