// The modem conversation on the scripted port: results read as lines, the
// limits of the waits, the port settings, and what each kind of modem makes of
// a call. The scripted clock moves only while the program waits, so the times
// measured here are the program's own limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/commands.h"
#include "resources/command_numbers.h"
#include "support/scripted_context.h"
#include "shell/menu_state.h"
#include "telephone/fund_services.h"
#include "telephone/modem_link.h"
#include "telephone/modem_setup.h"

namespace tallowmere {
namespace {

using testing::ScriptedContext;

// Each case feeds its chunks to a fresh reader. A reply counts only once its CR arrives, and lines
// starting with AT or at are dropped as echo. Both numeric codes (0 Ok, 3 NoCarrier, 4 Error, 6
// NoDialtone, 7 Busy, 8 NoAnswer) and word results are recognised, and unknown lines give nothing.
TEST(ResultLineReader, WholeLinesOnlyAndNeverTheEcho)
{
    const struct {
        std::vector<std::string> chunks;
        std::vector<ModemReply> replies;
    } cases[] = {
        {{"0\r"}, {ModemReply::Ok}},
        {{"0"}, {}},                               // no CR yet: no result
        {{"3", "\r"}, {ModemReply::NoCarrier}},   // a line across two reads
        {{"\r\n4\r\n"}, {ModemReply::Error}},     // word-style line ends
        {{"ATZ\r0\r"}, {ModemReply::Ok}},         // the echo is passed over
        {{"ATDT 1*7*5555*3*20*;\r0\r"}, {ModemReply::Ok}},
        {{"at h0\r", "7\r"}, {ModemReply::Busy}},
        {{"6\r8\r"}, {ModemReply::NoDialtone, ModemReply::NoAnswer}},
        {{"OK\r", "NO CARRIER\r", "BUSY\r"}, {ModemReply::Ok, ModemReply::NoCarrier, ModemReply::Busy}},
        {{"+++\r", "40\r", "X\r"}, {}},            // neither echo nor result
        {{" 0 \r"}, {ModemReply::Ok}},
    };
    for (const auto& c : cases) {
        // A new reader per case keeps an unfinished line such as "0" from leaking into the next
        // case.
        ResultLineReader reader;
        std::vector<ModemReply> replies;
        std::string trace;
        for (const auto& chunk : c.chunks) {
            trace += chunk;
            for (ModemReply reply : reader.feed(chunk))
                replies.push_back(reply);
        }
        // The trace is set after feeding, so a failure shows all chunks joined.
        SCOPED_TRACE(trace);
        EXPECT_EQ(replies, c.replies);
    }
}

// Only dial commands grow. A non-dial command stays at 1000 however long it is, as the init string
// shows. A dial command adds 25 per character of the whole command and 200 per comma. For example,
// "atdt1,2;" has 8 characters and one comma, giving 1000 + 200 + 200 = 1400.
TEST(ModemLink, WaitLimitsGrowWithPausesAndKeys)
{
    const struct {
        std::string command;
        int limit;
    } cases[] = {
        {"ATZ", 1000},
        {"AT &F Q0 V0 E0 M1 S7=1 S8=2 S11=120 X0", 1000},
        {"ATDT;", 1000 + 5 * 25},
        {"ATDT5550102,,,,,,#;", 1000 + 6 * 200 + 19 * 25},
        {"atdt1,2;", 1000 + 200 + 8 * 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(WaitLimit(c.command), c.limit);
    }
}

TEST(ModemLink, PortsAndSettingsFromTheConfiguration)
{
    ScriptedContext run;
    EXPECT_EQ(DeviceForPort(run.ctx, run.states.telephone, 1), "/dev/ttyS0");
    EXPECT_EQ(DeviceForPort(run.ctx, run.states.telephone, 4), "/dev/ttyS3");
    run.backend.systemInfo.setEnvironment("TALLOWMERE_COM4", "/dev/ttyUSB0");
    EXPECT_EQ(DeviceForPort(run.ctx, run.states.telephone, 4), "/dev/ttyUSB0");
    // An empty environment value is ignored, and COM2 keeps its usual /dev/ttyS1.
    run.backend.systemInfo.setEnvironment("TALLOWMERE_COM2", "");
    EXPECT_EQ(DeviceForPort(run.ctx, run.states.telephone, 2), "/dev/ttyS1");

    const struct {
        std::string code;
        int format;
        int baud;
        int bits;
        char parity;
    } cases[] = {{"12", 0, 1200, 8, 'N'}, {"24", 0, 2400, 8, 'N'}, {"96", 1, 9600, 7, 'E'},
                 {"19", 0, 19200, 8, 'N'}, {"??", 0, 2400, 8, 'N'}};
    // Format 1 gives 7 data bits with even parity and format 0 gives 8N1. An unknown speed code
    // falls back to 2400 baud.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code + " " + std::to_string(c.format));
        const SerialSettings settings = SettingsFromConfiguration(c.code, c.format);
        EXPECT_EQ(settings.baudRate, c.baud);
        EXPECT_EQ(settings.dataBits, c.bits);
        EXPECT_EQ(settings.parity, c.parity);
        EXPECT_EQ(settings.stopBits, 1);
    }
}

// A Fidelity account screen with a modem on COM2.
struct CallRun : ScriptedContext {
    // Sets up a modem on COM2 with the default init string and a number in telephone slot 2. The
    // portfolio is open with fund group set 2 on the fund-group menu, so DialHost has what it
    // needs.
    explicit CallRun(ScriptedModem modem)
    {
        backend.serialPort.setModem(modem);
        ctx.home().configuration().modemPort = 2;
        ctx.home().configuration().modemInit = std::string(kDefaultInitString);
        ctx.home().configuration().telephone[2] = "5550102";
        states.telephone.portName = "COM2";
        ctx.shell.portfolioState = PortfolioState::Opened;
        ctx.shell.currentSet = FundGroupSet(2);
        ctx.shell.accountMenu = AccountMenu::FundGroup;
    }
    // Hundredths since midnight, e.g. 00:01:02.05 gives ((0*60+1)*60+2)*100+5 = 6205.
    int hundredthsNow() const
    {
        const ClockReading now = backend.clock.now();
        return ((now.hour * 60 + now.minute) * 60 + now.second) * 100 + now.hundredths;
    }
    // True only when some drawn text item equals the whole string exactly.
    bool drew(const std::string& text) const
    {
        for (const auto& item : texts()) {
            if (item.text == text)
                return true;
        }
        return false;
    }
};

// Ok and Echo modems complete the call, leaving calledGroup 2 and the line open. Busy and Error
// leave the port open with no call. A silent modem closes the port. Every case also checks that no
// NUL byte was sent and that the balance command is enabled exactly when a call is on.
TEST(ModemLink, EachKindOfModemEndsTheCallAsItShould)
{
    const struct {
        ScriptedModem modem;
        int calledGroup;
        int lineState;
        const char* shown;  // nullptr: nothing reported
    } cases[] = {
        {ScriptedModem::Ok, 2, kLineOpen, nullptr},
        {ScriptedModem::Echo, 2, kLineOpen, nullptr},
        {ScriptedModem::Busy, 0, kLineOpen, "The line is busy (BUSY)"},
        {ScriptedModem::Error, 0, kLineOpen, "The modem answered ERROR: the command was not carried out"},
        {ScriptedModem::Silent, 0, kLineClosed, "ERROR: Modem does not respond at COM2"},
    };
    for (const auto& c : cases) {
        // The modem kind is traced as its number, so a failure names the case.
        SCOPED_TRACE(static_cast<int>(c.modem));
        CallRun run(c.modem);
        DialHost(run.ctx, run.states.telephone);
        EXPECT_EQ(run.states.telephone.calledGroup, c.calledGroup);
        EXPECT_EQ(run.states.telephone.lineState, c.lineState);
        EXPECT_EQ(run.backend.serialPort.isOpen(), c.lineState != kLineClosed);
        if (c.shown) {
            EXPECT_TRUE(run.drew(c.shown));
        }
        EXPECT_EQ(run.backend.serialPort.sent().find('\0'), std::string::npos);
        // The account-info commands are there only while a call is on.
        EXPECT_EQ(EnabledCommands(MenuFactsOf(run.ctx, run.states.telephone, run.states.companions)).contains(kAccountBalanceCommand),
                  c.calledGroup != 0);
    }
}

TEST(ModemLink, ASilentModemIsGivenUpWithinTheLimits)
{
    CallRun run(ScriptedModem::Silent);
    const int start = run.hundredthsNow();
    // The scripted clock advances only during the program's waits, so the difference below is the
    // sum of its own waits.
    OpenModem(run.ctx, run.states.telephone);
    const int waited = run.hundredthsNow() - start;
    // The reset's second and its two-second pause, the initialisation's ten
    // seconds, the five seconds of the message, the beeps and the polls. own steps.
    EXPECT_GE(waited, 1800);
    // The upper bound of 2000 hundredths (20 seconds) catches any extra wait added to the give-up
    // path.
    EXPECT_LE(waited, 2000);
    EXPECT_EQ(run.states.telephone.modemError, kModemNoAnswer);
    // The port must be closed exactly once, not again on a later step.
    EXPECT_EQ(run.backend.serialPort.closings(), 1);
}

// The port is closed under a live call. The next command must fail without writing a byte, mark
// the line closed, and take the account commands off the menu.
TEST(ModemLink, AClosedPortIsNeverWrittenTo)
{
    CallRun run(ScriptedModem::Ok);
    DialHost(run.ctx, run.states.telephone);
    run.backend.serialPort.close();
    const std::string before = run.backend.serialPort.sent();
    EXPECT_FALSE(ModemCommand(run.ctx, run.states.telephone, KeypadText("ATDT *22#;"), WaitMode::OkBeep));
    EXPECT_EQ(run.backend.serialPort.sent(), before);
    EXPECT_EQ(run.states.telephone.lineState, kLineClosed);
    EXPECT_FALSE(EnabledCommands(MenuFactsOf(run.ctx, run.states.telephone, run.states.companions)).contains(kAccountBalanceCommand));
}

// After a hang-up, closing on exit adds nothing to the sent bytes but still closes the port.
TEST(ModemLink, ExitAfterHangUpSendsNothingButClosesThePort)
{
    CallRun run(ScriptedModem::Ok);
    DialHost(run.ctx, run.states.telephone);
    HangUp(run.ctx, run.states.telephone);
    const std::string before = run.backend.serialPort.sent();
    CloseModemOnExit(run.ctx, run.states.telephone);
    EXPECT_EQ(run.backend.serialPort.sent(), before);
    EXPECT_FALSE(run.backend.serialPort.isOpen());
}

// modemPort 0 means no modem is configured, so dialling neither opens the port nor sends anything.
TEST(ModemLink, WithoutAModemNothingIsOpened)
{
    CallRun run(ScriptedModem::Ok);
    run.ctx.home().configuration().modemPort = 0;
    DialHost(run.ctx, run.states.telephone);
    EXPECT_EQ(run.backend.serialPort.openings(), 0);
    EXPECT_TRUE(run.backend.serialPort.sent().empty());
}

// A blank or all-space entry stores the default. A missing AT is added with no space, so "&f e0
// v0" becomes "AT&F E0 V0". The text is upper-cased, and an existing prefix keeps its spacing.
TEST(ModemSetup, InitialisationStringAsStored)
{
    const struct {
        std::string entry;
        std::string stored;
    } cases[] = {
        {"", std::string(kDefaultInitString)},
        {"   ", std::string(kDefaultInitString)},
        {"&f e0 v0", "AT&F E0 V0"},
        {"at &f v0", "AT &F V0"},
        {"AT Z", "AT Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(InitStringFromEntry(c.entry), c.stored);
    }
}

// Each case answers dialog 350 with one speed, one format and one dial button on. It starts from
// speed "96" and format 0, so each expected value comes from the answer. Controls 101 to 104 give
// 12, 24, 96 and 19, and 105 also gives 19. Format 110 and 111 give 0 and 1, and dial 109 and 112
// give ATDT and ATDP.
TEST(ModemSetup, DialogReadsAndWritesTheSettings)
{
    const struct {
        int speedControl;
        std::string code;
        int formatControl;
        int format;
        int dialControl;
        std::string prefix;
    } cases[] = {
        {101, "12", 110, 0, 109, "ATDT"},
        {102, "24", 111, 1, 112, "ATDP"},
        {103, "96", 110, 0, 109, "ATDT"},
        {104, "19", 110, 0, 109, "ATDT"},
        {105, "19", 111, 1, 109, "ATDT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speedControl);
        ScriptedContext run;
        run.ctx.home().configuration().modemSpeed = "96";
        run.ctx.home().configuration().dataFormat = 0;
        ScriptAnswer answer;
        answer.kind = ScriptAnswer::Kind::Dialog;
        answer.target = "350";
        answer.ok = true;
        // Every radio control is first set to "0", so only the three chosen below are on.
        for (int control : {101, 102, 103, 104, 105, 110, 111, 109, 112})
            answer.values[std::to_string(control)] = "0";
        answer.values[std::to_string(c.speedControl)] = "1";
        answer.values[std::to_string(c.formatControl)] = "1";
        answer.values[std::to_string(c.dialControl)] = "1";
        // An empty init field must store the default string, checked below.
        answer.values["115"] = "";
        run.backend.answers.push(answer);
        EXPECT_EQ(ModemSetupDialog(run.ctx), DialogResult::Ok);
        EXPECT_EQ(run.ctx.home().configuration().modemSpeed, c.code);
        EXPECT_EQ(run.ctx.home().configuration().dataFormat, c.format);
        EXPECT_EQ(run.ctx.home().configuration().dialPrefix, c.prefix);
        EXPECT_EQ(run.ctx.home().configuration().modemInit, std::string(kDefaultInitString));
    }
}

}  // namespace
}  // namespace tallowmere
