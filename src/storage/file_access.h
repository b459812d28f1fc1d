// How the engine reads and writes the data files of a home. While a storage
// update is open on the home (update_journal.h) the writers stage their change
// instead of writing it and the readers see the files as the staged changes
// leave them; otherwise a write first finishes an update a previous run left
// half done, then works on the file directly with the primitives of
// base/files.h (atomic rewrite, append of whole records).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/files.h"

namespace tallowmere {

class DataHome;

bool FileMissing(const DataHome& home, const std::string& path);
std::string LoadDataFile(const DataHome& home, const std::string& path);
// The text is taken by value: an open update keeps a text made for the
// purpose without copying it (a rewritten log runs to megabytes).
void RewriteDataFile(DataHome& home, const std::string& path, std::string content);
void AppendToDataFile(DataHome& home, const std::string& path, std::string_view records);
void AppendToDataFiles(DataHome& home, const std::string& firstPath, std::string_view firstRecords,
                       const std::string& secondPath, std::string_view secondRecords);
void AppendOrCreate(DataHome& home, const std::string& path, std::string_view header, std::string_view records,
                    MissingFile missing);
// The same without a header, the records taken over: an open update keeps
// them without copying them (the sales of a long matching run are megabytes).
void AppendOrCreate(DataHome& home, const std::string& path, std::string&& records, MissingFile missing);

// Appends records to a log that must read back whole before anything goes
// after it: a missing file (MissingFile::Create) or one holding nothing but
// blanks and line ends is written as `header` followed by the records;
// otherwise `check` reads the whole text and throws DataFileError for a damaged
// log, which is then left as it is.
void AppendToCheckedLog(DataHome& home, const std::string& path, std::string_view header, std::string_view records,
                        MissingFile missing, const std::function<void(const std::string& text)>& check);

}  // namespace tallowmere
