// The writer lock of a data home: one program's change at a time, whatever
// program makes it. Another holder makes a change wait, and give up with
// nothing written when it holds on too long; an update gives the lock back at
// its commit; a home that cannot hold the lock file locks nobody out.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "base/errors.h"
#include "storage/file_access.h"
#include "storage/update_journal.h"
#include "storage/writer_lock.h"
#include "storage_fixture.h"

namespace tallowmere::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class WriterLockTest : public StorageTest {
protected:
    // The same home as another program sees it: its own DataHome, its own
    // lock file descriptor.
    DataHome other{home, run.backend.clock};
};

TEST_F(WriterLockTest, AnotherHoldersChangeMakesAWriteWaitForIt)
{
    const std::string path = home + "/quote.dat";
    std::thread holder([this] {
        WriterLock lock(other);
        std::this_thread::sleep_for(300ms);
    });
    std::this_thread::sleep_for(50ms);
    const auto start = std::chrono::steady_clock::now();
    RewriteDataFile(ctx.home(), path, "prices\r\n");
    const auto waited = std::chrono::steady_clock::now() - start;
    holder.join();
    EXPECT_GE(waited, 150ms) << "the write went ahead while another held the lock";
    EXPECT_EQ(readFile(path), "prices\r\n");
}

TEST_F(WriterLockTest, AChangeGivesUpWithNothingWrittenWhenTheHolderHoldsOnTooLong)
{
    WriterLock held(other);
    EXPECT_THROW(WriterLock(ctx.home(), 100ms), CommandError);
}

TEST_F(WriterLockTest, TheSameHomeJoinsTheLockItHoldsAndAnUpdateGivesItBackAtItsCommit)
{
    const std::string path = home + "/quote.dat";
    {
        WriterLock outer(ctx.home());
        // A write made while the same home holds the lock does not wait for itself.
        RewriteDataFile(ctx.home(), path, "first\r\n");
        StorageUpdate update(ctx.home());
        RewriteDataFile(ctx.home(), path, "second\r\n");
        update.commit();
        EXPECT_THROW(WriterLock(other, 50ms), CommandError) << "still held by the outer lock";
    }
    StorageUpdate update(ctx.home());
    RewriteDataFile(ctx.home(), path, "third\r\n");
    EXPECT_THROW(WriterLock(other, 50ms), CommandError) << "an open update holds the lock";
    update.commit();
    // The update object is still there, but the lock is given back: a command
    // that goes on to ask the user keeps nobody waiting.
    EXPECT_NO_THROW(WriterLock(other, 50ms));
    EXPECT_EQ(readFile(path), "third\r\n");
}

TEST_F(WriterLockTest, AFolderInPlaceOfTheLockFileLocksNobodyOut)
{
    fs::create_directory(WriterLockPath(ctx.home()));
    {
        WriterLock held(other);
        EXPECT_THROW(WriterLock(ctx.home(), 50ms), CommandError) << "the folder is locked all the same";
    }
    RewriteDataFile(ctx.home(), home + "/quote.dat", "prices\r\n");
    EXPECT_EQ(readFile(home + "/quote.dat"), "prices\r\n");
}

TEST_F(WriterLockTest, AnotherProcessHoldingTheLockMakesAChangeWait)
{
    std::FILE* holder = ::popen(("'" TALLOWMERE_COMPANION_WRITE "' '" + home + "' hold 400").c_str(), "r");
    ASSERT_NE(holder, nullptr);
    char said[16] = {};
    ASSERT_NE(std::fgets(said, sizeof said, holder), nullptr);  // "held"
    EXPECT_THROW(WriterLock(ctx.home(), 50ms), CommandError);
    const auto start = std::chrono::steady_clock::now();
    AppendOrCreate(ctx.home(), home + "/notes.dat", "", "one\r\n", MissingFile::Create);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
    EXPECT_EQ(::pclose(holder), 0);
    EXPECT_EQ(readFile(home + "/notes.dat"), "one\r\n");
}

}  // namespace
}  // namespace tallowmere::testing
