#include "storage/update_journal.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "base/context.h"
#include "base/errors.h"
#include "storage/file_access.h"

namespace tallowmere {

namespace {

namespace fs = std::filesystem;

// The journal's layout, every change in the order made:
//
//   TALLOWMERE JOURNAL 1
//   rewrite <length>            then the path on a line, the whole new text and a line end
//   append <size before> <length>  then the path on a line, the bytes added and a line end
//   end <changes> <checksum>
//
// Lengths count bytes, so texts are kept exactly as written. The checksum
// (64-bit FNV-1a, 16 hex digits) covers everything before the end line; a
// journal without a right end line was cut short while it was being written.
constexpr std::string_view kJournalTitle = "TALLOWMERE JOURNAL 1\n";

std::uint64_t checksumOf(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::string hex16(std::uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string relativeToHome(const std::string& home, const std::string& path)
{
    const std::string prefix = home + "/";
    if (!home.empty() && path.compare(0, prefix.size(), prefix) == 0)
        return path.substr(prefix.size());
    return path;
}

std::string resolvedInHome(const std::string& home, const std::string& path)
{
    return !path.empty() && path.front() == '/' ? path : home + "/" + path;
}

// Reads the journal back; nullopt for one that was cut short or garbled.
class JournalText {
public:
    explicit JournalText(std::string_view text)
        : m_text(text)
    {
    }

    std::optional<std::vector<StagedChange>> changes(const std::string& home)
    {
        if (m_text.substr(0, kJournalTitle.size()) != kJournalTitle)
            return std::nullopt;
        m_position = kJournalTitle.size();
        std::vector<StagedChange> changes;
        while (true) {
            const std::size_t lineStart = m_position;
            const auto line = nextLine();
            if (!line)
                return std::nullopt;
            const auto words = split(*line);
            if (words.size() == 3 && words[0] == "end") {
                const auto count = numberIn(words[1]);
                if (!count || *count != changes.size() || words[2] != hex16(checksumOf(m_text.substr(0, lineStart)))
                    || m_position != m_text.size())
                    return std::nullopt;
                return changes;
            }
            StagedChange change;
            std::optional<std::uint64_t> length;
            if (words.size() == 2 && words[0] == "rewrite") {
                change.kind = StagedChange::Kind::Rewrite;
                length = numberIn(words[1]);
            } else if (words.size() == 3 && words[0] == "append") {
                change.kind = StagedChange::Kind::Append;
                const auto sizeBefore = numberIn(words[1]);
                if (!sizeBefore)
                    return std::nullopt;
                change.sizeBefore = *sizeBefore;
                length = numberIn(words[2]);
            }
            const auto path = nextLine();
            if (!length || !path || path->empty() || m_text.size() - m_position < *length + 1
                || m_text[m_position + *length] != '\n')
                return std::nullopt;
            change.path = resolvedInHome(home, std::string(*path));
            change.bytes.assign(m_text.substr(m_position, *length));
            m_position += *length + 1;
            changes.push_back(std::move(change));
        }
    }

private:
    std::optional<std::string_view> nextLine()
    {
        const auto end = m_text.find('\n', m_position);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view line = m_text.substr(m_position, end - m_position);
        m_position = end + 1;
        return line;
    }

    static std::vector<std::string_view> split(std::string_view line)
    {
        std::vector<std::string_view> words;
        std::size_t start = 0;
        while (start <= line.size()) {
            const auto blank = line.find(' ', start);
            const auto end = blank == std::string_view::npos ? line.size() : blank;
            words.push_back(line.substr(start, end - start));
            start = end + 1;
        }
        return words;
    }

    static std::optional<std::uint64_t> numberIn(std::string_view word)
    {
        std::uint64_t value = 0;
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        if (result.ec != std::errc() || result.ptr != word.data() + word.size() || word.empty())
            return std::nullopt;
        return value;
    }

    std::string_view m_text;
    std::size_t m_position = 0;
};

// Writes the journal and forces it, and its directory entry, to the disk.
void writeJournal(const std::string& path, std::string_view text)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = file >= 0;
    std::size_t written = 0;
    while (ok && written < text.size()) {
        const ssize_t count = ::write(file, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        ok = count > 0;
        if (ok)
            written += static_cast<std::size_t>(count);
    }
    ok = ok && (::fsync(file) == 0 || errno == EINVAL || errno == EROFS);
    if (file >= 0)
        ok = ::close(file) == 0 && ok;
    if (!ok) {
        std::error_code error;
        fs::remove(path, error);
        throw DataFileError(path, 0, "the record of the change could not be written (no room or no permission); "
                                     "nothing was changed");
    }
    SyncDirectory(fs::path(path).parent_path().string());
}

// Makes every change; the same changes made twice leave the same files.
void applyChanges(const std::vector<StagedChange>& changes)
{
    std::set<std::string> directories;
    for (const StagedChange& change : changes) {
        if (change.kind == StagedChange::Kind::Rewrite)
            RewriteDataFile(change.path, change.bytes);
        else
            ReplaceFileTail(change.path, change.sizeBefore, change.bytes);
        directories.insert(fs::path(change.path).parent_path().string());
    }
    for (const std::string& directory : directories)
        SyncDirectory(directory);
}

void removeJournal(const std::string& path)
{
    std::error_code error;
    fs::remove(path, error);
    SyncDirectory(fs::path(path).parent_path().string());
}

}  // namespace

std::string JournalPath(const Context& ctx)
{
    if (ctx.config.programDirectory.empty())
        throw CommandError("The program directory is not known; no data file can be changed.");
    return ctx.config.programDirectory + "/" + kJournalName;
}

std::string FormatJournal(const std::string& home, std::span<const StagedChange> changes)
{
    std::string text(kJournalTitle);
    for (const StagedChange& change : changes) {
        if (change.kind == StagedChange::Kind::Rewrite)
            text += "rewrite " + std::to_string(change.bytes.size()) + "\n";
        else
            text += "append " + std::to_string(change.sizeBefore) + " " + std::to_string(change.bytes.size()) + "\n";
        text += relativeToHome(home, change.path) + "\n";
        text += change.bytes;
        text += "\n";
    }
    text += "end " + std::to_string(changes.size()) + " " + hex16(checksumOf(text)) + "\n";
    return text;
}

JournalRecovery RecoverStorageJournal(Context& ctx)
{
    if (ctx.config.programDirectory.empty())
        return JournalRecovery::NoJournal;
    const std::string path = JournalPath(ctx);
    std::error_code error;
    if (!fs::exists(path, error))
        return JournalRecovery::NoJournal;
    const std::string text = LoadDataFile(path);
    const auto changes = JournalText(text).changes(ctx.config.programDirectory);
    if (!changes) {
        // Cut short while it was written: no file had been touched yet.
        removeJournal(path);
        return JournalRecovery::Discarded;
    }
    applyChanges(*changes);
    removeJournal(path);
    return JournalRecovery::RolledForward;
}

StorageUpdate::StorageUpdate(Context& ctx)
    : m_ctx(ctx)
    , m_outermost(!ctx.storage.update.has_value())
{
    if (!m_outermost) {
        ++ctx.storage.update->depth;
        return;
    }
    // Staged changes build on the files as they are; an update that a previous
    // run left half done is finished first.
    RecoverStorageJournal(ctx);
    ctx.storage.update.emplace();
}

StorageUpdate::~StorageUpdate()
{
    if (!m_outermost) {
        if (m_ctx.storage.update) {
            --m_ctx.storage.update->depth;
            if (!m_finished)
                m_ctx.storage.update->abandoned = true;
        }
        return;
    }
    // Not committed (or the commit failed): whatever is still staged is dropped.
    m_ctx.storage.update.reset();
}

void StorageUpdate::commit()
{
    if (m_finished)
        return;
    m_finished = true;
    if (!m_outermost)
        return;
    if (!m_ctx.storage.update)
        return;
    OpenUpdate update = std::move(*m_ctx.storage.update);
    m_ctx.storage.update.reset();
    if (update.abandoned)
        throw CommandError("The change was not completed; nothing was written. Re-start the procedure.");
    if (update.changes.empty())
        return;

    const std::string journal = JournalPath(m_ctx);
    writeJournal(journal, FormatJournal(m_ctx.config.programDirectory, update.changes));
    try {
        applyChanges(update.changes);
    } catch (const CommandError& error) {
        throw CommandError(std::string(error.what()) + " The change is kept in " + journal
                           + " and is finished before the next change or when the program starts next.");
    }
    removeJournal(journal);
}

}  // namespace tallowmere
