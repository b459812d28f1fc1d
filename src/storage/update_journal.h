// Updates of several data files that take effect together or not at all. While
// a StorageUpdate is open on a data home, the data-file writers (file_access.h
// and everything built on it) stage their changes instead of writing them, and
// the readers of file_access.h see the staged text. commit() first writes every
// change to the journal funds.jnl in the data home and syncs it, then makes the
// changes and removes the journal; a journal found later (the program was
// killed or the disk failed in between) is finished by RecoverStorageJournal.
// It does not lock anything: one program writes a data home at a time.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "storage/open_update.h"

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
    bool m_outermost;
    bool m_finished = false;
};

// The journal's path: the data home + "/funds.jnl".
std::string JournalPath(const DataHome& home);

enum class JournalRecovery { NoJournal, RolledForward, Discarded };
// Finishes an update that a previous run left half done: a complete journal
// (end marker and checksum right) is applied again, which is harmless for the
// changes that were already made; a journal cut short is deleted, since none of
// its changes had been started. Called at start-up and before any write while
// no update is open. A journal that cannot be applied throws DataFileError.
JournalRecovery RecoverStorageJournal(DataHome& home);

// A rewrite of at least this many bytes (the transaction log of a long-kept
// portfolio) is not copied into the journal: its new text is first written and
// synced beside the file as PreparedRewritePath(file), the journal records its
// length and checksum, and making the change renames it over the file. The big
// text then goes to the disk once instead of twice.
inline constexpr std::size_t kPreparedRewriteBytes = 256 * 1024;
std::string PreparedRewritePath(const std::string& path);

// A program stopped after it had prepared a large rewrite but before its
// journal was whole leaves the prepared text behind, unused: removed at start-up,
// after the journal (if any) has been dealt with.
void ClearPreparedLeftovers(DataHome& home);

// The journal's text for `changes`; paths inside `home` are kept relative to it.
// Rewrites of `preparedFrom` bytes or more are recorded as prepared texts.
std::string FormatJournal(const std::string& home, std::span<const StagedChange> changes,
                          std::size_t preparedFrom = static_cast<std::size_t>(-1));

}  // namespace tallowmere
