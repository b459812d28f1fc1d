#include "storage/file_access.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "base/errors.h"
#include "storage/data_home.h"
#include "storage/update_journal.h"
#include "storage/writer_lock.h"

namespace tallowmere {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void failWrite(const std::string& path, std::string_view what)
{
    throw DataFileError(path, 0, std::string(what));
}

// The byte at `position` of the file on disk.
char byteOnDisk(const std::string& path, std::uintmax_t position)
{
    std::ifstream file(path, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(position));
    const int c = file.get();
    return c == std::char_traits<char>::eof() ? '\n' : static_cast<char>(c);
}

// The first `size` bytes of the file on disk.
std::string prefixOnDisk(const std::string& path, std::uintmax_t size)
{
    std::string content = LoadDataFile(path);
    if (content.size() < size)
        throw DataFileError(path, 0, "the file became shorter while a change to it was being prepared");
    content.resize(static_cast<std::size_t>(size));
    return content;
}

StagedChange* stagedFor(OpenUpdate& update, const std::string& path)
{
    for (StagedChange& change : update.changes) {
        if (change.path == path)
            return &change;
    }
    return nullptr;
}

const StagedChange* stagedFor(const OpenUpdate& update, const std::string& path)
{
    return stagedFor(const_cast<OpenUpdate&>(update), path);
}

void stageRewrite(OpenUpdate& update, const std::string& path, std::string content)
{
    if (StagedChange* staged = stagedFor(update, path)) {
        staged->kind = StagedChange::Kind::Rewrite;
        staged->sizeBefore = 0;
        staged->bytes = std::move(content);
        return;
    }
    update.changes.push_back({StagedChange::Kind::Rewrite, path, 0, std::move(content)});
}

// An append adds to what is staged for the file already; the first append to a
// file records its length, so that replaying the journal cuts it back there
// first and never adds the records twice.
void stageAppend(OpenUpdate& update, const std::string& path, std::string&& records)
{
    if (StagedChange* staged = stagedFor(update, path)) {
        bool atLineStart = true;
        if (!staged->bytes.empty())
            atLineStart = EndsLine(staged->bytes.back());
        else if (staged->kind == StagedChange::Kind::Append && staged->sizeBefore > 0)
            atLineStart = EndsLine(byteOnDisk(path, staged->sizeBefore - 1));
        if (!atLineStart)
            staged->bytes += "\r\n";
        staged->bytes += records;
        return;
    }
    std::error_code error;
    const auto oldSize = fs::file_size(path, error);
    if (error || FileMissing(path))
        failWrite(path, "the file could not be opened to add records");
    if (oldSize > 0 && !EndsLine(byteOnDisk(path, oldSize - 1)))
        records.insert(0, "\r\n");
    update.changes.push_back({StagedChange::Kind::Append, path, oldSize, std::move(records)});
}

void stageAppend(OpenUpdate& update, const std::string& path, std::string_view records)
{
    stageAppend(update, path, std::string(records));
}

// A write made while no update is open: it holds the writer lock while it
// writes, and a journal left by an update that did not finish is finished
// first, since a write must never land before older changes that are still to
// be made to the same files. Inside an open update it does nothing: the
// update holds the lock, and the write is staged.
class DirectWrite {
public:
    explicit DirectWrite(DataHome& home)
    {
        if (home.openUpdate())
            return;
        m_lock.emplace(home);
        RecoverStorageJournal(home);
    }

private:
    std::optional<WriterLock> m_lock;
};

}  // namespace

bool FileMissing(const DataHome& home, const std::string& path)
{
    if (home.openUpdate() && stagedFor(*home.openUpdate(), path) != nullptr)
        return false;
    return FileMissing(path);
}

std::string LoadDataFile(const DataHome& home, const std::string& path)
{
    if (home.openUpdate()) {
        if (const StagedChange* staged = stagedFor(*home.openUpdate(), path)) {
            if (staged->kind == StagedChange::Kind::Rewrite)
                return staged->bytes;
            return prefixOnDisk(path, staged->sizeBefore) + staged->bytes;
        }
        std::string text = LoadDataFile(path);
        std::vector<FileAsRead>& read = home.openUpdate()->read;
        if (std::none_of(read.begin(), read.end(), [&](const FileAsRead& file) { return file.path == path; }))
            read.push_back({path, text.size(), TextChecksum(text)});
        return text;
    }
    return LoadDataFile(path);
}

void RewriteDataFile(DataHome& home, const std::string& path, std::string content)
{
    if (home.openUpdate()) {
        stageRewrite(*home.openUpdate(), path, std::move(content));
        return;
    }
    DirectWrite write(home);
    RewriteDataFile(path, content);
}

void AppendToDataFile(DataHome& home, const std::string& path, std::string_view records)
{
    if (home.openUpdate()) {
        stageAppend(*home.openUpdate(), path, records);
        return;
    }
    DirectWrite write(home);
    AppendToDataFile(path, records);
}

void AppendToDataFiles(DataHome& home, const std::string& firstPath, std::string_view firstRecords,
                       const std::string& secondPath, std::string_view secondRecords)
{
    if (home.openUpdate()) {
        // Staged changes are written together anyway; checking both before
        // staging either keeps a refused pair out of the update.
        if (FileMissing(home, secondPath))
            failWrite(secondPath, "the file could not be opened to add records");
        stageAppend(*home.openUpdate(), firstPath, firstRecords);
        stageAppend(*home.openUpdate(), secondPath, secondRecords);
        return;
    }
    DirectWrite write(home);
    AppendToDataFiles(firstPath, firstRecords, secondPath, secondRecords);
}

void AppendOrCreate(DataHome& home, const std::string& path, std::string_view header, std::string_view records,
                    MissingFile missing)
{
    // The look at the file and the write after it are one step for other programs.
    DirectWrite write(home);
    if (!FileMissing(home, path)) {
        AppendToDataFile(home, path, records);
        return;
    }
    if (missing == MissingFile::Fail)
        throw DataFileError(path, 0, "the file does not exist");
    std::string content(header);
    content += records;
    RewriteDataFile(home, path, std::move(content));
}

void AppendOrCreate(DataHome& home, const std::string& path, std::string&& records, MissingFile missing)
{
    if (!home.openUpdate()) {
        AppendOrCreate(home, path, "", records, missing);
        return;
    }
    if (!FileMissing(home, path)) {
        stageAppend(*home.openUpdate(), path, std::move(records));
        return;
    }
    if (missing == MissingFile::Fail)
        throw DataFileError(path, 0, "the file does not exist");
    stageRewrite(*home.openUpdate(), path, std::move(records));
}

void AppendToCheckedLog(DataHome& home, const std::string& path, std::string_view header, std::string_view records,
                        MissingFile missing, const std::function<void(const std::string& text)>& check)
{
    DirectWrite write(home);
    if (FileMissing(home, path)) {
        AppendOrCreate(home, path, header, records, missing);
        return;
    }
    const std::string text = LoadDataFile(home, path);
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
        // An empty log still needs its header line, or its first record would
        // be read as one.
        std::string content(header);
        content += records;
        RewriteDataFile(home, path, std::move(content));
        return;
    }
    check(text);
    AppendToDataFile(home, path, records);
}

}  // namespace tallowmere
