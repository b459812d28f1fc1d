// Whole-file reading and the atomic rewrite the data files of the home use.
// Failures throw DataFileError naming the file and the cause.
#pragma once

#include <string>

namespace tallowmere {

std::string ReadWholeFile(const std::string& path);
// Writes `path`.tmp, flushes it and renames it over `path`, so that a failed
// write never leaves a half-written file in its place.
void ReplaceFile(const std::string& path, const std::string& contents);

}  // namespace tallowmere
