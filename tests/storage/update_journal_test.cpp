// Updates that commit together: staged changes stay out of the files until the
// commit, an update left without commit writes nothing, and the journal left by
// a commit cut short is finished (when whole) or dropped (when torn) at the
// next start, as often as that start is repeated.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "base/errors.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"
#include "storage/update_journal.h"
#include "storage_fixture.h"

namespace tallowmere::testing {
namespace {

namespace fs = std::filesystem;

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
            WriteLastTransactionNote(ctx.portfolio(), {true, false, 10, 1, 2});
            AppendTransaction(ctx.portfolio(), {2, "Magellan", "12-10-96", 10, 12.5, 1, 10}, TransactionLayout::QuantityChange);
            AppendPriceHistory(ctx.portfolio(), {2, 12.5, "Magellan", "12-10-96"});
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

TEST_F(UpdateJournal, AFileCutBelowItsRecordedLengthIsReportedAndTheJournalKept)
{
    fs::create_directories(home + "/folio2");
    writeFile(journal(), FormatJournal(home, changes()));
    writeFile(appended(), "H\r\n");
    try {
        RecoverStorageJournal(ctx.home());
        ADD_FAILURE() << "no error";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.file(), appended());
    }
    EXPECT_TRUE(exists(journal()));
    EXPECT_EQ(readFile(appended()), "H\r\n");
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

TEST_F(UpdateJournal, PreparedTextsLeftWithoutAJournalAreClearedAtStartUp)
{
    // Stopped after preparing, before the journal was written: only the
    // prepared texts are there, and the files are unchanged.
    fs::create_directories(home + "/folio2");
    writeFile(PreparedRewritePath(rewritten()), "new holdings\r\n");
    writeFile(PreparedRewritePath(created()), "created\r\n");
    writeFile(journal(), FormatJournal(home, changes(), 1));
    ClearPreparedLeftovers(ctx.home());  // a journal is still to be finished: nothing goes
    EXPECT_TRUE(exists(PreparedRewritePath(created())));
    fs::remove(journal());
    ClearPreparedLeftovers(ctx.home());
    EXPECT_FALSE(exists(PreparedRewritePath(rewritten())));
    EXPECT_FALSE(exists(PreparedRewritePath(created())));
    EXPECT_EQ(readFile(rewritten()), "old holdings\r\n");
}

TEST_F(UpdateJournal, APreparedTextThatDoesNotMatchTheJournalIsNotUsed)
{
    fs::create_directories(home + "/folio2");
    const auto made = changes();
    writeFile(journal(), FormatJournal(home, made, 1));
    writeFile(PreparedRewritePath(rewritten()), "new holdingz\r\n");
    writeFile(PreparedRewritePath(created()), made[2].bytes);
    try {
        RecoverStorageJournal(ctx.home());
        ADD_FAILURE() << "no error";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.file(), PreparedRewritePath(rewritten()));
    }
    EXPECT_EQ(readFile(rewritten()), "old holdings\r\n");
    EXPECT_TRUE(exists(journal()));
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
