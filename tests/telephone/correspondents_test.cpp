// optional.act and the splitting of a dialling sequence into commands the
// modem takes whole.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "base/numbers.h"
#include "support/portfolio_test.h"
#include "telephone/correspondents_file.h"

namespace tallowmere {
namespace {

// Plain portfolio fixture; optional.act is read and written in the home directory.
class CorrespondentsTest : public testing::PortfolioTest {};

TEST_F(CorrespondentsTest, AMissingFileHoldsNoCorrespondents)
{
    EXPECT_TRUE(ReadCorrespondents(ctx).empty());
}

TEST_F(CorrespondentsTest, WrittenOnceAndReadBackWithTheAccessCodeDisguised)
{
    const std::vector<Correspondent> written{
        {"Credit union", "ATDT555-1234", "1,,2", "", "4680"},
        {"", "ATDT1", "", "", ""},  // an unnamed slot is not kept
        {"Broker", "ATDT1-800-555-0199", "123456789012345678901", "ATDT890", ""},
    };
    WriteCorrespondents(ctx, written);
    const std::string text = readFile(home + "/optional.act");
    // Each kept entry is written as its name, its dial string, the length and text of the first
    // sequence, the length and text of the second, then the scrambled access code; lengths 4 and
    // 21 count "1,,2" and the 21 digits.
    EXPECT_EQ(text, "  0.000000     0\r\n"
                    "Credit union\r\nATDT555-1234\r\n4\r\n1,,2\r\n0\r\n\r\n" + ScrambleDigits("4680", Scramble::Hide) + "\r\n"
                    "Broker\r\nATDT1-800-555-0199\r\n21\r\n123456789012345678901\r\n7\r\nATDT890\r\n\r\n");
    // The access code must never appear in clear anywhere in the file.
    EXPECT_EQ(text.find("4680"), std::string::npos);
    const std::vector<Correspondent> back = ReadCorrespondents(ctx);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], written[0]);
    EXPECT_EQ(back[1], written[2]);
}

TEST_F(CorrespondentsTest, ABrokenFileIsReportedWithItsLine)
{
    const struct {
        std::string text;
        int line;
    } cases[] = {
        {"  0.000000     0\r\nBank\r\nATDT1\r\n", 4},
        {"  0.000000     0\r\nBank\r\nATDT1\r\nfour\r\n1234\r\n0\r\n\r\n\r\n", 4},
        {"  0.000000     0\r\nBank\r\nATDT1\r\n4\r\n1234\r\nx\r\n\r\n\r\n", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        writeFile(home + "/optional.act", c.text);
        try {
            ReadCorrespondents(ctx);
            ADD_FAILURE() << "no error";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.line(), c.line);
        }
    }
}

TEST(DialingSequence, SplitSoThatNoCommandExceedsForty)
{
    const struct {
        std::string dial;
        std::string sequence;
        std::string first;
        std::string second;
        bool fits;
    } cases[] = {
        // An 11-character dial command and 40 keys: 28 after the number, 12 in the second command.
        {"ATDT5551234", std::string(40, '1'), std::string(28, '1'), "ATDT" + std::string(12, '1'), true},
        {"ATDT5551234", "1,2", "1,2", "", true},
        {"ATDT5551234", std::string(28, '2'), std::string(28, '2'), "", true},
        {"ATDT5551234", std::string(64, '3'), std::string(28, '3'), "ATDT" + std::string(36, '3'), true},
        {"ATDT5551234", std::string(65, '3'), "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dial + " " + c.sequence);
        EXPECT_EQ(LongestSequence(c.dial), 64u);
        const auto parts = SplitSequence(c.dial, c.sequence);
        ASSERT_EQ(parts.has_value(), c.fits);
        if (!parts)
            continue;
        EXPECT_EQ(parts->first, c.first);
        EXPECT_EQ(parts->second, c.second);
        const Correspondent correspondent{"X", c.dial, parts->first, parts->second, ""};
        // WholeSequence rejoins both parts without the second command's "ATDT", giving back the
        // original keys.
        EXPECT_EQ(WholeSequence(correspondent), c.sequence);
        for (const KeypadCommand& command : CallCommands(correspondent))
            EXPECT_LE(command.text.sent.size(), kModemLineLimit);
    }
}

TEST(DialingSequence, CallCommandsAndTheirWaits)
{
    const Correspondent single{"A", "ATDT555", "1,2", "", "99"};
    const KeypadCommands one = CallCommands(single);
    ASSERT_EQ(one.size(), 1u);
    // A single command carries no ";" and waits for NO CARRIER.
    EXPECT_EQ(one[0].text.sent, "ATDT5551,2");
    EXPECT_EQ(one[0].mode, WaitMode::NoCarrier);
    const Correspondent two{"B", "ATDT555", "12", "ATDT34", ""};
    const KeypadCommands both = CallCommands(two);
    ASSERT_EQ(both.size(), 2u);
    // The first of two commands ends with ";", which returns the modem to command mode while
    // holding the line, so the second dial continues the same call; it waits for a quiet OK.
    EXPECT_EQ(both[0].text.sent, "ATDT55512;");
    EXPECT_EQ(both[0].mode, WaitMode::OkQuiet);
    EXPECT_EQ(both[1].text.sent, "ATDT34");
    EXPECT_EQ(both[1].mode, WaitMode::NoCarrier);
}

TEST(DialingSequence, AccessCodesAreDigitsOnly)
{
    const struct {
        std::string code;
        bool valid;
    } cases[] = {{"4680", true}, {"12 34", true}, {"12x", false}, {"", false}, {"   ", false}, {"9*", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ValidAccessCode(c.code), c.valid);
    }
}

}  // namespace
}  // namespace tallowmere
