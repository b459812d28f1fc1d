// The scratch file work.fil: where it lives (decided once at start-up from
// TEMP, then TMP, else the data home) and one use of it. Every use creates it
// afresh and erases it when done; it is never read in a later run.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

struct WorkFileLocation {
    // The folder's "work.fil".
    std::string path;
    // TEMP's and TMP's folders that do not exist, in that order: start-up
    // tells the user of each.
    std::vector<std::string> missingFolders;
};

// Start-up: proves the home can be written by creating and erasing work.fil
// there (DataFileError when it cannot), then chooses TEMP's folder, else TMP's,
// else the home. `temp` and `tmp` are the variables' values, if set.
WorkFileLocation LocateWorkFile(const std::string& home, const std::optional<std::string>& temp,
                                const std::optional<std::string>& tmp);

// One use of the work file: created (or truncated) when made, read back after
// writing, and erased when the use ends, also when a command is abandoned
// midway. Failures throw DataFileError.
class WorkFile {
public:
    explicit WorkFile(std::string path);
    ~WorkFile();
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    // Writes the text and a CR LF line end.
    void writeLine(std::string_view line);
    // Appends the source file byte for byte, so the copy keeps its line structure.
    void copyFrom(const std::string& source);
    // Ends the writing and reads the file from its start.
    std::istream& reader();
    const std::string& path() const { return m_path; }

private:
    void checkWritten();

    std::string m_path;
    std::ofstream m_out;
    std::ifstream m_in;
};

}  // namespace tallowmere
