// Every row of the services' keypad tables, written out by hand from the
// companies' voice menus, with one account: fund 315, account T12345 (keyed
// 812345), Social Security number 123456789, PIN 4321.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "telephone/keypad_sequences.h"

namespace tallowmere {
namespace {

// One account for every table: fund, keyed account number, identification number and PIN, in the
// order ServiceFields takes them.
const ServiceFields kFields{"315", "812345", "123456789", "4321"};

// Keeps only the text sent to the modem, dropping the masked form and the wait mode.
std::vector<std::string> sent(const KeypadCommands& commands)
{
    std::vector<std::string> texts;
    for (const auto& command : commands)
        texts.push_back(command.text.sent);
    return texts;
}

// The keyed commands of the first request of a call and of every later one; an empty vector means
// the group has no such sequence.
struct RequestCase {
    int group;
    std::vector<std::string> first;
    std::vector<std::string> later;
};

TEST(KeypadSequences, BalanceRequestOfEveryGroup)
{
    const RequestCase cases[] = {
        {1, {"ATDT 2#,123456789#,4321#;", "ATDT 1#,2#,315#;"}, {"ATDT ,3#315#;"}},
        {2, {"ATDT *2*315*812345*4321#;"}, {"ATDT *2*315*812345*4321#;"}},
        {3, {"ATDT 1*123456789*4321*;"}, {"ATDT315*812345*;"}},
        {4, {"ATDT *2*315*812345*;"}, {"ATDT315*812345*;"}},
        {5, {"ATDT 2#315#812345#;"}, {"ATDT315#812345#;"}},
        {6, {"ATDT 1*4*4321*812345*;"}, {"ATDT4321*812345*;"}},
        {7, {"ATDT 2#315#812345#;"}, {"ATDT315#812345#;"}},
        {8, {"ATDT 1# 5#812345#;"}, {"ATDT812345#;"}},
        {9, {"ATDT 4812345;"}, {"ATDT812345;"}},
        {10, {"ATDT315,,812345,,,,1;"}, {"ATDT 8,,315,,812345,,,,1;"}},
        {11, {"ATDT,3,,,315#;"}, {"ATDT315#;"}},
        {12, {"ATDT 2*315*812345*4321#;"}, {"ATDT 2*315*812345*4321#;"}},
        {13, {}, {}},
        {14, {}, {}},
        {15, {}, {}},
        {16, {}, {}},
        {17, {"ATDT *99#,,812345#,4321#,1#,*3#;"}, {"ATDT,,,,*99#,,812345#,4321#,1#,*3#;"}},
        {18, {}, {}},
        {19, {}, {}},
        {20, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group));
        EXPECT_EQ(sent(BalanceRequest(c.group, RequestStep::First, kFields, false)), c.first);
        EXPECT_EQ(sent(BalanceRequest(c.group, RequestStep::Later, kFields, false)), c.later);
    }
}

TEST(KeypadSequences, VanguardNamesTheAccountOnlyWhenAsked)
{
    const KeypadCommands first = BalanceRequest(1, RequestStep::First, kFields, true);
    ASSERT_EQ(first.size(), 2u);
    // The identification is sent quietly, the selection with the beep.
    EXPECT_EQ(first[0].mode, WaitMode::OkQuiet);
    EXPECT_EQ(first[1].mode, WaitMode::OkBeep);
    // Passing true appends the keyed account number to the selection; the first command is sent
    // quietly and the second with the beep.
    EXPECT_EQ(first[1].text.sent, "ATDT 1#,2#,315#,812345#;");
    EXPECT_EQ(sent(BalanceRequest(1, RequestStep::Later, kFields, true)),
              std::vector<std::string>{"ATDT ,3#315#,812345#;"});
}

TEST(KeypadSequences, PriceRequestOfEveryGroup)
{
    const RequestCase cases[] = {
        {1, {"ATDT 1#,1#,1#315#;"}, {"ATDT315#;"}},
        {2, {"ATDT *1*315*812345*4321#;"}, {"ATDT315#;"}},
        {3, {"ATDT 2*315*;"}, {"ATDT315*;"}},
        {4, {"ATDT *1*315*;"}, {"ATDT315*;"}},
        {5, {"ATDT 1#315#;"}, {"ATDT *0#1#315#;"}},
        {6, {"ATDT 1*1*315*;"}, {"ATDT315*;"}},
        {7, {"ATDT 1#315#;"}, {"ATDT315#;"}},
        {8, {"ATDT 1#3#315#;"}, {"ATDT315#;"}},
        {9, {"ATDT 1315;"}, {"ATDT315;"}},
        {10, {"ATDT 1,,812345,315,2;"}, {"ATDT 8315,2;"}},
        {11, {"ATDT,1,,,315;"}, {"ATDT315;"}},
        {12, {"ATDT 1*315#;"}, {"ATDT 1*315#;"}},
        {13, {}, {}},
        {16, {}, {}},
        {17, {}, {}},
        {18, {}, {}},
        {20, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group));
        EXPECT_EQ(sent(PriceRequest(c.group, RequestStep::First, kFields)), c.first);
        EXPECT_EQ(sent(PriceRequest(c.group, RequestStep::Later, kFields)), c.later);
    }
}

TEST(KeypadSequences, TRowePriceFundsNineteenToTwentyFourAskForTheSecondMenu)
{
    const struct {
        std::string fund;
        bool secondMenu;
    } cases[] = {{"18", false}, {"19", true}, {"20", true}, {"24", true}, {"25", false}, {"A7", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("fund " + c.fund);
        ServiceFields fields = kFields;
        fields.fund = c.fund;
        std::vector<std::string> expected{"ATDT 2*" + c.fund + "*;"};
        if (c.secondMenu)
            expected.push_back("ATDT,,,,2*;");
        EXPECT_EQ(sent(PriceRequest(3, RequestStep::First, fields)), expected);
    }
}

TEST(KeypadSequences, LastPurchaseAndSaleOfEveryGroup)
{
    const struct {
        int group;
        std::vector<std::string> purchase;
        std::vector<std::string> sale;
    } cases[] = {
        {1, {"ATDT 1*;"}, {"ATDT 1*;"}},
        {2, {"ATDT *22#;"}, {"ATDT *28#;"}},
        {3, {"ATDT 1*;"}, {"ATDT 1*;"}},
        {4, {}, {}},
        {5, {}, {}},
        {6, {"ATDT 1*;"}, {"ATDT 1*;"}},
        {7, {}, {}},
        {8, {}, {}},
        {9, {"ATDT 5812345;"}, {"ATDT 5812345;"}},
        {10, {}, {}},
        {11, {}, {}},
        {12, {"ATDT 4*315*812345*4321#;"}, {"ATDT 4*315*812345*4321#;"}},
        {13, {}, {}},
        {17, {}, {}},
        {19, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group));
        EXPECT_EQ(sent(LastTransactionRequest(c.group, LastTransaction::Purchase, kFields)), c.purchase);
        EXPECT_EQ(sent(LastTransactionRequest(c.group, LastTransaction::Sale, kFields)), c.sale);
    }
}

TEST(KeypadSequences, NextInstructionOnlyWhereTheServiceHasOne)
{
    for (int group = 1; group <= 20; ++group) {
        SCOPED_TRACE("group " + std::to_string(group));
        std::vector<std::string> expected;
        if (group == 1)
            expected = {"ATDT *#;"};
        else if (group == 10)
            expected = {"ATDT 8 ;"};
        else if (group == 11)
            expected = {"ATDT *;"};
        EXPECT_EQ(sent(NextInstruction(group)), expected);
    }
}

TEST(KeypadSequences, ExchangeSourceOfEveryGroupThatOffersIt)
{
    const struct {
        int group;
        std::string shares;
        bool shared;
        std::vector<std::string> expected;
    } cases[] = {
        {1, "100", false, {"ATDT 3#123456789#,4321#,1#,315#;"}},
        {1, "100", true, {"ATDT 3#123456789#,4321#,1#,315#812345#;"}},
        {2, "100", false, {"ATDT *4*315*812345*100*4321#;"}},
        {2, "ALL", false, {"ATDT *4*315*812345*00*4321#;"}},
        {2, "all", false, {"ATDT *4*315*812345*00*4321#;"}},
        {3, "100", false, {"ATDT 1*7*4321*3*315*812345*;"}},
        {4, "100", false, {"ATDT *3*1*315*812345*;"}},
        {9, "100", false, {"ATDT 6812345,4321,2;"}},
        {12, "100", false, {"ATDT 6*315*812345*4321*100#;"}},
        {5, "100", false, {}},
        {17, "100", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group) + " shares " + c.shares);
        // ExchangeOffered must agree with whether the group has any source sequence.
        EXPECT_EQ(ExchangeOffered(c.group), !c.expected.empty());
        EXPECT_EQ(sent(ExchangeSource(c.group, kFields, c.shares, c.shared)), c.expected);
    }
}

TEST(KeypadSequences, ExchangeTargetNewFundAndConfirmation)
{
    const ServiceFields target{"85", "99887", "", ""};
    const struct {
        int group;
        std::string shares;
        std::vector<std::string> target;
        std::vector<std::string> newFund;
        std::vector<std::string> yes;
        std::vector<std::string> no;
    } cases[] = {
        {1, "All", {"ATDT 1#,85#;"}, {"ATDT 1#77#;"}, {"ATDT1#;"}, {"ATDT2#;"}},
        {1, "250", {"ATDT 3#,250#,85#;"}, {"ATDT 3#250#*,77#;"}, {"ATDT1#;"}, {"ATDT2#;"}},
        {2, "250", {"ATDT85*,99887#;"}, {}, {"ATDT1#;"}, {"ATDT0#;"}},
        {12, "250", {"ATDT85*,99887#;"}, {}, {"ATDT #;"}, {"ATDT *0#;"}},
        // No sequence in the services' tables: nothing is sent.
        {3, "250", {}, {}, {}, {}},
        {4, "250", {}, {}, {}, {}},
        {9, "250", {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("group " + std::to_string(c.group) + " shares " + c.shares);
        EXPECT_EQ(sent(ExchangeTarget(c.group, target, c.shares)), c.target);
        EXPECT_EQ(sent(ExchangeNewFund(c.group, "77", c.shares)), c.newFund);
        EXPECT_EQ(sent(ExchangeConfirmation(c.group, true)), c.yes);
        EXPECT_EQ(sent(ExchangeConfirmation(c.group, false)), c.no);
    }
}

TEST(KeypadSequences, TransferFromBank)
{
    EXPECT_EQ(TransferAmountText(1000), "     1000.00");
    // Amounts are right-aligned in twelve characters with two decimals.
    EXPECT_EQ(TransferAmountText(12.5), "       12.50");
    const ServiceFields stored{"315", "T12345", "", "4321"};
    // TransferRequest keys the account exactly as given, T included, so any conversion must happen
    // before it is called.
    EXPECT_EQ(sent(TransferRequest(2, stored, 1000)),
              std::vector<std::string>{"ATDT *5*315*T12345*     1000.00*4321#;"});
    EXPECT_EQ(sent(TransferRequest(9, stored, 1000)), std::vector<std::string>{"ATDT 6T123454321" "1;"});
    EXPECT_TRUE(sent(TransferRequest(1, stored, 1000)).empty());
    EXPECT_EQ(sent(TransferConfirmation(true)), std::vector<std::string>{"ATDT1#;"});
    EXPECT_EQ(sent(TransferConfirmation(false)), std::vector<std::string>{"ATDT0#;"});
    for (int group = 1; group <= 20; ++group)
        EXPECT_EQ(TransferOffered(group), group == 2 || group == 9) << group;
}

TEST(KeypadSequences, KeypadFormsAreBuiltFromTheLeadingLetterOnly)
{
    const struct {
        std::string stored;
        std::string keypad;
        std::string brokerCash;
    } cases[] = {
        {"T12345", "812345", "T12345"}, {"12T45", "12T45", "12T45"}, {"X778", "X778", "9778"},
        {"", "", ""},                   {"t123", "t123", "t123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(KeypadAccountNumber(c.stored), c.keypad);
        EXPECT_EQ(BrokerCashAccountNumber(c.stored), c.brokerCash);
    }
}

TEST(KeypadSequences, ThePinIsMaskedInWhatIsShown)
{
    const KeypadCommands commands = BalanceRequest(2, RequestStep::First, kFields, false);
    ASSERT_EQ(commands.size(), 1u);
    // The star before the mask is the field separator; the four stars after it replace the PIN.
    EXPECT_EQ(commands[0].text.shown, "ATDT *2*315*812345*****#;");
    const KeypadCommands vanguard = BalanceRequest(1, RequestStep::First, kFields, false);
    EXPECT_EQ(vanguard[0].text.shown.find("4321"), std::string::npos);
}

TEST(SplitForModem, LongDialCommandsAreCutAfterACommaIntoHeldCommands)
{
    const struct {
        std::string command;
        std::vector<std::string> parts;  // empty: refused
    } cases[] = {
        {"ATDT *2*315*812345*4321#;", {"ATDT *2*315*812345*4321#;"}},
        {"ATDT 1234567890,1234567890,1234567890,123456#;",
         {"ATDT 1234567890,1234567890,1234567890,;", "ATDT123456#;"}},
        // Exactly 40 characters go out whole.
        {"ATDT 1234567890123456789012345678901234;", {"ATDT 1234567890123456789012345678901234;"}},
        // No comma to cut at.
        {"ATDT 12345678901234567890123456789012345#;", {}},
        // Not a held dial command.
        {"ATDT 1234567890,1234567890,1234567890,123456", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // A command is refused when it has no comma to cut at, or when it does not end with ";" as
        // a held dial command.
        const auto parts = SplitForModem(KeypadText(c.command));
        if (c.parts.empty()) {
            EXPECT_FALSE(parts.has_value());
            continue;
        }
        ASSERT_TRUE(parts.has_value());
        std::vector<std::string> texts;
        for (const auto& part : *parts) {
            EXPECT_LE(part.sent.size(), kModemLineLimit);
            texts.push_back(part.sent);
        }
        EXPECT_EQ(texts, c.parts);
    }
}

TEST(SplitForModem, MaskingFollowsTheCut)
{
    KeypadText command("ATDT 1234567890,1234567890,");
    // addSecret returns the text so that add can be chained; the secret lies beyond the cut point
    // and must stay masked in whichever part receives it.
    command.addSecret("4321").add(",1234567890#;");
    const auto parts = SplitForModem(command);
    ASSERT_TRUE(parts.has_value());
    std::string shown;
    for (const auto& part : *parts) {
        EXPECT_EQ(part.shown.find("4321"), std::string::npos);
        shown += part.shown;
    }
    EXPECT_NE(shown.find("****"), std::string::npos);
}

}  // namespace
}  // namespace tallowmere
