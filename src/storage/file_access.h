// How data files are read, rewritten and appended to. A whole-file rewrite goes
// to "<name>.tmp" in the same directory, is flushed to the disk and then renamed
// over the old file, so a crash or a full disk leaves the old file as it was. An
// append adds whole records or, when the write fails, nothing.
#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

// True when the file cannot be opened for reading (missing, a directory, or not
// readable). Every existence test of the data files uses it.
bool FileMissing(const std::string& path);

// The whole text of a data file; a missing or unreadable file throws
// DataFileError.
std::string LoadDataFile(const std::string& path);

// Replaces the file's content atomically (temporary file, flush, rename). On a
// failure the old file is untouched, the temporary file is removed and
// DataFileError is thrown.
void RewriteDataFile(const std::string& path, std::string_view content);

// Appends whole records to an existing file. When the write fails, the file is
// cut back to its old length and DataFileError is thrown. A file whose last line
// has no line end gets one first, so the new record starts on a line of its own.
void AppendToDataFile(const std::string& path, std::string_view records);

// Appends to two files as one step: when the second append fails, the first is
// cut back as well, so the pair never gets out of step.
void AppendToDataFiles(const std::string& firstPath, std::string_view firstRecords, const std::string& secondPath,
                       std::string_view secondRecords);

enum class MissingFile { Create, Fail };
// Appends records; a missing file is created holding `header` followed by the
// records (MissingFile::Create) or reported as DataFileError (MissingFile::Fail).
void AppendOrCreate(const std::string& path, std::string_view header, std::string_view records, MissingFile missing);

}  // namespace tallowmere
