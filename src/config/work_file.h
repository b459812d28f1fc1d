// The scratch file work.fil: where it lives (decided once at start-up from
// TEMP, then TMP, else the data home) and one use of it. Every use creates it
// afresh and erases it when done; it is never read in a later run.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace tallowmere {

struct Context;

// Leaves `status` as it is for an existing directory. For a missing one it
// brings the main window up, clears it, sounds the bell twice and shows the
// exclamation icon; with status 0 it also shows "Directory <path> not found."
// and sets status to 9.
void CheckDirectory(Context& ctx, const std::string& path, int& status);

// Start-up: proves the home can be written by creating and erasing work.fil
// there, then sets ctx.config.workFilePath to TEMP's directory, else TMP's,
// else the home, each followed by "/work.fil".
void LocateWorkFile(Context& ctx);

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
