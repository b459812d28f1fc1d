/*
 * Implements DataHome's file paths and fund-group lookup, and loads and saves its configuration
 * through the file access layer.
 */
#include "storage/data_home.h"

#include "config/configuration_file.h"
#include "storage/file_access.h"

namespace tallowmere {

DataHome::DataHome(std::string directory, const Clock& clock)
    : m_directory(std::move(directory))
    , m_clock(clock)
{
}

std::string DataHome::filePath(std::string_view name) const
{
    std::string path = m_directory;
    path += '/';
    path += name;
    return path;
}

std::string DataHome::groupName(int group) const
{
    // Out of range gives an empty name; the group number indexes the table directly.
    if (group < 1 || group > kGroupCount)
        return {};
    return groupTable()[static_cast<std::size_t>(group)];
}

std::vector<SelectedGroup> DataHome::selectedGroups() const
{
    return SelectedGroups(m_configuration.selection, groupTable());
}

void LoadConfiguration(DataHome& home)
{
    const std::string path = home.configurationPath();
    // With an open update the file is read through the home, so staged content is seen; otherwise
    // it is read directly.
    if (home.openUpdate() && !FileMissing(home, path)) {
        home.configuration() = ParseConfiguration(LoadDataFile(home, path), path);
        return;
    }
    home.configuration() = ReadConfigurationFile(path);
}

void SaveConfiguration(DataHome& home)
{
    // Through the home, so inside an open update the rewrite is staged.
    RewriteDataFile(home, home.configurationPath(), ConfigurationText(home.configuration()));
}

}  // namespace tallowmere
