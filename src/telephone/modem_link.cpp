/*
 * Drives the conversation with the modem over the serial port. OpenModem picks the device, opens
 * the port with the configured settings, and sends ATZ and then the init string. ModemCommand cuts
 * a command with SplitForModem and hands each piece to sendOne. sendOne writes the piece and lets
 * awaitResult collect CR-ended lines through ResultLineReader until a result, the time limit,
 * Cancel or a port error. When the modem does not respond, the port is closed and lineState is set
 * back to closed, so the next OpenModem starts afresh; CloseModemOnExit escapes and resets without
 * messages.
 */
#include "telephone/modem_link.h"

#include <cctype>

#include "view/commands.h"
#include "view/context.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "resources/command_numbers.h"
#include "telephone/modem_device.h"

namespace tallowmere {

namespace {

// Each poll waits up to 20 ms for input before reading.
constexpr int kPollMilliseconds = 20;
constexpr int kDrainLimit = 100;      // a reset answers within a second
constexpr int kExitResetLimit = 300;  // at exit a silent modem is not waited for
constexpr int kFailurePause = 500;
constexpr int kAfterDrainPause = 200;
// 8,640,000 hundredths in a day, used to undo the wrap at midnight.
constexpr int kHundredthsPerDay = 24 * 60 * 60 * 100;
constexpr int kDialledX = 100;
constexpr int kDialledY = 690;
constexpr int kNoticeX = 100;
constexpr int kNoticeY = 600;

enum class Outcome { Done, Refused, Busy, NoDialtone, NoAnswer, Cancelled, NoResponse };
enum class Failures { Reported, Quiet };

// Clock time as hundredths since midnight; for example 01:00:00.50 gives 360050.
int hundredthsOfDay(const ClockReading& now)
{
    return ((now.hour * 60 + now.minute) * 60 + now.second) * 100 + now.hundredths;
}

int elapsedSince(const Context& ctx, int start)
{
    int elapsed = hundredthsOfDay(ctx.ports.clock.now()) - start;
    // Across midnight: start 8639900 (23:59:59.00) and now 100 give -8639800, plus a day gives
    // 200, which is two seconds.
    if (elapsed < 0)
        elapsed += kHundredthsPerDay;
    return elapsed;
}

bool isDrain(WaitMode mode)
{
    return mode == WaitMode::Drain || mode == WaitMode::HangUpDrain;
}

bool isHangUp(WaitMode mode)
{
    return mode == WaitMode::HangUpBeep || mode == WaitMode::HangUpQuiet || mode == WaitMode::HangUpDrain;
}

std::string upper(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

void showNotice(Context& ctx, std::string_view text)
{
    // Seventy blanks first wipe a longer earlier notice, then the new text is drawn in red at the
    // same place.
    ShowText(ctx, std::string(70, ' '), kNoticeX, kNoticeY, 2);
    ShowTextIn(ctx, kRed, text, kNoticeX, kNoticeY, 2);
}

// The modem no longer answers: the port is closed and nothing uses it again
// until the next dialling opens it afresh.
void modemDoesNotRespond(Context& ctx, TelephoneState& telephone, Failures failures)
{
    // Quiet failures, used at exit, skip the message, the beeps and the pause but still close the
    // port.
    if (failures == Failures::Reported) {
        // The message first: each beep begins with a short pause.
        ClearScreen(ctx);
        ShowText(ctx, "ERROR: Modem does not respond at " + telephone.portName, 80, 140, 2);
        Beep(ctx);
        Beep(ctx);
        Pause(ctx, kFailurePause, PauseDisplay::Seconds);
        ShowBusy(ctx, "    ", false);
    }
    ctx.ports.screen.setPointer(PointerShape::Arrow);
    // With the port closed, no call can be on, so the called group is cleared as well.
    telephone.modemError = kModemNoAnswer;
    if (ctx.ports.serialPort.isOpen())
        ctx.ports.serialPort.close();
    telephone.lineState = kLineClosed;
    telephone.calledGroup = 0;
}

void reportOutcome(Context& ctx, TelephoneState& telephone, Outcome outcome)
{
    switch (outcome) {
    case Outcome::Refused:
        showNotice(ctx, "The modem answered ERROR: the command was not carried out");
        break;
    case Outcome::Busy:
        showNotice(ctx, "The line is busy (BUSY)");
        break;
    case Outcome::NoDialtone:
        showNotice(ctx, "No dial tone: check the telephone line (NO DIALTONE)");
        break;
    case Outcome::NoAnswer:
        showNotice(ctx, "The number does not answer (NO ANSWER)");
        break;
    case Outcome::Cancelled:
        showNotice(ctx, "Cancelled: nothing more is sent");
        break;
    case Outcome::Done:
    case Outcome::NoResponse:
        break;
    }
    Beep(ctx);
    Beep(ctx);
    ShowBusy(ctx, "    ", false);
    // After these the modem has put the line down: no call is on.
    if (outcome == Outcome::Busy || outcome == Outcome::NoDialtone || outcome == Outcome::NoAnswer) {
        telephone.calledGroup = 0;
    }
}

// Reads the answers until the mode's result, a failure result, the limit, the
// user's Cancel or a port error.
Outcome awaitResult(Context& ctx, TelephoneState& telephone, WaitMode mode, int limit, const std::string& label)
{
    SerialPort& port = ctx.ports.serialPort;
    const int start = hundredthsOfDay(ctx.ports.clock.now());
    // The progress clock appears only when modemStatus asks for it, and only during the reset,
    // init and hang-up drain waits.
    const bool progress = telephone.modemStatus == kModemStatusShowProgress
        && (mode == WaitMode::Drain || mode == WaitMode::InitEcho || mode == WaitMode::HangUpDrain);
    if (progress) {
        ShowText(ctx, "Max. waiting time = two cycles of 15 secs each", 80, 140, 2);
        ShowText(ctx, "Lapsed time (min:sec)", 180, 100, 2);
    }
    ResultLineReader reader;
    // A drain that runs out of time still counts as done. Every other mode that times out with no
    // result counts as no response.
    Outcome outcome = isDrain(mode) ? Outcome::Done : Outcome::NoResponse;
    port.beginWait(label);
    for (;;) {
        // Cancel is checked before each poll, so it takes effect within one 20 ms round.
        if (port.waitCancelled()) {
            outcome = Outcome::Cancelled;
            break;
        }
        port.waitForInput(kPollMilliseconds);
        const std::string bytes = port.read();
        // A read error or a port closed under the wait ends as no response, which leads sendOne to
        // close the port.
        if (port.takeError() != 0 || !port.isOpen()) {
            outcome = Outcome::NoResponse;
            break;
        }
        bool ended = false;
        for (ModemReply reply : reader.feed(bytes)) {
            // In drain modes any recognised line ends the wait, ERROR included, and the outcome
            // stays Done.
            if (isDrain(mode)) {
                ended = reply != ModemReply::None;
            } else if (reply == ModemReply::Ok || reply == ModemReply::NoCarrier) {
                outcome = Outcome::Done;
                ended = true;
            } else if (reply == ModemReply::Error) {
                outcome = Outcome::Refused;
                ended = true;
            } else if (reply == ModemReply::Busy) {
                outcome = Outcome::Busy;
                ended = true;
            } else if (reply == ModemReply::NoDialtone) {
                outcome = Outcome::NoDialtone;
                ended = true;
            } else if (reply == ModemReply::NoAnswer) {
                outcome = Outcome::NoAnswer;
                ended = true;
            }
            if (ended)
                break;
        }
        if (ended)
            break;
        const int elapsed = elapsedSince(ctx, start);
        if (progress) {
            const int seconds = elapsed / 100;
            // For example, 12345 hundredths elapsed gives 123 seconds, shown as "2:03".
            ShowText(ctx, std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60),
                     80, 100, 2);
        }
        // The limit is in hundredths, like elapsed.
        if (elapsed > limit)
            break;
        ctx.ports.clock.idle();
    }
    port.endWait();
    return outcome;
}

bool sendOne(Context& ctx, TelephoneState& telephone, const KeypadText& command, WaitMode mode, Failures failures)
{
    SerialPort& port = ctx.ports.serialPort;
    // The error is reset at the start of every command, so only the latest failure is recorded.
    telephone.modemError = kModemNoError;
    if (!port.isOpen()) {
        modemDoesNotRespond(ctx, telephone, failures);
        return false;
    }
    // During OpenModem the line is still closed, so ATZ and the init string show "Set modem"; once
    // the line is open, commands show "dialing".
    const std::string label = isHangUp(mode) ? "Hang up" : telephone.lineState != kLineClosed ? "dialing" : "Set modem";
    ShowBusy(ctx, label, true);
    port.flush();
    // The escape to command state must stand alone, without a line end.
    std::string bytes = command.sent;
    if (command.sent != "+++")
        bytes += kLineEnd;
    if (port.write(bytes) < 0) {
        modemDoesNotRespond(ctx, telephone, failures);
        return false;
    }
    // WaitLimit is replaced by one second for drains and three seconds for the quiet reset at
    // exit.
    int limit = WaitLimit(command.sent);
    if (isDrain(mode))
        limit = kDrainLimit;
    else if (mode == WaitMode::HangUpQuiet)
        limit = kExitResetLimit;
    const Outcome outcome = awaitResult(ctx, telephone, mode, limit, label);
    if (outcome == Outcome::NoResponse) {
        modemDoesNotRespond(ctx, telephone, failures);
        return false;
    }
    // These failures leave the port open; only no response closes it.
    if (outcome != Outcome::Done) {
        if (failures == Failures::Reported)
            reportOutcome(ctx, telephone, outcome);
        else
            ShowBusy(ctx, "    ", false);
        return false;
    }
    if (mode == WaitMode::OkBeep || mode == WaitMode::NoCarrier || mode == WaitMode::HangUpBeep)
        Beep(ctx);
    if (isDrain(mode))
        Pause(ctx, kAfterDrainPause, PauseDisplay::Off);
    // After the reset, init and hang-up drain waits, the busy display is left as it is.
    if (mode != WaitMode::Drain && mode != WaitMode::InitEcho && mode != WaitMode::HangUpDrain)
        ShowBusy(ctx, "    ", false);
    return true;
}

}  // namespace

ModemReply ReplyOfLine(std::string_view line)
{
    // Each result matches either its V0 number or its V1 words, as a whole upper-case line.
    static constexpr struct {
        std::string_view code;
        std::string_view words;
        ModemReply reply;
    } kResults[] = {
        {"0", "OK", ModemReply::Ok},
        {"1", "CONNECT", ModemReply::Connect},
        {"2", "RING", ModemReply::Ring},
        {"3", "NO CARRIER", ModemReply::NoCarrier},
        {"4", "ERROR", ModemReply::Error},
        {"6", "NO DIALTONE", ModemReply::NoDialtone},
        {"7", "BUSY", ModemReply::Busy},
        {"8", "NO ANSWER", ModemReply::NoAnswer},
    };
    for (const auto& result : kResults) {
        if (line == result.code || line == result.words)
            return result.reply;
    }
    return ModemReply::None;
}

std::vector<ModemReply> ResultLineReader::feed(std::string_view bytes)
{
    std::vector<ModemReply> replies;
    for (char c : bytes) {
        // Only CR ends a line. LF and NUL are dropped, so "\r\n" and "\n\r" pairs both give one
        // line.
        if (c != '\r') {
            if (c != '\n' && c != '\0')
                m_line += c;
            continue;
        }
        std::string_view line = m_line;
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        while (!line.empty() && line.back() == ' ')
            line.remove_suffix(1);
        // Upper-casing lets lower-case words such as "ok" match.
        const std::string word = upper(line);
        // The echo of a command is not an answer to it.
        if (!word.empty() && !word.starts_with("AT") && !word.starts_with("+++")) {
            const ModemReply reply = ReplyOfLine(word);
            if (reply != ModemReply::None)
                replies.push_back(reply);
        }
        // The buffer is emptied after every CR, whether or not the line was a result.
        m_line.clear();
    }
    return replies;
}

int WaitLimit(std::string_view command)
{
    int commas = 0;
    for (char c : command) {
        if (c == ',')
            ++commas;
    }
    // Only a dial command keys its characters as tones.
    const bool dial = command.size() >= 3 && upper(command.substr(0, 3)) == "ATD";
    // Example: "ATDT123,456;" has 12 characters and one ",", giving 1000 + 200 + 300 = 1500
    // hundredths, which is 15 seconds.
    return 1000 + 200 * commas + (dial ? 25 * static_cast<int>(command.size()) : 0);
}

std::string DeviceForPort(const Context& ctx, TelephoneState& telephone, int port)
{
    // The environment variable wins over everything else; an empty value is ignored.
    const auto chosen = ctx.ports.systemInfo.environment("TALLOWMERE_COM" + std::to_string(port));
    if (chosen && !chosen->empty())
        return *chosen;
    // A trial device with text wins next. A trial set to empty means the usual device and also
    // skips modem.dev.
    const std::string& trial = telephone.trialDevice.value_or(std::string());
    if (!trial.empty())
        return trial;
    // A stored choice counts only for the port number it names; a choice for COM3 does not apply
    // to COM2.
    if (!telephone.trialDevice) {
        const auto stored = ReadChosenDevice(ctx);
        if (stored && stored->port == port)
            return stored->device;
    }
    // The fallback counts from zero: COM1 gives /dev/ttyS0.
    return "/dev/ttyS" + std::to_string(port - 1);
}

SerialSettings SettingsFromConfiguration(std::string_view speedCode, int dataFormat)
{
    SerialSettings settings;
    // Any unknown speed code, "24" included, gives 2400. Any data format other than 1 keeps the
    // SerialSettings defaults.
    if (speedCode == "12")
        settings.baudRate = 1200;
    else if (speedCode == "96")
        settings.baudRate = 9600;
    else if (speedCode == "19")
        settings.baudRate = 19200;
    else
        settings.baudRate = 2400;
    if (dataFormat == 1) {
        settings.dataBits = 7;
        settings.parity = 'E';
    }
    return settings;
}

bool ModemAvailable(const Context& ctx)
{
    // Port 0 in the configuration means no modem.
    return ctx.home().configuration().modemPort != 0;
}

void OpenModem(Context& ctx, TelephoneState& telephone)
{
    // A line that is open or hung up is already set up, so nothing is done.
    if (!ModemAvailable(ctx) || telephone.lineState != kLineClosed)
        return;
    const Configuration& values = ctx.home().configuration();
    SerialPort& port = ctx.ports.serialPort;
    const std::string device = DeviceForPort(ctx, telephone, values.modemPort);
    const SerialOpen opened = port.open(device, SettingsFromConfiguration(values.modemSpeed, values.dataFormat));
    if (opened != SerialOpen::Opened) {
        Beep(ctx);
        Beep(ctx);
        // The two numbers show which step failed: CannotOpen gives "CID = -1 , SetComm = 0", and
        // SettingsRefused gives "CID = 0 , SetComm = -1".
        const int identifier = opened == SerialOpen::CannotOpen ? -1 : 0;
        const int setComm = opened == SerialOpen::SettingsRefused ? -1 : 0;
        ShowText(ctx,
                 "Communication error: CID = " + std::to_string(identifier) + " ,  SetComm = " + std::to_string(setComm),
                 80, 140, 2);
        ShowText(ctx, "Check modem", 80, 180, 2);
        ShowText(ctx, telephone.portName + " = " + device + ": " + port.openProblem(), 80, 220, 1);
        Pause(ctx, kFailurePause, PauseDisplay::Seconds);
        telephone.modemStatus = kModemStatusPortFailed;
        telephone.modemError = kModemPortFailed;
        if (port.isOpen())
            port.close();
        return;
    }
    // An empty stored init falls back to the shipped string.
    const std::string init = values.modemInit.empty() ? std::string(kDefaultInitString) : values.modemInit;
    // ATZ is drained, so any result or one second ends it. The init string must be answered by OK
    // within its WaitLimit, or the modem is treated as unusable.
    if (!sendOne(ctx, telephone, KeypadText("ATZ"), WaitMode::Drain, Failures::Reported)
        || !sendOne(ctx, telephone, KeypadText(init), WaitMode::InitEcho, Failures::Reported)) {
        // An initialisation the modem refuses leaves it unusable as well.
        if (port.isOpen())
            port.close();
        telephone.lineState = kLineClosed;
        telephone.modemError = kModemNoAnswer;
        return;
    }
    // The line counts as open only after both commands succeed.
    telephone.lineState = kLineOpen;
}

bool ModemCommand(Context& ctx, TelephoneState& telephone, const KeypadText& command, WaitMode mode)
{
    if (!ModemAvailable(ctx))
        return false;
    // The escape is never split and goes out without a line end.
    if (command.sent == "+++")
        return sendOne(ctx, telephone, command, mode, Failures::Reported);
    const auto parts = SplitForModem(command);
    if (!parts) {
        Beep(ctx);
        showNotice(ctx, "Too long for the modem (over 40 characters): nothing is sent");
        return false;
    }
    for (std::size_t i = 0; i < parts->size(); ++i) {
        // The parts before the last only hold the line; the last one gets the
        // command's own wait.
        const WaitMode partMode = i + 1 < parts->size() ? WaitMode::OkQuiet : mode;
        if (!sendOne(ctx, telephone, (*parts)[i], partMode, Failures::Reported))
            return false;
    }
    return true;
}

bool SendKeypadCommands(Context& ctx, TelephoneState& telephone, const KeypadCommands& commands)
{
    for (const KeypadCommand& command : commands) {
        // The shown form is displayed, so secrets appear masked; the previous line is blanked
        // first.
        ShowText(ctx, std::string(70, ' '), kDialledX, kDialledY, 1);
        ShowText(ctx, "Dialled: " + command.text.shown, kDialledX, kDialledY, 1);
        if (!ModemCommand(ctx, telephone, command.text, command.mode))
            return false;
    }
    return true;
}

void CloseModemOnExit(Context& ctx, TelephoneState& telephone)
{
    SerialPort& port = ctx.ports.serialPort;
    // Only a line in the open state is escaped and reset; a hung-up line only has its port closed.
    // The reset is sent only if the escape succeeded.
    if (telephone.lineState == kLineOpen && port.isOpen()) {
        if (sendOne(ctx, telephone, KeypadText("+++"), WaitMode::HangUpDrain, Failures::Quiet))
            sendOne(ctx, telephone, KeypadText("ATZ"), WaitMode::HangUpQuiet, Failures::Quiet);
    }
    if (port.isOpen())
        port.close();
    telephone.lineState = kLineClosed;
}

}  // namespace tallowmere
