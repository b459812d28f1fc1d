/*
 * Checks WorkFile, a scratch file at a given path that is emptied on creation, filled by copyFrom
 * or writeLine, read back through reader(), and removed when the object is destroyed, including
 * during unwinding from an exception. Failures to create it or to open a copy source throw
 * DataFileError carrying the path concerned.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/fresh_directory.h"
#include "config/work_file.h"
#include "base/errors.h"

namespace tallowmere {
namespace {

using testing::FreshDirectory;
using testing::ReadFile;
using testing::WriteFile;

// istreambuf_iterator reads raw characters with no whitespace skipping, so CR LF pairs and a
// missing final newline compare exactly.
std::string readAll(std::istream& input)
{
    std::string text((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    return text;
}

TEST(WorkFile, ACopyKeepsItsSourceByteForByteAndIsErasedAfterUse)
{
    FreshDirectory directory;
    const std::string source = directory / "history.dat";
    // CR LF lines, leading blanks and an unterminated last line: a line-by-line copy would alter
    // at least one of these.
    const std::string history = "header\r\n01-02-96\r\n  12.50\r\nlast line without end";
    WriteFile(source, history);
    const std::string path = directory / "work.fil";
    {
        // The inner scope ends the WorkFile's life, so the check after the block sees the
        // destructor's removal.
        WorkFile work(path);
        work.copyFrom(source);
        EXPECT_EQ(readAll(work.reader()), history);
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(WorkFile, ALeftOverFileIsOverwritten)
{
    FreshDirectory directory;
    const std::string path = directory / "work.fil";
    WriteFile(path, "left behind by a run that ended midway\r\nsecond line\r\n");
    WorkFile work(path);
    // writeLine ends the line with CR LF, and nothing of the older, longer content survives.
    work.writeLine("ABC");
    EXPECT_EQ(readAll(work.reader()), "ABC\r\n");
}

TEST(WorkFile, IsErasedWhenTheCommandIsAbandoned)
{
    FreshDirectory directory;
    const std::string path = directory / "work.fil";
    try {
        WorkFile work(path);
        work.writeLine("partial");
        // Leaving the scope by any exception runs the destructor, which must remove the partly
        // written file.
        throw DataFileError("history.dat", 3, "a price");
    } catch (const DataFileError&) {
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(WorkFile, AnEmptySourceGivesAnEmptyCopy)
{
    FreshDirectory directory;
    WriteFile(directory / "empty.dat", "");
    WorkFile work(directory / "work.fil");
    work.copyFrom(directory / "empty.dat");
    EXPECT_EQ(readAll(work.reader()), "");
}

TEST(WorkFile, FailuresNameTheFile)
{
    FreshDirectory directory;
    // A work file in a folder that does not exist fails at construction, not at the first write.
    EXPECT_THROW(WorkFile(directory / "missing folder/work.fil"), DataFileError);
    WorkFile work(directory / "work.fil");
    try {
        work.copyFrom(directory / "missing.dat");
        ADD_FAILURE() << "no fault reported";
    } catch (const DataFileError& error) {
        // The error names the source that could not be opened, not the work file.
        EXPECT_EQ(error.file(), directory / "missing.dat");
    }
}

}  // namespace
}  // namespace tallowmere
