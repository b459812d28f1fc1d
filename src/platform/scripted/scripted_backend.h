// The scripted backend: every port works in memory, answers come from the
// script's queue, and what the program shows is kept for the dumps. Tests and
// the headless runner use it; nothing here touches a display.
#pragma once

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/ports.h"
#include "platform/scripted/answer_queue.h"
#include "platform/text_buffer.h"

namespace tallowmere {

class ScriptedScreen : public Screen {
public:
    void drawText(const TextItem& item) override { m_list.addText(item); }
    void drawIcon(const IconItem& item) override { m_list.addIcon(item); }
    void drawBox(const BoxItem& box) override { m_list.addBox(box); }
    void clear() override { m_list.clear(); }
    void setPointer(PointerShape shape) override { m_pointer = shape; }
    void captureMouse(bool on) override { m_captured = on; }
    void bringToTop() override { ++m_raised; }
    ClientSize clientSize() const override { return m_size; }
    void showStatus(const WindowStatus& status) override { m_status = status; }

    void setClientSize(ClientSize size) { m_size = size; }
    // What the window shows around the screens, as last told.
    const WindowStatus& status() const { return m_status; }
    const DisplayList& displayList() const { return m_list; }
    PointerShape pointer() const { return m_pointer; }
    bool captured() const { return m_captured; }

private:
    DisplayList m_list;
    ClientSize m_size{1024, 714};
    PointerShape m_pointer = PointerShape::Arrow;
    bool m_captured = false;
    int m_raised = 0;
    WindowStatus m_status;
};

// One line of the text window's transcript, or the mark of a clear that
// removed lines.
struct TranscriptLine {
    enum class Kind { Text, Cleared };
    Kind kind = Kind::Text;
    std::string text;  // whole, 80 characters
};

class ScriptedTextWindow : public TextWindow {
public:
    explicit ScriptedTextWindow(AnswerQueue& answers);
    // The buffer reports the lines it drops to this window.
    ScriptedTextWindow(const ScriptedTextWindow&) = delete;
    ScriptedTextWindow& operator=(const ScriptedTextWindow&) = delete;
    void gotoXY(int column, int line) override { m_buffer.gotoXY(column, line); }
    void write(std::string_view text) override { m_buffer.write(text); }
    void lineEnd() override { m_buffer.lineEnd(); }
    std::string readLine() override;
    char readKey() override;
    bool keyWaiting() override;
    void clear() override;
    int whereX() const override { return m_buffer.column(); }
    int whereY() const override { return m_buffer.line(); }
    void bringToTop() override {}

    const TextBuffer& buffer() const { return m_buffer; }
    // Every line written since the window was made, in order: those that clears
    // and scrolling removed, with a mark for each clear that removed any, then
    // the lines the window holds now. Blank lines are left out.
    std::vector<TranscriptLine> transcript() const;

private:
    AnswerQueue& m_answers;
    TextBuffer m_buffer;
    std::vector<TranscriptLine> m_removed;
};

class ScriptedDialogs : public Dialogs {
public:
    explicit ScriptedDialogs(AnswerQueue& answers)
        : m_answers(answers)
    {
    }
    DialogResult run(int number, TransferRecord& transfer, const std::function<void()>& help) override;
    Answer askYesNo(const std::string& caption, const std::string& text) override;
    // Recorded with " [No]" after the text: No is what it offers first.
    Answer confirmRemoval(const std::string& caption, const std::string& text) override;
    void showMessage(const std::string& caption, const std::string& text) override;
    DialogResult inputBox(const std::string& caption, const std::string& prompt, std::string& text,
                          int maxLength) override;

    // What was asked, in order ("dialog 990", "msgbox PRINTER: Is printer turned on ?",
    // "input ENTER NEW DATA: Enter new value [85.41]" with the text the box
    // starts with).
    const std::vector<std::string>& requests() const { return m_requests; }

private:
    AnswerQueue& m_answers;
    std::vector<std::string> m_requests;
};

class ScriptedMenu : public Menu {
public:
    // A fresh menu: every item of the menu resource enabled.
    ScriptedMenu();
    void setEnabled(int command, bool enabled) override;
    bool isEnabled(int command) const override { return m_enabled.contains(command); }
    const std::set<int>& enabled() const { return m_enabled; }

private:
    std::set<int> m_items;
    std::set<int> m_enabled;
};

// A clock that stands still until the program waits: each idle step moves it on
// by one hundredth, so waits take no real time and runs repeat exactly.
class ScriptedClock : public Clock {
public:
    ScriptedClock();
    ClockReading now() const override;
    void idle() override { m_now += std::chrono::milliseconds(10); }
    void set(int year, int month, int day, int hour, int minute, int second);

private:
    std::chrono::sys_time<std::chrono::milliseconds> m_now;
};

class ScriptedPrinter : public Printer {
public:
    bool open() override;
    bool isOpen() const override { return m_open; }
    bool write(std::string_view text) override;
    bool flush() override { return m_open && m_ready; }
    void close() override { m_open = false; }

    PrinterRefusal refusal() const override { return m_refusal; }

    void setReady(bool ready) { m_ready = ready; }
    // Not ready, and why the printer refuses.
    void refuse(PrinterRefusal refusal)
    {
        m_ready = false;
        m_refusal = std::move(refusal);
    }
    // Everything received, as sent.
    const std::string& received() const { return m_received; }

private:
    bool m_ready = true;
    PrinterRefusal m_refusal;
    bool m_open = false;
    std::string m_received;
};

// Sends the printer output to two printers at once: the scripted one, which the
// runner's dump reads, and a real one, so that a script run with TALLOWMERE_PRN
// leaves the printed file as the program would.
class TeePrinter : public Printer {
public:
    TeePrinter(Printer& first, Printer& second)
        : m_first(first)
        , m_second(second)
    {
    }
    bool open() override
    {
        const bool first = m_first.open();
        return m_second.open() && first;
    }
    bool isOpen() const override { return m_first.isOpen() && m_second.isOpen(); }
    bool write(std::string_view text) override
    {
        const bool first = m_first.write(text);
        return m_second.write(text) && first;
    }
    bool flush() override
    {
        const bool first = m_first.flush();
        return m_second.flush() && first;
    }
    void close() override
    {
        m_first.close();
        m_second.close();
    }
    // The real printer's reason goes first: it is the one the user has to mend.
    PrinterRefusal refusal() const override
    {
        const PrinterRefusal second = m_second.refusal();
        return second.kind != PrinterRefusal::Kind::NotReady || !second.detail.empty() ? second : m_first.refusal();
    }

private:
    Printer& m_first;
    Printer& m_second;
};

// How the in-memory modem answers: with numeric result codes like a modem set
// with V0 (0 OK, 3 NO CARRIER, 4 ERROR, 7 BUSY), echoing the command first, not
// at all, busy or refusing every dial command; or there is no device.
enum class ScriptedModem { Ok, Echo, Silent, Busy, Error, Absent };

class ScriptedSerialPort : public SerialPort {
public:
    SerialOpen open(const std::string& device, const SerialSettings& settings) override;
    std::string openProblem() const override { return m_problem; }
    bool isOpen() const override { return m_open; }
    void flush() override { m_input.clear(); }
    int write(std::string_view bytes) override;
    std::string read() override;
    bool waitForInput(int milliseconds) override;
    int takeError() override { return 0; }
    void close() override;
    // A fixed list, the same on every machine.
    std::vector<std::string> listDevices() const override { return {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"}; }

    void setModem(ScriptedModem modem) { m_modem = modem; }
    void setPresent(bool present) { m_modem = present ? ScriptedModem::Ok : ScriptedModem::Absent; }
    // Whatever the kind, command lines that begin with `text` are answered 4
    // (ERROR): a modem that takes a call but refuses one line of it.
    void refuseLinesBeginningWith(std::string text) { m_refused = std::move(text); }
    // Bytes the modem will answer with, delivered to the next reads.
    void queueInput(std::string bytes) { m_input += bytes; }
    // Every byte written, in order, across all openings.
    const std::string& sent() const { return m_sent; }
    const std::string& portName() const { return m_name; }
    const SerialSettings& settings() const { return m_settings; }
    int openings() const { return m_openings; }
    int closings() const { return m_closings; }

private:
    void answerLine(const std::string& line);

    ScriptedModem m_modem = ScriptedModem::Ok;
    std::string m_refused;
    bool m_open = false;
    int m_openings = 0;
    int m_closings = 0;
    std::string m_name;
    std::string m_problem;
    SerialSettings m_settings;
    std::string m_sent;
    std::string m_pending;
    std::string m_input;
};

// Starts nothing: it records the starts of programs that are installed (an
// executable file at the path given) and keeps the companions running until the
// script ends them.
class ScriptedLauncher : public Launcher {
public:
    bool start(const std::string& program, const std::vector<std::string>& arguments, WindowShow show) override;
    bool isInstalled(const std::string& program) const override;
    bool startCompanion(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& workingDirectory) override;
    void setEndObserver(EndObserver observer) override { m_observer = std::move(observer); }
    // Ends the companion started first of those still running whose file name
    // is `name` and tells the observer. False when none of that name runs.
    bool endCompanion(const std::string& name);
    // "PROGRAM ARG ..." for every start, in order; a companion's line ends with
    // "[in DIRECTORY]".
    const std::vector<std::string>& started() const { return m_started; }
    // The paths of the companions still running, in the order they started.
    const std::vector<std::string>& running() const { return m_running; }

private:
    std::vector<std::string> m_started;
    std::vector<std::string> m_running;
    EndObserver m_observer;
};

class ScriptedHelp : public Help {
public:
    void showTopic(const std::string& keyword) override { m_requests.push_back("topic \"" + keyword + "\""); }
    void showContents() override { m_requests.push_back("contents"); }
    void showHelpOnHelp() override { m_requests.push_back("help-on-help"); }
    void quit() override { m_requests.push_back("quit"); }
    const std::vector<std::string>& requests() const { return m_requests; }

private:
    std::vector<std::string> m_requests;
};

class ScriptedDesktop : public Desktop {
public:
    void saveAndSetWindowColour(Colour colour) override;
    void restoreWindowColour() override { m_colour = m_saved; }
    void beep() override { ++m_beeps; }
    void endProgram(int status) override
    {
        m_ended = true;
        m_status = status;
    }
    bool ended() const { return m_ended; }
    int status() const { return m_status; }
    int beeps() const { return m_beeps; }
    Colour windowColour() const { return m_colour; }

private:
    Colour m_saved{255, 255, 255};
    Colour m_colour{255, 255, 255};
    int m_beeps = 0;
    bool m_ended = false;
    int m_status = 0;
};

class ScriptedSystemInfo : public SystemInfo {
public:
    // Starts from the process environment and the machine's own file systems.
    ScriptedSystemInfo();
    std::string operatingSystem() const override { return "Linux"; }
    std::string kernel() const override;
    std::string windowSystem() const override { return "scripted"; }
    std::uint64_t freeMemoryBytes() const override { return 512ull << 20; }
    std::uint64_t freeSwapBytes() const override { return m_fixed ? kFixedSwapBytes : 0; }
    std::optional<DiskSpace> diskSpace(const std::string& path) const override;
    std::optional<FileSystem> fileSystem(const std::string& path) const override;
    std::optional<std::string> environment(const std::string& name) const override;
    void setEnvironment(const std::string& name, const std::string& value) { m_environment[name] = value; }

    // From now on the figures are the same on every machine: a fixed kernel,
    // swap space and root file system ("/", ext4, kFixedRootBytes with half of
    // it free), and the file systems that addFileSystem mounts. Paths are
    // placed on them by their text alone; nothing is asked of the machine.
    void fixFigures();
    // Mounts a file system in the fixed figures (fixing them); one whose
    // totalBytes is nullopt holds its paths but cannot be read.
    void addFileSystem(const std::string& mountPoint, const std::string& type,
                       std::optional<std::uint64_t> totalBytes, std::uint64_t freeBytes);
    bool figuresFixed() const { return m_fixed; }

    static constexpr std::uint64_t kFixedSwapBytes = 1024000000ull;
    static constexpr std::uint64_t kFixedRootBytes = 10240000000ull;

private:
    struct FixedMount {
        std::string mountPoint;
        std::string type;
        std::optional<std::uint64_t> totalBytes;
        std::uint64_t freeBytes = 0;
    };
    std::map<std::string, std::string> m_environment;
    bool m_fixed = false;
    std::vector<FixedMount> m_mounts;
};

// All scripted ports of one run, sharing one answer queue.
struct ScriptedBackend {
    ScriptedBackend();
    Ports ports();

    AnswerQueue answers;
    ScriptedScreen screen;
    ScriptedTextWindow textWindow;
    ScriptedDialogs dialogs;
    ScriptedMenu menu;
    ScriptedClock clock;
    ScriptedPrinter printer;
    ScriptedSerialPort serialPort;
    ScriptedLauncher launcher;
    ScriptedHelp help;
    ScriptedDesktop desktop;
    ScriptedSystemInfo systemInfo;
    // When set, the ports hand this printer out instead of `printer`.
    Printer* printerInUse = nullptr;
};

}  // namespace tallowmere
