// The modem conversation through the real Qt serial backend, against a fake
// Hayes modem on a pseudo-terminal: what goes out and in which order, and how
// echoing, silent, busy and vanishing modems end every wait.
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "../support/fake_modem.h"
#include "view/commands.h"
#include "view/context.h"
#include "platform/qt/qt_serial_port.h"
#include "platform/qt/qt_services.h"
#include "platform/scripted/scripted_backend.h"
#include "telephone/fund_services.h"
#include "telephone/modem_link.h"

using namespace tallowmere;
using tallowmere::testing::FakeModem;
using Steady = std::chrono::steady_clock;

namespace {

// The scripted screen, noting when each text was first drawn.
class StampedScreen : public Screen {
public:
    // Keeps a reference to the scripted screen and forwards every call to it. The inner screen
    // must outlive this wrapper; in ModemRun, backend is declared before stamped, so
    // backend.screen already exists when this runs.
    explicit StampedScreen(Screen& inner)
        : m_inner(inner)
    {
    }
    void drawText(const TextItem& item) override
    {
        // emplace leaves an existing key alone, so a text drawn again keeps the time of its first
        // drawing. This is the time that the timing tests measure against.
        m_drawn.emplace(item.text, Steady::now());
        m_inner.drawText(item);
    }
    // The other drawing calls pass through untouched; only texts are stamped.
    void drawIcon(const IconItem& item) override { m_inner.drawIcon(item); }
    void drawBox(const BoxItem& box) override { m_inner.drawBox(box); }
    void clear() override { m_inner.clear(); }
    void setPointer(PointerShape shape) override { m_inner.setPointer(shape); }
    void captureMouse(bool on) override { m_inner.captureMouse(on); }
    void bringToTop() override { m_inner.bringToTop(); }
    ClientSize clientSize() const override { return m_inner.clientSize(); }
    void showStatus(const WindowStatus& status) override { m_inner.showStatus(status); }

    // Matches the whole text exactly, so a message must be drawn as one text item to be found.
    bool drew(const std::string& text) const { return m_drawn.count(text) != 0; }
    // map::at throws std::out_of_range for a text never drawn, so each test checks drew() before
    // asking when().
    Steady::time_point when(const std::string& text) const { return m_drawn.at(text); }

private:
    Screen& m_inner;
    std::map<std::string, Steady::time_point> m_drawn;
};

// The exact message that the telephone part draws when the modem gives no answer. The tests check
// both that it appears and that it does not.
const std::string kNoResponse = "ERROR: Modem does not respond at COM1";
// A std::string copy of the default initialisation string. It is written into the configuration
// and compared with the lines the fake modem received, so both sides see the same text.
const std::string kInit(kDefaultInitString);

// One run of the program's telephone part: scripted windows and dialogs, the
// real clock and the Qt serial port on the fake modem's device as COM1, a
// Fidelity account screen shown.
struct ModemRun {
    // Members initialise in declaration order: backend, stamped, clock, port, then ctx. Ports
    // therefore binds references to objects that are already built, and the members are destroyed
    // in the reverse order.
    explicit ModemRun(const FakeModem& modem)
        : stamped(backend.screen)
        , ctx(Ports{stamped, backend.textWindow, backend.dialogs, backend.menu, clock, backend.printer, port,
                    backend.launcher, backend.help, backend.desktop, backend.systemInfo})
    {
        // The COM1 name set below is tied to the fake modem's pseudo-terminal through this
        // variable. It is read when the port is opened, so aMissingDeviceIsNamedWithTheReason can
        // change it after construction.
        backend.systemInfo.setEnvironment("TALLOWMERE_COM1", modem.device());
        // No data file is read: a home without a folder does.
        ctx.useHome("");
        // Port 1 agrees with the "COM1" name given to the telephone state.
        ctx.home().configuration().modemPort = 1;
        ctx.home().configuration().modemInit = kInit;
        // Group 2's number is the one dialled, because currentSet below selects FundGroupSet(2).
        // That is why the tests expect "ATDT5550102;" and calledGroup 2.
        ctx.home().configuration().telephone[2] = "5550102";
        telephone.portName = "COM1";
        ctx.shell.currentSet = FundGroupSet(2);
    }

    ScriptedBackend backend;
    StampedScreen stamped;
    QtClock clock;
    QtSerialPort port;
    Context ctx;
    TelephoneState telephone;
};

// Fractional seconds from `from` to `to`; the result is negative if `to` comes first.
double secondsBetween(Steady::time_point from, Steady::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

class SerialModemTest : public QObject {
    Q_OBJECT

private slots:
    // A first call must open the port and send the reset, the initialisation and the dial, in that
    // order. A second call on the still-open port sends only the hang-up and the dial.
    void firstCallResetsInitialisesAndDialsWithoutNul()
    {
        FakeModem modem({});
        ModemRun run(modem);
        DialHost(run.ctx, run.telephone);
        QCOMPARE(modem.texts(), (std::vector<std::string>{"ATZ", kInit, "ATDT5550102;"}));
        // received() holds the raw bytes, while texts() splits them into lines, so a stray NUL
        // terminator could only be seen here.
        QVERIFY(modem.received().find('\0') == std::string::npos);
        QCOMPARE(run.telephone.lineState, kLineOpen);
        QCOMPARE(run.telephone.calledGroup, 2);
        // An empty open problem means the port opened with no complaint recorded.
        QCOMPARE(run.port.openProblem(), std::string());

        // After a hang-up the next call only dials.
        HangUp(run.ctx, run.telephone);
        DialHost(run.ctx, run.telephone);
        QCOMPARE(modem.texts(),
                 (std::vector<std::string>{"ATZ", kInit, "ATDT5550102;", "AT H0", "ATDT5550102;"}));
        QVERIFY(run.port.isOpen());
    }

    // On exit with a call on, the modem gets the "+++" escape and then a reset, and the port is
    // closed afterwards.
    void exitEscapesResetsAndCloses()
    {
        FakeModem modem({});
        ModemRun run(modem);
        DialHost(run.ctx, run.telephone);
        CloseModemOnExit(run.ctx, run.telephone);
        QCOMPARE(modem.texts(), (std::vector<std::string>{"ATZ", kInit, "ATDT5550102;", "+++", "ATZ"}));
        QVERIFY(!run.port.isOpen());
        QCOMPARE(run.telephone.lineState, kLineClosed);
    }

    void exitDoesNotHangOnAModemThatFellSilent()
    {
        FakeModem::Behaviour behaviour;
        // The fake modem answers its first three commands and then falls silent, so only the
        // exit's commands go unanswered.
        behaviour.silentAfter = 3;  // reset, initialisation and dial are answered
        FakeModem modem(behaviour);
        ModemRun run(modem);
        DialHost(run.ctx, run.telephone);
        QCOMPARE(run.telephone.lineState, kLineOpen);
        const auto start = Steady::now();
        CloseModemOnExit(run.ctx, run.telephone);
        // Exit must give up on the unanswered escape and reset within 8 seconds. It must close the
        // port without showing the no-answer message meant for dialling.
        QVERIFY(secondsBetween(start, Steady::now()) < 8.0);
        QVERIFY(!run.port.isOpen());
        QVERIFY(!run.stamped.drew(kNoResponse));
    }

    void anEchoingModemIsUnderstood()
    {
        FakeModem::Behaviour behaviour;
        // The fake modem repeats each command before its result, so the reply reading must skip
        // the echoed line and still find the result.
        behaviour.echo = true;
        FakeModem modem(behaviour);
        ModemRun run(modem);
        DialHost(run.ctx, run.telephone);
        QCOMPARE(run.telephone.calledGroup, 2);
        QCOMPARE(run.telephone.modemError, kModemNoError);
        QVERIFY(!run.stamped.drew(kNoResponse));
    }

    void aSilentModemGivesTheNoAnswerMessageWithinItsLimit()
    {
        FakeModem::Behaviour behaviour;
        behaviour.silent = true;
        FakeModem modem(behaviour);
        ModemRun run(modem);
        const auto start = Steady::now();
        DialHost(run.ctx, run.telephone);
        QVERIFY(run.stamped.drew(kNoResponse));
        // One second for the reset, two after it, ten for the initialisation.
        const double waited = secondsBetween(start, run.stamped.when(kNoResponse));
        // The expected 13 seconds (1 + 2 + 10) must fall inside 12 to 15 seconds. On failure the
        // measured value is printed.
        QVERIFY2(waited > 12.0 && waited < 15.0, std::to_string(waited).c_str());
        QVERIFY(!run.port.isOpen());
        QCOMPARE(run.telephone.lineState, kLineClosed);
        QCOMPARE(run.telephone.calledGroup, 0);
        // The dial is never sent: the wait ends after the unanswered initialisation.
        QCOMPARE(modem.texts(), (std::vector<std::string>{"ATZ", kInit}));
    }

    void aModemThatVanishesIsReportedWithinASecond()
    {
        FakeModem::Behaviour behaviour;
        behaviour.vanishAfter = 3;  // gone when the dial command comes
        FakeModem modem(behaviour);
        ModemRun run(modem);
        DialHost(run.ctx, run.telephone);
        QVERIFY(modem.vanished());
        QVERIFY(run.stamped.drew(kNoResponse));
        // Measured from the moment the fake modem disappeared to the first drawing of the message,
        // not from the start of the dial.
        const double delay = secondsBetween(modem.vanishedAt(), run.stamped.when(kNoResponse));
        QVERIFY2(delay < 1.0, std::to_string(delay).c_str());
        QVERIFY(!run.port.isOpen());
        QCOMPARE(run.telephone.lineState, kLineClosed);
        // Later commands do not use the closed port.
        QVERIFY(!ModemCommand(run.ctx, run.telephone, KeypadText("ATDT *22#;"), WaitMode::OkBeep));
        // The three lines are the reset, the initialisation and the dial that met the vanished
        // modem. The refused command added nothing, because the closed port was never written to.
        QCOMPARE(modem.texts().size(), std::size_t{3});
    }

    void busyIsReportedInWordsAndStopsTheCaller()
    {
        FakeModem::Behaviour behaviour;
        // The fake modem answers the dial with the numeric result 7. The screen must show it as
        // the busy message in words, not as the no-answer message.
        behaviour.dialResult = "7";
        FakeModem modem(behaviour);
        ModemRun run(modem);
        DialHost(run.ctx, run.telephone);
        QVERIFY(run.stamped.drew("The line is busy (BUSY)"));
        QVERIFY(!run.stamped.drew(kNoResponse));
        // No call is on, but the modem still answers: the port stays open.
        QCOMPARE(run.telephone.calledGroup, 0);
        QVERIFY(run.port.isOpen());
    }

    // The 46-character command is cut after its last comma: "ATDT
    // 1234567890,1234567890,1234567890," (38 characters) plus ";" gives 39 characters. The
    // remainder "123456#;" goes out as "ATDT123456#;". The 42-character command has no comma and
    // is refused without sending anything.
    void aLineOverFortyCharactersIsCutAtACommaOrRefused()
    {
        FakeModem modem({});
        ModemRun run(modem);
        DialHost(run.ctx, run.telephone);
        QVERIFY(ModemCommand(run.ctx, run.telephone, KeypadText("ATDT 1234567890,1234567890,1234567890,123456#;"),
                             WaitMode::OkBeep));
        QVERIFY(!ModemCommand(run.ctx, run.telephone, KeypadText("ATDT 12345678901234567890123456789012345#;"), WaitMode::OkBeep));
        const auto texts = modem.texts();
        // The first three lines are the reset, the initialisation and the dial from DialHost, so
        // only what follows belongs to the two keypad commands.
        QCOMPARE(std::vector<std::string>(texts.begin() + 3, texts.end()),
                 (std::vector<std::string>{"ATDT 1234567890,1234567890,1234567890,;", "ATDT123456#;"}));
        for (const auto& text : texts)
            QVERIFY(text.size() <= 40);
    }

    void aMissingDeviceIsNamedWithTheReason()
    {
        FakeModem modem({});
        ModemRun run(modem);
        // The device is changed before dialling, so the open fails on a path that does not exist.
        run.backend.systemInfo.setEnvironment("TALLOWMERE_COM1", "/dev/no-such-modem");
        DialHost(run.ctx, run.telephone);
        QVERIFY(run.stamped.drew("Communication error: CID = -1 ,  SetComm = 0"));
        QCOMPARE(run.telephone.lineState, kLineClosed);
        QVERIFY(!run.port.openProblem().empty());
        // Nothing reaches the fake modem when the port never opened.
        QVERIFY(modem.texts().empty());
    }

    void cancelEndsAWaitAtOnce()
    {
        FakeModem::Behaviour behaviour;
        behaviour.silent = true;
        FakeModem modem(behaviour);
        QWidget window;
        ModemRun run(modem);
        // This port gets a widget parent, unlike run.port, and is opened directly, outside
        // DialHost.
        QtSerialPort port(&window);
        QCOMPARE(port.open(modem.device(), SettingsFromConfiguration("24", 0)), SerialOpen::Opened);
        TelephoneState telephone;
        Context ctx(Ports{run.stamped, run.backend.textWindow, run.backend.dialogs, run.backend.menu, run.clock,
                          run.backend.printer, port, run.backend.launcher, run.backend.help, run.backend.desktop,
                          run.backend.systemInfo});
        ctx.useHome("");
        ctx.home().configuration().modemPort = 1;
        // With the line already marked open, ModemCommand sends the dial straight away, with no
        // reset or initialisation. The final comparison relies on this.
        telephone.lineState = kLineOpen;
        bool boxShown = false;
        // Fires 1.5 seconds into the silent wait, from the event loop that the wait runs. It
        // cancels any visible progress dialog among the top-level widgets.
        QTimer::singleShot(1500, [&boxShown] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QProgressDialog*>(widget); box && box->isVisible()) {
                    boxShown = true;
                    box->cancel();
                }
            }
        });
        const auto start = Steady::now();
        QVERIFY(!ModemCommand(ctx, telephone, KeypadText("ATDT5550102;"), WaitMode::OkBeep));
        QVERIFY(boxShown);
        QVERIFY(run.stamped.drew("Cancelled: nothing more is sent"));
        // The limit is 1.5 seconds until the cancel plus a margin, far below an unanswered dial's
        // own wait.
        QVERIFY(secondsBetween(start, Steady::now()) < 4.0);
        // The modem still answers as far as anyone knows: the port stays open.
        QVERIFY(port.isOpen());
        QCOMPARE(modem.texts(), std::vector<std::string>{"ATDT5550102;"});
    }

    void theSpeedAndDataFormatAreApplied()
    {
        FakeModem modem({});
        ModemRun run(modem);
        // The speed setting "96" must come out as B9600 on the device, as checked below.
        const SerialOpen opened = run.port.open(modem.device(), SettingsFromConfiguration("96", 0));
        QVERIFY2(opened == SerialOpen::Opened, run.port.openProblem().c_str());
        termios settings{};
        // O_NOCTTY stops the pseudo-terminal from becoming the test process's controlling
        // terminal. A second descriptor on the same device reads the settings that the port
        // applied.
        const int fd = ::open(modem.device().c_str(), O_RDWR | O_NOCTTY);
        QVERIFY(fd >= 0);
        tcgetattr(fd, &settings);
        ::close(fd);
        QCOMPARE(cfgetospeed(&settings), speed_t{B9600});
        QCOMPARE(settings.c_cflag & CSIZE, tcflag_t{CS8});
        QVERIFY(!(settings.c_cflag & PARENB));
        // A pseudo-terminal carries eight bits only: 7E1 is asked for, refused
        // by the device and reported, never dropped in silence.
        run.port.close();
        // Data format 1 asks for seven bits with even parity, which the pseudo-terminal cannot
        // carry. The open must fail with a reason and leave the port closed.
        QCOMPARE(run.port.open(modem.device(), SettingsFromConfiguration("96", 1)), SerialOpen::SettingsRefused);
        QVERIFY(run.port.openProblem().starts_with("the data bits"));
        QVERIFY(!run.port.isOpen());
    }
};

// QTEST_MAIN creates the application and runs each private slot in order. The .moc include
// supplies the meta-object code that Q_OBJECT needs.
QTEST_MAIN(SerialModemTest)
#include "serial_modem_test.moc"
