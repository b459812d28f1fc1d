/*
 * Runs the three customized-dialling commands: a call to a chosen correspondent, the set-up of the
 * seven correspondent slots in the text window, and the correction of one correspondent's dialling
 * sequence. Each command starts through startCustomCommand, which records the command in
 * TelephoneState and requires a modem. Dialling and correction share one clickable list, and the
 * recorded command sends the picked row to placeCall or to correctSequence. Set-up and correction
 * read the file and rewrite it whole. The prompts ask again until an entry is valid, and an empty
 * entry keeps the recorded value.
 */
#include "telephone/customized_dialing.h"

#include <memory>

#include "view/commands.h"
#include "view/context.h"
#include "view/list_screen.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "resources/command_numbers.h"
#include "telephone/correspondents_file.h"
#include "telephone/modem_link.h"

namespace tallowmere {

namespace {

constexpr const char* kReceiverOffHook = "**********  TELEPHONE RECEIVER MUST BE OFF THE HOOK  **********";
// Both the backspace and the delete key take back the last character in readKeys.
constexpr char kBackspace = 8;
constexpr char kDelete = 127;

// The common way back from the text window: the window is cleared, then the main screen is raised
// and cleared.
void backToMainWindow(Context& ctx)
{
    ctx.ports.textWindow.clear();
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
}

// Reads keys one by one, echoing each, until Enter; Backspace takes the last
// one back.
std::string readKeys(Context& ctx)
{
    TextWindow& window = ctx.ports.textWindow;
    // The start position is kept so an erased character's place is found as column plus the
    // remaining length. Starting at column 10 with "123" typed, a backspace leaves "12" and blanks
    // column 12.
    const int column = window.whereX();
    const int line = window.whereY();
    std::string typed;
    for (;;) {
        const char key = window.readKey();
        if (key == kKeyEnter)
            break;
        if (key == kBackspace || key == kDelete) {
            if (!typed.empty()) {
                typed.pop_back();
                window.gotoXY(column + static_cast<int>(typed.size()), line);
                window.write(" ");
                window.gotoXY(column + static_cast<int>(typed.size()), line);
            }
            continue;
        }
        // Other control keys are dropped without an echo; keys of 128 and up pass, because the
        // cast makes them large.
        if (static_cast<unsigned char>(key) < 32)
            continue;
        typed += key;
        window.write(std::string(1, key));
    }
    window.lineEnd();
    return typed;
}

std::string askLine(Context& ctx, const std::string& question)
{
    ctx.ports.textWindow.write(question);
    // PromptEnter adds its question-mark prompt after the question before the line is read.
    PromptEnter(ctx, PromptStyle::QuestionMarkOnly);
    return ctx.ports.textWindow.readLine();
}

void refuse(Context& ctx, const std::string& why)
{
    ctx.ports.textWindow.write(why);
    ctx.ports.textWindow.lineEnd();
    Beep(ctx);
}

// Reads a dialling sequence that fits the dial command; empty when the user
// pressed Enter alone.
std::string readSequence(Context& ctx, const std::string& dialCommand)
{
    // Enter alone returns at once without checks. Otherwise the characters are checked before the
    // length, so a text that fails both gets the message about characters.
    for (;;) {
        const std::string typed = readKeys(ctx);
        if (typed.empty())
            return typed;
        const std::size_t longest = LongestSequence(dialCommand);
        if (!ValidDialingText(typed))
            refuse(ctx, "Only digits, * # , ( ) - and blanks - try again :");
        else if (typed.size() > longest)
            refuse(ctx, "At most " + std::to_string(longest) + " characters - try again :");
        else
            return typed;
    }
}

void applySequence(Correspondent& correspondent, const std::string& sequence)
{
    // A sequence that does not fit leaves both parts as they were; callers pass only sequences
    // already checked against the same dial command.
    const auto parts = SplitSequence(correspondent.dialCommand, sequence);
    if (!parts)
        return;
    correspondent.firstPart = parts->first;
    correspondent.secondPart = parts->second;
}

// One slot of the set-up; false when the user ended the job with "N".
bool setUpSlot(Context& ctx, Correspondent& c)
{
    TextWindow& window = ctx.ports.textWindow;
    window.clear();
    window.gotoXY(1, 4);
    window.write("NOTE: If no change desired in recorded information - press");
    window.lineEnd();
    window.write(" <ENTER> only");
    window.lineEnd();
    window.lineEnd();
    std::string name;
    for (;;) {
        name = askLine(ctx, "Enter correspondents name ( N - ends the job)   [" + c.name + "] :  ");
        // Names longer than 30 characters are asked again. "N" or "n" ends the whole set-up, and
        // an empty name keeps the slot unchanged without asking for its other fields.
        if (name.size() <= kCorrespondentNameLength)
            break;
        refuse(ctx, "At most " + std::to_string(kCorrespondentNameLength) + " characters - try again");
    }
    if (name == "N" || name == "n")
        return false;
    if (name.empty())
        return true;
    c.name = name;

    // The number shown is the dial command without its four-character "ATDT"; a dial command
    // shorter than that shows as empty.
    const std::string currentNumber = c.dialCommand.size() >= 4 ? c.dialCommand.substr(4) : std::string();
    for (;;) {
        const std::string number = askLine(ctx, "Enter telephone number   [" + currentNumber + "]  :   ");
        if (number.empty())
            break;
        // A valid number replaces the dial command; Enter alone keeps the old one.
        if (number.size() <= kTelephoneNumberLength && ValidDialingText(number)) {
            c.dialCommand = "ATDT" + number;
            break;
        }
        refuse(ctx, "At most " + std::to_string(kTelephoneNumberLength)
                        + " digits, * # , ( ) - and blanks - try again");
    }

    window.clear();
    window.gotoXY(1, 4);
    window.write("NOTE:");
    window.gotoXY(4, 5);
    window.write("symbols  ( ) -   are disregarded");
    window.gotoXY(4, 6);
    window.write("symbol  ,    gives a pause of 2 secs.");
    window.gotoXY(1, 8);
    window.write("Enter the dialing sequence :  ");
    window.lineEnd();
    // The current whole sequence is shown so the new one can be typed below it.
    const std::string current = WholeSequence(c);
    window.write(current);
    window.lineEnd();
    std::string typed = readSequence(ctx, c.dialCommand);
    // A longer number may leave no room for the sequence kept: it is typed again.
    while (typed.empty() && !SplitSequence(c.dialCommand, current)) {
        refuse(ctx, "The sequence does not fit after the new number - type it again :");
        typed = readSequence(ctx, c.dialCommand);
    }
    // By this point either the typed sequence or the kept one fits the dial command, so the split
    // takes place.
    applySequence(c, typed.empty() ? current : typed);

    for (;;) {
        // Enter keeps the access code; anything else must be digits and blanks with at least one
        // digit.
        const std::string code = askLine(ctx, "Enter access code :  [" + c.accessCode + "] :   ");
        if (code.empty())
            break;
        if (ValidAccessCode(code)) {
            c.accessCode = code;
            break;
        }
        refuse(ctx, "Digits only - try again");
    }
    return true;
}

void placeCall(Context& ctx, TelephoneState& telephone, const Correspondent& correspondent)
{
    ShowText(ctx, "*** DIALING STARTED TO " + correspondent.name + " ***", 100, 100, 2);
    // The stopwatch starts before the modem is opened, so the time shown at the end includes the
    // dialling.
    Stopwatch(ctx, StopwatchMode::Start);
    Beep(ctx);
    if (!correspondent.accessCode.empty())
        ShowText(ctx, "Access code :   " + correspondent.accessCode, 150, 150, 2);
    ShowText(ctx, kReceiverOffHook, 100, 300, 2);
    OpenModem(ctx, telephone);
    // A line still closed after OpenModem ends the call with the modem status and error reset, so
    // the next command starts from a clean state.
    if (telephone.lineState == kLineClosed) {
        telephone.modemStatus = kModemStatusNone;
        telephone.modemError = kModemNoError;
        return;
    }
    // A failed keypad send returns with the line as it is; the stopwatch is read and the time
    // shown only after a Yes to "Continue?".
    if (!SendKeypadCommands(ctx, telephone, CallCommands(correspondent)))
        return;
    if (ctx.ports.dialogs.askYesNo("DIALING", "Continue?") == Answer::No)
        return;
    Stopwatch(ctx, StopwatchMode::Read);
    ClearScreen(ctx);
    ShowText(ctx, "Time taken for the call was   " + ctx.shell.stopwatch.text + " (min:sec)", 50, 100, 2);
}

void correctSequence(Context& ctx, std::vector<Correspondent> correspondents, int number)
{
    // The list arrives by value: the copy is edited and then written whole, with only this
    // correspondent's sequence changed. number is the 1-based row.
    Correspondent& c = correspondents[static_cast<std::size_t>(number - 1)];
    TextWindow& window = ctx.ports.textWindow;
    window.bringToTop();
    window.clear();
    window.gotoXY(12, 4);
    window.write("Enter the corrected sequence below the old one");
    window.lineEnd();
    window.write(WholeSequence(c));
    window.lineEnd();
    const std::string typed = readSequence(ctx, c.dialCommand);
    // Enter alone leaves the file unchanged.
    if (!typed.empty()) {
        applySequence(c, typed);
        WriteCorrespondents(ctx, correspondents);
    }
    backToMainWindow(ctx);
}

void pickCorrespondent(Context& ctx, TelephoneState& telephone, const std::vector<Correspondent>& correspondents, int row)
{
    const int count = static_cast<int>(correspondents.size());
    // Rows past QUIT are ignored and the list stays. QUIT (row count + 1) and every correspondent
    // row first take the list off the screen.
    if (row > count + 1)
        return;
    SetListScreen(ctx, nullptr);
    ClearScreen(ctx);
    if (row == count + 1)
        return;
    // The command recorded by startCustomCommand decides whether the row is corrected or called.
    if (telephone.customCommand == kCustomCorrection) {
        correctSequence(ctx, correspondents, row);
        return;
    }
    placeCall(ctx, telephone, correspondents[static_cast<std::size_t>(row - 1)]);
}

// The list of correspondents and QUIT, for a call or a correction.
void showCorrespondents(Context& ctx, TelephoneState& telephone)
{
    ctx.shell.screenState = kCustomizedDialingScreen;
    // The file is read again each time the list is shown.
    std::vector<Correspondent> correspondents = ReadCorrespondents(ctx);
    ctx.ports.textWindow.clear();
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
    if (telephone.customCommand == kCustomDialing)
        ShowText(ctx, kReceiverOffHook, 150, 10, 2);
    ShowText(ctx, "SELECT :  ", 100, 100, 2);
    // The callback copies the list as read now and holds the TelephoneState by reference, so that
    // state must outlive the list screen.
    auto list = std::make_shared<ChoiceListScreen>(
        kChooseCorrespondent, 150, 2,
        [&telephone, correspondents](Context& context, int row) {
            pickCorrespondent(context, telephone, correspondents, row);
        });
    for (const Correspondent& c : correspondents)
        list->addChoice(c.name);
    // QUIT is the row after the last correspondent, which pickCorrespondent relies on to tell it
    // apart.
    list->addChoice("QUIT");
    list->drawRows(ctx);
    ShowTextIn(ctx, kRed, "Click on the desired selection", 100, 650, 2);
    SetListScreen(ctx, list);
}

// What every customized-dialling command does first; false without a modem.
bool startCustomCommand(Context& ctx, TelephoneState& telephone, int command)
{
    // Recorded first so that pickCorrespondent can route the later click.
    telephone.customCommand = command;
    ctx.shell.accountMenu = AccountMenu::None;
    ctx.shell.screenState = kNoScreen;
    ClearScreen(ctx);
    if (!ModemAvailable(ctx)) {
        backToMainWindow(ctx);
        return false;
    }
    return true;
}

}  // namespace

void CustomDialing(Context& ctx, TelephoneState& telephone)
{
    if (startCustomCommand(ctx, telephone, kCustomDialing))
        showCorrespondents(ctx, telephone);
}

void CustomCorrection(Context& ctx, TelephoneState& telephone)
{
    if (startCustomCommand(ctx, telephone, kCustomCorrection))
        showCorrespondents(ctx, telephone);
}

void CustomSetup(Context& ctx, TelephoneState& telephone)
{
    if (!startCustomCommand(ctx, telephone, kCustomSetup))
        return;
    ctx.shell.screenState = kCustomizedDialingScreen;
    std::vector<Correspondent> slots = ReadCorrespondents(ctx);
    // The list is padded to seven slots so empty ones can be filled in; names left empty are
    // dropped when the file is formatted.
    slots.resize(kCorrespondentSlots);
    ctx.ports.textWindow.bringToTop();
    ctx.ports.textWindow.clear();
    std::vector<Correspondent> kept;
    // A slot answered with "N" and the slots after it are not added to kept, so the file then
    // holds only the slots before it.
    for (Correspondent& slot : slots) {
        if (!setUpSlot(ctx, slot))
            break;
        kept.push_back(slot);
    }
    // All answers are in: the file changes once.
    WriteCorrespondents(ctx, kept);
    backToMainWindow(ctx);
}

}  // namespace tallowmere
