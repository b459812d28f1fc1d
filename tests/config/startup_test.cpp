/*
 * Starts the program on the scripted backend and checks what start-up leaves behind: files in the
 * home, the context's configuration, the display list, dialogs and launched programs. The tests
 * cover a fresh home seeded from the shipped files or from built-in text, and a home found from
 * the command line or environment variables. They also cover ending on a missing or malformed
 * configuration, correcting the reference date, choosing where the work file goes, and an update
 * journal that cannot be finished. Each test builds a Start, adjusts its backend, then calls
 * run(); run() must come last, because the program reads the environment, clock and queued answers
 * while starting.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/configuration_file.h"
#include "config/home_folder.h"
#include "support/fresh_directory.h"
#include "platform/scripted/scripted_backend.h"
#include "shell/application.h"
#include "storage/update_journal.h"

namespace tallowmere {
namespace {

using testing::FreshDirectory;
using testing::ReadFile;
using testing::WriteFile;

namespace fs = std::filesystem;

// Both paths come from the build directory macro: the default directory the program thinks it was
// launched from, and the shipped files that seeded homes are compared against.
const std::string kFundsDirectory = TALLOWMERE_BINARY_DIR "/bin";
const std::string kShipped = TALLOWMERE_BINARY_DIR "/share/tallowmere";

// One start of the program on the scripted backend, on 5 December 1996, with
// TEMP and TMP unset unless a test sets them.
struct Start {
    // Only prepares the backend; nothing runs until run(), so a test can still change the
    // environment or queue dialog answers in between.
    explicit Start(std::string home, std::string executableDirectory = kFundsDirectory)
        : home(std::move(home))
        , executableDirectory(std::move(executableDirectory))
    {
        backend.clock.set(1996, 12, 5, 10, 0, 0);
        backend.systemInfo.setEnvironment("TEMP", "");
        backend.systemInfo.setEnvironment("TMP", "");
    }

    Application& run()
    {
        // Each call builds a new Application and replaces any earlier one. An empty home means
        // none was given on the command line, which leaves the program to look for one itself.
        program = std::make_unique<Application>(backend.ports(), LaunchOptions{{}, executableDirectory, home});
        program->start();
        return *program;
    }

    bool shows(const std::string& text) const
    {
        // Matches whole text items exactly, not substrings, so callers must pass the full message.
        for (const auto& item : backend.screen.displayList().items()) {
            if (item.kind == DisplayItem::Kind::Text && item.text.text == text)
                return true;
        }
        return false;
    }

    // An icon at a logical place: the first screen's hint has its own.
    bool showsIcon(IconKind icon, int x, int y) const
    {
        for (const auto& item : backend.screen.displayList().items()) {
            if (item.kind == DisplayItem::Kind::Icon && item.icon.icon == icon && item.icon.logicalX == x
                && item.icon.logicalY == y)
                return true;
        }
        return false;
    }

    std::string home;
    std::string executableDirectory;
    ScriptedBackend backend;
    // Owning the Application here keeps the reference returned by run() valid for as long as the
    // Start lives.
    std::unique_ptr<Application> program;
};

TEST(Startup, AFreshHomeIsSeededWithTheShippedFiles)
{
    FreshDirectory directory;
    Start start(directory / "data/home");
    Application& program = start.run();
    // Streams the recorded start-up problem, so a failure shows why the program ended.
    ASSERT_FALSE(program.ended()) << program.context().shell.startupProblem;
    // Every shipped file must be copied into the new home byte for byte.
    for (const char* name : kShippedFiles) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadFile(start.home + "/" + name), ReadFile(kShipped + "/" + name));
    }
    // The manual is checked only for content; the share-less test below shows it is copied only
    // when the share directory exists.
    EXPECT_FALSE(ReadFile(start.home + "/manual_f.doc").empty());
    const Context& ctx = program.context();
    EXPECT_EQ(ctx.home().directory(), start.home);
    EXPECT_EQ(ctx.home().configurationPath(), start.home + "/funds.cfg");
    EXPECT_EQ(ctx.home().configuration().configurationState, 1);
    EXPECT_EQ(ctx.shell.screenState, kPortfolioOpenedScreen);
    EXPECT_EQ(program.states().telephone.portName, "COM0");
    EXPECT_EQ(ctx.home().groupTable()[13], "") << "the empty user fund name replaces Fund1";
    // The shipped selection yields three groups; only the second one's name is checked.
    ASSERT_EQ(ctx.home().selectedGroups().size(), 3u);
    EXPECT_EQ(ctx.home().selectedGroups()[1].name, "Fidelity");
    EXPECT_EQ(ctx.shell.printerSwitch, PrinterSwitch::Off);
    EXPECT_EQ(ctx.shell.versionText, "Tallowmere (ver 2.7)");
    EXPECT_EQ(start.backend.desktop.windowColour(), (Colour{204, 204, 204}));
    // The welcome program is launched from the executable directory, not from the home.
    EXPECT_EQ(start.backend.launcher.started(), std::vector<std::string>{kFundsDirectory + "/greeter"});
    EXPECT_FALSE(fs::exists(start.home + "/work.fil")) << "the start-up's test file is erased";
}

TEST(Startup, AnEmptyHomeDirectoryIsSeededToo)
{
    FreshDirectory directory;
    // The home already exists but is empty, and it is still seeded.
    Start start(directory.path());
    EXPECT_FALSE(start.run().ended());
    EXPECT_TRUE(fs::exists(directory / "funds.cfg"));
    EXPECT_TRUE(fs::exists(directory / "optional.act"));
}

TEST(Startup, WithoutTheShareDirectoryTheProgramKnowsTheShippedFilesItself)
{
    FreshDirectory directory;
    // The bin directory has no share directory beside it, so the program must write its built-in
    // configuration and header. Checking the build's shipped optional.act against the same header
    // keeps the built-in and shipped copies in step.
    fs::create_directories(directory / "bin");
    Start start(directory / "home", directory / "bin");
    EXPECT_FALSE(start.run().ended());
    EXPECT_EQ(ReadFile(start.home + "/funds.cfg"), ConfigurationText(ShippedConfiguration()));
    EXPECT_EQ(ReadFile(start.home + "/optional.act"), OptionalActHeader());
    EXPECT_EQ(ReadFile(kShipped + "/optional.act"), OptionalActHeader());
    EXPECT_FALSE(fs::exists(start.home + "/manual_f.doc"));
}

TEST(Startup, AHomeInUseIsNotSeededAndItsFilesAreKept)
{
    FreshDirectory directory;
    Configuration configured = ShippedConfiguration();
    // A configuration state of 2 marks a home in use, unlike the 1 a fresh seed gets. Such a home
    // is not seeded, so optional.act is never created and the user's manual survives.
    configured.configurationState = 2;
    configured.userFundNames[0] = "Janus";
    configured.selection[13] = 13;
    WriteConfigurationFile(directory / "funds.cfg", configured);
    WriteFile(directory / "manual_f.doc", "my own notes\r\n");
    Start start(directory.path());
    const Context& ctx = start.run().context();
    EXPECT_EQ(ctx.home().configuration().configurationState, 2);
    EXPECT_EQ(ctx.home().groupTable()[13], "Janus");
    EXPECT_EQ(ctx.home().selectedGroups().back().number, 13);
    EXPECT_EQ(ReadFile(directory / "funds.cfg"), ConfigurationText(configured)) << "saved as it was read";
    EXPECT_EQ(ReadFile(directory / "manual_f.doc"), "my own notes\r\n");
    EXPECT_FALSE(fs::exists(directory / "optional.act"));
}

struct HomeCase {
    const char* name;
    std::vector<std::pair<const char*, std::string>> environment;
    std::string home;  // relative to the fixture
};

TEST(Startup, TheHomeComesFromTheCommandLineOrTheEnvironment)
{
    FreshDirectory directory;
    // Precedence: TALLOWMERE_HOME is used as given, and XDG_DATA_HOME gets tallowmere appended. A
    // relative XDG_DATA_HOME is skipped in favour of HOME with .local/share/tallowmere, and a
    // trailing slash is dropped. The chosen directory is created and seeded.
    const std::vector<HomeCase> cases{
        {"TALLOWMERE_HOME", {{"TALLOWMERE_HOME", directory / "named"}, {"XDG_DATA_HOME", directory / "xdg"}},
         "named"},
        {"XDG_DATA_HOME", {{"TALLOWMERE_HOME", ""}, {"XDG_DATA_HOME", directory / "xdg"}}, "xdg/tallowmere"},
        {"a relative XDG_DATA_HOME is ignored",
         {{"TALLOWMERE_HOME", ""}, {"XDG_DATA_HOME", "relative"}, {"HOME", directory / "user"}},
         "user/.local/share/tallowmere"},
        {"HOME", {{"TALLOWMERE_HOME", ""}, {"XDG_DATA_HOME", ""}, {"HOME", directory / "user"}},
         "user/.local/share/tallowmere"},
        {"a trailing slash", {{"TALLOWMERE_HOME", directory / "slash/"}}, "slash"},
    };
    for (const HomeCase& homeCase : cases) {
        SCOPED_TRACE(homeCase.name);
        // An empty home stands for no command line option, so the environment decides.
        Start start("");
        for (const auto& [name, value] : homeCase.environment)
            start.backend.systemInfo.setEnvironment(name, value);
        const Context& ctx = start.run().context();
        EXPECT_EQ(ctx.home().directory(), directory / homeCase.home);
        EXPECT_TRUE(fs::exists(directory / homeCase.home + "/funds.cfg"));
    }
    // A home given on the command line wins over TALLOWMERE_HOME.
    Start command(directory / "given");
    command.backend.systemInfo.setEnvironment("TALLOWMERE_HOME", directory / "named");
    EXPECT_EQ(command.run().context().home().directory(), directory / "given");
}

TEST(Startup, WithoutAnyHomeTheProgramEndsWithAMessage)
{
    Start start("");
    // With all three variables blank there is nowhere to go: the program ends with status 1, and
    // its message points to the --home option.
    for (const char* name : {"TALLOWMERE_HOME", "XDG_DATA_HOME", "HOME"})
        start.backend.systemInfo.setEnvironment(name, "");
    Application& program = start.run();
    EXPECT_TRUE(program.ended());
    EXPECT_EQ(program.exitStatus(), 1);
    EXPECT_NE(program.context().shell.startupProblem.find("--home"), std::string::npos);
}

struct BadConfiguration {
    const char* name;
    std::string contents;  // empty: no funds.cfg at all
    std::string message;   // after "File <path>"
};

TEST(Startup, AMissingOrMalformedConfigurationEndsTheProgramAndIsLeftAlone)
{
    std::string text = ConfigurationText(ShippedConfiguration());
    std::string badNumber = text;
    badNumber.replace(badNumber.find("     1    0.00"), 6, "   one");
    const std::vector<BadConfiguration> cases{
        {"missing", "", ": cannot be read (No such file or directory)"},
        {"a word for a number", badNumber,
         ", line 1: expected the plotting portfolio number (a whole number from 0 to 255), found \"one\""},
        {"cut short", text.substr(0, text.find("01-01-80")),
         ", line 52: expected the reference date, but the file ends before it"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        FreshDirectory directory;
        const std::string path = directory / "funds.cfg";
        // optional.act is present, so the failure comes from funds.cfg alone.
        WriteFile(directory / "optional.act", OptionalActHeader());
        if (!bad.contents.empty())
            WriteFile(path, bad.contents);
        Start start(directory.path());
        Application& program = start.run();
        EXPECT_TRUE(program.ended());
        EXPECT_EQ(program.exitStatus(), 1);
        EXPECT_TRUE(start.backend.desktop.ended());
        EXPECT_EQ(start.backend.desktop.status(), 1);
        const std::string message = "File " + path + bad.message;
        EXPECT_EQ(program.context().shell.startupProblem, message);
        EXPECT_TRUE(start.shows(message));
        EXPECT_TRUE(start.backend.launcher.started().empty()) << "the welcome screen is not started";
        // The configuration is left alone: a missing one is not created, and a bad one is not
        // rewritten.
        if (bad.contents.empty())
            EXPECT_FALSE(fs::exists(path));
        else
            EXPECT_EQ(ReadFile(path), bad.contents);
        // A command after the end must do nothing, so no dialog may be requested.
        program.command(990);
        EXPECT_TRUE(start.backend.dialogs.requests().empty()) << "nothing runs after the end";
    }
}

struct ReferenceCase {
    const char* stored;
    const char* after;
};

TEST(Startup, TheReferenceDateIsNeverEmptyNorFarAhead)
{
    // Today is 12-05-96; 01-01-00 lies 1122 days ahead, 06-01-99 only 906.
    const std::vector<ReferenceCase> cases{
        {"01-01-00", "12-05-96"},
        {"", "12-05-96"},
        {"06-01-99", "06-01-99"},
        {"03-15-91", "03-15-91"},
    };
    // A stored date is replaced by today when it is empty or lies 1122 days ahead, and kept when
    // it lies 906 days ahead or in the past. The corrected date is also written back to funds.cfg.
    for (const auto& reference : cases) {
        SCOPED_TRACE(reference.stored);
        FreshDirectory directory;
        Configuration values = ShippedConfiguration();
        values.referenceDate = reference.stored;
        WriteConfigurationFile(directory / "funds.cfg", values);
        Start start(directory.path());
        EXPECT_EQ(start.run().context().home().configuration().referenceDate, reference.after);
        EXPECT_EQ(ReadConfigurationFile(directory / "funds.cfg").referenceDate, reference.after) << "and saved";
    }
}

struct WorkFileCase {
    const char* name;
    std::string temp;
    std::string tmp;
    std::string workFile;
    std::string message;  // empty: none
};

TEST(Startup, TheWorkFileGoesToTempThenTmpThenTheHome)
{
    FreshDirectory directory;
    fs::create_directories(directory / "temp");
    fs::create_directories(directory / "tmp");
    const std::string missing = directory / "gone";
    // TEMP comes first, then TMP, then the home, and a final slash is trimmed. A TEMP naming a
    // missing directory shows a message and falls through to TMP. When both are missing the work
    // file goes to the home, and the message checked names TMP's directory.
    const std::vector<WorkFileCase> cases{
        {"TEMP", directory / "temp", directory / "tmp", directory / "temp/work.fil", ""},
        {"TEMP with a final slash", directory / "temp/", "", directory / "temp/work.fil", ""},
        {"TMP when TEMP is unset", "", directory / "tmp", directory / "tmp/work.fil", ""},
        {"neither", "", "", directory / "home/work.fil", ""},
        {"TEMP names a missing directory", missing, directory / "tmp", directory / "tmp/work.fil",
         "Directory " + missing + " not found."},
        {"both missing", missing + "1", missing + "2", directory / "home/work.fil",
         "Directory " + missing + "2 not found."},
    };
    for (const auto& workCase : cases) {
        SCOPED_TRACE(workCase.name);
        Start start(directory / "home");
        start.backend.systemInfo.setEnvironment("TEMP", workCase.temp);
        start.backend.systemInfo.setEnvironment("TMP", workCase.tmp);
        Application& program = start.run();
        EXPECT_FALSE(program.ended());
        EXPECT_EQ(program.context().home().workFilePath(), workCase.workFile);
        // The exclamation icon at logical 50, 200 appears exactly when a message is expected, with
        // at least two bells.
        EXPECT_EQ(start.showsIcon(IconKind::Exclamation, 50, 200), !workCase.message.empty());
        if (!workCase.message.empty()) {
            EXPECT_TRUE(start.shows(workCase.message));
            EXPECT_GE(start.backend.textWindow.buffer().bells(), 2);
        }
        // Whichever directory is chosen, the test work file is erased again during start-up.
        EXPECT_FALSE(fs::exists(workCase.workFile));
    }
}

TEST(Startup, AConfigurationWithCarriageReturnsAloneReadsLikeTheDataFiles)
{
    // As an editor of old Macintosh habits saves it.
    FreshDirectory directory;
    Configuration values = ShippedConfiguration();
    values.referenceDate = "03-15-95";
    values.coffermillDirectory = "coffermill";
    std::string text = ConfigurationText(values);
    // Erases the line feed after each carriage return, turning, say, a CR LF pair into a lone CR;
    // the search resumes at the kept CR and finds the next pair.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at + 1, 1);
    WriteFile(directory / "funds.cfg", text);
    WriteFile(directory / "optional.act", OptionalActHeader());
    Start start(directory.path());
    Application& program = start.run();
    ASSERT_FALSE(program.ended()) << program.context().shell.startupProblem;
    EXPECT_EQ(program.context().home().configuration().referenceDate, "03-15-95");
    EXPECT_EQ(program.context().home().configuration().coffermillDirectory, "coffermill");
}

// A home in use, with a journal left by an update whose share.log was cut
// short by hand after the journal was written: it cannot be finished.
struct UnfinishedChange {
    // The first start seeds the home and is scoped so its Application is gone before the files are
    // edited. The log is written as 7 bytes (H, CR, LF, R, 1, CR, LF), matching the journal's
    // append offset. It is then cut to 3 bytes, shorter than that offset, so the append cannot be
    // finished. A leftover rewrite file is added so the test can see whether set-aside cleanup
    // removes it.
    UnfinishedChange()
    {
        {
            Start first(home());
            first.run();
        }
        WriteFile(directory / "home/share.log", "H\r\nR1\r\n");
        WriteFile(directory / "home/funds.jnl",
                  FormatJournal(home(), std::vector<StagedChange>{
                                            {StagedChange::Kind::Append, home() + "/share.log", 7, "R2\r\n"}}));
        WriteFile(directory / "home/share.log", "H\r\n");
        WriteFile(directory / "home/history.dat.tmp", "half a rewrite");
    }
    std::string home() const { return directory / "home"; }
    FreshDirectory directory;
};

TEST(Startup, AJournalThatCannotBeFinishedIsShownAndMayBeSetAside)
{
    // Both answers to the same question are tried, each on its own freshly broken home.
    for (const bool setAside : {false, true}) {
        SCOPED_TRACE(setAside ? "set aside" : "kept");
        UnfinishedChange unfinished;
        Start start(unfinished.home());
        // The answer is queued before run(), because the question is asked during start-up.
        start.backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, setAside ? "yes" : "no", true, {}, ""});
        Application& program = start.run();
        // Exactly one question is asked; it must name the journal and the file it changes, say
        // that the file is shorter, and offer to set the journal aside.
        ASSERT_EQ(start.backend.dialogs.requests().size(), 1u);
        const std::string& question = start.backend.dialogs.requests()[0];
        EXPECT_NE(question.find(unfinished.home() + "/funds.jnl"), std::string::npos) << question;
        EXPECT_NE(question.find("It changes share.log."), std::string::npos) << question;
        EXPECT_NE(question.find("shorter"), std::string::npos) << question;
        EXPECT_NE(question.find("set the journal aside as funds.jnl.failed"), std::string::npos) << question;
        EXPECT_EQ(ReadFile(unfinished.home() + "/share.log"), "H\r\n") << "the files are kept as they are";
        // Setting aside renames the journal to funds.jnl.failed, removes the rewrite leftover and
        // lets start-up go on. Refusing ends the program with status 1 and leaves the journal in
        // place.
        if (setAside) {
            EXPECT_FALSE(program.ended()) << program.context().shell.startupProblem;
            EXPECT_FALSE(fs::exists(unfinished.home() + "/funds.jnl"));
            EXPECT_TRUE(fs::exists(unfinished.home() + "/funds.jnl.failed"));
            EXPECT_FALSE(fs::exists(unfinished.home() + "/history.dat.tmp")) << "a rewrite's leftover goes too";
        } else {
            EXPECT_TRUE(program.ended());
            EXPECT_EQ(program.exitStatus(), 1);
            EXPECT_NE(program.context().shell.startupProblem.find("funds.jnl"), std::string::npos);
            EXPECT_TRUE(fs::exists(unfinished.home() + "/funds.jnl"));
        }
    }
}

}  // namespace
}  // namespace tallowmere
