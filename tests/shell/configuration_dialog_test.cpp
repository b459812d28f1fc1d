/*
 * Drives the configuration command through a scripted backend and checks its helper functions.
 * Answers are queued on the backend before a command runs, and each dialog, message box, line
 * prompt or key the program asks for consumes them in order. RecordingDialogs wraps the scripted
 * dialogs so a test can see which numbered dialogs were shown and what the program filled in
 * before the answer replaced it. ConfigurationRun starts a program on a fresh home with a fixed
 * clock. Most tests first open portfolio 1 on a home already marked configured, so that the
 * opening does not run the configuration dialog itself. Results are read back from the
 * configuration file, the screen's text items, the recorded dialogs and the scripted serial port.
 */
#include "shell/configuration_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/errors.h"
#include "config/configuration_file.h"
#include "platform/scripted/scripted_backend.h"
#include "resources/command_numbers.h"
#include "resources/telephone_dialog_numbers.h"
#include "shell/application.h"
#include "shell/configuration_files.h"
#include "shell/portfolio_commands.h"
#include "support/fresh_directory.h"
#include "telephone/brokerage_file.h"
#include "telephone/modem_device.h"

namespace tallowmere {
namespace {

using testing::FreshDirectory;
using testing::ReadFile;
using testing::WriteFile;

// The scripted dialogs, with a copy of what the program put in each dialog
// before it was answered.
class RecordingDialogs : public Dialogs {
public:
    // Keeps a reference to inner, which must outlive this wrapper; in ConfigurationRun it is
    // backend.dialogs, a member declared before this one.
    explicit RecordingDialogs(Dialogs& inner)
        : m_inner(inner)
    {
    }
    DialogResult run(int number, TransferRecord& transfer, const std::function<void()>& help) override
    {
        // The transfer is copied before the inner dialog runs, so shown keeps what the program put
        // in rather than the scripted answer that replaces it; tests read dialogs.shown[i].second
        // to check prefilled values.
        shown.push_back({number, transfer});
        return m_inner.run(number, transfer, help);
    }
    Answer askYesNo(const std::string& caption, const std::string& text) override
    {
        // Passed through without recording: only numbered dialogs run through run are counted by
        // timesShown.
        return m_inner.askYesNo(caption, text);
    }
    void showMessage(const std::string& caption, const std::string& text) override
    {
        m_inner.showMessage(caption, text);
    }
    DialogResult inputBox(const std::string& caption, const std::string& prompt, std::string& text,
                          int maxLength) override
    {
        return m_inner.inputBox(caption, prompt, text, maxLength);
    }

    // One entry per run call, in order of display: the dialog number and its transfer record as
    // the program filled it.
    std::vector<std::pair<int, TransferRecord>> shown;

private:
    Dialogs& m_inner;
};

// The Coffermill field takes 35 characters, fewer than a test folder's path:
// a short folder of its own beside it.
class ShortDirectory {
public:
    // The name comes from the process id, so test processes running at the same time get separate
    // folders; a folder left over from an earlier process with the same id is removed first.
    ShortDirectory()
        : m_path(std::filesystem::temp_directory_path() / ("cfm" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ShortDirectory()
    {
        // Removal errors are swallowed so that the destructor never throws.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    std::string path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

// A program started on a fresh home, configured before unless the test says
// otherwise, with portfolio 1 open.
class ConfigurationRun : public ::testing::Test {
protected:
    // The members are initialised in declaration order (folder, backend, dialogs, home, program),
    // and each initialiser reads the earlier ones; the program's Ports get the recording wrapper
    // in place of backend.dialogs, so every dialog it runs is recorded.
    ConfigurationRun()
        : dialogs(backend.dialogs)
        , home(folder / "home")
        , program(Ports{backend.screen, backend.textWindow, dialogs, backend.menu, backend.clock, backend.printer,
                        backend.serialPort, backend.launcher, backend.help, backend.desktop, backend.systemInfo},
                  {{}, TALLOWMERE_BINARY_DIR "/bin", home})
    {
        // Set before start, so anything the start-up dates already reads the fixed time.
        backend.clock.set(1996, 12, 10, 10, 0, 0);
        program.start();
    }

    Context& ctx() { return program.context(); }
    std::string configPath() { return ctx().home().configurationPath(); }

    void markConfigured()
    {
        // State 2 is what a completed configuration stores
        // (TheSelectionTheNamesAndTheNumbersAreStored reads 2 back); saving it to the file makes
        // later openings skip the configuration dialog, as the last test shows.
        ctx().home().configuration().configurationState = 2;
        SaveConfiguration(ctx().home());
    }
    void openPortfolio1()
    {
        markConfigured();
        // Command 910 opens portfolio 1. It has to follow markConfigured, or the opening would
        // first run the configuration dialog and consume answers queued for the test.
        ASSERT_TRUE(program.command(910));
    }

    void answerDialog(int number, bool ok, std::map<std::string, std::string> values = {})
    {
        // ok false answers Cancel; values map control numbers, written as strings, to the text or
        // the 0/1 tick to put into that control.
        backend.answers.push({ScriptAnswer::Kind::Dialog, 0, std::to_string(number), ok, std::move(values), ""});
    }
    void answerMessage(const std::string& button) { backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, button, true, {}, ""}); }
    void answerLine(const std::string& text) { backend.answers.push({ScriptAnswer::Kind::Line, 0, "", true, {}, text}); }
    void answerEnter() { backend.answers.push({ScriptAnswer::Kind::Key, 0, "", true, {}, "\r"}); }

    // Dialog 700 answered OK with the boxes and edits given, every other group
    // box unticked (but the greyed Fidelity box, which no one can clear) and no
    // CompuServe, so that nothing else is asked.
    void answerConfiguration(std::map<std::string, std::string> values)
    {
        std::map<std::string, std::string> all;
        for (const GroupBox& box : kConfigGroupBoxes) {
            if (box.group != 2)
                all[std::to_string(box.control)] = "0";
        }
        all["750"] = "0";
        all["720"] = "0";
        // Applied last, so a caller's value overrides the defaults above; for example,
        // TheSelectionTheNamesAndTheNumbersAreStored sets 720 to 1.
        for (auto& [control, value] : values)
            all[control] = value;
        answerDialog(kConfigurationDialog, true, all);
    }

    std::vector<std::string> texts() const
    {
        // Collects the text of each text item in the scripted screen's display list, in drawing
        // order; items of other kinds are skipped.
        std::vector<std::string> found;
        for (const auto& item : backend.screen.displayList().items()) {
            if (item.kind == DisplayItem::Kind::Text)
                found.push_back(item.text.text);
        }
        return found;
    }
    bool shows(const std::string& text) const
    {
        const auto all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    int timesShown(int number) const
    {
        // Counts from the recording wrapper; a count of 2 is how tests detect that a dialog was
        // shown again after a refusal or a failed check.
        return static_cast<int>(std::count_if(dialogs.shown.begin(), dialogs.shown.end(),
                                              [number](const auto& shown) { return shown.first == number; }));
    }

    // Members are destroyed in reverse order, so program goes before the folder that holds its
    // home.
    FreshDirectory folder;
    ScriptedBackend backend;
    RecordingDialogs dialogs;
    std::string home;
    Application program;
};

// Checks the pure SelectionFromEntries. Group 2 is selected whatever the entries, group 16 brings
// 17 with it, and naming user fund index i selects a group of its own. The selection array is
// indexed by group number from 1 to kGroupCount and holds 0 or that group number.
TEST(ConfigurationEntries, TheSelectionFollowsTheBoxesAndTheNamedUserGroups)
{
    struct Case {
        const char* what;
        std::vector<int> boxes;      // groups ticked
        std::vector<int> userNamed;  // indexes 0..4 of named user groups
        std::vector<int> selected;
    };
    const Case cases[] = {
        {"nothing ticked still selects Fidelity", {}, {}, {2}},
        {"Fidelity Brokerage brings Broker Cash", {16}, {}, {2, 16, 17}},
        {"Vanguard Brokerage brings nothing more", {1, 18}, {}, {1, 2, 18}},
        {"a name for Fund #4 selects group 19", {3}, {3}, {2, 3, 19}},
        {"every user group named", {}, {0, 1, 2, 3, 4}, {2, 13, 14, 15, 19, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigurationEntries entries;
        // entries.groupBoxes is indexed like kConfigGroupBoxes, not by group number, so each box
        // whose group matches is ticked.
        for (int group : c.boxes) {
            for (std::size_t i = 0; i < kConfigGroupBoxes.size(); ++i) {
                if (kConfigGroupBoxes[i].group == group)
                    entries.groupBoxes[i] = true;
            }
        }
        for (int index : c.userNamed)
            entries.userFundNames[static_cast<std::size_t>(index)] = "Own fund";
        const auto selection = SelectionFromEntries(entries);
        std::vector<int> selected;
        for (int group = 1; group <= kGroupCount; ++group) {
            if (selection[static_cast<std::size_t>(group)] != 0) {
                // Besides matching the exact list, each non-zero slot must hold its own group
                // number, and CountSelected must agree with the number of such slots.
                EXPECT_EQ(selection[static_cast<std::size_t>(group)], group) << "a selection number is its group";
                selected.push_back(group);
            }
        }
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(CountSelected(selection), static_cast<int>(c.selected.size()));
    }
}

TEST(ConfigurationEntries, TheDeviceComesFromTheListWhenOneWasPickedElseFromTheEdit)
{
    struct Case {
        const char* list;
        const char* edit;
        const char* device;
    };
    // A list value holding several newline-separated entries is the whole list as the program
    // filled it, so nothing was picked and the edit wins; a single entry was picked and overrides
    // the edit; the edit is trimmed of surrounding spaces; both empty give an empty device.
    const Case cases[] = {
        {"/dev/ttyS0\n/dev/ttyUSB0", "/dev/pts/3", "/dev/pts/3"},  // the list as filled: nothing picked
        {"/dev/ttyUSB0", "/dev/pts/3", "/dev/ttyUSB0"},
        {"", "  /dev/ttyACM0 ", "/dev/ttyACM0"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " | " + c.edit);
        const TransferRecord transfer{{kConfigDeviceList, c.list}, {kConfigDeviceEdit, c.edit}};
        EXPECT_EQ(EntriesFromTransfer(transfer).device, c.device);
    }
}

TEST(ConfigurationEntries, SmallConversions)
{
    // The code is 1000 plus 100, 20 and 3 for the first, second and third flag: {true, false,
    // true} gives 1000 + 100 + 3 = 1103.
    EXPECT_EQ(CoffermillExtractionCode({true, false, true}), 1103);
    EXPECT_EQ(CoffermillExtractionCode({false, true, false}), 1020);
    EXPECT_EQ(CoffermillExtractionCode({true, true, true}), 1123);
    EXPECT_EQ(CoffermillExtractionCode({false, false, false}), 1000);

    // A single trailing separator is dropped, whether slash or backslash; a lone "/" is kept, and
    // empty stays empty.
    const std::pair<const char*, const char*> directories[] = {
        {"/home/ann/coffermill/", "/home/ann/coffermill"},
        {"C:\\COFFER\\", "C:\\COFFER"},
        {"/home/ann/coffermill", "/home/ann/coffermill"},
        {"/", "/"},
        {"", ""},
    };
    for (const auto& [typed, stored] : directories)
        EXPECT_EQ(WithoutFinalSeparator(typed), stored) << typed;

    // Only whole numbers from 0 to 99 are accepted once surrounding spaces are trimmed; anything
    // out of range, signed, empty or holding other characters gives no port.
    const std::pair<const char*, std::optional<int>> ports[] = {
        {"0", 0}, {" 2 ", 2}, {"99", 99}, {"100", std::nullopt}, {"-1", std::nullopt},
        {"", std::nullopt}, {"2a", std::nullopt}, {"COM2", std::nullopt},
    };
    for (const auto& [typed, port] : ports)
        EXPECT_EQ(PortFromEntry(typed), port) << '"' << typed << '"';
}

TEST(BankAccountList, TheNamesAreEveryThirdLineAfterTheFirst)
{
    // The layout is a header line, then three lines per account with the name first. Ten accounts
    // are required, and each name is cut to 20 characters.
    std::string text = "  1500.00  200.00  3\r\n";
    for (int i = 1; i <= 10; ++i)
        text += "Account number " + std::to_string(i) + " with a long name\r\n  12.00\r\nx\r\n";
    const auto names = ParseBankAccountNames(text, "account.dat");
    EXPECT_EQ(names[0], "Account number 1 wit") << "cut to 20 characters";
    EXPECT_EQ(names[9], "Account number 10 wi");

    const std::string shortened = text.substr(0, text.find("Account number 10"));
    try {
        ParseBankAccountNames(shortened, "account.dat");
        FAIL() << "a list of nine accounts was taken";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.line(), 29);
        EXPECT_EQ(error.expected(), "the name of bank account 10");
    }
}

TEST(BankAccountList, TheFileIsFoundWhateverTheCaseOfItsName)
{
    FreshDirectory folder;
    // Nothing is found in an empty folder or in a folder that does not exist; once the file
    // exists, the path returned carries the name as it is stored on disk.
    EXPECT_FALSE(FindFileIgnoringCase(folder.path(), "account.dat"));
    WriteFile(folder / "ACCOUNT.DAT", "x");
    const auto found = FindFileIgnoringCase(folder.path(), "account.dat");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), "ACCOUNT.DAT");
    EXPECT_FALSE(FindFileIgnoringCase(folder / "missing", "account.dat"));
}

TEST_F(ConfigurationRun, ThirteenGroupsAreRefusedAndNothingChanges)
{
    // Ticks each box of a group up to 12 and names one user fund, one more group than allowed. The
    // refusal must leave the file, the configuration in memory, the modem dialog and the serial
    // port untouched.
    openPortfolio1();
    const std::string before = ReadFile(configPath());
    const Configuration inMemory = ctx().home().configuration();
    std::map<std::string, std::string> values{{"713", "3"}, {"714", "secret"}, {"210", "EUR"}};
    for (const GroupBox& box : kConfigGroupBoxes) {
        if (box.group <= 12 && box.group != 2)  // Fidelity is always ticked
            values[std::to_string(box.control)] = "1";
    }
    values["716"] = "Own fund";  // the thirteenth
    answerConfiguration(values);
    ASSERT_TRUE(program.command(kProgramConfigurationCommand));

    EXPECT_TRUE(shows("The max. number (12) of Funds is exceeded, start again"));
    EXPECT_EQ(ReadFile(configPath()), before);
    // Comparing the text forms catches any field that changed in memory, not just the ones the
    // test typed.
    EXPECT_EQ(ConfigurationText(ctx().home().configuration()), ConfigurationText(inMemory)) << "nothing reached memory";
    EXPECT_EQ(timesShown(kModemSetupDialog), 0) << "refused before any further dialog";
    EXPECT_FALSE(backend.serialPort.isOpen());
}

TEST_F(ConfigurationRun, CancelChangesNothing)
{
    openPortfolio1();
    const std::string before = ReadFile(configPath());
    // Cancel discards everything typed on the first dialog, the password included, so
    // passwordNumber keeps its fresh value of 0.
    answerDialog(kConfigurationDialog, false, {{"713", "2"}, {"714", "secret"}});
    ASSERT_TRUE(program.command(kProgramConfigurationCommand));
    EXPECT_EQ(ReadFile(configPath()), before);
    EXPECT_EQ(ctx().home().configuration().passwordNumber, 0);
    EXPECT_FALSE(shows("NOTE: You must re-start the program to affect these changes !")) << "no note after Cancel";
}

TEST_F(ConfigurationRun, ACoffermillDirectoryIsStoredWithoutItsFinalSeparatorAndItsPortfoliosAsACode)
{
    openPortfolio1();
    const ShortDirectory coffermill;
    const std::string bank = coffermill.path();
    // The directory plus the separator typed after it must fit the 35-character field.
    ASSERT_LE(bank.size() + 1, 35u);
    // A header and ten banks of three lines each, the layout ParseBankAccountNames requires; the
    // mixed-case file name must still be found.
    std::string list = "0 0 0\r\n";
    for (int i = 1; i <= 10; ++i)
        list += "Bank " + std::to_string(i) + "\r\n0\r\n0\r\n";
    WriteFile(bank + "/Account.Dat", list);
    // The stored selection ticks banks 1 and 3 before the dialog is shown, so the dialog's boxes
    // start filled from it.
    ctx().home().configuration().bankSelection = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    SaveConfiguration(ctx().home());
    answerConfiguration({{"713", "0"}, {"730", bank + "/"}});
    answerDialog(kCoffermillDialog, true, {{"101", "1"}, {"102", "0"}, {"103", "1"}});
    answerDialog(kBankAccountsDialog, true, {{"211", "1"}, {"212", "0"}});
    answerEnter();
    ASSERT_TRUE(program.command(kProgramConfigurationCommand));

    const Configuration stored = ReadConfigurationFile(configPath());
    EXPECT_EQ(stored.coffermillDirectory, bank);
    EXPECT_EQ(stored.coffermillCode, 1103);
    EXPECT_EQ(stored.bankSelection, (std::array<int, 10>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}))
        << "the first box was filled ticked and left so; the second ticked, the third unticked";
    ASSERT_EQ(dialogs.shown.back().first, kBankAccountsDialog);
    // The program fills the bank-name labels from the list file, so the label at
    // kBankAccountFirstName + 2 holds the third name.
    EXPECT_EQ(dialogs.shown.back().second.at(kBankAccountFirstName + 2), "Bank 3");
    EXPECT_TRUE(shows("NOTE: You must re-start the program to affect these changes !"));
}

TEST_F(ConfigurationRun, AMissingAccountListIsReportedAndItsDialogSkipped)
{
    openPortfolio1();
    const ShortDirectory coffermill;
    const std::string bank = coffermill.path();
    answerConfiguration({{"713", "0"}, {"730", bank}});
    // Answered OK with no values, so the dialog's controls keep what the program put in.
    answerDialog(kCoffermillDialog, true);
    answerEnter();
    ASSERT_TRUE(program.command(kProgramConfigurationCommand));
    EXPECT_EQ(timesShown(kBankAccountsDialog), 0);
    EXPECT_FALSE(program.ended());
    EXPECT_EQ(ReadConfigurationFile(configPath()).coffermillDirectory, bank) << "the rest is still applied";
}

TEST_F(ConfigurationRun, AMissingCoffermillDirectoryShowsTheDialogAgainWithTheStoredValues)
{
    openPortfolio1();
    // The directory does not exist, so the configuration dialog comes back. It is refilled from
    // the stored configuration, not from what was typed, which is why the currency reads "$"
    // rather than EUR; the second answer cancels to end the loop.
    answerConfiguration({{"713", "0"}, {"730", folder / "nowhere"}, {"210", "EUR"}});
    answerDialog(kConfigurationDialog, false);
    ASSERT_TRUE(program.command(kProgramConfigurationCommand));
    ASSERT_EQ(timesShown(kConfigurationDialog), 2);
    EXPECT_EQ(dialogs.shown[1].second.at(kConfigCurrencyEdit), "$");
    EXPECT_EQ(backend.textWindow.buffer().bells(), 2) << "the missing directory is rung in";
}

TEST_F(ConfigurationRun, TheSelectionTheNamesAndTheNumbersAreStored)
{
    openPortfolio1();
    answerConfiguration({{"713", "0"}, {"701", "1"}, {"719", "1"}, {"720", "1"}, {"721", "My bank fund"}});
    // Vanguard, Fidelity, Fidelity Brokerage in turn; Broker Cash is not asked.
    answerLine("");
    answerLine("1-800-555-9999");
    answerLine("");
    answerLine("123456789012345678901");  // My bank fund: one character too many
    answerLine("555-0199");
    answerEnter();
    answerDialog(kBrokerageAccountDialog, false);
    ASSERT_TRUE(program.command(kProgramConfigurationCommand));

    const Configuration stored = ReadConfigurationFile(configPath());
    EXPECT_EQ(stored.configurationState, 2);
    for (int group : {1, 2, 16, 17, 19})
        EXPECT_EQ(stored.selection[static_cast<std::size_t>(group)], group) << group;
    EXPECT_EQ(stored.selection[3], 0) << "T.Rowe Price was unticked";
    EXPECT_EQ(stored.telephone[1], "1-800-555-0101") << "an empty answer keeps the number";
    EXPECT_EQ(stored.telephone[2], "1-800-555-9999");
    EXPECT_EQ(stored.telephone[17], "1-800-555-9999") << "Broker Cash shares Fidelity's number";
    EXPECT_EQ(stored.telephone[19], "555-0199") << "the long number was refused, not cut";
    EXPECT_EQ(stored.userFundNames[3], "My bank fund");
    EXPECT_EQ(ctx().home().groupTable()[19], "My bank fund");
    // Portfolio 1's files of the chosen groups are there, the brokerages' not.
    EXPECT_TRUE(std::filesystem::exists(home + "/Vanguard.stk"));
    EXPECT_TRUE(std::filesystem::exists(home + "/Vanguard.act"));
    EXPECT_TRUE(shows("NOTE: You must re-start the program to affect these changes !"))
        << "Cancel of the brokerage details goes to the notes";
}

TEST_F(ConfigurationRun, TheBrokerageDetailsAreWrittenSoThatTheBrokerageReadsThemBack)
{
    openPortfolio1();
    answerConfiguration({{"713", "0"}, {"725", "1"}});
    answerEnter();
    // The PIN and the account typed into the brokerage dialog are read back through
    // LoadBrokerageFile, and the file text is also searched for the PIN as typed.
    answerDialog(kBrokerageAccountDialog, true, {{"612", "1234"}, {"613", "x555123"}});
    backend.answers.push({ScriptAnswer::Kind::Key, 0, "", true, {}, "Y"});
    ASSERT_TRUE(program.command(kProgramConfigurationCommand));

    const BrokerageFile file = LoadBrokerageFile(ctx(), Brokerage::Vanguard);
    EXPECT_EQ(file.details.pin, "1234");
    EXPECT_EQ(file.details.account, "9555123") << "the X of the account number is keyed as 9";
    EXPECT_EQ(file.schedule, DefaultSchedule(Brokerage::Vanguard));
    EXPECT_EQ(ReadFile(BrokerageFilePath(ctx(), Brokerage::Vanguard)).find("1234"), std::string::npos)
        << "the PIN is not stored in clear";
}

TEST_F(ConfigurationRun, ThePasswordIsNeverShownAndAnEmptyFieldKeepsIt)
{
    openPortfolio1();
    answerConfiguration({{"713", "0"}, {"714", "abc"}});
    answerEnter();
    ASSERT_TRUE(program.command(kProgramConfigurationCommand));
    // Only PasswordToNumber of the text is stored, and the dialog is never refilled with it, so an
    // empty answer on the next run must leave the stored number alone.
    const int number = PasswordToNumber("abc");
    EXPECT_EQ(ReadConfigurationFile(configPath()).passwordNumber, number);

    answerConfiguration({{"713", "0"}});
    answerEnter();
    ASSERT_TRUE(program.command(kProgramConfigurationCommand));
    EXPECT_EQ(dialogs.shown.back().second.at(kConfigPasswordEdit), "") << "not refilled";
    EXPECT_EQ(ReadConfigurationFile(configPath()).passwordNumber, number);

    struct Case {
        const char* confirmation;
        int stored;
    };
    // The ticked box asks for confirmation: "no" keeps the number and "yes" clears it to 0. The
    // cases run in that order so that the yes case starts from a stored password.
    for (const Case& c : {Case{"no", number}, Case{"yes", 0}}) {
        SCOPED_TRACE(c.confirmation);
        answerConfiguration({{"713", "0"}, {"715", "1"}});
        answerMessage(c.confirmation);
        answerEnter();
        ASSERT_TRUE(program.command(kProgramConfigurationCommand));
        EXPECT_EQ(ReadConfigurationFile(configPath()).passwordNumber, c.stored);
    }
}

TEST_F(ConfigurationRun, AFailedModemTestSaysSoAndShowsTheDialogAgainAsTyped)
{
    openPortfolio1();
    const std::string before = ReadFile(configPath());
    // The modem never answers on the typed device, so the configuration file is not saved, no
    // device file is written, and the first dialog returns with the typed values except the
    // password.
    backend.serialPort.setModem(ScriptedModem::Absent);
    answerConfiguration({{"713", "2"}, {"210", "EUR"}, {"741", "/dev/ttyUSB7"}, {"714", "secret"}});
    answerDialog(kModemSetupDialog, true);
    answerDialog(kConfigurationDialog, false);
    ASSERT_TRUE(program.command(kProgramConfigurationCommand));

    EXPECT_EQ(backend.serialPort.portName(), "/dev/ttyUSB7") << "the device typed was tried";
    ASSERT_EQ(timesShown(kConfigurationDialog), 2);
    const TransferRecord& again = dialogs.shown.back().second;
    EXPECT_EQ(again.at(kConfigPortEdit), "2");
    EXPECT_EQ(again.at(kConfigCurrencyEdit), "EUR");
    EXPECT_EQ(again.at(kConfigDeviceEdit), "/dev/ttyUSB7");
    EXPECT_EQ(again.at(kConfigPasswordEdit), "") << "the password is not shown again";
    EXPECT_TRUE(shows("The modem did not answer on COM2: check the port, the device and the modem settings"));
    EXPECT_EQ(ReadFile(configPath()), before);
    EXPECT_FALSE(std::filesystem::exists(ModemDeviceFilePath(ctx())));
}

TEST_F(ConfigurationRun, TheDeviceChosenIsKeptForItsPortAndUsedByTheNextDial)
{
    openPortfolio1();
    answerConfiguration({{"713", "1"}, {"740", "/dev/ttyUSB0"}});
    answerDialog(kModemSetupDialog, true);
    answerEnter();
    ASSERT_TRUE(program.command(kProgramConfigurationCommand));
    EXPECT_EQ(backend.serialPort.portName(), "/dev/ttyUSB0");
    // One line per port in the form COMn=device, with CR LF; the port number is also stored in the
    // configuration.
    EXPECT_EQ(ReadFile(ModemDeviceFilePath(ctx())), "COM1=/dev/ttyUSB0\r\n");
    EXPECT_EQ(ReadConfigurationFile(configPath()).modemPort, 1);
    ASSERT_TRUE(dialogs.shown.front().second.contains(kConfigDeviceList));
    // The device list is filled newline-separated, and this whole-list form is what
    // EntriesFromTransfer reads as nothing picked.
    EXPECT_EQ(dialogs.shown.front().second.at(kConfigDeviceList), "/dev/ttyS0\n/dev/ttyS1\n/dev/ttyUSB0")
        << "the ports the system lists";
}

TEST_F(ConfigurationRun, TheFirstOpeningOfAProgramNeverConfiguredAsksForTheConfiguration)
{
    // A home never configured holds state 1, so opening a portfolio runs the configuration dialog
    // first; cancelling still lets the start page follow.
    ASSERT_EQ(ctx().home().configuration().configurationState, 1);
    answerDialog(kConfigurationDialog, false);
    ASSERT_TRUE(program.command(910));
    EXPECT_EQ(timesShown(kConfigurationDialog), 1);
    EXPECT_TRUE(shows("Portfolio no.1")) << "the start page follows";

    // Cancelled: still never configured, so the next opening asks again; once
    // configured, it does not.
    answerConfiguration({{"713", "0"}});
    answerEnter();
    // A completed configuration stores state 2, so the third opening shows no dialog and the count
    // stays at 2.
    ASSERT_TRUE(program.command(910));
    EXPECT_EQ(timesShown(kConfigurationDialog), 2);
    EXPECT_EQ(ReadConfigurationFile(configPath()).configurationState, 2);
    ASSERT_TRUE(program.command(910));
    EXPECT_EQ(timesShown(kConfigurationDialog), 2);
}

}  // namespace
}  // namespace tallowmere
