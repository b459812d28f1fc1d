// The fund services' commands on a portfolio: the Vanguard account count over
// the three portfolios, stale or unknown accounts, and the identification that
// each new call starts again.
#include <gtest/gtest.h>

#include "view/commands.h"
#include "storage/account_files.h"
#include "support/portfolio_test.h"
#include "telephone/fund_services.h"
#include "telephone/modem_link.h"

namespace tallowmere {
namespace {

// Modem port 2 with telephone numbers for groups 1 and 2, saved, so DialHost can reach those
// services.
class FundServicesTest : public testing::PortfolioTest {
protected:
    FundServicesTest()
    {
        ctx.home().configuration().modemPort = 2;
        ctx.home().configuration().telephone[1] = "5550101";
        ctx.home().configuration().telephone[2] = "5550102";
        run.states.telephone.portName = "COM2";
        saveConfiguration();
    }

    // The set of the account screen the call was made from.
    AccountSet shown;

    // The new account takes the letter after the set's current holding-record count; line5 and
    // line6 hold the number and PIN that appear in the keyed sequences.
    void addAccount(int portfolio, int group, const std::string& fund, const std::string& number)
    {
        openPortfolio(portfolio);
        const SetCode set = FundGroupSet(group);
        PrepareAccountSet(ctx.portfolio(), set);
        Account account;
        account.letter = AccountLetter(CountHoldingRecords(ctx.home(), ctx.portfolio().setPaths(set).holdingsFile) + 1);
        account.detail = fund;
        account.identification = number;
        account.description = "Fund " + fund + " " + number;
        account.line5 = "123456789";
        account.line6 = "4321";
        account.date = "01-02-96";
        AppendAccount(ctx.portfolio(), set, account);
    }

    // Dials the group's service with its set shown, as the account screen leaves it.
    void call(int group)
    {
        openPortfolio(1);
        ctx.shell.currentSet = FundGroupSet(group);
        shown = ReadAccountSet(ctx.portfolio(), FundGroupSet(group));
        DialHost(ctx, run.states.telephone);
        std::string shown;
        for (const auto& item : run.texts())
            shown += item.text + "\n";
        // The assertion prints every text shown, so a refused dial explains itself.
        ASSERT_EQ(run.states.telephone.calledGroup, group) << shown;
    }

    // Returns only what the serial port received after a mark taken before the request.
    std::string sentSince(std::size_t from) const { return run.backend.serialPort.sent().substr(from); }

};

TEST_F(FundServicesTest, VanguardCountsTheFundOverTheThreePortfolios)
{
    addAccount(1, 1, "85", "1001");
    addAccount(1, 1, "40", "1002");
    addAccount(2, 1, "85", "999");  // the placeholder account is not counted
    addAccount(3, 1, "40", "3001");
    EXPECT_EQ(CountVanguardAccounts(ctx.home(), "85"), 1);
    // Fund 40 has accounts 1002 and 3001 across two portfolios, so it counts 2.
    EXPECT_EQ(CountVanguardAccounts(ctx.home(), "40"), 2);
    EXPECT_EQ(CountVanguardAccounts(ctx.home(), "77"), 0);

    call(1);
    std::size_t mark = run.backend.serialPort.sent().size();
    SendBalanceRequest(ctx, run.states.telephone, shown, 1);
    // With one account in fund 85, the first request sends the identification and a selection
    // without the account number, each command ending in a carriage return.
    EXPECT_EQ(sentSince(mark), "ATDT 2#,123456789#,4321#;\rATDT 1#,2#,85#;\r");
    mark = run.backend.serialPort.sent().size();
    SendBalanceRequest(ctx, run.states.telephone, shown, 2);
    // With two accounts in fund 40, the later request must name the account, so 1002 follows the
    // fund.
    EXPECT_EQ(sentSince(mark), "ATDT ,3#40#,1002#;\r");
}

TEST_F(FundServicesTest, EveryNewCallAndHangUpStartsTheIdentificationAgain)
{
    addAccount(1, 2, "315", "T12345");
    call(2);
    SendBalanceRequest(ctx, run.states.telephone, shown, 1);
    // The first request moves the step to kLaterRequests; HangUp and the next call both put it
    // back to kFirstRequestNext.
    EXPECT_EQ(run.states.telephone.balanceStep, kLaterRequests);
    HangUp(ctx, run.states.telephone);
    EXPECT_EQ(run.states.telephone.balanceStep, kFirstRequestNext);
    call(2);
    EXPECT_EQ(run.states.telephone.balanceStep, kFirstRequestNext);
    // The account keeps its T in memory and on disk.
    EXPECT_EQ(shown.accounts[0].identification, "T12345");
    EXPECT_EQ(ReadAccountSet(ctx.portfolio(), FundGroupSet(2)).accounts[0].identification, "T12345");
}

TEST_F(FundServicesTest, UnknownOrStaleAccountsSendNothing)
{
    addAccount(1, 2, "315", "T12345");
    call(2);
    const std::size_t mark = run.backend.serialPort.sent().size();
    const struct {
        int position;
    } cases[] = {{0}, {2}, {31}, {-1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        SendBalanceRequest(ctx, run.states.telephone, shown, c.position);
        SendPriceRequest(ctx, run.states.telephone, shown, c.position);
        run.states.telephone.pickedAccount = c.position;
        AskForLastPurchase(ctx, run.states.telephone);
        EXPECT_EQ(sentSince(mark), "");
    }
    bool told = false;
    for (const auto& item : run.texts())
        told = told || item.text == "Incorrect entry - try again";
    EXPECT_TRUE(told);
}

TEST_F(FundServicesTest, ATransferKeysTheAccountNumberOnTheKeypad)
{
    // A "T" in a dial string would switch the modem to tone dialling and the
    // service would receive the account number without it.
    ctx.home().configuration().telephone[9] = "5550109";
    const struct {
        int group;
        const char* request;
    } cases[] = {{2, "ATDT *5*315*81234*"}, {9, "ATDT 6812344321"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        addAccount(1, c.group, "315", "T1234");
        call(c.group);
        const std::size_t mark = run.backend.serialPort.sent().size();
        // Dialog 480 supplies an amount of 1000 and a second field, and the message box that
        // follows is answered "no".
        run.backend.answers.push({ScriptAnswer::Kind::Dialog, 0, "480", true, {{"110", "1000"}, {"120", "A"}}, ""});
        run.backend.answers.push({ScriptAnswer::Kind::MessageBox, 0, "no", true, {}, ""});
        TransferFromBank(ctx, run.states.telephone);
        const std::string sent = sentSince(mark);
        EXPECT_NE(sent.find(c.request), std::string::npos) << sent;
        EXPECT_EQ(sent.find("T1234"), std::string::npos) << sent;
        HangUp(ctx, run.states.telephone);
    }
}

TEST_F(FundServicesTest, AGroupWithoutASequenceSendsNothingAtAll)
{
    // Group 13 has no rows in the keypad tables, so every request is dropped without touching the
    // serial port.
    ctx.home().configuration().telephone[13] = "5550113";
    addAccount(1, 13, "11", "777");
    call(13);
    const std::size_t mark = run.backend.serialPort.sent().size();
    SendBalanceRequest(ctx, run.states.telephone, shown, 1);
    SendPriceRequest(ctx, run.states.telephone, shown, 1);
    run.states.telephone.pickedAccount = 1;
    AskForLastSale(ctx, run.states.telephone);
    EXPECT_EQ(sentSince(mark), "");
}

}  // namespace
}  // namespace tallowmere
