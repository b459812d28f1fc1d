// The data engine's side of one data home: where it is, the values of its
// funds.cfg, the storage update open on its files and the clock that dates what
// is written. Every data file is reached through a DataHome, directly or through
// a Portfolio of it (portfolio.h). Nothing here draws or waits; a problem with a
// file is a DataFileError for the caller to show.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/configuration.h"
#include "config/derived_values.h"
#include "platform/clock.h"
#include "storage/open_update.h"
#include "storage/writer_lock.h"

namespace tallowmere {

class DataHome {
public:
    // `directory` is the home's folder, without a final "/". Nothing is read or
    // written until asked.
    DataHome(std::string directory, const Clock& clock);
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

    const std::string& directory() const { return m_directory; }
    // "<home>/<name>": a file kept for all portfolios (funds.cfg, quote.dat, bonds.log).
    std::string filePath(std::string_view name) const;
    std::string configurationPath() const { return filePath("funds.cfg"); }

    ClockReading now() const { return m_clock.now(); }
    const Clock& clock() const { return m_clock; }

    // The values of funds.cfg as last loaded, or as the program has changed
    // them since (SaveConfiguration writes them).
    Configuration& configuration() { return m_configuration; }
    const Configuration& configuration() const { return m_configuration; }
    // The fund-group names: the fixed ones and the five the configuration names.
    GroupTable groupTable() const { return GroupNames(m_configuration); }
    std::string groupName(int group) const;
    // The fund groups the configuration selects, in increasing group number.
    std::vector<SelectedGroup> selectedGroups() const;

    // Where one use of the scratch file work.fil goes (config/work_file.h).
    const std::string& workFilePath() const { return m_workFilePath; }
    void setWorkFilePath(std::string path) { m_workFilePath = std::move(path); }

    // The last-update text most recently read from or written to a holdings
    // header; a freshly created holdings file carries it. A single blank until
    // a set has been read.
    const std::string& lastUpdateText() const { return m_lastUpdateText; }
    void setLastUpdateText(std::string text) { m_lastUpdateText = std::move(text); }

    // The storage update open on this home's files (update_journal.h), if any:
    // while it is open the writers of file_access.h stage their changes in it.
    std::optional<OpenUpdate>& openUpdate() { return m_update; }
    const std::optional<OpenUpdate>& openUpdate() const { return m_update; }

    // The writer lock this home holds (writer_lock.h), shared by the
    // WriterLock objects taken on it.
    WriterLockHold& writerLock() { return m_writerLock; }

private:
    std::string m_directory;
    const Clock& m_clock;
    Configuration m_configuration = ShippedConfiguration();
    std::string m_workFilePath;
    std::string m_lastUpdateText = " ";
    std::optional<OpenUpdate> m_update;
    WriterLockHold m_writerLock;
};

// Reads funds.cfg into the home's configuration (seen through an open update).
// A missing or malformed file throws DataFileError with file, line and what was
// expected, and the values stay as they were.
void LoadConfiguration(DataHome& home);
// Writes the home's configuration to funds.cfg, atomically; inside an open
// update the rewrite joins it.
void SaveConfiguration(DataHome& home);

}  // namespace tallowmere
