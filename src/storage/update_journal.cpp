#include "storage/update_journal.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "base/errors.h"
#include "base/files.h"
#include "storage/data_home.h"

namespace tallowmere {

namespace {

namespace fs = std::filesystem;

// The journal's layout, every change in the order made:
//
//   TALLOWMERE JOURNAL 1
//   rewrite <length>            then the path on a line, the whole new text and a line end
//   prepared <length> <checksum>  then the path on a line: the new text is in <path>.jnw
//   append <size before> <length>  then the path on a line, the bytes added and a line end
//   end <changes> <checksum>
//
// Lengths count bytes, so texts are kept exactly as written. The checksum
// (64-bit FNV-1a, 16 hex digits) covers everything before the end line; a
// journal without a right end line was cut short while it was being written.
// A prepared text was written and synced before the journal, so a whole
// journal always finds it (or, once renamed, the file it became).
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

// The checksum of a prepared text, which can run to megabytes: the same steps
// over 8-byte words (the last few bytes one by one), with the high half folded
// down after each so that every byte reaches every bit.
std::uint64_t textChecksumOf(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ULL;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        hash ^= word;
        hash *= 1099511628211ULL;
        hash ^= hash >> 32;
    }
    for (; i < bytes.size(); ++i) {
        hash ^= static_cast<unsigned char>(bytes[i]);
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

// One change as the journal records it: a staged change, or a rewrite whose
// new text waits in its prepared file.
struct JournalEntry {
    StagedChange change;
    bool prepared = false;
    std::uint64_t length = 0;
    std::uint64_t checksum = 0;
};

std::optional<std::uint64_t> hexNumber(std::string_view word)
{
    std::uint64_t value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    if (result.ec != std::errc() || result.ptr != word.data() + word.size() || word.size() != 16)
        return std::nullopt;
    return value;
}

// Reads the journal back; nullopt for one that was cut short or garbled.
class JournalText {
public:
    explicit JournalText(std::string_view text)
        : m_text(text)
    {
    }

    std::optional<std::vector<JournalEntry>> changes(const std::string& home)
    {
        if (m_text.substr(0, kJournalTitle.size()) != kJournalTitle)
            return std::nullopt;
        m_position = kJournalTitle.size();
        std::vector<JournalEntry> entries;
        while (true) {
            const std::size_t lineStart = m_position;
            const auto line = nextLine();
            if (!line)
                return std::nullopt;
            const auto words = split(*line);
            if (words.size() == 3 && words[0] == "end") {
                const auto count = numberIn(words[1]);
                if (!count || *count != entries.size() || words[2] != hex16(checksumOf(m_text.substr(0, lineStart)))
                    || m_position != m_text.size())
                    return std::nullopt;
                return entries;
            }
            JournalEntry entry;
            StagedChange& change = entry.change;
            std::optional<std::uint64_t> length;
            if (words.size() == 2 && words[0] == "rewrite") {
                change.kind = StagedChange::Kind::Rewrite;
                length = numberIn(words[1]);
            } else if (words.size() == 3 && words[0] == "prepared") {
                change.kind = StagedChange::Kind::Rewrite;
                entry.prepared = true;
                const auto size = numberIn(words[1]);
                const auto checksum = hexNumber(words[2]);
                if (!size || !checksum)
                    return std::nullopt;
                entry.length = *size;
                entry.checksum = *checksum;
            } else if (words.size() == 3 && words[0] == "append") {
                change.kind = StagedChange::Kind::Append;
                const auto sizeBefore = numberIn(words[1]);
                if (!sizeBefore)
                    return std::nullopt;
                change.sizeBefore = *sizeBefore;
                length = numberIn(words[2]);
            }
            const auto path = nextLine();
            if (!path || path->empty())
                return std::nullopt;
            change.path = resolvedInHome(home, std::string(*path));
            if (entry.prepared) {
                // Named before the journal is known to be whole: a journal cut
                // short still tells which prepared texts to clear away.
                m_preparedPaths.push_back(PreparedRewritePath(change.path));
            } else {
                if (!length || m_text.size() - m_position < *length + 1 || m_text[m_position + *length] != '\n')
                    return std::nullopt;
                change.bytes.assign(m_text.substr(m_position, *length));
                m_position += *length + 1;
            }
            entries.push_back(std::move(entry));
        }
    }

    // The prepared texts named in the part of the journal that could be read.
    const std::vector<std::string>& preparedPaths() const { return m_preparedPaths; }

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
    std::vector<std::string> m_preparedPaths;
};

// Writes a file whole and forces it to the disk; false (and no file) on failure.
bool writeSynced(const std::string& path, std::string_view text)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = file >= 0 && WriteAllAndSync(file, text);
    if (file >= 0)
        ok = ::close(file) == 0 && ok;
    if (!ok) {
        std::error_code error;
        fs::remove(path, error);
    }
    return ok;
}

void removePrepared(const std::vector<std::string>& paths)
{
    std::error_code error;
    for (const std::string& path : paths)
        fs::remove(path, error);
}

// Writes the journal and forces it, and its directory entry, to the disk.
void writeJournal(const std::string& path, std::string_view text)
{
    if (!writeSynced(path, text))
        throw DataFileError(path, 0, "the record of the change could not be written (no room or no permission); "
                                     "nothing was changed");
    SyncDirectory(fs::path(path).parent_path().string());
}

// Writes the new texts of the large rewrites beside their files, synced, before
// the journal names them. On failure the ones written are removed again and
// nothing has changed.
std::vector<std::string> writePrepared(std::span<const StagedChange> changes)
{
    std::vector<std::string> written;
    std::set<std::string> directories;
    for (const StagedChange& change : changes) {
        if (change.kind != StagedChange::Kind::Rewrite || change.bytes.size() < kPreparedRewriteBytes)
            continue;
        const std::string prepared = PreparedRewritePath(change.path);
        if (!writeSynced(prepared, change.bytes)) {
            removePrepared(written);
            throw DataFileError(change.path, 0, "the new text could not be written (no room or no permission); "
                                                "nothing was changed");
        }
        written.push_back(prepared);
        directories.insert(fs::path(change.path).parent_path().string());
    }
    for (const std::string& directory : directories)
        SyncDirectory(directory);
    return written;
}

enum class Check { Trusted, AgainstJournal };

// A prepared text is renamed over its file. When it is gone the rename was made
// before the program stopped; one that does not match the journal was damaged
// on the disk and is not used. The commit that has just written it trusts it.
void applyPrepared(const JournalEntry& entry, Check check)
{
    const std::string prepared = PreparedRewritePath(entry.change.path);
    std::error_code error;
    if (check == Check::Trusted) {
        fs::rename(prepared, entry.change.path, error);
        if (error)
            throw DataFileError(entry.change.path, 0, "the recorded change could not be made (no permission?)");
        return;
    }
    if (!fs::exists(prepared, error))
        return;
    const std::string text = LoadDataFile(prepared);
    if (text.size() != entry.length || textChecksumOf(text) != entry.checksum)
        throw DataFileError(prepared, 0, "the new text of " + entry.change.path
                                             + " recorded in the journal (it does not match its length and checksum)");
    fs::rename(prepared, entry.change.path, error);
    if (error)
        throw DataFileError(entry.change.path, 0, "the recorded change could not be made (no permission?)");
}

// Makes every change; the same changes made twice leave the same files.
void applyChanges(const std::vector<JournalEntry>& entries, Check check)
{
    std::set<std::string> directories;
    for (const JournalEntry& entry : entries) {
        const StagedChange& change = entry.change;
        if (entry.prepared)
            applyPrepared(entry, check);
        else if (change.kind == StagedChange::Kind::Rewrite)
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

std::string JournalPath(const DataHome& home)
{
    if (home.directory().empty())
        throw CommandError("The program directory is not known; no data file can be changed.");
    return home.filePath(kJournalName);
}

std::string PreparedRewritePath(const std::string& path)
{
    return path + ".jnw";
}

std::string FormatJournal(const std::string& home, std::span<const StagedChange> changes, std::size_t preparedFrom)
{
    std::string text(kJournalTitle);
    std::size_t size = text.size() + 64;
    for (const StagedChange& change : changes)
        size += (change.bytes.size() < preparedFrom ? change.bytes.size() : 0) + change.path.size() + 64;
    text.reserve(size);
    for (const StagedChange& change : changes) {
        const bool prepared = change.kind == StagedChange::Kind::Rewrite && change.bytes.size() >= preparedFrom;
        if (prepared)
            text += "prepared " + std::to_string(change.bytes.size()) + " " + hex16(textChecksumOf(change.bytes)) + "\n";
        else if (change.kind == StagedChange::Kind::Rewrite)
            text += "rewrite " + std::to_string(change.bytes.size()) + "\n";
        else
            text += "append " + std::to_string(change.sizeBefore) + " " + std::to_string(change.bytes.size()) + "\n";
        text += relativeToHome(home, change.path) + "\n";
        if (!prepared) {
            text += change.bytes;
            text += "\n";
        }
    }
    text += "end " + std::to_string(changes.size()) + " " + hex16(checksumOf(text)) + "\n";
    return text;
}

JournalRecovery RecoverStorageJournal(DataHome& home)
{
    if (home.directory().empty())
        return JournalRecovery::NoJournal;
    const std::string path = JournalPath(home);
    std::error_code error;
    if (!fs::exists(path, error))
        return JournalRecovery::NoJournal;
    const std::string text = LoadDataFile(path);
    JournalText journal(text);
    const auto changes = journal.changes(home.directory());
    if (!changes) {
        // Cut short while it was written: no file had been touched yet.
        removePrepared(journal.preparedPaths());
        removeJournal(path);
        return JournalRecovery::Discarded;
    }
    applyChanges(*changes, Check::AgainstJournal);
    removeJournal(path);
    return JournalRecovery::RolledForward;
}

void ClearPreparedLeftovers(DataHome& home)
{
    const std::string& folder = home.directory();
    std::error_code error;
    if (folder.empty() || fs::exists(JournalPath(home), error))
        return;
    std::vector<fs::path> directories{folder};
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_directory(error))
            directories.push_back(entry.path());
    }
    for (const fs::path& directory : directories) {
        for (const auto& entry : fs::directory_iterator(directory, error)) {
            if (entry.path().extension() == ".jnw" && entry.is_regular_file(error))
                fs::remove(entry.path(), error);
        }
    }
}

StorageUpdate::StorageUpdate(DataHome& home)
    : m_home(home)
    , m_outermost(!home.openUpdate().has_value())
{
    if (!m_outermost) {
        ++home.openUpdate()->depth;
        return;
    }
    // Staged changes build on the files as they are; an update that a previous
    // run left half done is finished first.
    RecoverStorageJournal(home);
    home.openUpdate().emplace();
}

StorageUpdate::~StorageUpdate()
{
    if (!m_outermost) {
        if (m_home.openUpdate()) {
            --m_home.openUpdate()->depth;
            if (!m_finished)
                m_home.openUpdate()->abandoned = true;
        }
        return;
    }
    // Not committed (or the commit failed): whatever is still staged is dropped.
    m_home.openUpdate().reset();
}

void StorageUpdate::commit()
{
    if (m_finished)
        return;
    m_finished = true;
    if (!m_outermost)
        return;
    if (!m_home.openUpdate())
        return;
    OpenUpdate update = std::move(*m_home.openUpdate());
    m_home.openUpdate().reset();
    if (update.abandoned)
        throw CommandError("The change was not completed; nothing was written. Re-start the procedure.");
    if (update.changes.empty())
        return;

    const std::string journal = JournalPath(m_home);
    const std::vector<std::string> prepared = writePrepared(update.changes);
    try {
        writeJournal(journal, FormatJournal(m_home.directory(), update.changes, kPreparedRewriteBytes));
    } catch (const DataFileError&) {
        removePrepared(prepared);
        throw;
    }
    std::vector<JournalEntry> entries;
    entries.reserve(update.changes.size());
    for (StagedChange& change : update.changes) {
        JournalEntry entry;
        entry.prepared = change.kind == StagedChange::Kind::Rewrite && change.bytes.size() >= kPreparedRewriteBytes;
        entry.change = std::move(change);
        entries.push_back(std::move(entry));
    }
    try {
        applyChanges(entries, Check::Trusted);
    } catch (const CommandError& error) {
        throw CommandError(std::string(error.what()) + " The change is kept in " + journal
                           + " and is finished before the next change or when the program starts next.");
    }
    removeJournal(journal);
}

}  // namespace tallowmere
