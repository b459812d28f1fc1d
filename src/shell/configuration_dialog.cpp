/*
 * Runs the program configuration as a loop of passes: each pass reloads the stored configuration,
 * shows the configuration dialog with stored or retyped entries and checks what came back. The
 * entries are parsed into ConfigurationEntries and copied into a draft Configuration; the
 * follow-up dialogs of other subsystems edit that draft through onDraft, which puts it into
 * ctx.home() only while they run. A refusal goes round the loop again, and a cancel returns with
 * nothing saved. Only when every check and the trial modem opening pass does the draft replace the
 * configuration, and funds.cfg, the chosen device and the group files are then written in one
 * storage update before brokerage setup.
 */
#include "shell/configuration_dialog.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "base/text.h"
#include "view/context.h"
#include "base/errors.h"
#include "view/help_commands.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "base/utf8_text.h"
#include "companions/quote_service_dialog.h"
#include "config/configuration_file.h"
#include "config/derived_values.h"
#include "resources/command_numbers.h"
#include "shell/configuration_files.h"
#include "shell/portfolio_commands.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "telephone/brokerage_setup.h"
#include "telephone/fund_services.h"
#include "telephone/modem_device.h"
#include "storage/update_journal.h"
#include "telephone/modem_link.h"
#include "telephone/modem_setup.h"

namespace tallowmere {

namespace {

// The longest telephone number askNumber accepts, counted in characters: 20 is taken, 21 is
// refused and asked again.
constexpr std::size_t kPhoneLength = 20;
constexpr std::string_view kBankAccountFile = "account.dat";

// Check boxes travel through a TransferRecord as text: "1" for ticked, "0" otherwise.
std::string flag(bool on)
{
    return on ? "1" : "0";
}

// A control missing from the record counts as unticked, as does any value other than exactly "1".
bool ticked(const TransferRecord& transfer, int control)
{
    const auto found = transfer.find(control);
    return found != transfer.end() && found->second == "1";
}

// A control missing from the record reads as empty text, so callers never have to test for it.
std::string text(const TransferRecord& transfer, int control)
{
    const auto found = transfer.find(control);
    return found == transfer.end() ? std::string() : found->second;
}

void showHelp(Context& ctx)
{
    ShowContextHelp(ctx);
}

// Why the last pass went back to dialog 700.
enum class Reopen { Fresh, MissingDirectory, AsTyped };

// Fills the dialog's fields from the stored configuration and the dialog state.
TransferRecord storedEntries(Context& ctx, ConfigurationDialogState& dialogState)
{
    const Configuration& values = ctx.home().configuration();
    const ConfigurationDialogState& state = dialogState;
    TransferRecord transfer;
    transfer[kConfigPortEdit] = std::to_string(values.modemPort);
    transfer[kConfigCurrencyEdit] = values.currencySymbol;
    for (std::size_t i = 0; i < kConfigUserFundEdits.size(); ++i)
        transfer[kConfigUserFundEdits[i]] = values.userFundNames[i];
    transfer[kConfigCoffermillEdit] = values.coffermillDirectory;
    transfer[kConfigQuoteServiceBox] = flag(state.quoteService);
    transfer[kConfigPhoneChangeBox] = flag(state.phoneChange);
    transfer[kConfigContextHelpBox] = flag(values.contextHelp == 1);
    for (const GroupBox& box : kConfigGroupBoxes)
        transfer[box.control] = flag(box.group == 2 || values.selection[static_cast<std::size_t>(box.group)] != 0);
    const auto chosen = ReadChosenDevice(ctx);
    // The remembered device is shown only when it was chosen for the port now stored; a device
    // saved for another port leaves the field empty.
    transfer[kConfigDeviceEdit] = chosen && chosen->port == values.modemPort ? chosen->device : std::string();
    return transfer;
}

// The serial ports as the list box takes them: one per line. A single port
// gets a line end as well, so that it fills the list instead of selecting.
std::string deviceList(const Context& ctx)
{
    std::string lines;
    for (const std::string& device : ctx.ports.serialPort.listDevices())
        lines += device + "\n";
    // Two ports give "a\nb\n", trimmed to "a\nb"; one port keeps "a\n". An untouched list
    // therefore always holds a line break, which EntriesFromTransfer reads as no pick.
    if (!lines.empty() && std::count(lines.begin(), lines.end(), '\n') > 1)
        lines.pop_back();
    return lines;
}

// Runs a dialog of another subsystem, which edits ctx.home().configuration(), on the
// draft instead; the stored values are back in place afterwards, even when the
// dialog throws.
template <typename Step>
auto onDraft(Context& ctx, Configuration& draft, Step step)
{
    // Holds the stored configuration aside while step runs. The constructor moves it out and
    // copies the draft in; the destructor moves the edited values back into the draft first and
    // then restores the stored ones, so the draft keeps the dialog's changes.
    struct Swap {
        Context& ctx;
        Configuration& draft;
        Configuration stored;
        Swap(Context& c, Configuration& d)
            : ctx(c)
            , draft(d)
            , stored(std::move(c.home().configuration()))
        {
            ctx.home().configuration() = draft;
        }
        ~Swap()
        {
            draft = std::move(ctx.home().configuration());
            ctx.home().configuration() = std::move(stored);
        }
    } swap(ctx, draft);
    // The step's result is passed through, so callers can test a dialog's answer.
    return step();
}

void beepTwice(Context& ctx)
{
    Beep(ctx);
    Beep(ctx);
}

// A password typed replaces the stored one; an empty field keeps it, unless
// the removal box is ticked and the user confirms the removal.
void settlePassword(Context& ctx, const ConfigurationEntries& entries, Configuration& draft)
{
    if (!entries.password.empty()) {
        draft.passwordNumber = PasswordToNumber(entries.password);
        return;
    }
    // Removal is offered only when a password is stored; with none stored, the box is ignored
    // without asking.
    if (entries.removePassword && draft.passwordNumber != 0
        && ctx.ports.dialogs.askYesNo("PROGRAM CONFIGURATION",
                                      "Remove the personal password? The program will no longer ask for one.")
            == Answer::Yes)
        draft.passwordNumber = 0;
}

void bankAccountChoice(Context& ctx, Configuration& draft)
{
    const auto file = FindFileIgnoringCase(draft.coffermillDirectory, kBankAccountFile);
    // Without the file, the bank selection stays as it was and the rest of the configuration goes
    // on.
    if (!file) {
        ClearScreen(ctx);
        ShowTextIn(ctx, kRed, "No account.dat in " + draft.coffermillDirectory + ": the bank accounts are not chosen now",
                   80, 140, 2);
        beepTwice(ctx);
        Pause(ctx, 300, PauseDisplay::Seconds);
        return;
    }
    // A file with too few lines throws here, before the draft is assigned to the configuration, so
    // nothing is saved.
    const auto names = ParseBankAccountNames(LoadDataFile(file->string()), file->string());
    TransferRecord transfer;
    for (int i = 0; i < kBankAccountCount; ++i) {
        transfer[kBankAccountFirstBox + i] = flag(draft.bankSelection[static_cast<std::size_t>(i)] == 1);
        transfer[kBankAccountFirstName + i] = names[static_cast<std::size_t>(i)];
    }
    // Cancel keeps the earlier bank selection; it does not stop the configuration.
    if (ctx.ports.dialogs.run(kBankAccountsDialog, transfer, [&ctx] { showHelp(ctx); }) == DialogResult::Cancel)
        return;
    for (int i = 0; i < kBankAccountCount; ++i)
        draft.bankSelection[static_cast<std::size_t>(i)] = ticked(transfer, kBankAccountFirstBox + i) ? 1 : 0;
}

// One telephone number typed in the text window; a number longer than the
// file keeps is refused and asked again. Empty when nothing was typed.
std::string askNumber(Context& ctx, const std::string& question)
{
    TextWindow& window = ctx.ports.textWindow;
    for (;;) {
        window.write(question);
        // The cursor position just after the question is kept so that an empty answer can blank
        // the cell there.
        const int column = window.whereX();
        const int line = window.whereY();
        PromptEnter(ctx, PromptStyle::QuestionMarkOnly);
        std::string answer = std::string(Trimmed(window.readLine()));
        // The limit is checked on the trimmed answer, counted in characters by CharacterCount.
        if (CharacterCount(answer) <= kPhoneLength) {
            // On an empty answer, the cell after the question is overwritten with a space and the
            // cursor is put back where the read left it.
            if (answer.empty()) {
                const int nextColumn = window.whereX();
                const int nextLine = window.whereY();
                window.gotoXY(column, line);
                window.write(" ");
                window.gotoXY(nextColumn, nextLine);
            }
            return answer;
        }
        window.write("  Longer than 20 characters: not taken, type it again");
        window.lineEnd();
    }
}

void askTelephoneNumbers(Context& ctx, Configuration& draft, bool phoneChange)
{
    ctx.ports.textWindow.bringToTop();
    ctx.ports.textWindow.clear();
    // Each group from 1 to kGroupCount is visited; a user group's position in kUserGroups is its
    // index into userFundNames.
    for (int group = 1; group <= kGroupCount; ++group) {
        const auto index = static_cast<std::size_t>(group);
        const auto user = std::find(kUserGroups.begin(), kUserGroups.end(), group);
        if (user != kUserGroups.end()) {
            const std::string& name = draft.userFundNames[static_cast<std::size_t>(user - kUserGroups.begin())];
            // A named user group is always asked, even without phoneChange, and an empty answer
            // clears its number; an unnamed one gets an empty number without asking.
            draft.telephone[index] = name.empty() ? std::string() : askNumber(ctx, "Telephone no. for " + name + " :  ");
            continue;
        }
        // Other groups are asked only when numbers are to change, the group is selected, and it is
        // one of groups 1 to 12 or a brokerage; an empty answer keeps the number shown in
        // brackets.
        const bool asked = group <= 12 || group == kFidelityBrokerageGroup || group == kVanguardBrokerageGroup;
        if (phoneChange && asked && draft.selection[index] != 0) {
            const std::string answer = askNumber(ctx, "Enter telephone no. for " + ctx.home().groupTable()[index] + "  ["
                                                          + draft.telephone[index] + "] :  ");
            if (!answer.empty())
                draft.telephone[index] = answer;
        }
    }
    if (phoneChange) {
        ctx.ports.textWindow.clear();
        ctx.ports.screen.bringToTop();
        ClearScreen(ctx);
    }
}

void listTelephoneNumbers(Context& ctx)
{
    TextWindow& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    window.write("          TELEPHONE NUMBERS FOR THE CHOSEN FUNDS ARE:");
    window.lineEnd();
    window.write("If the numbers are incorrect, return to the \"Configuration routine\"");
    window.lineEnd();
    window.lineEnd();
    // Reads the configuration in ctx.home(), not a draft, so it only lists the new numbers once
    // the draft has been assigned.
    const Configuration& values = ctx.home().configuration();
    for (const SelectedGroup& group : SelectedGroups(values.selection, ctx.home().groupTable())) {
        // One line per selected group: the name padded to 25 characters, then the number padded to
        // 20.
        window.write(PadLeftToCharacters(group.name, 25)
                     + PadLeftToCharacters(values.telephone[static_cast<std::size_t>(group.number)], 20));
        window.lineEnd();
    }
    window.lineEnd();
    window.gotoXY(20, window.whereY());
    window.write("Press  <ENTER>  to continue");
    ctx.ports.textWindow.readKey();
    window.clear();
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
}

// False when the user cancelled the brokerage dialog.
bool setUpBrokerage(Context& ctx, Brokerage brokerage)
{
    ClearScreen(ctx);
    ShowTextIn(ctx, kRed, "INFORMATION REQUIRED FOR " + BrokerageName(brokerage) + " BROKERAGE ACCOUNT:", 50, 50, 1);
    const auto details = AskBrokerageAccount(ctx, brokerage);
    // A cancelled account dialog skips both the write and the schedule.
    if (!details)
        return false;
    WriteBrokerageAccount(ctx, brokerage, *details);
    SetUpSchedule(ctx, brokerage);
    return true;
}

void showClosingNotes(Context& ctx, TelephoneState& telephone)
{
    telephone.modemStatus = kModemStatusNone;
    ClearScreen(ctx);
    ShowText(ctx, "NOTE: You must re-start the program to affect these changes !", 160, 300, 2);
    // The configuration in ctx.home() is read here: after a cancel it is the stored one, after a
    // save the new one.
    if (ctx.home().configuration().dialPrefix == "ATDP") {
        ShowText(ctx, "TouchTone telephone required for connecting with Mutual Funds by phone", 50, 360, 2);
        ShowText(ctx, "You selected Pulse Dialing for the modem", 50, 400, 2);
    }
}

// The modem opened and initialised with the draft's port and settings and the
// device chosen (empty: the port's usual device), its progress shown. The port
// stays open when it answered.
bool modemAnswers(Context& ctx, TelephoneState& telephone, Configuration& draft, const std::string& device)
{
    // The port name and the trial device are set only for this opening; both are put back on
    // success and before the exception is rethrown, so TelephoneState keeps its stored port either
    // way.
    const std::string storedPortName = telephone.portName;
    telephone.portName = "COM" + std::to_string(draft.modemPort);
    telephone.modemStatus = kModemStatusShowProgress;
    telephone.trialDevice = device;
    try {
        // OpenModem runs on the draft, so it sees the port and modem settings just typed rather
        // than the stored ones.
        onDraft(ctx, draft, [&ctx, &telephone] {
            OpenModem(ctx, telephone);
            return 0;
        });
    } catch (...) {
        telephone.trialDevice.reset();
        telephone.portName = storedPortName;
        throw;
    }
    telephone.trialDevice.reset();
    telephone.portName = storedPortName;
    ShowBusy(ctx, "blank", false);
    ctx.ports.screen.setPointer(PointerShape::Arrow);
    telephone.modemStatus = kModemStatusNone;
    // Success is judged only by the line state OpenModem leaves behind.
    if (telephone.lineState == kLineOpen)
        return true;
    // On failure, the modem error is cleared and the port closed, so the next pass of the dialog
    // starts from a closed line.
    telephone.modemError = kModemNoError;
    if (ctx.ports.serialPort.isOpen())
        ctx.ports.serialPort.close();
    telephone.lineState = kLineClosed;
    return false;
}

void closePort(Context& ctx, TelephoneState& telephone)
{
    if (ctx.ports.serialPort.isOpen())
        ctx.ports.serialPort.close();
    telephone.lineState = kLineClosed;
}

}  // namespace

// Fields missing from the record read as empty or unticked. Fund names and the directory are
// trimmed, and the directory loses one final separator. The password is kept untrimmed, and the
// port is trimmed later by PortFromEntry.
ConfigurationEntries EntriesFromTransfer(const TransferRecord& transfer)
{
    ConfigurationEntries entries;
    entries.port = text(transfer, kConfigPortEdit);
    entries.password = text(transfer, kConfigPasswordEdit);
    entries.removePassword = ticked(transfer, kConfigRemovePasswordBox);
    entries.currencySymbol = text(transfer, kConfigCurrencyEdit);
    for (std::size_t i = 0; i < kConfigUserFundEdits.size(); ++i)
        entries.userFundNames[i] = Trimmed(text(transfer, kConfigUserFundEdits[i]));
    entries.coffermillDirectory = WithoutFinalSeparator(Trimmed(text(transfer, kConfigCoffermillEdit)));
    entries.quoteService = ticked(transfer, kConfigQuoteServiceBox);
    entries.phoneChange = ticked(transfer, kConfigPhoneChangeBox);
    entries.contextHelp = ticked(transfer, kConfigContextHelpBox);
    for (std::size_t i = 0; i < kConfigGroupBoxes.size(); ++i)
        entries.groupBoxes[i] = ticked(transfer, kConfigGroupBoxes[i].control);
    // A list value with line breaks is the list as the program filled it:
    // nothing was picked from it.
    const std::string picked = text(transfer, kConfigDeviceList);
    // An untouched list such as "a\nb" holds a break, so the typed edit is used; a single name
    // such as "a" is the pick.
    if (!picked.empty() && picked.find('\n') == std::string::npos)
        entries.device = picked;
    else
        entries.device = Trimmed(text(transfer, kConfigDeviceEdit));
    return entries;
}

std::array<int, kGroupCount + 1> SelectionFromEntries(const ConfigurationEntries& entries)
{
    // Index 0 is never set; each selected group stores its own number at its own index.
    std::array<int, kGroupCount + 1> selection{};
    for (std::size_t i = 0; i < kConfigGroupBoxes.size(); ++i) {
        if (entries.groupBoxes[i])
            selection[static_cast<std::size_t>(kConfigGroupBoxes[i].group)] = kConfigGroupBoxes[i].group;
    }
    // Group 2 is set after the boxes, so it is selected even when its box came back unticked.
    selection[2] = 2;
    if (selection[kFidelityBrokerageGroup] != 0)
        selection[kBrokerCash] = kBrokerCash;
    // User groups are set last and override any box for them: a name gives the group number, a
    // blank gives 0. Ticking only box 16 with no names selects 2, 16 and 17.
    for (std::size_t i = 0; i < kUserGroups.size(); ++i) {
        const auto group = static_cast<std::size_t>(kUserGroups[i]);
        selection[group] = entries.userFundNames[i].empty() ? 0 : kUserGroups[i];
    }
    return selection;
}

int CountSelected(const std::array<int, kGroupCount + 1>& selection)
{
    // Counting starts at index 1, so the unused entry 0 never counts; with 2, 16 and 17 set, the
    // count is 3.
    return static_cast<int>(std::count_if(selection.begin() + 1, selection.end(), [](int number) { return number != 0; }));
}

long CoffermillExtractionCode(const std::array<bool, 3>& portfolios)
{
    // No portfolio gives 1000; all three give 1123.
    return 1000 + (portfolios[0] ? 100 : 0) + (portfolios[1] ? 20 : 0) + (portfolios[2] ? 3 : 0);
}

std::string WithoutFinalSeparator(std::string_view directory)
{
    // Only one separator is removed: "data//" becomes "data/", "data/" becomes "data", and the
    // size test keeps a lone "/".
    if (directory.size() > 1 && (directory.back() == '/' || directory.back() == '\\'))
        directory.remove_suffix(1);
    return std::string(directory);
}

std::optional<int> PortFromEntry(std::string_view entry)
{
    const std::string number = std::string(Trimmed(entry));
    int port = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), port);
    // The entry is trimmed, then parsed whole: "  7 " and "007" both give 7. "12x" fails the end
    // test, "+5" fails from_chars, "-5" parses but is below the range, and 100 is above it.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || port < 0 || port > 99)
        return std::nullopt;
    return port;
}

void ConfigurationDialog(Context& ctx, ConfigurationDialogState& dialogState, TelephoneState& telephone)
{
    ConfigurationDialogState& state = dialogState;
    ctx.shell.screenState = kConfigurationScreen;
    // The quote service box is cleared when the user id is empty or only spaces, before the first
    // pass shows it.
    if (ctx.home().configuration().compuserveUserId.find_first_not_of(' ') == std::string::npos)
        state.quoteService = false;
    Reopen reopen = Reopen::Fresh;
    std::string missingDirectory;
    // Why the dialog comes back with what was typed, said above it.
    std::string refusal;
    TransferRecord typed;
    for (;;) {
        if (reopen == Reopen::MissingDirectory) {
            beepTwice(ctx);
            ShowText(ctx, missingDirectory + " does not exist", 80, 140, 2);
            Pause(ctx, 500, PauseDisplay::Seconds);
        }
        // Each pass starts with the port closed and the configuration reloaded from disk, so the
        // draft below starts from stored values, not from an earlier pass.
        closePort(ctx, telephone);
        ClearScreen(ctx);
        LoadConfiguration(ctx.home());
        if (reopen == Reopen::AsTyped)
            ShowTextIn(ctx, kRed, refusal, 80, 100, 2);
        // After a refusal, the record as typed is shown again; a fresh pass or a missing directory
        // shows the stored values.
        TransferRecord transfer = reopen == Reopen::AsTyped ? typed : storedEntries(ctx, dialogState);
        // The password is never shown again, not even masked.
        transfer[kConfigPasswordEdit].clear();
        transfer[kConfigRemovePasswordBox] = "0";
        transfer[kConfigDeviceList] = deviceList(ctx);
        // The reason is reset here, so a later pass goes back only when a check below sets it
        // again.
        reopen = Reopen::Fresh;
        // Cancel leaves the configuration and files untouched; only dialog-state changes from
        // earlier passes remain.
        if (ctx.ports.dialogs.run(kConfigurationDialog, transfer, [&ctx] { showHelp(ctx); }) == DialogResult::Cancel)
            return;
        // The record is kept before any check, so a refusal can show exactly what was typed.
        typed = transfer;
        const ConfigurationEntries entries = EntriesFromTransfer(transfer);
        // These two boxes go into the dialog state at once, so they persist even when a later
        // check refuses or the user cancels.
        state.quoteService = entries.quoteService;
        state.phoneChange = entries.phoneChange;

        // Every check first: nothing below changes ctx.home().configuration() or a file
        // until the draft is complete.
        const auto port = PortFromEntry(entries.port);
        if (!port) {
            refusal = "The port number must be a whole number from 0 to 99 (0: no modem)";
            beepTwice(ctx);
            reopen = Reopen::AsTyped;
            continue;
        }
        Configuration draft = ctx.home().configuration();
        draft.selection = SelectionFromEntries(entries);
        // More than twelve selected ends the procedure rather than returning to the dialog. For
        // example, groups 2, 16 and 17 plus ten more boxes would make 13.
        if (CountSelected(draft.selection) > 12) {
            ShowText(ctx, "The max. number (12) of Funds is exceeded, start again", 100, 300, 2);
            beepTwice(ctx);
            return;
        }
        if (!entries.coffermillDirectory.empty()) {
            std::error_code error;
            // The error_code form keeps an unreadable path from throwing; any error counts as no
            // directory.
            if (!std::filesystem::is_directory(entries.coffermillDirectory, error)) {
                missingDirectory = entries.coffermillDirectory;
                reopen = Reopen::MissingDirectory;
                continue;
            }
        }
        draft.modemPort = *port;
        draft.contextHelp = entries.contextHelp ? 1 : 0;
        draft.currencySymbol = entries.currencySymbol;
        draft.coffermillDirectory = entries.coffermillDirectory;
        draft.userFundNames = entries.userFundNames;
        // The password is settled on the draft; any removal question is asked here, before the
        // dialogs that can cancel.
        settlePassword(ctx, entries, draft);

        bool cancelled = false;
        // The portfolio choice goes into the dialog state right away, even if a later dialog
        // cancels; its code goes into the draft only.
        if (!draft.coffermillDirectory.empty()) {
            TransferRecord portfolios;
            for (std::size_t i = 0; i < kCoffermillPortfolioBoxes.size(); ++i)
                portfolios[kCoffermillPortfolioBoxes[i]] = flag(state.coffermillPortfolios[i]);
            if (ctx.ports.dialogs.run(kCoffermillDialog, portfolios, [&ctx] { showHelp(ctx); }) == DialogResult::Cancel) {
                cancelled = true;
            } else {
                for (std::size_t i = 0; i < kCoffermillPortfolioBoxes.size(); ++i)
                    state.coffermillPortfolios[i] = ticked(portfolios, kCoffermillPortfolioBoxes[i]);
                draft.coffermillCode = CoffermillExtractionCode(state.coffermillPortfolios);
            }
        }
        // Modem setup runs only when a port was given, and through onDraft, so its changes land in
        // the draft and are saved with it.
        if (!cancelled && draft.modemPort != 0)
            cancelled = onDraft(ctx, draft, [&ctx] { return ModemSetupDialog(ctx); }) == DialogResult::Cancel;
        if (!cancelled && entries.quoteService)
            cancelled = !onDraft(ctx, draft, [&ctx] { return RunQuoteServiceDialog(ctx); });
        // A cancel in any of the three dialogs above ends with the closing notes and nothing
        // saved.
        if (cancelled) {
            showClosingNotes(ctx, telephone);
            return;
        }
        // The bank choice comes after the dialogs that can cancel the whole procedure; its own
        // cancel only keeps the old selection.
        if (!draft.coffermillDirectory.empty())
            bankAccountChoice(ctx, draft);

        ctx.ports.textWindow.gotoXY(30, 12);
        ctx.ports.textWindow.write("working");
        ctx.ports.screen.setPointer(PointerShape::Hourglass);
        // The device is paired with the typed port now and written only inside the storage update
        // below.
        const ChosenDevice device{draft.modemPort, entries.device};
        // Port 0 skips the trial. A modem that does not answer sends the user back to the dialog
        // with the typed entries and a message.
        if (draft.modemPort != 0 && !modemAnswers(ctx, telephone, draft, entries.device)) {
            ctx.ports.textWindow.clear();
            refusal = "The modem did not answer on COM" + std::to_string(draft.modemPort)
                + ": check the port, the device and the modem settings";
            reopen = Reopen::AsTyped;
            continue;
        }
        ShowBusy(ctx, "blank", false);
        ctx.ports.screen.setPointer(PointerShape::Arrow);
        ClearScreen(ctx);
        askTelephoneNumbers(ctx, draft, entries.phoneChange);

        // Every check passed: the draft becomes the configuration.
        draft.telephone[kBrokerCash] = draft.telephone[2];
        draft.configurationState = 2;
        // From here on, the draft is the configuration in memory, and PortName reads it for the
        // telephone state.
        ctx.home().configuration() = draft;
        telephone.portName = PortName(draft);
        // funds.cfg, the modem device and the chosen groups' files change
        // together: a kill in between never leaves the configuration saved
        // without the files of the groups it chose.
        ShowBusy(ctx, "working", true);
        std::string setAside;
        {
            StorageUpdate update(ctx.home());
            SaveConfiguration(ctx.home());
            WriteChosenDevice(ctx, device);
            // The groups' files are prepared from the configuration just assigned, in the same
            // update as funds.cfg.
            setAside = PrepareChosenGroupFiles(ctx);
            update.commit();
        }
        ShowBusy(ctx, "blank", false);
        listTelephoneNumbers(ctx);
        // A put-aside note is raised as an error only after the update is committed and the
        // numbers are listed; brokerage setup is then not reached.
        if (!setAside.empty())
            throw CommandError(setAside);
        // Cancelling the Fidelity account setup skips Vanguard; Vanguard's own result changes
        // nothing after it.
        if (draft.selection[kFidelityBrokerageGroup] != 0 && !setUpBrokerage(ctx, Brokerage::Fidelity)) {
            showClosingNotes(ctx, telephone);
            return;
        }
        if (draft.selection[kVanguardBrokerageGroup] != 0)
            setUpBrokerage(ctx, Brokerage::Vanguard);
        showClosingNotes(ctx, telephone);
        return;
    }
}

void ProgramConfiguration(Context& ctx, ConfigurationDialogState& dialogState, TelephoneState& telephone)
{
    // The account menu is reset to none before the dialog runs.
    ctx.shell.accountMenu = AccountMenu::None;
    ConfigurationDialog(ctx, dialogState, telephone);
}

void DialHostOrConfigure(Context& ctx, ConfigurationDialogState& dialogState, TelephoneState& telephone)
{
    // Only a silent modem opens the configuration; any other outcome of the dial ends here.
    if (DialHostCall(ctx, telephone) == DialOutcome::ModemSilent)
        ConfigurationDialog(ctx, dialogState, telephone);
}

void AddConfigurationCommands(CommandTable& table, ConfigurationDialogState& dialogState, TelephoneState& telephone)
{
    // Both commands capture dialogState and telephone by reference, so those states must outlive
    // the table.
    table.add(
        kProgramConfigurationCommand,
        [&dialogState, &telephone](Context& ctx) { ProgramConfiguration(ctx, dialogState, telephone); },
        "configuration");
    // The dial opens the configuration when the modem does not answer.
    table.add(
        kDialHostCommand, [&dialogState, &telephone](Context& ctx) { DialHostOrConfigure(ctx, dialogState, telephone); },
        "mutual funds");
}

}  // namespace tallowmere
