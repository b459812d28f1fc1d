// Archiving the data home: a target that is missing, read-only or too small is
// not ready and receives nothing; every portfolio and the shared files are
// copied, the work file, the lock and the journal not; each run makes a new
// dated folder, so an earlier archive is never written over; the report comes
// after the copy and names what failed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "accounts/accounts_fixture.h"
#include "utilities/data_file_archive.h"

namespace tallowmere::testing {
namespace fs = std::filesystem;
namespace {

// Gives each path as its generic string, with '/' as the separator, so the expected relative names
// compare alike on every platform.
std::vector<std::string> names(const std::vector<fs::path>& paths)
{
    std::vector<std::string> found;
    for (const fs::path& path : paths)
        found.push_back(path.generic_string());
    return found;
}

// A folder nobody may write to: one whose permissions say so, or, for a test
// run by root (whom permissions do not stop), the kernel's /proc.
class ReadOnlyFolder {
public:
    // Root gets the kernel's /proc, since root writes past permission bits. Anyone else gets a
    // folder that is made and left with only owner read and search, so it can be entered and
    // listed but nothing can be created in it.
    explicit ReadOnlyFolder(const std::string& path)
    {
        if (::geteuid() == 0) {
            m_path = "/proc";
            return;
        }
        fs::create_directories(path);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec);
        m_path = path;
        m_made = true;
    }
    // Gives full owner permissions back only to a folder this object made read-only; /proc is
    // never changed.
    ~ReadOnlyFolder()
    {
        if (m_made)
            fs::permissions(m_path, fs::perms::owner_all);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    // Stays false when /proc is used, so the destructor leaves that folder alone.
    bool m_made = false;
};

TEST(CheckArchiveTarget, ReadyOnlyWhenItCanTakeTheFiles)
{
    FreshDirectory folder;
    WriteFile(folder / "file", "x");
    // Made under the fresh folder, so it exists as a directory and can fail only on writability.
    const ReadOnlyFolder readOnly(folder / "read-only");
    const struct {
        const char* name;
        std::string target;
        // nullopt is the case where the free space is not known.
        std::optional<DiskSpace> space;
        TargetProblem problem;
    } cases[] = {
        {"a writable folder with room", folder.path(), DiskSpace{1000000, 5000}, TargetProblem::None},
        {"a folder whose free space is not known", folder.path(), std::nullopt, TargetProblem::None},
        {"exactly enough room", folder.path(), DiskSpace{1000000, 4096}, TargetProblem::None},
        {"a byte too little", folder.path(), DiskSpace{1000000, 4095}, TargetProblem::TooLittleSpace},
        {"a folder that does not exist", folder / "missing", DiskSpace{1000000, 5000}, TargetProblem::Missing},
        {"a file, not a folder", folder / "file", DiskSpace{1000000, 5000}, TargetProblem::Missing},
        {"nothing typed", "", DiskSpace{1000000, 5000}, TargetProblem::Missing},
        {"a read-only folder", readOnly.path(), DiskSpace{1000000, 5000}, TargetProblem::NotWritable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 4096 bytes are asked for, so a second DiskSpace value of 4096 passes and 4095 fails:
        // room is enough when it is equal, and unknown room does not block. A missing path, a
        // plain file and an empty name all give Missing; only the folder without a write bit gives
        // NotWritable.
        EXPECT_EQ(CheckArchiveTarget(c.target, 4096, c.space), c.problem);
    }
}

TEST(ArchiveFolderName, DatedAndCountedUp)
{
    const ClockReading day{1996, 3, 7};
    // Month and day are padded to two digits. Count 1 adds no suffix; later counts add "-n"
    // unpadded, as 12 shows.
    EXPECT_EQ(ArchiveFolderName(day, 1), "tallowmere-1996-03-07");
    EXPECT_EQ(ArchiveFolderName(day, 2), "tallowmere-1996-03-07-2");
    EXPECT_EQ(ArchiveFolderName(day, 12), "tallowmere-1996-03-07-12");
}

TEST(ArchiveBuild, GetsItsDatedNameOnlyWhenPublishedAndNeverTakesAnEarlierOne)
{
    FreshDirectory folder;
    const ClockReading day{1996, 12, 10};
    // An archive of the same day already exists, so the name with count 1 is taken and publishing
    // must move on to "-2" without touching the earlier funds.cfg.
    fs::create_directory(folder / "tallowmere-1996-12-10");
    WriteFile(folder / "tallowmere-1996-12-10/funds.cfg", "earlier");
    fs::path built;
    {
        // start makes a working folder in the target whose name begins with the incomplete prefix;
        // files are written there before any dated name exists.
        const auto build = ArchiveBuild::start(folder.path());
        ASSERT_TRUE(build);
        EXPECT_TRUE(build->folder().filename().string().starts_with(kIncompleteArchivePrefix));
        WriteFile(build->folder() / "funds.cfg", "now");
        const auto dated = build->publish(day);
        ASSERT_TRUE(dated);
        EXPECT_EQ(dated->filename(), "tallowmere-1996-12-10-2");
        // folder() still gives the working path after publish, and that path must be gone once the
        // build ends, leaving only the dated folder.
        built = build->folder();
    }
    EXPECT_EQ(ReadFile(folder / "tallowmere-1996-12-10/funds.cfg"), "earlier");
    EXPECT_EQ(ReadFile(folder / "tallowmere-1996-12-10-2/funds.cfg"), "now");
    EXPECT_FALSE(fs::exists(built));
    {
        // Given up (a failed copy): nothing of it stays.
        const auto build = ArchiveBuild::start(folder.path());
        ASSERT_TRUE(build);
        WriteFile(build->folder() / "funds.cfg", "half");
        // There is no publish here, so ending the build discards the working folder with its file,
        // and no "-3" name is taken.
        built = build->folder();
    }
    EXPECT_FALSE(fs::exists(built));
    EXPECT_FALSE(fs::exists(folder / "tallowmere-1996-12-10-3"));
    // A target that does not exist gives no build at all.
    EXPECT_FALSE(ArchiveBuild::start(folder / "missing"));
}

TEST(RemoveIncompleteArchives, RemovesWhatAKilledArchiveLeftButNotOneUnderWay)
{
    FreshDirectory folder;
    // A working folder holding a nested, half-copied file, as a run stopped partway leaves behind.
    fs::create_directories(folder / "tallowmere-incomplete-Ab12Cd/folio2");
    WriteFile(folder / "tallowmere-incomplete-Ab12Cd/folio2/share.log", "half a copy");
    fs::create_directory(folder / "tallowmere-1996-12-10");
    // A build still in progress in the same target; its working folder must survive the sweep.
    const auto underWay = ArchiveBuild::start(folder.path());
    ASSERT_TRUE(underWay);
    // The names of removed folders are returned. Only the leftover is listed, and the dated
    // archive is not among them.
    EXPECT_EQ(RemoveIncompleteArchives(folder.path()), std::vector<std::string>{"tallowmere-incomplete-Ab12Cd"});
    EXPECT_FALSE(fs::exists(folder / "tallowmere-incomplete-Ab12Cd"));
    EXPECT_TRUE(fs::is_directory(underWay->folder()));
    EXPECT_TRUE(fs::is_directory(folder / "tallowmere-1996-12-10"));
}

class ArchiveTest : public AccountsTest {
protected:
    ArchiveTest()
    {
        // Five files are written here; with funds.cfg they make the six names every archive is
        // expected to hold.
        writeFile(home + "/manual_f.doc", "the manual\r\n");
        writeFile(home + "/share.arc", "archived\r\n");
        writeFile(home + "/quote.log", "Magellan\r\nFMAGX\r\n");
        fs::create_directories(home + "/folio2");
        writeFile(home + "/folio2/share.log", "portfolio 2\r\n");
        fs::create_directories(home + "/demo");
        writeFile(home + "/demo/stock.act", "demonstration\r\n");
        // What belongs to this run only.
        ctx.home().setWorkFilePath(home + "/work.fil");
        // The work file, the lock, the journal and a half-written .tmp belong to the running
        // program and must stay out of every archive.
        writeFile(ctx.home().workFilePath(), "scratch");
        writeFile(home + "/funds.lck", "12345");
        writeFile(home + "/funds.jnl", "journal");
        writeFile(home + "/share.log.tmp", "half a rewrite");
    }
    void answerDialog(std::map<std::string, std::string> values, bool ok = true)
    {
        // Queues the answer to dialog 430. The values map control numbers to text, with "110"
        // carrying the target folder in these tests; ok false answers Cancel.
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 0, "430", ok, std::move(values), ""});
    }
    std::vector<std::string> shown() const
    {
        // Texts on screen in the order texts() gives them, so a report can be compared line by
        // line.
        std::vector<std::string> found;
        for (const TextItem& item : texts())
            found.push_back(item.text);
        return found;
    }

    // Beside the home, not inside it.
    struct Targets {
        // The folder sits beside the home as "<home>-targets", so an archive never lands inside
        // what it copies. Anything left at that path is cleared before the folder is made.
        explicit Targets(const std::string& home)
            : folder(home + "-targets")
        {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        // Removes the folder together with every archive made into it.
        ~Targets() { fs::remove_all(folder); }
        std::string path() const { return folder; }
        // Joins with '/' and returns a string, for naming paths inside the target folder.
        std::string operator/(const std::string& name) const { return folder + "/" + name; }
        std::string folder;
    };
    // Built from home, which belongs to the base fixture and so is set before this member is
    // initialised.
    Targets targets{home};
};

TEST_F(ArchiveTest, TheFilesOfTheHomeButNotThoseOfTheRun)
{
    // An earlier archive inside the home; because that folder is passed as the target, its
    // funds.cfg must not be listed.
    fs::create_directories(home + "/backups/tallowmere-1996-12-01");
    writeFile(home + "/backups/tallowmere-1996-12-01/funds.cfg", "an earlier archive");
    // Names come back relative to the home and in name order; the work file, lock, journal and
    // .tmp are absent.
    const std::vector<std::string> files = names(FilesToArchive(home, ctx.home().workFilePath(), home + "/backups"));
    EXPECT_EQ(files, (std::vector<std::string>{"demo/stock.act", "folio2/share.log", "funds.cfg", "manual_f.doc",
                                               "quote.log", "share.arc"}));
    // A target that holds the home itself leaves every portfolio in.
    const fs::path parent = fs::path(home).parent_path();
    // With the home's parent as the target, backups is no longer the target, so its funds.cfg
    // joins the six names for seven in all. The "/." spelling of the same parent must give the
    // same seven.
    EXPECT_EQ(names(FilesToArchive(home, ctx.home().workFilePath(), parent)).size(), 7u);
    EXPECT_EQ(names(FilesToArchive(home, ctx.home().workFilePath(), parent.string() + "/.")).size(), 7u);
}

TEST_F(ArchiveTest, EveryPortfolioIsCopiedIntoANewDatedFolderEachTime)
{
    const std::vector<std::string> expected{"demo/stock.act", "folio2/share.log", "funds.cfg", "manual_f.doc",
                                            "quote.log", "share.arc"};
    // Two runs on the same clock day: the first makes the bare dated folder and the second the
    // "-2" one.
    for (const char* folderName : {"tallowmere-1996-12-10", "tallowmere-1996-12-10-2"}) {
        SCOPED_TRACE(folderName);
        // share.arc changes before the second run, so a second archive that wrote over the first
        // would show.
        if (std::string(folderName).ends_with("-2"))
            writeFile(home + "/share.arc", "archived again\r\n");
        answerDialog({{"110", targets.path()}});
        ArchiveDataFiles(ctx);
        const fs::path folder = fs::path(targets.path()) / folderName;
        ASSERT_TRUE(fs::is_directory(folder));
        // Listing the archive itself, with no work file or target to skip, gives the same six
        // relative names, so the home's folder layout is kept.
        EXPECT_EQ(names(FilesToArchive(folder, "", "")), expected);
        for (const std::string& file : expected) {
            SCOPED_TRACE(file);
            EXPECT_EQ(readFile((folder / file).string()), readFile(home + "/" + file));
        }
        // The report appears only after the copy and counts the six files as checked.
        EXPECT_EQ(shown(), (std::vector<std::string>{"Data files are copied to " + folder.string(),
                                                     "6 files copied and checked"}));
    }
    EXPECT_EQ(readFile(targets / "tallowmere-1996-12-10/share.arc"), "archived\r\n")
        << "the second archive left the first as it was";
}

TEST_F(ArchiveTest, ATargetThatIsNotReadyReceivesNothing)
{
    // Local to the test, so its permissions come back before the fixture removes the targets
    // folder that holds it.
    const ReadOnlyFolder readOnly(targets / "read-only");
    const struct {
        const char* name;
        std::string target;
        std::string why;
    } cases[] = {
        {"missing", targets / "missing", "It does not exist, or it is no folder."},
        {"read-only", readOnly.path(), "It cannot be written to."},
        {"nothing typed", "", "It does not exist, or it is no folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerDialog({{"110", c.target}});
        ArchiveDataFiles(ctx);
        // Each refusal shows two lines: the folder named as not ready, then the reason.
        EXPECT_EQ(shown(), (std::vector<std::string>{"Folder " + c.target + " is not ready", c.why}));
        // Nothing is created in the target, not even the dated folder.
        EXPECT_FALSE(fs::exists(fs::path(c.target) / "tallowmere-1996-12-10"));
    }
    // Three cases with two bells each.
    EXPECT_EQ(run.backend.textWindow.buffer().bells(), 6) << "two beeps each";
}

TEST_F(ArchiveTest, CancelCopiesNothing)
{
    // ok false cancels the dialog.
    answerDialog({{"110", targets.path()}}, false);
    ArchiveDataFiles(ctx);
    // The target folder stays empty and no report appears.
    EXPECT_TRUE(fs::is_empty(targets.path()));
    EXPECT_TRUE(shown().empty());
}

TEST_F(ArchiveTest, AFileThatCannotBeReadIsNamedAsAFailure)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file whatever its permissions";
    // No permissions at all, so reading the file fails for a user other than root.
    fs::permissions(home + "/quote.log", fs::perms::none);
    answerDialog({{"110", targets.path()}});
    ArchiveDataFiles(ctx);
    // Given back before any assertion, since a failing ASSERT returns early and would leave the
    // file unreadable.
    fs::permissions(home + "/quote.log", fs::perms::owner_read | fs::perms::owner_write);
    const std::vector<std::string> report = shown();
    ASSERT_GE(report.size(), 2u);
    // With one failure out of six, the dated folder is still made and the report names it.
    EXPECT_EQ(report[0], "1 of 6 files were not copied to " + targets.path() + "/tallowmere-1996-12-10");
    // The next line names the file, with its reason after the colon.
    EXPECT_TRUE(report[1].starts_with("quote.log: "));
}

}  // namespace
}  // namespace tallowmere::testing
