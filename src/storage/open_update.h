// The changes an open storage update (update_journal.h) holds back until it
// commits: at most one per file, a later change to the same file merged into it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallowmere {

struct StagedChange {
    enum class Kind { Rewrite, Append };
    Kind kind = Kind::Rewrite;
    std::string path;
    // Append only: the file's length before the change; the bytes go after it.
    std::uintmax_t sizeBefore = 0;
    // Rewrite: the whole new text. Append: the bytes added.
    std::string bytes;
    // The checksum of a large rewrite's text, worked out by the commit while
    // the text is written (the journal records it).
    std::optional<std::uint64_t> checksum = std::nullopt;
};

// A file read while the update was open, as it was read: its length and the
// checksum of its text (TextChecksum, update_journal.h).
struct FileAsRead {
    std::string path;
    std::uint64_t length = 0;
    std::uint64_t checksum = 0;
};

// The changes of the update that is open, in the order they were made.
struct OpenUpdate {
    std::vector<StagedChange> changes;
    // The files read before anything was staged for them. The update holds
    // the writer lock from its opening, so they are as the update found them
    // at its commit too: the journal records them from here instead of
    // reading files of megabytes once more.
    mutable std::vector<FileAsRead> read;
    // Updates opened inside it join it; only the outermost one commits.
    int depth = 1;
    // Set when an update inside it ended without committing: the outer one
    // then refuses to commit what is only part of the change.
    bool abandoned = false;
};

}  // namespace tallowmere
