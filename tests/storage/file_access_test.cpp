// Rewrites are atomic and appends add whole records or nothing, even when the
// disk refuses the write.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include <unistd.h>

#include "base/errors.h"
#include "base/files.h"
#include "storage/file_access.h"
#include "storage_fixture.h"

namespace tallowmere::testing {
namespace {

namespace fs = std::filesystem;

using FileAccess = StorageTest;

TEST_F(FileAccess, FileMissingOnlyForNothingThereAndNamesWhatCannotBeRead)
{
    const std::string path = home + "/present.dat";
    writeFile(path, "x");
    EXPECT_FALSE(FileMissing(path));
    EXPECT_TRUE(FileMissing(home + "/absent.dat"));
    EXPECT_TRUE(FileMissing(path + "/below-a-file.dat"));
    // A folder where a file belongs is no missing file: a command must never
    // write a fresh file in its place.
    fs::create_directory(home + "/stock.stk");
    try {
        FileMissing(home + "/stock.stk");
        ADD_FAILURE() << "a folder counted as a missing file";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.file(), home + "/stock.stk");
    }
    if (::geteuid() != 0) {
        fs::permissions(path, fs::perms::none);
        EXPECT_THROW(FileMissing(path), DataFileError);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST_F(FileAccess, AWholeFileIsReadBackByteForByteWhateverItsSize)
{
    // Around the first block of a file whose size is not known beforehand,
    // and a log of megabytes; every byte value, blank lines and CR LF kept.
    const std::string path = home + "/share.log";
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                   std::size_t{65537}, std::size_t{3 * 1024 * 1024 + 7}}) {
        SCOPED_TRACE(size);
        std::string text(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            text[i] = static_cast<char>((i * 7919) % 256);
        writeFile(path, text);
        EXPECT_EQ(ReadWholeFile(path), text);
    }
}

TEST_F(FileAccess, ARewriteReplacesTheFileAndLeavesNoTemporaryFile)
{
    const std::string path = home + "/share.log";
    writeFile(path, "old\r\n");
    RewriteDataFile(path, "new\r\n");
    EXPECT_EQ(readFile(path), "new\r\n");
    EXPECT_FALSE(exists(path + ".tmp"));
}

TEST_F(FileAccess, ARewriteThatCannotCreateItsTemporaryFileKeepsTheOldFile)
{
    const std::string path = home + "/share.log";
    writeFile(path, "old\r\n");
    fs::create_directory(path + ".tmp");  // the temporary file cannot be opened
    EXPECT_THROW(RewriteDataFile(path, "new\r\n"), DataFileError);
    EXPECT_EQ(readFile(path), "old\r\n");
}

TEST_F(FileAccess, ARewriteOntoAFullDiskIsInterruptedBeforeTheRenameAndKeepsTheOldFile)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full to stand for a full disk";
    const std::string path = home + "/Rowe.stk";
    writeFile(path, "old holdings\r\n");
    // Every write to the temporary file now fails with "no space left".
    fs::create_symlink("/dev/full", path + ".tmp");
    try {
        RewriteDataFile(path, std::string(10000, 'x'));
        ADD_FAILURE() << "the write to a full disk was reported as done";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.file(), path);
    }
    EXPECT_EQ(readFile(path), "old holdings\r\n");
    EXPECT_FALSE(fs::is_symlink(path + ".tmp"));
}

TEST_F(FileAccess, AnAppendStartsANewLineAfterALastLineWithoutLineEnd)
{
    const std::string path = home + "/history.dat";
    writeFile(path, "header\r\n  94     12.50");
    AppendToDataFile(path, "record\r\n");
    EXPECT_EQ(readFile(path), "header\r\n  94     12.50\r\nrecord\r\n");
}

TEST_F(FileAccess, AppendOrCreateWritesTheHeaderOnlyForAMissingFile)
{
    const std::string path = home + "/share.log";
    AppendOrCreate(path, "H\r\n", "R1\r\n", MissingFile::Create);
    AppendOrCreate(path, "H\r\n", "R2\r\n", MissingFile::Create);
    EXPECT_EQ(readFile(path), "H\r\nR1\r\nR2\r\n");

    const std::string absent = home + "/absent.log";
    EXPECT_THROW(AppendOrCreate(absent, "H\r\n", "R\r\n", MissingFile::Fail), DataFileError);
    EXPECT_FALSE(exists(absent));
}

// Lowers the largest file size this process may write, so that a write beyond
// it fails as on a full disk (with the signal it would raise ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST_F(FileAccess, AFailedAppendToThePairLeavesBothFilesAsTheyWere)
{
    const std::string accounts = home + "/Rowe.act";
    const std::string holdings = home + "/Rowe.stk";
    const std::string accountText = "header\r\n";
    const std::string holdingsText = std::string(5000, ' ') + "\r\n";
    writeFile(accounts, accountText);
    writeFile(holdings, holdingsText);
    {
        // The account file may grow; the holdings file is already past the limit.
        FileSizeLimit limit(4096);
        EXPECT_THROW(AppendToDataFiles(accounts, "account record\r\n", holdings, "holding record\r\n"),
                     DataFileError);
    }
    EXPECT_EQ(readFile(accounts), accountText);
    EXPECT_EQ(readFile(holdings), holdingsText);
}

}  // namespace
}  // namespace tallowmere::testing
