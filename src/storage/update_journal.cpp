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
#include "base/side_by_side.h"
#include "storage/data_home.h"

namespace tallowmere {

namespace {

namespace fs = std::filesystem;

// The journal's layout, every change in the order made:
//
//   TALLOWMERE JOURNAL 2
//   rewrite <length> <before>      then the path on a line, the whole new text and a line end
//   prepared <length> <checksum> <before>  then the path on a line: the new text is in <path>.jnw
//   append <size before> <length> <before>  then the path on a line, the bytes added and a line end
//   end <changes> <checksum>
//
// <before> is the file as the update found it: "none" when there was none,
// else "<length>:<checksum>". Lengths count bytes, so texts are kept exactly
// as written. The checksum of the end line (64-bit FNV-1a, 16 hex digits)
// covers everything before it; a journal without a right end line was cut
// short while it was being written. A prepared text was written and synced
// before the journal, so a whole journal always finds it (or, once renamed,
// the file it became). Journals of the first layout ("TALLOWMERE JOURNAL 1")
// carry no <before> and are applied without that check.
constexpr std::string_view kJournalTitle = "TALLOWMERE JOURNAL 2\n";
constexpr std::string_view kFirstJournalTitle = "TALLOWMERE JOURNAL 1\n";

std::uint64_t checksumOf(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

// The checksum of a file's text, which can run to megabytes: the same steps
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

RecordedFile recordOf(std::string_view text)
{
    return {true, text.size(), textChecksumOf(text)};
}

// The file as it is now. A path that holds something other than a readable
// file throws DataFileError naming it.
RecordedFile fileNow(const std::string& path, std::string* text = nullptr)
{
    std::error_code error;
    const auto status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        return {};
    if (status.type() == fs::file_type::directory)
        throw DataFileError(path, 0, "a file, but it is a folder");
    const std::string content = ReadWholeFile(path);
    const RecordedFile recorded = recordOf(content);
    if (text)
        *text = content;
    return recorded;
}

std::string formatRecorded(const RecordedFile& file)
{
    if (!file.exists)
        return "none";
    return std::to_string(file.length) + ":" + hex16(file.checksum);
}

std::optional<std::uint64_t> hexNumber(std::string_view word)
{
    std::uint64_t value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    if (result.ec != std::errc() || result.ptr != word.data() + word.size() || word.size() != 16)
        return std::nullopt;
    return value;
}

std::optional<RecordedFile> recordedIn(std::string_view word)
{
    if (word == "none")
        return RecordedFile{};
    const auto colon = word.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::uint64_t length = 0;
    const std::string_view digits = word.substr(0, colon);
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    const auto checksum = hexNumber(word.substr(colon + 1));
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size() || !checksum)
        return std::nullopt;
    return RecordedFile{true, length, *checksum};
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
        // The first layout carries no state of the files before the change.
        bool withBefore = true;
        if (m_text.substr(0, kFirstJournalTitle.size()) == kFirstJournalTitle)
            withBefore = false;
        else if (m_text.substr(0, kJournalTitle.size()) != kJournalTitle)
            return std::nullopt;
        m_position = kJournalTitle.size();
        const std::size_t extra = withBefore ? 1 : 0;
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
            if (words.size() == 2 + extra && words[0] == "rewrite") {
                change.kind = StagedChange::Kind::Rewrite;
                length = numberIn(words[1]);
            } else if (words.size() == 3 + extra && words[0] == "prepared") {
                change.kind = StagedChange::Kind::Rewrite;
                entry.prepared = true;
                const auto size = numberIn(words[1]);
                const auto checksum = hexNumber(words[2]);
                if (!size || !checksum)
                    return std::nullopt;
                entry.length = *size;
                entry.checksum = *checksum;
            } else if (words.size() == 3 + extra && words[0] == "append") {
                change.kind = StagedChange::Kind::Append;
                const auto sizeBefore = numberIn(words[1]);
                if (!sizeBefore)
                    return std::nullopt;
                change.sizeBefore = *sizeBefore;
                length = numberIn(words[2]);
            } else {
                return std::nullopt;
            }
            if (withBefore) {
                entry.before = recordedIn(words.back());
                if (!entry.before)
                    return std::nullopt;
                // An append goes after the bytes the file held then.
                if (change.kind == StagedChange::Kind::Append
                    && (!entry.before->exists || entry.before->length != change.sizeBefore))
                    return std::nullopt;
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
                if (!length || *length >= m_text.size() - m_position || m_text[m_position + *length] != '\n')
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
// the journal names them: two at a time (first-in/first-out rewrites two logs
// of megabytes), and all of them before the syncs, so that the disk works on
// them together. On failure the ones written are removed again and nothing
// has changed.
std::vector<std::string> writePrepared(std::span<StagedChange> changes)
{
    struct Prepared {
        StagedChange* change;
        int descriptor = -1;
        bool written = false;
    };
    std::vector<Prepared> files;
    for (StagedChange& change : changes) {
        if (change.kind == StagedChange::Kind::Rewrite && change.bytes.size() >= kPreparedRewriteBytes)
            files.push_back({&change});
    }
    std::vector<std::string> created;
    const auto giveUp = [&](const std::string& path) {
        for (const Prepared& file : files) {
            if (file.descriptor >= 0)
                ::close(file.descriptor);
        }
        removePrepared(created);
        throw DataFileError(path, 0, "the new text could not be written (no room or no permission); "
                                     "nothing was changed");
    };
    for (Prepared& file : files) {
        const std::string prepared = PreparedRewritePath(file.change->path);
        file.descriptor = ::open(prepared.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (file.descriptor < 0)
            giveUp(file.change->path);
        created.push_back(prepared);
    }
    const auto writeEvery = [&](std::size_t first) {
        for (std::size_t i = first; i < files.size(); i += 2) {
            StagedChange& change = *files[i].change;
            files[i].written = WriteAll(files[i].descriptor, change.bytes);
            // The journal's checksum of the text, while it is at hand.
            change.checksum = textChecksumOf(change.bytes);
        }
    };
    if (files.size() >= 2)
        RunSideBySide([&] { writeEvery(1); }, [&] { writeEvery(0); });
    else
        writeEvery(0);
    std::set<std::string> directories;
    for (Prepared& file : files) {
        const bool synced = file.written && SyncWritten(file.descriptor);
        const bool closed = ::close(file.descriptor) == 0;
        file.descriptor = -1;
        if (!synced || !closed)
            giveUp(file.change->path);
        directories.insert(fs::path(file.change->path).parent_path().string());
    }
    for (const std::string& directory : directories)
        SyncDirectory(directory);
    return created;
}

[[noreturn]] void changedSince(const std::string& path, const RecordedFile& before, const RecordedFile& now)
{
    std::string how;
    if (!now.exists)
        how = "it is gone";
    else if (!before.exists)
        how = "it was made since";
    else if (now.length < before.length)
        how = "it is " + std::to_string(now.length) + " bytes long, shorter than the " + std::to_string(before.length)
            + " it was";
    else if (now.length > before.length)
        how = "it is " + std::to_string(now.length) + " bytes long, longer than the " + std::to_string(before.length)
            + " it was";
    else
        how = "its bytes are not the ones it held";
    throw DataFileError(path, 0, "the file as the recorded change found it, but " + how
                                     + ": it was changed by another program since");
}

// What replaying a journal entry has to do.
enum class Replay { Make, AlreadyMade };

// Whether the change can be made: its file must be as the update found it
// (then the change is made) or as the change leaves it (it was made already).
// An append cut short in the middle counts as not made. Anything else throws
// DataFileError naming the file.
Replay checkEntry(const JournalEntry& entry)
{
    const StagedChange& change = entry.change;
    const std::string& path = change.path;
    if (entry.prepared) {
        const std::string prepared = PreparedRewritePath(path);
        const RecordedFile newText{true, entry.length, entry.checksum};
        const RecordedFile preparedNow = fileNow(prepared);
        if (!preparedNow.exists) {
            // Renamed before the program stopped: the file is the new text.
            const RecordedFile now = fileNow(path);
            if (!entry.before || now == newText)
                return Replay::AlreadyMade;
            throw DataFileError(path, 0, "the new text prepared for it in " + prepared
                                             + ", but that is gone and the file is not the new text: it was "
                                               "changed by another program since");
        }
        if (preparedNow != newText)
            throw DataFileError(prepared, 0, "the new text of " + path
                                                 + " as the journal records it, but its length and checksum do "
                                                   "not match: it is damaged");
        const RecordedFile now = fileNow(path);
        if (entry.before && now != *entry.before && now != newText)
            changedSince(path, *entry.before, now);
        return Replay::Make;
    }
    if (!entry.before)
        return Replay::Make;
    const RecordedFile& before = *entry.before;
    if (change.kind == StagedChange::Kind::Rewrite) {
        const RecordedFile now = fileNow(path);
        if (now == recordOf(change.bytes))
            return Replay::AlreadyMade;
        if (now != before)
            changedSince(path, before, now);
        std::error_code error;
        const fs::path folder = fs::path(path).parent_path();
        if (!fs::is_directory(folder, error))
            throw DataFileError(path, 0, "its folder " + folder.string() + ", but that is gone");
        return Replay::Make;
    }
    std::string text;
    const RecordedFile now = fileNow(path, &text);
    const std::size_t sizeBefore = static_cast<std::size_t>(change.sizeBefore);
    if (now.exists && text.size() >= sizeBefore && text.size() <= sizeBefore + change.bytes.size()
        && recordOf(std::string_view(text).substr(0, sizeBefore)) == before
        && std::string_view(change.bytes).starts_with(std::string_view(text).substr(sizeBefore)))
        return text.size() == sizeBefore + change.bytes.size() ? Replay::AlreadyMade : Replay::Make;
    changedSince(path, before, now);
}

// Makes one change; the same change made twice leaves the same file.
void makeChange(const JournalEntry& entry)
{
    const StagedChange& change = entry.change;
    if (entry.prepared) {
        std::error_code error;
        fs::rename(PreparedRewritePath(change.path), change.path, error);
        if (error)
            throw DataFileError(change.path, 0, "the recorded change could not be made (" + error.message() + ")");
    } else if (change.kind == StagedChange::Kind::Rewrite) {
        RewriteDataFile(change.path, change.bytes);
    } else {
        ReplaceFileTail(change.path, change.sizeBefore, change.bytes);
    }
}

void syncFolders(const std::vector<JournalEntry>& entries)
{
    std::set<std::string> directories;
    for (const JournalEntry& entry : entries)
        directories.insert(fs::path(entry.change.path).parent_path().string());
    for (const std::string& directory : directories)
        SyncDirectory(directory);
}

void removeJournal(const std::string& path)
{
    std::error_code error;
    fs::remove(path, error);
    SyncDirectory(fs::path(path).parent_path().string());
}

std::string listed(const std::vector<std::string>& files)
{
    std::string text;
    for (std::size_t i = 0; i < files.size(); ++i)
        text += (i == 0 ? "" : ", ") + files[i];
    return text;
}

}  // namespace

UnfinishedJournal::UnfinishedJournal(const std::string& journal, std::string problem, std::vector<std::string> files)
    : DataFileError(journal, 0,
                    "the change recorded in it cannot be finished. " + problem
                        + (files.empty() ? std::string() : ". It changes " + listed(files))
                        + ". No data file can be changed until it is finished or set aside; funds offers at its "
                          "start to keep the files as they are and set it aside as "
                        + std::string(kJournalName) + ".failed.")
    , m_problem(std::move(problem))
    , m_files(std::move(files))
{
}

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

std::uint64_t TextChecksum(std::string_view bytes)
{
    return textChecksumOf(bytes);
}

std::string FormatJournal(const std::string& home, std::span<const StagedChange> changes, std::size_t preparedFrom,
                          std::span<const FileAsRead> asRead)
{
    const auto foundBefore = [&](const std::string& path) {
        for (const FileAsRead& file : asRead) {
            if (file.path == path)
                return RecordedFile{true, file.length, file.checksum};
        }
        return fileNow(path);
    };
    std::string text(kJournalTitle);
    std::size_t size = text.size() + 64;
    for (const StagedChange& change : changes)
        size += (change.bytes.size() < preparedFrom ? change.bytes.size() : 0) + change.path.size() + 96;
    text.reserve(size);
    for (const StagedChange& change : changes) {
        const RecordedFile before = foundBefore(change.path);
        const bool prepared = change.kind == StagedChange::Kind::Rewrite && change.bytes.size() >= preparedFrom;
        if (prepared) {
            const std::uint64_t checksum = change.checksum ? *change.checksum : textChecksumOf(change.bytes);
            text += "prepared " + std::to_string(change.bytes.size()) + " " + hex16(checksum);
        } else if (change.kind == StagedChange::Kind::Rewrite) {
            text += "rewrite " + std::to_string(change.bytes.size());
        } else {
            // The records go after the bytes the file held when they were
            // staged; a file that has changed length since was written by
            // someone else in between.
            if (!before.exists || before.length != change.sizeBefore)
                throw DataFileError(change.path, 0, "the file as it was when the change was prepared, but it was "
                                                    "changed by another program meanwhile; nothing was changed");
            text += "append " + std::to_string(change.sizeBefore) + " " + std::to_string(change.bytes.size());
        }
        text += " " + formatRecorded(before) + "\n";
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
    WriterLock lock(home);
    const std::string path = JournalPath(home);
    std::error_code error;
    const fs::file_type type = fs::status(path, error).type();
    if (type == fs::file_type::not_found)
        return JournalRecovery::NoJournal;
    if (type == fs::file_type::directory)
        throw UnfinishedJournal(path, "It is a folder, not a journal", {});
    std::string text;
    try {
        text = ReadWholeFile(path);
    } catch (const DataFileError& unreadable) {
        throw UnfinishedJournal(path, unreadable.what(), {});
    }
    JournalText journal(text);
    const auto entries = journal.changes(home.directory());
    if (!entries) {
        // Cut short while it was written: no file had been touched yet.
        removePrepared(journal.preparedPaths());
        removeJournal(path);
        return JournalRecovery::Discarded;
    }
    std::vector<std::string> files;
    for (const JournalEntry& entry : *entries)
        files.push_back(relativeToHome(home.directory(), entry.change.path));
    try {
        // Every file is checked before the first is changed.
        std::vector<Replay> replays;
        for (const JournalEntry& entry : *entries)
            replays.push_back(checkEntry(entry));
        for (std::size_t i = 0; i < entries->size(); ++i) {
            if (replays[i] == Replay::Make)
                makeChange((*entries)[i]);
        }
    } catch (const DataFileError& problem) {
        throw UnfinishedJournal(path, problem.what(), files);
    }
    syncFolders(*entries);
    removeJournal(path);
    return JournalRecovery::RolledForward;
}

std::string SetJournalAside(DataHome& home)
{
    WriterLock lock(home);
    const std::string path = JournalPath(home);
    // The new texts prepared for the change go aside with it.
    std::string text;
    try {
        text = ReadWholeFile(path);
    } catch (const DataFileError&) {
    }
    JournalText journal(text);
    journal.changes(home.directory());
    std::error_code error;
    for (const std::string& prepared : journal.preparedPaths()) {
        if (fs::exists(prepared, error))
            SetAsideAsFailed(prepared);
    }
    const std::string aside = SetAsideAsFailed(path);
    SyncDirectory(home.directory());
    return aside;
}

void ClearLeftoverTexts(DataHome& home)
{
    const std::string& folder = home.directory();
    if (folder.empty())
        return;
    WriterLock lock(home);
    std::error_code error;
    // The prepared texts of a journal still to be finished are its own.
    const bool journal = fs::exists(JournalPath(home), error);
    std::vector<fs::path> directories{folder};
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_directory(error))
            directories.push_back(entry.path());
    }
    for (const fs::path& directory : directories) {
        for (const auto& entry : fs::directory_iterator(directory, error)) {
            const fs::path extension = entry.path().extension();
            if (((extension == ".jnw" && !journal) || extension == ".tmp") && entry.is_regular_file(error))
                fs::remove(entry.path(), error);
        }
    }
}

std::optional<std::vector<JournalEntry>> ParseJournal(const std::string& home, std::string_view text)
{
    return JournalText(text).changes(home);
}

StorageUpdate::StorageUpdate(DataHome& home)
    : m_home(home)
    , m_lock(std::in_place, home)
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
    if (!m_finished)
        m_home.openUpdate().reset();
}

void StorageUpdate::commit()
{
    if (m_finished)
        return;
    m_finished = true;
    // However the commit ends, the lock goes with it.
    struct Release {
        std::optional<WriterLock>& lock;
        ~Release() { lock.reset(); }
    } release{m_lock};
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
        writeJournal(journal, FormatJournal(m_home.directory(), update.changes, kPreparedRewriteBytes, update.read));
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
        for (const JournalEntry& entry : entries)
            makeChange(entry);
        syncFolders(entries);
    } catch (const CommandError& error) {
        throw CommandError(std::string(error.what()) + " The change is kept in " + journal
                           + " and is finished before the next change or when the program starts next.");
    }
    removeJournal(journal);
}

}  // namespace tallowmere
