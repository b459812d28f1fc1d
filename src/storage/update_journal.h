// Updates of several data files that take effect together or not at all. While
// a StorageUpdate is open on a data home, the data-file writers (file_access.h
// and everything built on it) stage their changes instead of writing them, and
// the readers of file_access.h see the staged text. commit() first writes every
// change to the journal funds.jnl in the data home and syncs it, then makes the
// changes and removes the journal; a journal found later (the program was
// killed or the disk failed in between) is finished by RecoverStorageJournal.
// An update holds the home's writer lock (writer_lock.h) from its opening to
// its commit, so the files it reads are the files it changes: no other program
// writes in between.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/errors.h"
#include "storage/open_update.h"
#include "storage/writer_lock.h"
namespace tallowmere {

class DataHome;

inline constexpr const char* kJournalName = "funds.jnl";

// One update, scoped to a command's writes:
//
//     StorageUpdate update(home);
//     AppendTransaction(portfolio, ...);      // staged
//     WriteHoldingsFile(portfolio, set, ...); // staged
//     update.commit();                  // all of it reaches the files
//
// Leaving the scope without commit() (an exception, an early return) drops the
// staged changes: nothing is written. An update opened while another is open
// joins that one; only the outermost commit() writes, and it refuses to write
// when a joined update ended without committing.
class StorageUpdate {
public:
    explicit StorageUpdate(DataHome& home);
    ~StorageUpdate();
    StorageUpdate(const StorageUpdate&) = delete;
    StorageUpdate& operator=(const StorageUpdate&) = delete;

    // Writes the staged changes (journal, files, journal removed). Throws
    // DataFileError when the journal cannot be written (then nothing changed),
    // CommandError when a file cannot be changed afterwards (then the journal
    // stays and the change is finished before the next write or at the next
    // start).
    void commit();

private:
    DataHome& m_home;
    // Given back at the commit: a command that goes on to ask the user
    // something must not keep other programs waiting.
    std::optional<WriterLock> m_lock;
    bool m_outermost;
    bool m_finished = false;
};

// The journal's path: the data home + "/funds.jnl".
std::string JournalPath(const DataHome& home);

// A journal that cannot be finished: it was written whole, but a file it names
// is no longer as the update found it nor as the update leaves it (shortened,
// deleted, replaced or written by another program since), is a folder, lies in
// a folder that is gone, or the new text prepared for it is damaged; or the
// journal itself cannot be read. Nothing of it was made, and it stays where it
// is: no data file can be changed until it is finished or set aside
// (SetJournalAside).
class UnfinishedJournal : public DataFileError {
public:
    UnfinishedJournal(const std::string& journal, std::string problem, std::vector<std::string> files);
    // What stops it, naming the file.
    const std::string& problem() const { return m_problem; }
    // The files the journal would change, as it names them (relative to the home).
    const std::vector<std::string>& files() const { return m_files; }

private:
    std::string m_problem;
    std::vector<std::string> m_files;
};

enum class JournalRecovery { NoJournal, RolledForward, Discarded };
// Finishes an update that a previous run (of this or another program) left
// half done, under the home's writer lock. A complete journal (end marker and
// checksum right) is applied again: each file it names is first checked to be
// as the update found it (then the change is made) or as the update leaves it
// (then it was made already), by its length and checksum, and nothing is
// written unless every file passes. A journal cut short is deleted, since none
// of its changes had been started. Called at start-up and before any write
// while no update is open. A journal that cannot be applied throws
// UnfinishedJournal.
JournalRecovery RecoverStorageJournal(DataHome& home);

// Keeps the data files as they are and puts the journal out of the way as
// funds.jnl.failed (the new texts it names as <file>.jnw.failed), so that the
// program can start and write again. Returns the journal's new name.
std::string SetJournalAside(DataHome& home);

// A rewrite of at least this many bytes (the transaction log of a long-kept
// portfolio) is not copied into the journal: its new text is first written and
// synced beside the file as PreparedRewritePath(file), the journal records its
// length and checksum, and making the change renames it over the file. The big
// text then goes to the disk once instead of twice.
inline constexpr std::size_t kPreparedRewriteBytes = 256 * 1024;
std::string PreparedRewritePath(const std::string& path);

// Texts written for changes that never took place: a program stopped after it
// had prepared a large rewrite but before its journal was whole leaves the
// prepared text (.jnw), one stopped in the middle of a rewrite outside an
// update its temporary file (.tmp). Removed at start-up, in the home and its
// portfolio folders, under the writer lock, after the journal (if any) has
// been dealt with.
void ClearLeftoverTexts(DataHome& home);

// A file as the journal records it: whether it is there, its length and its
// checksum.
struct RecordedFile {
    bool exists = false;
    std::uint64_t length = 0;
    std::uint64_t checksum = 0;
    bool operator==(const RecordedFile&) const = default;
};

// One change as the journal records it: a staged change, or a rewrite whose
// new text waits in its prepared file; with the state of its file when the
// journal was written (none in journals of the first layout, which carry none).
struct JournalEntry {
    StagedChange change;
    bool prepared = false;
    std::uint64_t length = 0;
    std::uint64_t checksum = 0;
    std::optional<RecordedFile> before;
};

// The journal's text for `changes`, with the state of each file now; paths
// inside `home` are kept relative to it. Rewrites of `preparedFrom` bytes or
// more are recorded as prepared texts. A file that exists but cannot be read
// throws DataFileError naming it; so does a file an append was staged for
// whose length is no longer the one it was staged on.
// A file in `asRead` is recorded as it was read there, without being read again.
std::string FormatJournal(const std::string& home, std::span<const StagedChange> changes,
                          std::size_t preparedFrom = static_cast<std::size_t>(-1),
                          std::span<const FileAsRead> asRead = {});

// The checksum the journal keeps of a file's text.
std::uint64_t TextChecksum(std::string_view bytes);

// The changes of a journal's text, paths made whole with `home`; nothing for a
// text that is cut short or garbled.
std::optional<std::vector<JournalEntry>> ParseJournal(const std::string& home, std::string_view text);

}  // namespace tallowmere
