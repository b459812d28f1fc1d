// The file primitives every reader and writer of the data home builds on: is a
// file there, its whole text, a rewrite that replaces a file atomically, an
// append of whole records, and bytes forced to the disk. None of them knows of
// an open update; the engine's storage (storage/file_access.h) stages its
// changes on top of these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tallowmere {

// True when there is no file at the path (nor a folder of its name). A path
// that holds something that cannot be read as a file (a folder, a file without
// read permission) is no missing file: DataFileError names it, so that a
// command never takes it for missing and writes a fresh one over it. Every
// existence test of the data files uses it.
bool FileMissing(const std::string& path);

// The whole text of a data file; a missing or unreadable file throws
// DataFileError.
std::string LoadDataFile(const std::string& path);

// The same, with the system's own words for why a file cannot be read in the
// message ("cannot be read (No such file or directory)").
std::string ReadWholeFile(const std::string& path);

// Writes every byte to the open file descriptor, going on after interrupted
// writes, and forces them to the disk. False on any failure (a full disk shows
// up here at the latest). A file system that cannot sync is no reason to fail.
bool WriteAllAndSync(int descriptor, std::string_view bytes);

// The two halves of WriteAllAndSync, for several files written together:
// WriteAll writes every byte and asks the disk to start on them at once;
// SyncWritten then waits until they are there. Writing every file first and
// syncing them afterwards lets the disk take the second file while the first
// is still going down, instead of one file after the other.
bool WriteAll(int descriptor, std::string_view bytes);
bool SyncWritten(int descriptor);

// Replaces the file's content atomically (temporary file "<name>.tmp", synced,
// renamed). On a failure the old file is untouched, the temporary file is
// removed and DataFileError is thrown.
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

// Cuts the file back to `size` bytes (creating it when missing and `size` is 0)
// and writes `bytes` after them, synced to the disk. Doing it twice gives the
// same file, which is what replaying a journal needs. A file shorter than
// `size` has been changed by someone else since: DataFileError.
void ReplaceFileTail(const std::string& path, std::uintmax_t size, std::string_view bytes);

// Puts a file (or a folder) that stands in the program's way out of it:
// renamed to "<path>.failed", or "<path>.failed.2", ".failed.3"... when that
// is taken. Returns the new path; DataFileError when it cannot be renamed.
std::string SetAsideAsFailed(const std::string& path);

// Forces the directory's entries (a rename, a new file) to the disk.
void SyncDirectory(const std::string& directory);

// True for the bytes that end a line: LF, and a CR alone as old Macintosh
// editors wrote it.
bool EndsLine(char c);

}  // namespace tallowmere
