// The brokerage menu's procedures on a portfolio against the scripted modem:
// what is keyed for orders, quotes and the cash account, the hang-up at the
// end, the first use that sets the brokerage up, what the order dialogs
// refuse, a call without a usable modem that claims nothing, and a modem that
// answers ERROR to the symbol line.
#include <gtest/gtest.h>

#include <utility>

#include "view/context.h"
#include "config/configuration_file.h"
#include "platform/scripted/scripted_backend.h"
#include "storage/portfolio_files.h"
#include "support/fresh_directory.h"
#include "telephone/brokerage_file.h"
#include "telephone/brokerage_menu.h"
#include "telephone/telephone_state.h"
#include "support/list_on_screen.h"

namespace tallowmere {
namespace {

// The scripted modem, except that it answers ERROR (4) to lines that begin
// with a given text, which then never reach it.
class RefusingModem : public SerialPort {
public:
    // Holds the scripted serial port by reference, so that port must outlive this wrapper; the
    // fixture keeps this by declaring backend before modem.
    explicit RefusingModem(ScriptedSerialPort& modem)
        : m_modem(modem)
    {
    }
    // An empty text refuses nothing, because write tests m_refused.empty() first; a later call
    // replaces the earlier prefix.
    void refuseLinesBeginningWith(std::string text) { m_refused = std::move(text); }
    // Every byte handed to write, refused lines included, which is why a refused line still shows
    // up in sentLines.
    const std::string& sent() const { return m_sent; }

    SerialOpen open(const std::string& device, const SerialSettings& settings) override
    {
        return m_modem.open(device, settings);
    }
    std::string openProblem() const override { return m_modem.openProblem(); }
    bool isOpen() const override { return m_modem.isOpen(); }
    // Also drops ERROR answers not yet read, so an answer to an earlier line cannot be taken for
    // the answer to a later one.
    void flush() override
    {
        m_modem.flush();
        m_answer.clear();
    }
    // Bytes gather in m_pending until a carriage return, or until they are exactly "+++", and only
    // then is the whole piece refused or passed on. A line written in several calls is therefore
    // judged as one: with the prefix "ATDT432261#", writing "ATDT43" and then "2261#,,,,,,,1;\r"
    // queues a single "4\r", and the scripted modem sees nothing.
    int write(std::string_view bytes) override
    {
        m_sent += bytes;
        for (char c : bytes) {
            m_pending += c;
            // "+++" goes through with no line end because it is compared whole; "A+++" keeps
            // waiting for a carriage return.
            if (c != '\r' && m_pending != "+++")
                continue;
            if (!m_refused.empty() && m_pending.starts_with(m_refused))
                m_answer += "4\r";
            else
                m_modem.write(m_pending);
            m_pending.clear();
        }
        // The full size is reported even for a refused or still pending line, so the caller never
        // sees a short write.
        return static_cast<int>(bytes.size());
    }
    // Refusals are read before the scripted modem's own answer, and std::exchange empties m_answer
    // so each "4\r" is read only once.
    std::string read() override { return std::exchange(m_answer, {}) + m_modem.read(); }
    // A queued refusal counts as input at once, without waiting on the scripted modem.
    bool waitForInput(int milliseconds) override { return !m_answer.empty() || m_modem.waitForInput(milliseconds); }
    int takeError() override { return m_modem.takeError(); }
    void close() override { m_modem.close(); }

private:
    ScriptedSerialPort& m_modem;
    std::string m_refused;
    std::string m_sent;
    std::string m_pending;
    std::string m_answer;
};

class BrokerageCallTest : public ::testing::Test {
protected:
    // The Ports are the backend's own except that modem takes the serial port's place, so every
    // byte the code under test writes passes through RefusingModem. The members are declared in
    // the order they are built here.
    BrokerageCallTest()
        : modem(backend.serialPort)
        , ctx(Ports{backend.screen, backend.textWindow, backend.dialogs, backend.menu, backend.clock, backend.printer,
                    modem, backend.launcher, backend.help, backend.desktop, backend.systemInfo})
    {
        backend.clock.set(1996, 12, 10, 9, 30, 0);
        ctx.useHome(folder.path());
        ctx.home().configuration() = ShippedConfiguration();
        ctx.home().configuration().referenceDate = "01-01-96";
        // Port 2 goes with telephone.portName "COM2"; the no-modem test sets the port to 0.
        ctx.home().configuration().modemPort = 2;
        // Entries 16 and 18 are the numbers the Fidelity and Vanguard calls dial, as the expected
        // "ATDT5550116" and "ATDT5550118" lines show.
        ctx.home().configuration().telephone[16] = "5550116";
        ctx.home().configuration().telephone[18] = "5550118";
        telephone.portName = "COM2";
        // The configuration is on disk before portfolio 1 is opened.
        WriteConfigurationFile(ctx.home().configurationPath(), ctx.home().configuration());
        OpenPortfolioFiles(ctx, 1);
        // Both brokerages get details and a schedule on disk, so a call goes straight to its
        // procedure; the first-use test deletes the Vanguard file to get the other path.
        WriteBrokerageDetails(ctx, Brokerage::Fidelity, {"123-45-6789", "4321", "X100"});
        StoreSchedule(ctx, Brokerage::Fidelity, DefaultSchedule(Brokerage::Fidelity));
        WriteBrokerageDetails(ctx, Brokerage::Vanguard, {"", "8642", "9001234"});
        StoreSchedule(ctx, Brokerage::Vanguard, DefaultSchedule(Brokerage::Vanguard));
    }

    // Answers are queued in the order the code asks for them; tests check backend.answers.empty()
    // to prove each one was used, no more and no fewer.
    void dialog(int number, bool ok, std::map<std::string, std::string> values = {})
    {
        backend.answers.push({ScriptAnswer::Kind::Dialog, 0, std::to_string(number), ok, std::move(values), ""});
    }
    void messageBox(const char* answer) { backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, answer, true, {}, ""}); }
    void input(const std::string& text, bool ok = true)
    {
        backend.answers.push({ScriptAnswer::Kind::Input, 0, "", ok, {}, text});
    }
    void key(const std::string& text) { backend.answers.push({ScriptAnswer::Kind::Key, 0, "", true, {}, text}); }

    // The good-till-cancelled limit order to buy 100 IBM at 34 3/8, confirmed.
    void limitOrder()
    {
        // The first "yes" is to placing an order at all and the last confirms it; the symbol is
        // typed in lower case with a trailing space.
        messageBox("yes");
        dialog(100, true, {{"207", "ibm "}, {"208", "100"}, {"215", "1"}, {"203", "1"}});
        input("34 3/8");
        dialog(200, true, {{"511", "1"}});
        messageBox("yes");
    }

    // The command lines the modem received, line ends dropped.
    std::vector<std::string> sentLines() const
    {
        // Bytes after the last carriage return are not returned, so an unfinished line never
        // appears.
        std::vector<std::string> lines;
        std::string line;
        for (char c : modem.sent()) {
            if (c != '\r') {
                line += c;
                continue;
            }
            lines.push_back(line);
            line.clear();
        }
        return lines;
    }
    // Matches a substring of any drawn text, whereas asked needs an exact request.
    bool shown(const std::string& text) const
    {
        for (const auto& item : backend.screen.displayList().items()) {
            if (item.kind == DisplayItem::Kind::Text && item.text.text.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    bool asked(const std::string& request) const
    {
        for (const std::string& made : backend.dialogs.requests()) {
            if (made == request)
                return true;
        }
        return false;
    }

    testing::FreshDirectory folder;
    ScriptedBackend backend;
    RefusingModem modem;
    Context ctx;
    TelephoneState telephone;
};

using Lines = std::vector<std::string>;
// The line expected right after "ATZ" in every call that reaches the modem.
const std::string kInit = "AT &F Q0 V0 E0 M1 S7=1 S8=2 S11=120 X0";

TEST_F(BrokerageCallTest, FidelityLimitOrderIsKeyedAfterTheIdentificationAndTheLineHungUp)
{
    limitOrder();
    dialog(300, true, {{"310", "1"}});
    dialog(400, true, {{"411", "1"}});
    messageBox("yes");
    dialog(300, true, {{"314", "1"}});
    BrokerageAction(ctx, telephone, Brokerage::Fidelity, 1);

    // Every dial line ends in ";", so the modem stays in command mode between the keyed lines
    // until "AT H0" hangs up.
    EXPECT_EQ(sentLines(), (Lines{"ATZ", kInit, "ATDT5550116,,,,,;", "ATDT,1234,56789,,,,4321#;", "ATDT1,,1;",
                                  "ATDT432261#,,,,,,,1;", "ATDT100#,,,234#,,38#,,2;", "ATDT1;", "AT H0"}));
    EXPECT_EQ(telephone.lineState, kLineHungUp);
    EXPECT_EQ(PickModeOnScreen(ctx), kNoPick);
    EXPECT_TRUE(backend.answers.empty());
}

TEST_F(BrokerageCallTest, FidelityHostAskingForTheAccountGetsItFirst)
{
    messageBox("yes");
    dialog(100, true, {{"207", "QZ"}, {"208", "5"}, {"216", "1"}});
    // Declining the confirmation still draws the order summary, but nothing reaches the modem.
    messageBox("no");  // the order is not confirmed: nothing is dialled
    BrokerageAction(ctx, telephone, Brokerage::Fidelity, 1);
    EXPECT_TRUE(sentLines().empty());
    EXPECT_TRUE(shown("This is MARKET order"));
    EXPECT_TRUE(shown("You wish to sell  5 shares of QZ"));

    // A second run on the same fixture; the dial lines of the first run would have been counted
    // too, but there were none.
    messageBox("yes");
    dialog(100, true, {{"207", "QZ"}, {"208", "5"}, {"216", "1"}});
    messageBox("yes");
    dialog(300, true, {{"310", "1"}});
    dialog(400, true, {{"410", "1"}});
    messageBox("no");
    dialog(300, true, {{"313", "1"}});
    BrokerageAction(ctx, telephone, Brokerage::Fidelity, 1);
    const Lines lines = sentLines();
    // Ten lines: reset, initialisation and dial first, the hang-up at index 9.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[5], "ATDT9100#,,,,7799#,,,,,,,2;");  // the X keyed as 9
    EXPECT_EQ(lines[6], "ATDT5#,,,1;");
    EXPECT_EQ(lines[7], "ATDT2;");
    EXPECT_EQ(lines[8], "ATDT 4,,1;");
    EXPECT_EQ(lines[9], "AT H0");
}

TEST_F(BrokerageCallTest, ModemAnsweringErrorToTheSymbolLineEndsTheCallAndHangsUp)
{
    // The prefix matches the limit order's symbol line, so ERROR comes back to that line, the
    // price line is never keyed and no confirmation is asked.
    modem.refuseLinesBeginningWith("ATDT432261#");
    limitOrder();
    dialog(300, true, {{"310", "1"}});
    dialog(400, true, {{"411", "1"}});
    BrokerageAction(ctx, telephone, Brokerage::Fidelity, 1);

    // The refused line appears because sent() records it before the refusal is decided.
    EXPECT_EQ(sentLines(), (Lines{"ATZ", kInit, "ATDT5550116,,,,,;", "ATDT,1234,56789,,,,4321#;", "ATDT1,,1;",
                                  "ATDT432261#,,,,,,,1;", "AT H0"}));
    EXPECT_TRUE(shown("The modem answered ERROR"));
    EXPECT_FALSE(asked("msgbox BROKERAGE ORDER: Are you confirming this order?"));
    EXPECT_EQ(telephone.lineState, kLineHungUp);
    EXPECT_TRUE(backend.answers.empty());
}

TEST_F(BrokerageCallTest, VanguardPlacesTheOrderAgainUntilToldToStop)
{
    limitOrder();
    messageBox("yes");  // continue placing this order
    messageBox("yes");  // confirming as the host stated it
    messageBox("no");   // not a second time
    BrokerageAction(ctx, telephone, Brokerage::Vanguard, 1);

    // The lines after the first "ATDT1;" are the order being placed again, up to where the final
    // "no" stops it and the line is hung up.
    EXPECT_EQ(sentLines(), (Lines{"ATZ", kInit, "ATDT5550118,,,,,;", "ATDT9001234#,8642#,2,,1,1;", "ATDT,,,,,,;",
                                  "ATDT432261#,,,,,,,1;", "ATDT100#,,,234#,,38#,,2;", "ATDT1;", "ATDT,,,,,,;",
                                  "ATDT432261#,,,,,,,1;", "AT H0"}));
    EXPECT_TRUE(shown("System is now dialing and transfering information"));
    EXPECT_TRUE(backend.answers.empty());
}

TEST_F(BrokerageCallTest, QuotesAreKeyedOneSymbolAfterAnotherAndTheLineIsHungUpAfterThem)
{
    limitOrder();
    dialog(300, true, {{"312", "1"}});
    input("1");
    input("ibm");
    input("f");
    // A cancelled input ends the run of quote symbols.
    input("", false);
    BrokerageAction(ctx, telephone, Brokerage::Fidelity, 1);
    const Lines lines = sentLines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[4], "ATDT 3,,2,,1,,,432261#;");
    EXPECT_EQ(lines[5], "ATDT 1,,33#;");
    EXPECT_EQ(lines[6], "AT H0");
}

// The cases share one fixture and modem.sent() is never cleared, so the second case's empty check
// also covers the first.
TEST_F(BrokerageCallTest, WithoutAUsableModemNothingClaimsToDial)
{
    struct Case {
        const char* name;
        int port;
        ScriptedModem modemKind;
    };
    const Case cases[] = {{"no modem configured", 0, ScriptedModem::Ok},
                          {"the port cannot be opened", 2, ScriptedModem::Absent}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.home().configuration().modemPort = c.port;
        // Absent makes opening the port fail even though a port is configured.
        backend.serialPort.setModem(c.modemKind);
        limitOrder();
        BrokerageAction(ctx, telephone, Brokerage::Fidelity, 1);
        EXPECT_TRUE(sentLines().empty());
        EXPECT_FALSE(shown("System is now dialing"));
        EXPECT_FALSE(shown("Raise the receiver"));
        EXPECT_FALSE(backend.serialPort.isOpen());
        EXPECT_TRUE(backend.answers.empty());
    }
}

TEST_F(BrokerageCallTest, OrderEntriesThatCannotBeKeyedAreRefused)
{
    struct Case {
        const char* name;
        std::map<std::string, std::string> first;
        const char* message;
    };
    // Each case gives one bad entry and then cancels the dialog when it is asked again; the
    // refusal message must be drawn and nothing dialled.
    const Case cases[] = {
        {"a digit in the symbol", {{"207", "IB3"}, {"208", "10"}, {"215", "1"}}, "letters only"},
        {"no symbol", {{"207", " "}, {"208", "10"}, {"215", "1"}}, "letters only"},
        {"shares in words", {{"207", "IBM"}, {"208", "ten"}, {"215", "1"}}, "whole number"},
        {"neither buy nor sell", {{"207", "IBM"}, {"208", "10"}}, "\"to buy\" or \"to sell\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messageBox("yes");
        dialog(100, true, c.first);
        dialog(100, false);
        BrokerageAction(ctx, telephone, Brokerage::Fidelity, 1);
        EXPECT_TRUE(shown(c.message));
        EXPECT_TRUE(sentLines().empty());
        EXPECT_TRUE(backend.answers.empty());
    }
}

TEST_F(BrokerageCallTest, ADecimalPriceIsRefusedWithTheWayToTypeIt)
{
    messageBox("yes");
    // Field 204 instead of limitOrder's 203 gives the "Day" order checked below.
    dialog(100, true, {{"207", "IBM"}, {"208", "100"}, {"215", "1"}, {"204", "1"}});
    // The decimal price is refused with a message box answered "ok", then the whole number 34 is
    // accepted.
    input("34.375");
    messageBox("ok");
    input("34");
    dialog(200, true);
    messageBox("no");
    BrokerageAction(ctx, telephone, Brokerage::Fidelity, 1);
    EXPECT_TRUE(asked("msgbox ORDER SELECTION: Type the price as a whole number and a fraction, such as 34 3/8"));
    EXPECT_TRUE(shown("This is \"Day\" order"));
    EXPECT_TRUE(shown("You wish to buy  100 shares of IBM at 34 per share"));
    EXPECT_TRUE(backend.answers.empty());
}

TEST_F(BrokerageCallTest, NotPlacingAnOrderSendsNothing)
{
    messageBox("no");
    BrokerageAction(ctx, telephone, Brokerage::Vanguard, 1);
    EXPECT_TRUE(shown("ARE YOU PLACING AN ORDER WITH VANGUARD BROKERAGE ?"));
    EXPECT_TRUE(sentLines().empty());
    EXPECT_EQ(PickModeOnScreen(ctx), kNoPick);
}

TEST_F(BrokerageCallTest, CashAccount)
{
    // Fidelity's cash account only draws instructions and makes no call, while Vanguard's dials
    // and keys its lines.
    BrokerageAction(ctx, telephone, Brokerage::Fidelity, 3);
    EXPECT_TRUE(shown("Go to \"MUTUAL FUNDS\" and select \"BROKER CASH\""));
    EXPECT_TRUE(sentLines().empty());

    BrokerageAction(ctx, telephone, Brokerage::Vanguard, 3);
    EXPECT_EQ(sentLines(), (Lines{"ATZ", kInit, "ATDT5550118,,,,,;", "ATDT9001234#,8642#,2,,2;", "AT H0"}));
    // The PIN never shows.
    for (const auto& item : backend.screen.displayList().items())
        EXPECT_EQ(item.text.text.find("8642"), std::string::npos) << item.text.text;
}

TEST_F(BrokerageCallTest, FirstUseAsksTheDetailsAndTheScheduleThenGoesOn)
{
    // Without the file the next action starts with first use.
    std::filesystem::remove(BrokerageFilePath(ctx, Brokerage::Vanguard));
    dialog(420, true, {{"611", ""}, {"612", "55"}, {"613", "x77"}});
    key("y");
    dialog(240, true, {{"101", "3000"}, {"102", "100"}});
    BrokerageAction(ctx, telephone, Brokerage::Vanguard, 2);
    const BrokerageFile file = LoadBrokerageFile(ctx, Brokerage::Vanguard);
    // The "x" of "x77" is stored as 9, and the empty first field stays empty.
    EXPECT_EQ(file.details, (BrokerageAccountDetails{"", "55", "977"}));
    EXPECT_EQ(file.schedule, DefaultSchedule(Brokerage::Vanguard));
    // 3000 and 100 give the $48.00 that the commission tests work out for Vanguard.
    EXPECT_TRUE(shown("Commission charge is :        $ 48.00"));
    EXPECT_TRUE(backend.answers.empty());

    // Cancel in the details dialog writes nothing and ends.
    std::filesystem::remove(BrokerageFilePath(ctx, Brokerage::Vanguard));
    // Cancelling at the details dialog must also use every queued answer.
    dialog(420, false);
    BrokerageAction(ctx, telephone, Brokerage::Vanguard, 2);
    EXPECT_FALSE(std::filesystem::exists(BrokerageFilePath(ctx, Brokerage::Vanguard)));
    EXPECT_TRUE(backend.answers.empty());
}

}  // namespace
}  // namespace tallowmere
