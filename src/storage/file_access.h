// How data files are read, rewritten and appended to. A whole-file rewrite goes
// to "<name>.tmp" in the same directory, is flushed to the disk and then renamed
// over the old file, so a crash or a full disk leaves the old file as it was. An
// append adds whole records or, when the write fails, nothing.
//
// The functions that take the context are the ones the data-file writers use:
// while an update is open (update_journal.h) they stage the change instead of
// writing it and read files as the staged changes leave them; otherwise they
// first finish an update a previous run left half done, then work on the files
// directly like the functions without the context, which the journal itself
// and the seeding of a fresh data home use.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tallowmere {

struct Context;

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

bool FileMissing(const Context& ctx, const std::string& path);
std::string LoadDataFile(const Context& ctx, const std::string& path);
// The text is taken by value: an open update keeps a text made for the
// purpose without copying it (a rewritten log runs to megabytes).
void RewriteDataFile(Context& ctx, const std::string& path, std::string content);
void AppendToDataFile(Context& ctx, const std::string& path, std::string_view records);
void AppendToDataFiles(Context& ctx, const std::string& firstPath, std::string_view firstRecords,
                       const std::string& secondPath, std::string_view secondRecords);
void AppendOrCreate(Context& ctx, const std::string& path, std::string_view header, std::string_view records,
                    MissingFile missing);

// Appends records to a log that must read back whole before anything goes
// after it: a missing file (MissingFile::Create) or one holding nothing but
// blanks and line ends is written as `header` followed by the records;
// otherwise `check` reads the whole text and throws DataFileError for a damaged
// log, which is then left as it is.
void AppendToCheckedLog(Context& ctx, const std::string& path, std::string_view header, std::string_view records,
                        MissingFile missing, const std::function<void(const std::string& text)>& check);

// Cuts the file back to `size` bytes (creating it when missing and `size` is 0)
// and writes `bytes` after them, synced to the disk. Doing it twice gives the
// same file, which is what replaying a journal needs. A file shorter than
// `size` has been changed by someone else since: DataFileError.
void ReplaceFileTail(const std::string& path, std::uintmax_t size, std::string_view bytes);

// Forces the directory's entries (a rename, a new file) to the disk.
void SyncDirectory(const std::string& directory);

}  // namespace tallowmere
