// Updates that commit together: staged changes stay out of the files until the
// commit, an update left without commit writes nothing, and the journal left by
// a commit cut short is finished (when whole) or dropped (when torn) at the
// next start, as often as that start is repeated.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>

#include "base/errors.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"
#include "storage/update_journal.h"
#include "storage/writer_lock.h"
#include "storage_fixture.h"

namespace tallowmere::testing {
namespace {

namespace fs = std::filesystem;

// Every file under a folder with its text; folders as "<folder>/".
std::map<std::string, std::string> filesUnder(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().string();
        if (entry.path().filename() == kWriterLockName)
            continue;
        files[name] = entry.is_directory() ? "<folder>" : ReadFile(name);
    }
    return files;
}

// A journal's text closed with the end line the program writes: the count of
// its changes and the FNV-1a checksum of everything before the end line.
std::string FormatJournalForTest(const std::string& body)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : body) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    std::size_t count = 0;
    for (const char* word : {"\nrewrite ", "\nappend ", "\nprepared "}) {
        for (auto at = body.find(word); at != std::string::npos; at = body.find(word, at + 1))
            ++count;
    }
    char checksum[17];
    std::snprintf(checksum, sizeof checksum, "%016llx", static_cast<unsigned long long>(hash));
    return body + "end " + std::to_string(count) + " " + checksum + "\n";
}

class UpdateJournal : public StorageTest {
protected:
    UpdateJournal()
    {
        openPortfolio(1);
        writeFile(rewritten(), "old holdings\r\n");
        writeFile(appended(), "H\r\nR1\r\n");
    }

    std::string rewritten() const { return home + "/Fidelity.stk"; }
    std::string appended() const { return home + "/records.dat"; }
    std::string created() const { return home + "/folio2/new.dat"; }
    std::string journal() const { return home + "/funds.jnl"; }

    // The changes of a value change, staged by hand: one rewrite, one append to
    // an existing file, one new file in another portfolio.
    std::vector<StagedChange> changes() const
    {
        return {{StagedChange::Kind::Rewrite, rewritten(), 0, "new holdings\r\n"},
                {StagedChange::Kind::Append, appended(), 7, "R2\r\n"},
                {StagedChange::Kind::Rewrite, created(), 0, "created\r\n"}};
    }

    void expectOldFiles()
    {
        EXPECT_EQ(readFile(rewritten()), "old holdings\r\n");
        EXPECT_EQ(readFile(appended()), "H\r\nR1\r\n");
        EXPECT_FALSE(exists(created()));
    }

    void expectNewFiles()
    {
        EXPECT_EQ(readFile(rewritten()), "new holdings\r\n");
        EXPECT_EQ(readFile(appended()), "H\r\nR1\r\nR2\r\n");
        EXPECT_EQ(readFile(created()), "created\r\n");
    }
};

TEST_F(UpdateJournal, StagedChangesReachTheFilesOnlyAtTheCommitAndReadsSeeThemBefore)
{
    fs::create_directories(home + "/folio2");
    {
        StorageUpdate update(ctx.home());
        RewriteDataFile(ctx.home(), rewritten(), "new holdings\r\n");
        AppendToDataFile(ctx.home(), appended(), "R2\r\n");
        AppendOrCreate(ctx.home(), created(), "", "created\r\n", MissingFile::Create);
        expectOldFiles();
        EXPECT_FALSE(exists(journal()));
        // Inside the update the files read as the update will leave them.
        EXPECT_EQ(LoadDataFile(ctx.home(), rewritten()), "new holdings\r\n");
        EXPECT_EQ(LoadDataFile(ctx.home(), appended()), "H\r\nR1\r\nR2\r\n");
        EXPECT_FALSE(FileMissing(ctx.home(), created()));
        EXPECT_EQ(LoadDataFile(ctx.home(), created()), "created\r\n");
        // Later changes to a staged file build on the staged text.
        AppendToDataFile(ctx.home(), created(), "more");
        AppendToDataFile(ctx.home(), created(), "\r\n");
        EXPECT_EQ(LoadDataFile(ctx.home(), created()), "created\r\nmore\r\n\r\n");
        update.commit();
    }
    EXPECT_EQ(readFile(rewritten()), "new holdings\r\n");
    EXPECT_EQ(readFile(appended()), "H\r\nR1\r\nR2\r\n");
    EXPECT_EQ(readFile(created()), "created\r\nmore\r\n\r\n");
    EXPECT_FALSE(exists(journal()));
    EXPECT_FALSE(ctx.home().openUpdate().has_value());
}

TEST_F(UpdateJournal, AnUpdateLeftWithoutCommitWritesNothing)
{
    fs::create_directories(home + "/folio2");
    const struct {
        const char* name;
        bool throws;
        bool nestedCommits;
    } cases[] = {{"a command that throws", true, true}, {"an inner update left uncommitted", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            StorageUpdate update(ctx.home());
            WriteLastTransactionNote(ctx.portfolio(), {true, false, 10, 1, FundGroupSet(2)});
            AppendTransaction(ctx.portfolio(), {FundGroupSet(2), "Magellan", "12-10-96", 10, 12.5, 1, 10}, TransactionLayout::QuantityChange);
            AppendPriceHistory(ctx.portfolio(), {FundGroupSet(2), 12.5, "Magellan", "12-10-96"});
            {
                StorageUpdate inner(ctx.home());
                RewriteDataFile(ctx.home(), rewritten(), "new holdings\r\n");
                if (c.nestedCommits)
                    inner.commit();
            }
            if (c.throws)
                throw std::runtime_error("the command fails");
            update.commit();
            ADD_FAILURE() << "the commit went through";
        } catch (const std::runtime_error&) {
        }
        expectOldFiles();
        EXPECT_FALSE(exists(home + "/share.log"));
        EXPECT_FALSE(exists(home + "/optional.stk"));
        EXPECT_FALSE(exists(home + "/history.dat"));
        EXPECT_FALSE(exists(journal()));
        EXPECT_FALSE(ctx.home().openUpdate().has_value());
    }
}

TEST_F(UpdateJournal, AWholeJournalIsFinishedAtTheNextStartHoweverFarTheCommitGot)
{
    fs::create_directories(home + "/folio2");
    const std::string text = FormatJournal(home, changes());
    // The journal names files inside the home relative to it.
    EXPECT_NE(text.find("\nFidelity.stk\n"), std::string::npos);
    EXPECT_NE(text.find("\nfolio2/new.dat\n"), std::string::npos);

    const struct {
        const char* name;
        int changesMade;  // how many of the changes the commit made before it stopped
    } cases[] = {{"killed before any change", 0}, {"killed after the append", 2}, {"killed before removal", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(rewritten(), "old holdings\r\n");
        writeFile(appended(), "H\r\nR1\r\n");
        fs::remove(created());
        const auto made = changes();
        if (c.changesMade >= 1)
            writeFile(rewritten(), made[0].bytes);
        if (c.changesMade >= 2)
            writeFile(appended(), "H\r\nR1\r\n" + made[1].bytes);
        if (c.changesMade >= 3)
            writeFile(created(), made[2].bytes);
        writeFile(journal(), text);

        EXPECT_EQ(RecoverStorageJournal(ctx.home()), JournalRecovery::RolledForward);
        expectNewFiles();
        EXPECT_FALSE(exists(journal()));
        // A second start (or a kill during the first recovery) changes nothing more.
        writeFile(journal(), text);
        EXPECT_EQ(RecoverStorageJournal(ctx.home()), JournalRecovery::RolledForward);
        expectNewFiles();
        EXPECT_EQ(RecoverStorageJournal(ctx.home()), JournalRecovery::NoJournal);
    }
}

TEST_F(UpdateJournal, ATornJournalIsDroppedAndTheFilesStayOld)
{
    fs::create_directories(home + "/folio2");
    const std::string text = FormatJournal(home, changes());
    std::string wrongSum = text;
    wrongSum[wrongSum.size() - 2] = wrongSum[wrongSum.size() - 2] == '0' ? '1' : '0';
    std::string changedByte = text;
    changedByte[text.find("new holdings")] = 'N';
    const struct {
        const char* name;
        std::string journal;
    } cases[] = {
        {"empty", ""},
        {"title only", text.substr(0, text.find('\n') + 1)},
        {"cut inside a text", text.substr(0, text.find("R2"))},
        {"cut before the end line", text.substr(0, text.rfind("end "))},
        {"end line without its line end", text.substr(0, text.size() - 1)},
        {"checksum wrong", wrongSum},
        {"a byte changed", changedByte},
        {"something after the end line", text + "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(journal(), c.journal);
        EXPECT_EQ(RecoverStorageJournal(ctx.home()), JournalRecovery::Discarded);
        expectOldFiles();
        EXPECT_FALSE(exists(journal()));
    }
}

TEST_F(UpdateJournal, AJournalLeftBehindIsFinishedBeforeTheNextWrite)
{
    // The commit wrote its journal and stopped (a full disk, say); a later
    // command must not write before the older change is made.
    fs::create_directories(home + "/folio2");
    writeFile(journal(), FormatJournal(home, changes()));
    AppendToDataFile(ctx.home(), appended(), "R3\r\n");
    EXPECT_EQ(readFile(appended()), "H\r\nR1\r\nR2\r\nR3\r\n");
    EXPECT_EQ(readFile(rewritten()), "new holdings\r\n");
    EXPECT_FALSE(exists(journal()));
}

TEST_F(UpdateJournal, AJournalWhoseFilesChangedSinceIsNotReplayedButCanBeSetAside)
{
    // Each file the journal names must be as the update found it or as it
    // leaves it; anything else was written by another program since, and a
    // replay would cut or overwrite that program's work.
    fs::create_directories(home + "/folio2");
    const auto made = changes();
    const std::string text = FormatJournal(home, made);
    const std::string preparedText = FormatJournal(home, made, 1);
    // An update records the files it read as it read them, not as they are
    // when it commits.
    const std::string asReadText =
        FormatJournal(home, made, static_cast<std::size_t>(-1),
                      std::vector<FileAsRead>{{rewritten(), 18, TextChecksum("holdings as read\r\n")}});
    const struct {
        const char* name;
        std::function<void()> damage;
        std::string journal;
        std::string named;  // the file the problem names
    } cases[] = {
        {"the log cut below its recorded length", [&] { writeFile(appended(), "H\r\n"); }, text, appended()},
        {"the log deleted", [&] { fs::remove(appended()); }, text, appended()},
        {"the log replaced by a longer one", [&] { writeFile(appended(), "H\r\nR1\r\nR7\r\nR8\r\n"); }, text,
         appended()},
        {"the log replaced by one as long", [&] { writeFile(appended(), "H\r\nRX\r\n"); }, text, appended()},
        {"the holdings written since", [&] { writeFile(rewritten(), "other holdings\r\n"); }, text, rewritten()},
        {"a folder where a file was",
         [&] {
             fs::remove(rewritten());
             fs::create_directory(rewritten());
         },
         text, rewritten()},
        {"the folder of a new file gone", [&] { fs::remove_all(home + "/folio2"); }, text, created()},
        {"a prepared text damaged",
         [&] {
             writeFile(PreparedRewritePath(rewritten()), "new holdingz\r\n");
             writeFile(PreparedRewritePath(created()), made[2].bytes);
         },
         preparedText, PreparedRewritePath(rewritten())},
        {"the holdings not as the update read them", [] {}, asReadText, rewritten()},
        {"a prepared text gone and the file not the new one",
         [&] { writeFile(PreparedRewritePath(created()), made[2].bytes); }, preparedText, rewritten()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(rewritten());
        writeFile(rewritten(), "old holdings\r\n");
        writeFile(appended(), "H\r\nR1\r\n");
        fs::create_directories(home + "/folio2");
        fs::remove(created());
        c.damage();
        writeFile(journal(), c.journal);
        const auto before = filesUnder(home);
        try {
            RecoverStorageJournal(ctx.home());
            ADD_FAILURE() << "the journal was replayed";
        } catch (const UnfinishedJournal& unfinished) {
            EXPECT_EQ(unfinished.file(), journal());
            EXPECT_NE(unfinished.problem().find(c.named), std::string::npos) << unfinished.problem();
            EXPECT_EQ(unfinished.files(), (std::vector<std::string>{"Fidelity.stk", "records.dat", "folio2/new.dat"}));
        }
        EXPECT_EQ(filesUnder(home), before) << "nothing was written";
        // Until it is set aside, no file can be written.
        EXPECT_THROW(AppendToDataFile(ctx.home(), appended(), "R3\r\n"), UnfinishedJournal);
        EXPECT_EQ(SetJournalAside(ctx.home()), journal() + ".failed");
        EXPECT_EQ(readFile(journal() + ".failed"), c.journal);
        EXPECT_EQ(RecoverStorageJournal(ctx.home()), JournalRecovery::NoJournal);
        fs::remove(journal() + ".failed");
        for (const std::string& prepared : {PreparedRewritePath(rewritten()), PreparedRewritePath(created())}) {
            EXPECT_FALSE(exists(prepared));
            fs::remove(prepared + ".failed");
        }
    }
}

TEST_F(UpdateJournal, AJournalThatIsAFolderOrCannotBeReadIsSetAsideWhole)
{
    fs::create_directories(journal() + "/inside");
    EXPECT_THROW(RecoverStorageJournal(ctx.home()), UnfinishedJournal);
    EXPECT_TRUE(fs::is_directory(journal()));
    EXPECT_EQ(SetJournalAside(ctx.home()), journal() + ".failed");
    EXPECT_TRUE(fs::is_directory(journal() + ".failed/inside"));
    // A second journal set aside later takes the next free name.
    writeFile(journal(), "");
    fs::create_directory(journal() + "X");
    EXPECT_EQ(SetJournalAside(ctx.home()), journal() + ".failed.2");
    EXPECT_EQ(RecoverStorageJournal(ctx.home()), JournalRecovery::NoJournal);
}

TEST_F(UpdateJournal, AnAppendCutShortInTheMiddleIsFinished)
{
    fs::create_directories(home + "/folio2");
    const std::string text = FormatJournal(home, changes());
    writeFile(appended(), "H\r\nR1\r\nR");
    writeFile(journal(), text);
    EXPECT_EQ(RecoverStorageJournal(ctx.home()), JournalRecovery::RolledForward);
    expectNewFiles();
}

TEST_F(UpdateJournal, AJournalOfTheFirstLayoutIsStillFinished)
{
    // Left by a program that recorded no state of the files.
    fs::create_directories(home + "/folio2");
    const std::string body = "TALLOWMERE JOURNAL 1\nrewrite 14\nFidelity.stk\nnew holdings\r\n\nappend 7 4\nrecords.dat\n"
                             "R2\r\n\nrewrite 9\nfolio2/new.dat\ncreated\r\n\n";
    writeFile(journal(), FormatJournalForTest(body));
    EXPECT_EQ(RecoverStorageJournal(ctx.home()), JournalRecovery::RolledForward);
    expectNewFiles();
}

TEST_F(UpdateJournal, ACommitRefusesWhenAFileChangedSinceItsAppendWasStaged)
{
    StorageUpdate update(ctx.home());
    AppendToDataFile(ctx.home(), appended(), "R2\r\n");
    RewriteDataFile(ctx.home(), rewritten(), "new holdings\r\n");
    // A program that takes no lock writes meanwhile.
    writeFile(appended(), "H\r\nR1\r\nR9\r\n");
    EXPECT_THROW(update.commit(), DataFileError);
    EXPECT_EQ(readFile(appended()), "H\r\nR1\r\nR9\r\n");
    EXPECT_EQ(readFile(rewritten()), "old holdings\r\n");
    EXPECT_FALSE(exists(journal()));
}

TEST_F(UpdateJournal, PreparedRewritesAreRenamedInWhenTheJournalIsWholeAndClearedWhenItIsTorn)
{
    // Every rewrite recorded as a prepared text (threshold 1 byte): the journal
    // holds only lengths and checksums, the texts wait beside their files.
    fs::create_directories(home + "/folio2");
    const auto made = changes();
    const std::string text = FormatJournal(home, made, 1);
    EXPECT_EQ(text.find("new holdings"), std::string::npos);
    EXPECT_NE(text.find("prepared 14 "), std::string::npos);
    const auto prepare = [&] {
        writeFile(PreparedRewritePath(rewritten()), made[0].bytes);
        writeFile(PreparedRewritePath(created()), made[2].bytes);
    };
    const struct {
        const char* name;
        bool renamedBefore;  // the commit had renamed the first text before it stopped
    } cases[] = {{"killed before any change", false}, {"killed after the first rename", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(rewritten(), "old holdings\r\n");
        writeFile(appended(), "H\r\nR1\r\n");
        fs::remove(created());
        prepare();
        if (c.renamedBefore)
            fs::rename(PreparedRewritePath(rewritten()), rewritten());
        writeFile(journal(), text);
        EXPECT_EQ(RecoverStorageJournal(ctx.home()), JournalRecovery::RolledForward);
        expectNewFiles();
        EXPECT_FALSE(exists(PreparedRewritePath(rewritten())));
        EXPECT_FALSE(exists(PreparedRewritePath(created())));
        // Started again with the journal still there: nothing changes.
        writeFile(journal(), text);
        EXPECT_EQ(RecoverStorageJournal(ctx.home()), JournalRecovery::RolledForward);
        expectNewFiles();
    }

    // Cut short after the first entry: the files stay old and the prepared
    // texts the journal named are removed.
    writeFile(rewritten(), "old holdings\r\n");
    writeFile(appended(), "H\r\nR1\r\n");
    fs::remove(created());
    prepare();
    writeFile(journal(), text.substr(0, text.find("append")));
    EXPECT_EQ(RecoverStorageJournal(ctx.home()), JournalRecovery::Discarded);
    expectOldFiles();
    EXPECT_FALSE(exists(PreparedRewritePath(rewritten())));
}

TEST_F(UpdateJournal, TextsOfChangesThatNeverTookPlaceAreClearedAtStartUp)
{
    // Stopped after preparing, before the journal was written: only the
    // prepared texts are there, and the files are unchanged.
    fs::create_directories(home + "/folio2");
    writeFile(PreparedRewritePath(rewritten()), "new holdings\r\n");
    writeFile(PreparedRewritePath(created()), "created\r\n");
    writeFile(home + "/share.log.tmp", "half a rewrite");
    writeFile(journal(), FormatJournal(home, changes(), 1));
    ClearLeftoverTexts(ctx.home());  // a journal is still to be finished: its texts stay
    EXPECT_TRUE(exists(PreparedRewritePath(created())));
    EXPECT_FALSE(exists(home + "/share.log.tmp")) << "a rewrite's temporary file is never the journal's";
    writeFile(home + "/folio2/Rowe.stk.tmp", "half a rewrite");
    fs::remove(journal());
    ClearLeftoverTexts(ctx.home());
    EXPECT_FALSE(exists(home + "/folio2/Rowe.stk.tmp"));
    EXPECT_FALSE(exists(PreparedRewritePath(rewritten())));
    EXPECT_FALSE(exists(PreparedRewritePath(created())));
    EXPECT_EQ(readFile(rewritten()), "old holdings\r\n");
}

TEST_F(UpdateJournal, ALargeRewriteIsCommittedAndLeavesNoPreparedTextBehind)
{
    std::string large;
    while (large.size() <= kPreparedRewriteBytes)
        large += "94\r\nMagellan\r\n12-10-96\r\n   -947.12500000   12.50   1   -947.12500000\r\n";
    {
        StorageUpdate update(ctx.home());
        RewriteDataFile(ctx.home(), rewritten(), large);
        AppendToDataFile(ctx.home(), appended(), "R2\r\n");
        update.commit();
    }
    EXPECT_EQ(readFile(rewritten()), large);
    EXPECT_EQ(readFile(appended()), "H\r\nR1\r\nR2\r\n");
    EXPECT_FALSE(exists(PreparedRewritePath(rewritten())));
    EXPECT_FALSE(exists(journal()));
}

}  // namespace
}  // namespace tallowmere::testing
