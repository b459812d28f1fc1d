// Reads and writes funds.cfg: 60 lines of fixed-width numbers and whole-line
// texts, lines ended by CR LF. The file is also the hand-off record the
// companion programs read, so its layout never changes. Numbers are read
// blank-separated, across blanks and line breaks, the way they are written.
#pragma once

#include <string>
#include <string_view>

#include "config/configuration.h"

namespace tallowmere {

// The values of a funds.cfg text; a fault throws DataFileError naming
// `fileName`, the line and what was expected there.
Configuration ParseConfiguration(std::string_view text, const std::string& fileName);
// The 60 lines of funds.cfg for the values, CR LF after each.
std::string ConfigurationText(const Configuration& values);

Configuration ReadConfigurationFile(const std::string& path);
// Replaces the file as a whole (written beside it, synced, then renamed over
// it). The engine saves a home's configuration with SaveConfiguration
// (storage/data_home.h), which joins an open update.
void WriteConfigurationFile(const std::string& path, const Configuration& values);

}  // namespace tallowmere
