/*
 * Reads a script file line by line, splits each line into tokens and hands them to a Runner, which
 * treats each line as a setting, a queued answer, an action or a dump. Settings shape the scripted
 * backend and must all come before the first action, because the first action starts the
 * Application against that backend. Answers wait in the backend's queue until the program asks for
 * one. Actions drive the program, and dumps print backend or program state to `out`. When the
 * script or the program ends, finish reports a refusal, a failing exit status or unused answers,
 * and RunScript turns thrown errors into exit statuses 2 or 1.
 */
#include "platform/scripted/script_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "config/configuration_file.h"
#include "config/derived_values.h"
#include "platform/scripted/scripted_backend.h"
#include "shell/application.h"
#include "view/list_screen.h"

namespace tallowmere {

// Makes one pass over the characters. `inToken` records that a token has begun, so an empty quoted
// "" still yields an empty token, and `quoted` turns off blank and '#' handling. Example: `input
// "a \"b\"" # x` gives the tokens input and a "b". When a quote is left open, `wellFormed` turns
// false but the tokens gathered so far are still returned.
std::vector<std::string> TokenizeScriptLine(const std::string& line, bool& wellFormed)
{
    std::vector<std::string> tokens;
    std::string token;
    bool inToken = false;
    bool quoted = false;
    wellFormed = true;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                token += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                token += c;
            }
            continue;
        }
        // A '#' ends the line only outside quotes; inside quotes it is kept as text.
        if (c == '#')
            break;
        // Tab and carriage return separate tokens just as a blank does, so a line ending in CRLF
        // tokenizes the same as one ending in LF.
        if (c == ' ' || c == '\t' || c == '\r') {
            if (inToken) {
                tokens.push_back(token);
                token.clear();
                inToken = false;
            }
            continue;
        }
        // A quote can open a token or appear partway through one, so ab"c d" is the single token
        // abc d.
        inToken = true;
        if (c == '"')
            quoted = true;
        else
            token += c;
    }
    if (quoted)
        wellFormed = false;
    if (inToken)
        tokens.push_back(token);
    return tokens;
}

namespace {

// Faults in the script itself; RunScript reports them with the current line number and exit status
// 2.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole text must parse. from_chars takes a leading '-' but no '+' or blanks, so "12x", "+3"
// and "" all throw, and so does a value out of int range.
int toInt(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw ScriptError("\"" + text + "\" is not a whole number");
    return value;
}

// The same rules for an unsigned 64-bit count; a minus sign is not accepted, so "-1" throws.
std::uint64_t toBytes(const std::string& text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw ScriptError("\"" + text + "\" is not a number of bytes");
    return value;
}

// The counts include the keyword itself, so (2, 3) allows one or two words after it. `tokens` is
// never empty here because RunScript skips empty lines.
void expectCount(const std::vector<std::string>& tokens, size_t least, size_t most)
{
    if (tokens.size() < least || tokens.size() > most)
        throw ScriptError("wrong number of words for \"" + tokens[0] + "\"");
}

// Runs the lines of one script. A null `m_application` means the program has not started, and a
// non-empty `m_refusal` means beforeStartup refused the start; together they set what every later
// line may do.
class Runner {
public:
    Runner(const ScriptOptions& options, std::ostream& out)
        : m_options(options)
        , m_out(out)
    {
    }

    // Runs one line; false once the program has ended.
    bool run(const std::vector<std::string>& tokens, int lineNumber);
    // `endLine`: the script line at which the program ended, 0 when it ran on
    // to the end of the script.
    int finish(std::ostream& err, int endLine);

private:
    // False when the program did not start (beforeStartup refused).
    bool ensureStarted();
    // "printer" and "window" alone are dumps; with words they set the
    // printer's readiness and the window's size.
    bool isSetting(const std::vector<std::string>& tokens) const
    {
        // "modem" followed by words is a setting too; on its own it falls through to action and
        // dumps the serial port.
        const std::string& word = tokens[0];
        return word == "date" || word == "env" || word == "modem-refuse" || word == "system"
            || word == "filesystem" || word == "unconfigured" || word == "program-folder"
            || ((word == "modem" || word == "printer" || word == "window") && tokens.size() > 1);
    }
    // Answers may come at any point in the script; they only join the queue and never start the
    // program.
    bool isAnswer(const std::string& word) const
    {
        return word == "dialog" || word == "msgbox" || word == "input" || word == "input-cancel" || word == "line"
            || word == "key";
    }
    void setting(const std::vector<std::string>& tokens);
    void answer(const std::vector<std::string>& tokens, int lineNumber);
    void action(const std::vector<std::string>& tokens);
    std::string withProgramFolderHidden(std::string text) const;
    void dumpScreen();
    void dumpTextWindow();
    void dumpTranscript();
    void dumpPrinter();
    void dumpModem();
    void dumpState();
    void dumpMenuState();
    void dumpWindow();
    // Scales a logical coordinate to the client area, rounding to nearest: logical 512 across a
    // span of 1024 on 800 pixels gives 400.
    int toPixel(int logical, int pixels, int logicalSpan) const
    {
        return static_cast<int>(std::lround(static_cast<double>(logical) * pixels / logicalSpan));
    }

    // Kept by reference, so the ScriptOptions must outlive the Runner.
    const ScriptOptions& m_options;
    // The folder the program is told it was started from once it has found its
    // shipped files (`program-folder`); empty keeps the real one. Either prints
    // as <bin>.
    std::string m_programFolder;
    std::ostream& m_out;
    // Owns every scripted port and the answer queue; the Application is given these ports when it
    // is built.
    ScriptedBackend m_backend;
    // Set only when TALLOWMERE_PRN names a file. Both are declared before `m_application`, so they
    // are destroyed after it.
    std::unique_ptr<Printer> m_realPrinter;
    std::unique_ptr<TeePrinter> m_teePrinter;
    std::unique_ptr<Application> m_application;
    // The COM port a "modem" setting puts into funds.cfg at the start; 0 keeps
    // the file's own.
    int m_modemPort = 0;
    // Without "unconfigured" the run starts as a program configured before, so
    // that opening portfolio 1 does not ask for the configuration.
    bool m_unconfigured = false;
    // Why the program was not started, when beforeStartup said so.
    std::string m_refusal;
};

// Only the first call starts the program or records a refusal; each later call just reports the
// result, so beforeStartup never runs twice.
bool Runner::ensureStarted()
{
    if (m_application || !m_refusal.empty())
        return m_application != nullptr;
    if (m_options.beforeStartup) {
        // beforeStartup gets the scripted dialogs, so any dialog it shows takes answers queued
        // before the first action.
        m_refusal = m_options.beforeStartup(m_backend.dialogs);
        if (!m_refusal.empty())
            return false;
    }
    // Reads the scripted environment, which starts as the process environment and is changed by
    // `env` settings.
    const auto printFile = m_backend.systemInfo.environment("TALLOWMERE_PRN");
    if (m_options.makePrinter && printFile && !printFile->empty()) {
        m_realPrinter = m_options.makePrinter(m_backend.systemInfo);
        m_teePrinter = std::make_unique<TeePrinter>(m_backend.printer, *m_realPrinter);
        // Set before ports() runs at construction, so the Application prints through the tee,
        // while the scripted printer still records what dumpPrinter shows.
        m_backend.printerInUse = m_teePrinter.get();
    }
    LaunchOptions launch{m_options.arguments, m_options.executableDirectory, m_options.home};
    m_application = std::make_unique<Application>(m_backend.ports(), launch);
    m_application->start();
    // When the program ends during start-up, none of the settings below are applied; run and
    // finish then see that it ended.
    if (m_application->ended())
        return true;
    Context& ctx = m_application->context();
    // Replaces the folder only after start-up, so the shipped files were found in the real one.
    if (!m_programFolder.empty())
        ctx.shell.executableDirectory = m_programFolder;
    if (m_modemPort != 0) {
        // As if the user had named the port in the configuration.
        ctx.home().configuration().modemPort = m_modemPort;
        // The telephone port name was worked out during start-up, so it is derived again from the
        // changed configuration.
        m_application->states().telephone.portName = PortName(ctx.home().configuration());
    }
    if (!m_unconfigured)
        ctx.home().configuration().configurationState = 2;
    // Writes the configuration only when one of the two changes above was made.
    if (m_modemPort != 0 || !m_unconfigured)
        SaveConfiguration(ctx.home());
    return true;
}

// Returns false once the program could not start or has ended. RunScript then stops reading, and
// the current line becomes the `endLine` that finish reports.
bool Runner::run(const std::vector<std::string>& tokens, int lineNumber)
{
    const std::string& word = tokens[0];
    if (isSetting(tokens)) {
        // Settings go to the backend before the Application is built, so one after start-up would
        // have no effect and is rejected.
        if (m_application)
            throw ScriptError("setting \"" + word + "\" after the first action");
        setting(tokens);
        return true;
    }
    if (isAnswer(word)) {
        answer(tokens, lineNumber);
        return true;
    }
    // The first action starts the program; a refused or ended start stops the script without
    // running the action.
    if (!ensureStarted() || m_application->ended())
        return false;
    action(tokens);
    return !m_application->ended();
}

// Each branch checks its word count first, then its values, so a bad line throws before the
// backend is changed.
void Runner::setting(const std::vector<std::string>& tokens)
{
    const std::string& word = tokens[0];
    if (word == "date") {
        expectCount(tokens, 2, 3);
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        char dash1 = 0, dash2 = 0;
        std::istringstream date(tokens[1]);
        if (!(date >> year >> dash1 >> month >> dash2 >> day) || dash1 != '-' || dash2 != '-' || month < 1
            || month > 12 || day < 1 || day > 31)
            throw ScriptError("date must be YYYY-MM-DD");
        // The time is optional; without it the clock is set to 00:00:00 of that day.
        if (tokens.size() == 3) {
            char colon1 = 0, colon2 = 0;
            std::istringstream time(tokens[2]);
            if (!(time >> hour >> colon1 >> minute >> colon2 >> second) || colon1 != ':' || colon2 != ':'
                || hour > 23 || minute > 59 || second > 59)
                throw ScriptError("time must be HH:MM:SS");
        }
        m_backend.clock.set(year, month, day, hour, minute, second);
    } else if (word == "window") {
        expectCount(tokens, 3, 3);
        const int width = toInt(tokens[1]);
        const int height = toInt(tokens[2]);
        if (width <= 0 || height <= 0)
            throw ScriptError("window size must be positive");
        // Before start-up this sets the size the program first sees.
        m_backend.screen.setClientSize({width, height});
    } else if (word == "env") {
        expectCount(tokens, 3, 3);
        m_backend.systemInfo.setEnvironment(tokens[1], tokens[2]);
    } else if (word == "system") {
        expectCount(tokens, 2, 2);
        if (tokens[1] != "fixed")
            throw ScriptError("system takes fixed");
        m_backend.systemInfo.fixFigures();
    } else if (word == "filesystem") {
        expectCount(tokens, 5, 5);
        // The mount point must begin with '/'. A total of "-" stores no total, and a file system
        // without a total is then reported as absent, as in `filesystem /data ext4 - 1000`.
        if (tokens[1].empty() || tokens[1].front() != '/')
            throw ScriptError("a file system's mount point is an absolute path");
        std::optional<std::uint64_t> total;
        if (tokens[3] != "-")
            total = toBytes(tokens[3]);
        m_backend.systemInfo.addFileSystem(tokens[1], tokens[2], total, toBytes(tokens[4]));
    } else if (word == "printer") {
        expectCount(tokens, 2, 3);
        const std::string& state = tokens[1];
        // `name` is non-empty only with a third word. Only "refusing" accepts it; each other state
        // rejects a third word through expectCount(2, 2).
        const std::string name = tokens.size() == 3 ? tokens[2] : std::string();
        if (state == "ready" || state == "offline") {
            expectCount(tokens, 2, 2);
            m_backend.printer.setReady(state == "ready");
        } else if (state == "unset") {
            expectCount(tokens, 2, 2);
            m_backend.printer.refuse({PrinterRefusal::Kind::NoPrinter, {}, {}});
        } else if (state == "no-service") {
            expectCount(tokens, 2, 2);
            m_backend.printer.refuse({PrinterRefusal::Kind::NoService, {}, {}});
        } else if (state == "refusing" && !name.empty()) {
            m_backend.printer.refuse({PrinterRefusal::Kind::JobRefused, name, {}});
        } else {
            throw ScriptError("printer takes ready, offline, unset, no-service or refusing NAME");
        }
    } else if (word == "modem-refuse") {
        expectCount(tokens, 2, 2);
        // From then on the scripted modem answers any command that begins with this text as
        // refused.
        m_backend.serialPort.refuseLinesBeginningWith(tokens[1]);
    } else if (word == "program-folder") {
        expectCount(tokens, 2, 2);
        // Needs at least two characters, a leading '/' and no trailing '/': "/" and "/opt/x/" are
        // both rejected.
        if (tokens[1].size() < 2 || tokens[1].front() != '/' || tokens[1].back() == '/')
            throw ScriptError("program-folder takes an absolute path without a trailing \"/\"");
        m_programFolder = tokens[1];
    } else if (word == "unconfigured") {
        expectCount(tokens, 1, 1);
        m_unconfigured = true;
    } else if (word == "modem") {
        expectCount(tokens, 2, 3);
        const std::string& kind = tokens[1];
        if (tokens.size() == 3) {
            // The optional port is checked before the kind, so `modem ok 12` throws over the port.
            // "present" and "ok" give the same modem.
            m_modemPort = toInt(tokens[2]);
            if (m_modemPort < 1 || m_modemPort > 9)
                throw ScriptError("the modem port is a number from 1 to 9");
        }
        if (kind == "present" || kind == "ok")
            m_backend.serialPort.setModem(ScriptedModem::Ok);
        else if (kind == "echo")
            m_backend.serialPort.setModem(ScriptedModem::Echo);
        else if (kind == "silent")
            m_backend.serialPort.setModem(ScriptedModem::Silent);
        else if (kind == "busy")
            m_backend.serialPort.setModem(ScriptedModem::Busy);
        else if (kind == "error")
            m_backend.serialPort.setModem(ScriptedModem::Error);
        else if (kind == "absent")
            m_backend.serialPort.setModem(ScriptedModem::Absent);
        else
            throw ScriptError("modem takes ok, echo, silent, busy, error, absent or present");
    }
}

// Builds one ScriptAnswer and records its script line, so that an answer never taken can be
// reported at the line that queued it. Answers join the queue in script order, and the backend
// takes the next one of the kind it needs when the program asks.
void Runner::answer(const std::vector<std::string>& tokens, int lineNumber)
{
    const std::string& word = tokens[0];
    ScriptAnswer answer;
    answer.scriptLine = lineNumber;
    if (word == "dialog") {
        // The target is the dialog's number or name, as in `dialog 12 ok 101=abc`;
        // ScriptedDialogs::run checks which dialog it fits.
        if (tokens.size() < 3 || (tokens[2] != "ok" && tokens[2] != "cancel"))
            throw ScriptError("dialog takes a number, ok or cancel, and CTRL=VALUE pairs");
        answer.kind = ScriptAnswer::Kind::Dialog;
        answer.target = tokens[1];
        answer.ok = tokens[2] == "ok";
        for (size_t i = 3; i < tokens.size(); ++i) {
            const size_t equals = tokens[i].find('=');
            // Splits at the first '=', so the value may hold further '=' or be empty; "=x" is
            // rejected, and a control given twice keeps its last value.
            if (equals == std::string::npos || equals == 0)
                throw ScriptError("\"" + tokens[i] + "\" is not CTRL=VALUE");
            answer.values[tokens[i].substr(0, equals)] = tokens[i].substr(equals + 1);
        }
    } else if (word == "msgbox") {
        expectCount(tokens, 2, 2);
        if (tokens[1] != "yes" && tokens[1] != "no" && tokens[1] != "ok" && tokens[1] != "cancel")
            throw ScriptError("msgbox takes yes, no, ok or cancel");
        answer.kind = ScriptAnswer::Kind::MessageBox;
        answer.target = tokens[1];
    } else if (word == "input") {
        expectCount(tokens, 2, 2);
        answer.kind = ScriptAnswer::Kind::Input;
        answer.text = tokens[1];
    } else if (word == "input-cancel") {
        expectCount(tokens, 1, 1);
        answer.kind = ScriptAnswer::Kind::Input;
        answer.ok = false;
    } else if (word == "line") {
        expectCount(tokens, 1, 2);
        answer.kind = ScriptAnswer::Kind::Line;
        // `line` with no word answers with an empty line, as if Enter alone were pressed.
        answer.text = tokens.size() == 2 ? tokens[1] : std::string();
    } else if (word == "key") {
        expectCount(tokens, 2, 2);
        answer.kind = ScriptAnswer::Kind::Key;
        // ENTER and ESC become the single bytes 13 and 27; any other one-character word, including
        // a quoted blank, is the key itself.
        if (tokens[1] == "ENTER")
            answer.text = std::string(1, '\r');
        else if (tokens[1] == "ESC")
            answer.text = std::string(1, '\x1b');
        else if (tokens[1].size() == 1)
            answer.text = tokens[1];
        else
            throw ScriptError("key takes one character, ENTER or ESC");
    }
    m_backend.answers.push(std::move(answer));
}

void Runner::action(const std::vector<std::string>& tokens)
{
    const std::string& word = tokens[0];
    // Read once before the action runs; click scaling and the screen snapshot use this size.
    const ClientSize size = m_backend.screen.clientSize();
    if (word == "menu") {
        expectCount(tokens, 2, 2);
        const int command = toInt(tokens[1]);
        // A greyed command is printed instead of thrown, so a script can check that an item is
        // unavailable and go on.
        if (!m_application->command(command))
            m_out << "greyed " << command << "\n";
    } else if (word == "click" || word == "rclick") {
        expectCount(tokens, 3, 3);
        // The logical screen is 1024 by 714: `click 512 357` on an 800 by 600 window lands at 400,
        // 300.
        const int x = toPixel(toInt(tokens[1]), size.width, 1024);
        const int y = toPixel(toInt(tokens[2]), size.height, 714);
        if (word == "click")
            m_application->leftClick(x, y);
        else
            m_application->rightClick();
    } else if (word == "pick") {
        expectCount(tokens, 2, 3);
        // The second number is optional and defaults to 0.
        m_application->pickRow(toInt(tokens[1]), tokens.size() == 3 ? toInt(tokens[2]) : 0);
    } else if (word == "paint") {
        expectCount(tokens, 1, 1);
        m_application->repaint();
    } else if (word == "resize") {
        expectCount(tokens, 3, 3);
        const int width = toInt(tokens[1]);
        const int height = toInt(tokens[2]);
        if (width <= 0 || height <= 0)
            throw ScriptError("window size must be positive");
        m_backend.screen.setClientSize({width, height});
        // Repaints right away, so the next screen dump shows the layout for the new size.
        m_application->repaint();
    } else if (word == "screen") {
        dumpScreen();
    } else if (word == "textwin") {
        dumpTextWindow();
    } else if (word == "transcript") {
        expectCount(tokens, 1, 1);
        dumpTranscript();
    } else if (word == "printer") {
        dumpPrinter();
    } else if (word == "modem") {
        dumpModem();
    } else if (word == "state") {
        dumpState();
    } else if (word == "menustate") {
        dumpMenuState();
    } else if (word == "window") {
        expectCount(tokens, 1, 1);
        dumpWindow();
    } else if (word == "help") {
        // Lists every help request since start-up, not just the new ones.
        for (const auto& request : m_backend.help.requests())
            m_out << "help " << request << "\n";
    } else if (word == "put") {
        // A fixture file from beside the script, placed in the data home.
        expectCount(tokens, 3, 3);
        namespace fs = std::filesystem;
        const fs::path destination(tokens[1]);
        // Rejects an empty or absolute destination and any path with a ".." part, such as a/../b.
        // The source is resolved against the script's own folder.
        if (destination.empty() || destination.is_absolute()
            || std::find(destination.begin(), destination.end(), "..") != destination.end())
            throw ScriptError("put places a file inside the data home: a relative path without \"..\"");
        const fs::path source = fs::path(m_options.scriptPath).parent_path() / tokens[2];
        const fs::path target = fs::path(m_application->context().home().directory()) / destination;
        std::error_code error;
        // An error here is left in `error` and shows up as the copy failure below.
        fs::create_directories(target.parent_path(), error);
        if (!fs::copy_file(source, target, fs::copy_options::overwrite_existing, error))
            throw ScriptError("could not put " + source.string() + " at " + target.string());
    } else if (word == "launched") {
        // The data home differs between runs; it prints as <home>.
        const std::string& home = m_application->context().home().directory();
        // Each command line is copied, its program folder hidden first and then the data home.
        for (std::string started : m_backend.launcher.started()) {
            started = withProgramFolderHidden(started);
            // The search resumes at at + 6, the length of "<home>", so the inserted text is not
            // searched again; an empty home skips the loop.
            for (size_t at = home.empty() ? std::string::npos : started.find(home); at != std::string::npos;
                 at = started.find(home, at + 6))
                started.replace(at, home.size(), "<home>");
            m_out << "launched " << started << "\n";
        }
    } else if (word == "end-companion") {
        expectCount(tokens, 2, 2);
        // The program hears of it as from the window system: the hand-off runs.
        if (!m_backend.launcher.endCompanion(tokens[1]))
            throw ScriptError("no companion program \"" + tokens[1] + "\" is running");
    } else if (word == "snapshot" || word == "snapshot-textwin") {
        expectCount(tokens, 2, 2);
        // Snapshots need a renderer in the options; without one each snapshot line is a script
        // error.
        if (!m_options.snapshots)
            throw ScriptError("this runner cannot render snapshots");
        const bool written = word == "snapshot"
            ? m_options.snapshots->renderScreen(tokens[1], m_backend.screen.displayList(), size)
            : m_options.snapshots->renderTextWindow(tokens[1], m_backend.textWindow.buffer());
        if (!written)
            throw ScriptError("could not write " + tokens[1]);
    } else {
        throw ScriptError("unknown word \"" + word + "\"");
    }
}

// Hides both the real program folder and the one set with program-folder. The search resumes at at
// + 5, the length of "<bin>", so the inserted text is not searched again.
std::string Runner::withProgramFolderHidden(std::string text) const
{
    // The folder of the programs differs between builds; it prints as <bin>.
    for (const std::string* folder : {&m_options.executableDirectory, &m_programFolder}) {
        if (folder->empty())
            continue;
        for (size_t at = text.find(*folder); at != std::string::npos; at = text.find(*folder, at + 5))
            text.replace(at, folder->size(), "<bin>");
    }
    return text;
}

// Prints one line per text or icon item. A box appears only when filled green, as a busy line with
// its label; other boxes print nothing.
void Runner::dumpScreen()
{
    m_out << "screen state=" << static_cast<int>(m_application->context().shell.screenState) << "\n";
    for (const auto& item : m_backend.screen.displayList().items()) {
        switch (item.kind) {
        case DisplayItem::Kind::Text:
            // Coordinates are logical, not pixels, so the output does not depend on the window
            // size.
            m_out << "text " << item.text.logicalX << " " << item.text.logicalY << " " << item.text.sizeClass << " "
                  << ColourName(item.text.colour) << " \"" << item.text.text << "\"\n";
            break;
        case DisplayItem::Kind::Icon:
            m_out << "icon " << item.icon.logicalX << " " << item.icon.logicalY << " " << IconName(item.icon.icon)
                  << "\n";
            break;
        case DisplayItem::Kind::Box:
            if (item.box.fill == kGreen)
                m_out << "busy \"" << item.box.label << "\"\n";
            break;
        }
    }
}

void Runner::dumpTextWindow()
{
    const TextBuffer& buffer = m_backend.textWindow.buffer();
    m_out << "textwin cursor=" << buffer.column() << "," << buffer.line() << "\n";
    const int last = buffer.lastUsedLine();
    for (int line = 1; line <= last; ++line) {
        std::string text = buffer.lineText(line);
        const size_t end = text.find_last_not_of(' ');
        if (end == std::string::npos)
            continue;
        text.resize(end + 1);
        m_out << line << "|" << text << "\n";
    }
}

// Prints the lines that left the buffer, then the ones still in it, with a "cleared" line wherever
// a clear removed text. Trailing blanks are trimmed and the program folder is hidden.
void Runner::dumpTranscript()
{
    m_out << "transcript\n";
    for (const TranscriptLine& line : m_backend.textWindow.transcript()) {
        if (line.kind == TranscriptLine::Kind::Cleared) {
            m_out << "cleared\n";
            continue;
        }
        const size_t end = line.text.find_last_not_of(' ');
        // An all-blank line prints as just "|".
        std::string text = line.text.substr(0, end == std::string::npos ? 0 : end + 1);
        m_out << "|" << withProgramFolderHidden(text) << "\n";
    }
}

// Drops CR, ends a line at LF and prints each form feed as <FF> on its own line, after any text
// before it. An LF that follows the form feed is swallowed, so "A\f\nB\n" gives A, <FF>, B, while
// "\n\n" gives two empty lines.
void Runner::dumpPrinter()
{
    m_out << "printer\n";
    std::string line;
    // A form feed is a line of its own; the line end that follows it belongs to it.
    bool afterFormFeed = false;
    for (char c : m_backend.printer.received()) {
        if (c == '\r')
            continue;
        if (c == '\n') {
            if (!afterFormFeed)
                m_out << line << "\n";
            line.clear();
        } else if (c == '\f') {
            if (!line.empty())
                m_out << line << "\n";
            line.clear();
            m_out << "<FF>\n";
        } else {
            line += c;
        }
        // CR skips this update through `continue`, so in "\f\r\n" the LF still counts as following
        // the form feed.
        afterFormFeed = c == '\f';
    }
    if (!line.empty())
        m_out << line << "\n";
}

// The header shows the port name or "-", the speed, the data bits, parity and stop bits run
// together, the open and close counts, and " open" while the port is open.
void Runner::dumpModem()
{
    const ScriptedSerialPort& port = m_backend.serialPort;
    const SerialSettings& settings = port.settings();
    m_out << "modem port=" << (port.portName().empty() ? "-" : port.portName()) << " " << settings.baudRate << " "
          << settings.dataBits << settings.parity << settings.stopBits << " opened=" << port.openings()
          << " closed=" << port.closings() << (port.isOpen() ? " open" : "") << "\n";
    // One line per command; the line end shows as <CR>, any other control
    // character by its code, so that a stray byte cannot hide.
    std::string line;
    // A CR ends one command. "+++" is printed as a line of its own, without <CR>, as soon as the
    // pending text is exactly "+++": "ATZ\r+++" gives sent "ATZ<CR>" and then sent "+++".
    for (char c : port.sent()) {
        if (c == '\r') {
            m_out << "sent \"" << line << "<CR>\"\n";
            line.clear();
        } else if (static_cast<unsigned char>(c) < 32) {
            line += "<" + std::to_string(static_cast<unsigned char>(c)) + ">";
        } else {
            line += c;
        }
        if (line == "+++") {
            m_out << "sent \"+++\"\n";
            line.clear();
        }
    }
    // Bytes after the last CR print without <CR>, so an unterminated command stays visible.
    if (!line.empty())
        m_out << "sent \"" << line << "\"\n";
}

// With no list on screen the list fields print kNoPick or 0. currentAccount is the list's picked
// row.
void Runner::dumpState()
{
    const Context& ctx = m_application->context();
    // What the list on screen holds: its kind and action, its rows, and the
    // row the last click on it fell on.
    const ListScreen* list = ctx.shell.listScreen.get();
    m_out << "state screenState=" << static_cast<int>(ctx.shell.screenState)
          << " pickMode=" << static_cast<int>(list ? list->mode() : kNoPick)
          << " pickAction=" << (list ? list->pickAction() : 0) << " portfolioNumber=" << ctx.portfolioNumber()
          << " portfolioState=" << static_cast<int>(ctx.shell.portfolioState)
          << " rowCount=" << (list ? list->rowCount() : 0) << " currentAccount=" << (list ? list->pickedRow() : 0)
          << " printerSwitch=" << (ctx.shell.printerSwitch == PrinterSwitch::On ? 1 : 0)
          << " largeScreen=" << (ctx.shell.largeScreen ? 1 : 0) << " bells=" << m_backend.textWindow.buffer().bells()
          << "\n";
}

void Runner::dumpMenuState()
{
    m_out << "enabled";
    for (int command : m_backend.menu.enabled())
        m_out << " " << command;
    m_out << "\n";
}

// rows is the row count the status reports and columns is its number of columns; the notice line
// appears only when there is a notice.
void Runner::dumpWindow()
{
    const WindowStatus& status = m_backend.screen.status();
    m_out << "window title=\"" << status.title << "\" portfolio=\"" << status.portfolio
          << "\" printer=" << (status.printerOn ? "on" : "off") << " rows=" << status.rows.count
          << " columns=" << status.rows.columns.size() << "\n";
    if (!status.notice.empty())
        m_out << "notice \"" << status.notice << "\"\n";
}

// Checks in order: refused start (1), program ended with a non-zero status (1), answers never
// taken (2), otherwise 0. It calls ensureStarted, so a script made only of settings and answers
// still starts the program here. The "script line" prefix appears only when the program ended
// partway through the script.
int Runner::finish(std::ostream& err, int endLine)
{
    if (!ensureStarted()) {
        err << "funds: ";
        if (endLine > 0)
            err << "script line " << endLine << ": ";
        err << m_refusal << "\n";
        return 1;
    }
    if (m_application->ended() && m_application->exitStatus() != 0) {
        // The main window may never have been shown: say why, as the windowed
        // program does.
        const std::string& problem = m_application->context().shell.startupProblem;
        err << "funds: ";
        if (endLine > 0)
            err << "script line " << endLine << ": ";
        err << "the program ended (status " << m_application->exitStatus() << ")";
        if (!problem.empty())
            err << ": " << problem;
        err << "\n";
        return 1;
    }
    // Each leftover answer is reported at the script line that queued it.
    if (!m_backend.answers.empty()) {
        for (const auto& answer : m_backend.answers.pending())
            err << "funds: script line " << answer.scriptLine << ": the " << AnswerKindName(answer.kind)
                << " answer was never asked for\n";
        return 2;
    }
    return 0;
}

}  // namespace

// `lineNumber` counts every physical line, blank and comment lines included, so each message names
// the line in the file. Each catch flushes `out` before writing to `err`. ScriptProtocolError is a
// fault of the script and gives status 2; any other exception from the program gives 1.
int RunScript(const ScriptOptions& options, std::ostream& out, std::ostream& err)
{
    // An unreadable script gives status 2 before the backend is built.
    std::ifstream script(options.scriptPath);
    if (!script) {
        err << "funds: cannot read the script " << options.scriptPath << "\n";
        return 2;
    }
    Runner runner(options, out);
    std::string line;
    int lineNumber = 0;
    int endLine = 0;
    try {
        while (std::getline(script, line)) {
            ++lineNumber;
            bool wellFormed = true;
            const auto tokens = TokenizeScriptLine(line, wellFormed);
            // An unclosed quote stops the run before any part of that line runs.
            if (!wellFormed)
                throw ScriptError("a double quote is not closed");
            if (tokens.empty())
                continue;
            // Lines after the one at which the program ended are never read.
            if (!runner.run(tokens, lineNumber)) {
                endLine = lineNumber;
                break;
            }
        }
        out.flush();
        // finish stays inside the try, so errors from a start-up it triggers are still reported
        // with the last line number.
        return runner.finish(err, endLine);
    } catch (const ScriptError& error) {
        out.flush();
        err << "funds: script line " << lineNumber << ": " << error.what() << "\n";
        return 2;
    } catch (const ScriptProtocolError& error) {
        out.flush();
        err << "funds: script line " << lineNumber << ": " << error.what() << "\n";
        return 2;
    } catch (const std::exception& error) {
        out.flush();
        err << "funds: script line " << lineNumber << ": the program stopped: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace tallowmere
