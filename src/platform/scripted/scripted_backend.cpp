/*
 * Implements the ports that the Application runs against in the headless runner: text window,
 * dialogs, menu, clock, printer, a serial port with a simulated modem, launcher, desktop and
 * system information. Wherever the real program would wait for the user, a port takes the next
 * ScriptAnswer of the expected kind from the shared AnswerQueue. Other ports record what the
 * program did, such as text, printed bytes, modem commands, started programs and dialog requests,
 * for the runner's dumps. ScriptedBackend builds the text window and dialogs around its own queue
 * and hands every port out together through ports().
 */
#include "platform/scripted/scripted_backend.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/utf8_text.h"
#include "platform/posix/posix_system_info.h"
#include "resources/dialog_template.h"
#include "resources/menu_resource.h"

extern char** environ;

namespace tallowmere {

ScriptedTextWindow::ScriptedTextWindow(AnswerQueue& answers)
    : m_answers(answers)
{
    // Each line the buffer hands to this handler is kept, so the transcript still holds text that
    // is no longer in the window.
    m_buffer.setLineLeavingHandler(
        [this](const std::string& line) { m_removed.push_back({TranscriptLine::Kind::Text, line}); });
}

void ScriptedTextWindow::clear()
{
    // A Cleared marker is added only when clear() passed lines to the handler; otherwise nothing
    // is recorded.
    const std::size_t before = m_removed.size();
    m_buffer.clear();
    if (m_removed.size() > before)
        m_removed.push_back({TranscriptLine::Kind::Cleared, {}});
}

std::vector<TranscriptLine> ScriptedTextWindow::transcript() const
{
    // Returns a copy: lines kept so far, followed by the non-blank lines now in the buffer;
    // calling it changes nothing.
    std::vector<TranscriptLine> lines = m_removed;
    for (int line = 1; line <= m_buffer.lastUsedLine(); ++line) {
        const std::string& text = m_buffer.lineText(line);
        if (text.find_first_not_of(' ') != std::string::npos)
            lines.push_back({TranscriptLine::Kind::Text, text});
    }
    return lines;
}

std::string ScriptedTextWindow::readLine()
{
    // The text names what the program wanted; the queue uses it when the next answer does not fit.
    ScriptAnswer answer = m_answers.take(ScriptAnswer::Kind::Line, "a line typed in the text window");
    // Typed characters are echoed where the cursor stands, then Enter.
    m_buffer.write(answer.text);
    m_buffer.lineEnd();
    return answer.text;
}

char ScriptedTextWindow::readKey()
{
    const ScriptAnswer answer = m_answers.take(ScriptAnswer::Kind::Key, "a key typed in the text window");
    // An empty answer text reads as Enter.
    return answer.text.empty() ? kKeyEnter : answer.text.front();
}

bool ScriptedTextWindow::keyWaiting()
{
    // Only looks: the key answer stays queued until readKey takes it.
    return m_answers.has(ScriptAnswer::Kind::Key);
}

// Records the request, then takes a dialog answer whose target must be this number or the
// template's non-empty name. On cancel, `transfer` is left unchanged. Otherwise each CTRL=VALUE
// must name an existing, enabled control, is cut to the edit's length and stored. Setting a radio
// button to "1" sets the other buttons of its group to "0". The help callback is not used.
DialogResult ScriptedDialogs::run(int number, TransferRecord& transfer, const std::function<void()>& help)
{
    static_cast<void>(help);
    m_requests.push_back("dialog " + std::to_string(number));
    const std::string request = "dialog " + std::to_string(number);
    ScriptAnswer answer = m_answers.take(ScriptAnswer::Kind::Dialog, request);
    const DialogTemplate* dialog = FindDialogTemplate(number);
    const bool sameName = dialog && !dialog->name.empty() && answer.target == dialog->name;
    if (answer.target != std::to_string(number) && !sameName)
        throw ScriptProtocolError("the answer for dialog " + answer.target + " met " + request);
    if (!answer.ok)
        return DialogResult::Cancel;
    for (const auto& [control, value] : answer.values) {
        // atoi turns a non-numeric name into 0, which the check below rejects; "12abc" reads as
        // 12.
        const int id = std::atoi(control.c_str());
        const auto found = dialog ? std::find_if(dialog->controls.begin(), dialog->controls.end(),
                                                 [id](const ControlTemplate& c) { return c.id == id; })
                                  : std::vector<ControlTemplate>::const_iterator{};
        if (!dialog || id <= 0 || found == dialog->controls.end())
            throw ScriptProtocolError("dialog " + std::to_string(number) + " has no control " + control);
        if (found->disabled)
            throw ScriptProtocolError("control " + control + " of dialog " + std::to_string(number)
                                      + " is greyed: the user cannot change it");
        // An edit's maximum length counts characters, as the real edit does.
        std::string text = value;
        if (found->maxLength > 0)
            text = CutToCharacters(text, static_cast<size_t>(found->maxLength));
        transfer[id] = text;
        // Choosing a radio button clears the others of its group, as a click does.
        if (found->kind == ControlKind::RadioButton && text == "1") {
            for (const auto& other : dialog->controls) {
                // Buttons named in the same answer keep their own values, so `201=1 202=1` sets
                // both.
                if (other.kind == ControlKind::RadioButton && other.group == found->group && other.id != id
                    && !answer.values.contains(std::to_string(other.id)))
                    transfer[other.id] = "0";
            }
        }
    }
    return DialogResult::Ok;
}

Answer ScriptedDialogs::confirmRemoval(const std::string& caption, const std::string& text)
{
    const Answer answer = askYesNo(caption, text);
    // Appends to the request that askYesNo has just recorded.
    m_requests.back() += " [No]";
    return answer;
}

Answer ScriptedDialogs::askYesNo(const std::string& caption, const std::string& text)
{
    const std::string request = "msgbox " + caption + ": " + text;
    m_requests.push_back(request);
    const ScriptAnswer answer = m_answers.take(ScriptAnswer::Kind::MessageBox, "the question \"" + text + "\"");
    // Only yes or no fit; an ok or cancel answer to a question throws.
    if (answer.target == "yes")
        return Answer::Yes;
    if (answer.target == "no")
        return Answer::No;
    throw ScriptProtocolError("msgbox " + answer.target + " does not answer the Yes/No question \"" + text + "\"");
}

void ScriptedDialogs::showMessage(const std::string& caption, const std::string& text)
{
    const std::string request = "msgbox " + caption + ": " + text;
    m_requests.push_back(request);
    const ScriptAnswer answer = m_answers.take(ScriptAnswer::Kind::MessageBox, "the message \"" + text + "\"");
    // Only ok or cancel fit a message; yes or no throws.
    if (answer.target != "ok" && answer.target != "cancel")
        throw ScriptProtocolError("msgbox " + answer.target + " does not answer the message \"" + text + "\"");
}

DialogResult ScriptedDialogs::inputBox(const std::string& caption, const std::string& prompt, std::string& text,
                                       int maxLength)
{
    // The text the box starts with, when it is not empty: "[85.41]".
    m_requests.push_back("input " + caption + ": " + prompt + (text.empty() ? std::string() : " [" + text + "]"));
    const ScriptAnswer answer = m_answers.take(ScriptAnswer::Kind::Input, "the input box \"" + caption + "\"");
    if (!answer.ok)
        return DialogResult::Cancel;
    text = answer.text;
    // Keeps at most maxLength - 1 characters: with a maxLength of 8, seven are kept.
    if (maxLength > 0)
        text = CutToCharacters(text, static_cast<size_t>(maxLength - 1));
    return DialogResult::Ok;
}

ScriptedMenu::ScriptedMenu()
{
    // Every menu command starts present and enabled; setEnabled ignores any number that is not a
    // menu command.
    for (int command : MenuCommandNumbers()) {
        m_items.insert(command);
        m_enabled.insert(command);
    }
}

void ScriptedMenu::setEnabled(int command, bool enabled)
{
    if (!m_items.contains(command))
        return;
    if (enabled)
        m_enabled.insert(command);
    else
        m_enabled.erase(command);
}

// Starts at the real current time, cut to milliseconds, and keeps that reading until a date
// setting replaces it.
ScriptedClock::ScriptedClock()
    : m_now(std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()))
{
}

ClockReading ScriptedClock::now() const
{
    using namespace std::chrono;
    const auto days = floor<std::chrono::days>(m_now);
    const year_month_day date{days};
    const hh_mm_ss time{m_now - days};
    // The last field is hundredths of a second: 456 ms gives 45.
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count()),
            static_cast<int>(time.subseconds().count() / 10)};
}

void ScriptedClock::set(int year, int month, int day, int hour, int minute, int second)
{
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / month / day};
    // The set time has no fraction, so later readings show 0 hundredths.
    m_now = date + hours{hour} + minutes{minute} + seconds{second};
}

bool ScriptedPrinter::open()
{
    // Opening succeeds only while ready, and write fails until then; `m_received` accumulates
    // across opens.
    m_open = m_ready;
    return m_open;
}

bool ScriptedPrinter::write(std::string_view text)
{
    if (!m_open)
        return false;
    m_received += text;
    return true;
}

SerialOpen ScriptedSerialPort::open(const std::string& device, const SerialSettings& settings)
{
    // Name and settings are recorded even when opening fails. The pending partial command is
    // cleared so it cannot carry over; with an absent modem the open counter does not change.
    m_name = device;
    m_settings = settings;
    m_pending.clear();
    if (m_modem == ScriptedModem::Absent) {
        m_problem = "No such file or directory";
        m_open = false;
        return SerialOpen::CannotOpen;
    }
    m_problem.clear();
    m_open = true;
    ++m_openings;
    return SerialOpen::Opened;
}

void ScriptedSerialPort::close()
{
    // Only closing an open port is counted.
    if (m_open)
        ++m_closings;
    m_open = false;
}

int ScriptedSerialPort::write(std::string_view bytes)
{
    // A closed port refuses with -1; otherwise every byte is accepted and kept in `m_sent` for
    // dumpModem.
    if (!m_open)
        return -1;
    m_sent += bytes;
    for (char c : bytes) {
        if (c == '\r') {
            answerLine(m_pending);
            m_pending.clear();
            continue;
        }
        m_pending += c;
        // The escape to command state has no line end; a modem answers it after
        // its guard time.
        if (m_pending == "+++") {
            m_pending.clear();
            if (m_modem != ScriptedModem::Silent)
                m_input += "0\r";
        }
    }
    return static_cast<int>(bytes.size());
}

// A silent modem never replies, and an echoing one repeats the line before its reply. A line
// longer than 40 characters or starting with the refused text gets "4\r" first. After that, ATD in
// any case selects the dial replies, and a dial ending in ';' falls through to "0\r": "ATDT123;"
// gives "0\r" and "ATDT123" gives "3\r".
void ScriptedSerialPort::answerLine(const std::string& line)
{
    if (m_modem == ScriptedModem::Silent)
        return;
    if (m_modem == ScriptedModem::Echo)
        m_input += line + "\r";
    const bool dial = line.size() >= 3 && (line[0] == 'A' || line[0] == 'a') && (line[1] == 'T' || line[1] == 't')
        && (line[2] == 'D' || line[2] == 'd');
    if (line.size() > 40 || (!m_refused.empty() && line.starts_with(m_refused)))
        m_input += "4\r";
    else if (dial && m_modem == ScriptedModem::Busy)
        m_input += "7\r";
    else if (dial && m_modem == ScriptedModem::Error)
        m_input += "4\r";
    else if (dial && !line.ends_with(';'))
        m_input += "3\r";
    else
        m_input += "0\r";
}

// Hands over everything waiting and leaves the input empty.
std::string ScriptedSerialPort::read()
{
    std::string bytes;
    bytes.swap(m_input);
    return bytes;
}

bool ScriptedSerialPort::waitForInput(int milliseconds)
{
    // Never waits; it only reports whether any reply is waiting.
    static_cast<void>(milliseconds);
    return !m_input.empty();
}

namespace {

// Joins with single blanks and no quoting, so an argument that contains blanks cannot be told
// apart.
std::string commandLine(const std::string& program, const std::vector<std::string>& arguments)
{
    std::string line = program;
    for (const auto& argument : arguments)
        line += " " + argument;
    return line;
}

}  // namespace

bool ScriptedLauncher::start(const std::string& program, const std::vector<std::string>& arguments, WindowShow show)
{
    static_cast<void>(show);
    // Nothing is run: the start is recorded only when the program is a regular file this process
    // may execute.
    if (!isInstalled(program))
        return false;
    m_started.push_back(commandLine(program, arguments));
    return true;
}

bool ScriptedLauncher::isInstalled(const std::string& program) const
{
    struct stat info {};
    return stat(program.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(program.c_str(), X_OK) == 0;
}

bool ScriptedLauncher::startCompanion(const std::string& program, const std::vector<std::string>& arguments,
                                      const std::string& workingDirectory)
{
    if (!isInstalled(program))
        return false;
    // The working directory is part of the record, and the program stays running until
    // endCompanion ends it.
    m_started.push_back(commandLine(program, arguments) + " [in " + workingDirectory + "]");
    m_running.push_back(program);
    return true;
}

bool ScriptedLauncher::endCompanion(const std::string& name)
{
    // Matches the first running program whose file name after the last '/' is `name`; the observer
    // gets the full path after the program is removed from the list.
    const auto found = std::find_if(m_running.begin(), m_running.end(), [&name](const std::string& program) {
        const size_t slash = program.find_last_of('/');
        return program.substr(slash == std::string::npos ? 0 : slash + 1) == name;
    });
    if (found == m_running.end())
        return false;
    const std::string program = *found;
    m_running.erase(found);
    if (m_observer)
        m_observer(program);
    return true;
}

void ScriptedDesktop::saveAndSetWindowColour(Colour colour)
{
    // Only one earlier colour is kept; each call overwrites it.
    m_saved = m_colour;
    m_colour = colour;
}

ScriptedSystemInfo::ScriptedSystemInfo()
{
    // Copies the process environment once; `env` settings then override entries. An entry without
    // '=' is skipped, and each is split at its first '='.
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text = *entry;
        const size_t equals = text.find('=');
        if (equals != std::string::npos)
            m_environment[text.substr(0, equals)] = text.substr(equals + 1);
    }
}

std::optional<DiskSpace> ScriptedSystemInfo::diskSpace(const std::string& path) const
{
    // With fixed figures, space comes from the declared mounts; otherwise statvfs gives total
    // blocks and the blocks free to unprivileged users, each times the fragment size.
    if (m_fixed) {
        const std::optional<FileSystem> found = fileSystem(path);
        if (!found)
            return std::nullopt;
        return DiskSpace{found->totalBytes, found->freeBytes};
    }
    struct statvfs info {};
    if (statvfs(path.c_str(), &info) != 0)
        return std::nullopt;
    return DiskSpace{static_cast<std::uint64_t>(info.f_blocks) * info.f_frsize,
                     static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize};
}

std::string ScriptedSystemInfo::kernel() const
{
    return m_fixed ? std::string("Linux 6.1.0") : PosixKernel();
}

// Runs once: the first call adds a root mount of kFixedRootBytes with half of it free.
void ScriptedSystemInfo::fixFigures()
{
    if (m_fixed)
        return;
    m_fixed = true;
    m_mounts.push_back({"/", "ext4", kFixedRootBytes, kFixedRootBytes / 2});
}

void ScriptedSystemInfo::addFileSystem(const std::string& mountPoint, const std::string& type,
                                       std::optional<std::uint64_t> totalBytes, std::uint64_t freeBytes)
{
    // Declaring a mount also fixes the figures. "/data/" and "/data" name the same mount, and a
    // later line replaces an earlier one, so declaring "/" replaces the default root.
    fixFigures();
    std::string point = std::filesystem::path(mountPoint).lexically_normal().string();
    while (point.size() > 1 && point.back() == '/')
        point.pop_back();
    std::erase_if(m_mounts, [&point](const FixedMount& mount) { return mount.mountPoint == point; });
    m_mounts.push_back({point, type, totalBytes, freeBytes});
}

std::optional<FileSystem> ScriptedSystemInfo::fileSystem(const std::string& path) const
{
    if (!m_fixed)
        return PosixFileSystem(path);
    std::filesystem::path absolute(path);
    if (absolute.is_relative()) {
        std::error_code error;
        absolute = std::filesystem::current_path(error) / absolute;
    }
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    const FixedMount* holding = nullptr;
    for (const FixedMount& mount : m_mounts) {
        // "/" holds every path, and a longer mount point wins. "/data2" is not inside "/data"
        // because the character after the mount point must be '/'.
        const bool inside = mount.mountPoint == "/"
            || (text.starts_with(mount.mountPoint)
                && (text.size() == mount.mountPoint.size() || text[mount.mountPoint.size()] == '/'));
        if (inside && (!holding || mount.mountPoint.size() > holding->mountPoint.size()))
            holding = &mount;
    }
    // A mount declared without a total gives no file system, and so no disk space.
    if (!holding || !holding->totalBytes)
        return std::nullopt;
    return FileSystem{holding->mountPoint, holding->type, *holding->totalBytes, holding->freeBytes};
}

std::optional<std::string> ScriptedSystemInfo::environment(const std::string& name) const
{
    const auto found = m_environment.find(name);
    if (found == m_environment.end())
        return std::nullopt;
    return found->second;
}

// The text window and the dialogs both take answers from this backend's queue.
ScriptedBackend::ScriptedBackend()
    : textWindow(answers)
    , dialogs(answers)
{
}

Ports ScriptedBackend::ports()
{
    // The printer is chosen at the time of the call, so printerInUse must be set before ports() is
    // called.
    Printer& output = printerInUse ? *printerInUse : printer;
    return Ports{screen, textWindow, dialogs, menu, clock, output, serialPort, launcher, help, desktop, systemInfo};
}

}  // namespace tallowmere
