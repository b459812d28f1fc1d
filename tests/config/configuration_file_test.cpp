/*
 * Checks the fixed-layout funds.cfg. ConfigurationText formats a Configuration as 60 CRLF lines,
 * ParseConfiguration and ReadConfigurationFile read them back, and WriteConfigurationFile writes
 * the file through a temporary file beside it. Three builders supply the shipped values, values
 * moved away from their defaults, and numbers wider than their columns. The tests compare exact
 * lines, byte-for-byte round trips, texts cut by characters and credentials stored as character
 * codes. linesOf and joinLines split the text at CRLF and rejoin it, so a test can edit single
 * lines, and every DataFileError must name the file, the line and what was expected.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "config/configuration_file.h"
#include "config/credentials.h"
#include "support/fresh_directory.h"
#include "base/errors.h"

namespace tallowmere {
namespace {

using testing::FreshDirectory;
using testing::ReadFile;
using testing::WriteFile;

// Splits at each CRLF and drops it, so lines[i] is line i + 1 of the file; the text is expected to
// end with CRLF, as ConfigurationText's does.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The reverse of linesOf: CRLF after every line, the last one included.
std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// Every field away from its default, texts at their longest.
Configuration unusualConfiguration()
{
    // Starts from the shipped values, so fields not set below keep them.
    Configuration values = ShippedConfiguration();
    values.passwordNumber = 5684;
    values.plotPortfolio = 3;
    values.launchCode = 12.5;
    values.contextHelp = 0;
    values.modemPort = 2;
    values.dataFormat = 1;
    values.coffermillCode = 1103;
    // A password with a blank, a tilde and the lone byte \xe9, which reads as the Latin-1 é.
    values.compuservePassword = CredentialText("se cret~\xe9");
    values.compuserveUserId = CredentialText("71234,567");
    values.configurationState = 2;
    // Twenty characters, the longest a telephone line keeps.
    values.telephone[20] = "12345678901234567890";
    values.selection[13] = 13;
    values.selection[16] = 16;
    values.selection[17] = 17;
    // "Twentieth Fund 18c" is 18 characters, the longest a fund name keeps.
    values.userFundNames = {"Janus", "", "American Century", "", "Twentieth Fund 18c"};
    values.referenceDate = "03-15-91";
    values.reserved = "kept as read";
    values.coffermillDirectory = "/home/user/coffermill";
    values.bankSelection = {1, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    // A symbol with a trailing blank, which must survive the round trip.
    values.currencySymbol = "SFr ";
    values.modemSpeed = "96";
    values.compuservePhone = "555-0199";
    values.modemInit = "ATZ";
    values.dialPrefix = "ATDP";
    return values;
}

// Numbers at the edges of what their fields hold, several wider than the field:
// they must still read back as numbers of their own.
Configuration overWideConfiguration()
{
    Configuration values = unusualConfiguration();
    // -32768 fills all six places of the password column, and 100000.00 below needs nine places
    // where the launch code has eight.
    values.passwordNumber = -32768;
    values.plotPortfolio = 255;
    values.launchCode = 100000.0;
    values.contextHelp = 255;
    values.modemPort = 255;
    values.dataFormat = 100;
    // The lowest 32-bit int, written as an expression.
    values.coffermillCode = -2147483647 - 1;
    values.configurationState = 255;
    values.bankSelection = {-32768, 32767, 10000, -1, 0, 0, 0, 0, 0, 12345};
    return values;
}

TEST(ConfigurationFile, ShippedLayoutLineByLine)
{
    const std::vector<std::string> lines = linesOf(ConfigurationText(ShippedConfiguration()));
    ASSERT_EQ(lines.size(), 60u);
    // Columns on the first line are 6, 6, 8, 6, 3, 3 and 8 wide, with numbers right-aligned and
    // the launch code given two decimals.
    EXPECT_EQ(lines[0], "     0     1    0.00     1  0  0       0");
    EXPECT_EQ(lines[1].size(), 120u);
    // The reserved numbers are all zero as shipped.
    EXPECT_EQ(lines[1].find_first_not_of(" 0"), std::string::npos);
    EXPECT_EQ(lines[2], "   0   0   0   0   0   0   0   0   0   0");
    // Both credential lines hold numbers four characters wide: 30 on the password's line and 10 on
    // the user ID's.
    EXPECT_EQ(lines[3].size(), 30u * 4);
    EXPECT_EQ(lines[4].size(), 10u * 4);
    EXPECT_EQ(lines[5], "   1        0     0     0    0.0000");
    EXPECT_EQ(lines[6], "1-800-555-0101");
    EXPECT_EQ(lines[7], "1");
    EXPECT_EQ(lines[9], "2");
    EXPECT_EQ(lines[13], "0");
    EXPECT_EQ(lines[30], "") << "group 13 has no telephone number as shipped";
    EXPECT_EQ(lines[38], lines[8]) << "Broker Cash shares Fidelity's number";
    EXPECT_EQ(lines[51], "01-01-80");
    EXPECT_EQ(lines[54], "    0    0    0    0    0    0    0    0    0    0");
    EXPECT_EQ(lines[55], "$");
    EXPECT_EQ(lines[56], "24");
    EXPECT_EQ(lines[59], "ATDT");
}

TEST(ConfigurationFile, NumbersKeepTheirFieldWidths)
{
    const std::vector<std::string> lines = linesOf(ConfigurationText(unusualConfiguration()));
    ASSERT_EQ(lines.size(), 60u);
    // The same columns with the unusual values: 5684 fills four of six places, and 12.50 keeps two
    // decimals.
    EXPECT_EQ(lines[0], "  5684     3   12.50     0  2  1    1103");
    EXPECT_EQ(lines[5], "   2        0     0     0    0.0000");
    // bankSelection's ten flags sit in columns five wide.
    EXPECT_EQ(lines[54], "    1    0    1    0    0    0    0    0    0    1");
    EXPECT_EQ(lines[56], "96");
    EXPECT_EQ(lines[46], "Janus");
    EXPECT_EQ(lines[47], "");
}

TEST(ConfigurationFile, TheShippedFileIsTheShippedConfiguration)
{
    // Ensures the funds.cfg shipped in the source tree and ShippedConfiguration() agree byte for
    // byte.
    EXPECT_EQ(ReadFile(TALLOWMERE_SOURCE_DIR "/share/funds.cfg"), ConfigurationText(ShippedConfiguration()));
}

TEST(ConfigurationFile, RoundTripIsByteForByte)
{
    FreshDirectory directory;
    const std::string path = directory / "funds.cfg";
    // Each configuration is written, read and written again, and the second file must equal the
    // first. The loop ends with unusualConfiguration, which the checks below read back.
    for (const Configuration& values : {ShippedConfiguration(), overWideConfiguration(), unusualConfiguration()}) {
        WriteConfigurationFile(path, values);
        const std::string first = ReadFile(path);
        WriteConfigurationFile(path, ReadConfigurationFile(path));
        EXPECT_EQ(ReadFile(path), first);
    }
    const Configuration back = ReadConfigurationFile(path);
    EXPECT_EQ(back.compuservePassword, CredentialText("se cret~\xe9"));
    // CredentialText pads the nine characters to twenty with eleven blanks.
    EXPECT_EQ(back.compuserveUserId, "71234,567           ") << "trailing blanks are kept";
    EXPECT_EQ(back.userFundNames[1], "");
    EXPECT_EQ(back.currencySymbol, "SFr ");
    EXPECT_DOUBLE_EQ(back.launchCode, 12.5);
    // The write goes through path + ".tmp", which must be gone afterwards.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(ConfigurationFile, NumbersWiderThanTheirFieldsReadBackApart)
{
    const Configuration values = overWideConfiguration();
    const std::string text = ConfigurationText(values);
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_EQ(lines.size(), 60u);
    // Fields that fit keep their widths; a wider one gets one blank before it.
    EXPECT_EQ(lines[0], "-32768   255 100000.00   255 255 100 -2147483648");
    EXPECT_EQ(lines[5], " 255        0     0     0    0.0000");
    EXPECT_EQ(lines[54], "-32768 32767 10000   -1    0    0    0    0    0 12345");

    // Each number must read back as itself, so one blank before a wide field is enough to separate
    // it.
    const Configuration back = ParseConfiguration(text, "funds.cfg");
    EXPECT_EQ(back.passwordNumber, values.passwordNumber);
    EXPECT_EQ(back.plotPortfolio, values.plotPortfolio);
    EXPECT_DOUBLE_EQ(back.launchCode, values.launchCode);
    EXPECT_EQ(back.contextHelp, values.contextHelp);
    EXPECT_EQ(back.modemPort, values.modemPort);
    EXPECT_EQ(back.dataFormat, values.dataFormat);
    EXPECT_EQ(back.coffermillCode, values.coffermillCode);
    EXPECT_EQ(back.configurationState, values.configurationState);
    EXPECT_EQ(back.bankSelection, values.bankSelection);
}

// Joins times copies of text; used to build names longer than their field in characters.
std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

TEST(ConfigurationFile, TextsAreCountedAndCutInCharacters)
{
    struct Case {
        const char* name;
        std::function<std::string&(Configuration&)> field;
        std::string written;
        std::string readBack;
    };
    // "é" is two bytes, "€" three and "𝄞" four: a cut by bytes would split them.
    const std::vector<Case> cases{
        {"a user fund name of 18 characters with é inside", [](Configuration& v) -> std::string& {
             return v.userFundNames[0];
         },
         "Crédit Suisse Fund", "Crédit Suisse Fund"},
        {"a user fund name of 18 characters, 19 bytes", [](Configuration& v) -> std::string& {
             return v.userFundNames[4];
         },
         "Twentieth Fund 18é", "Twentieth Fund 18é"},
        {"a longer user fund name cut after its 18th character",
         [](Configuration& v) -> std::string& { return v.userFundNames[2]; }, "Fonds européen de croissance",
         "Fonds européen de "},
        {"a telephone number of 20 characters with a four-byte one",
         [](Configuration& v) -> std::string& { return v.telephone[5]; }, "1-800-555-0105 ext.𝄞",
         "1-800-555-0105 ext.𝄞"},
        {"a Coffermill folder cut after its 35th character",
         [](Configuration& v) -> std::string& { return v.coffermillDirectory; },
         "/home/" + repeated("€", 38), "/home/" + repeated("€", 29)},
        {"a reference date of 20 characters", [](Configuration& v) -> std::string& { return v.referenceDate; },
         "é-é-éé 12345678901234", "é-é-éé 1234567890123"},
        {"the reserved line of 60 characters",
         [](Configuration& v) -> std::string& { return v.reserved; }, std::string(58, 'x') + "ßß",
         std::string(58, 'x') + "ßß"},
        {"a currency symbol", [](Configuration& v) -> std::string& { return v.currencySymbol; }, "€", "€"},
    };
    FreshDirectory directory;
    const std::string path = directory / "funds.cfg";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configuration values = ShippedConfiguration();
        // Only this one field differs from the shipped values.
        c.field(values) = c.written;
        WriteConfigurationFile(path, values);
        Configuration back = ReadConfigurationFile(path);
        EXPECT_EQ(c.field(back), c.readBack);
        // Saved again (as every start-up does) the file keeps whole characters.
        WriteConfigurationFile(path, back);
        Configuration again = ReadConfigurationFile(path);
        EXPECT_EQ(c.field(again), c.readBack);
        const std::string text = ReadFile(path);
        // The line in the file ends right after the cut text, so no partial character follows it.
        EXPECT_NE(text.find(c.readBack + "\r\n"), std::string::npos);
    }
}

TEST(ConfigurationFile, ALineEndInsideATextDoesNotMoveTheLinesAfterIt)
{
    Configuration values = unusualConfiguration();
    // A line end inside a text comes back with a blank for each of its bytes: "ATZ\r\nATDT" reads
    // as "ATZ  ATDT", and a lone LF as one blank.
    values.modemInit = "ATZ\r\nATDT";
    values.telephone[3] = "555\n0103";
    const Configuration back = ParseConfiguration(ConfigurationText(values), "funds.cfg");
    EXPECT_EQ(back.modemInit, "ATZ  ATDT");
    EXPECT_EQ(back.telephone[3], "555 0103");
    // Fields after the edited texts read as before, so the following lines did not shift.
    EXPECT_EQ(back.dialPrefix, "ATDP");
    EXPECT_EQ(back.selection[3], 3);
}

TEST(Credentials, CharactersBeyondAsciiKeepOnePositionEach)
{
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"pässwörd", "pässwörd            "},
        // One Latin-1 character per position: "€" has none and becomes "?".
        {"€uro", "?uro                "},
        {"éééééééééééééééééééééé", "éééééééééééééééééééé"},
        // A stray byte is its Latin-1 character.
        {"caf\xe9", "café                "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CredentialText(c.typed), c.kept);
        Configuration values = ShippedConfiguration();
        values.compuservePassword = c.typed;
        values.compuserveUserId = c.typed;
        const std::vector<std::string> lines = linesOf(ConfigurationText(values));
        EXPECT_EQ(lines[3].size(), 15u * 8) << "one pair of numbers per position";
        EXPECT_EQ(lines[4].size(), 5u * 8);
        const Configuration back = ParseConfiguration(ConfigurationText(values), "funds.cfg");
        EXPECT_EQ(back.compuservePassword, c.kept);
        EXPECT_EQ(back.compuserveUserId, c.kept);
    }
}

TEST(Credentials, EveryCharacterComesBackAndFitsItsField)
{
    // Every byte value from 0 to 255 gets a code from 101 to 866 that decodes to the same byte.
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        const char character = static_cast<char>(code);
        const int stored = CredentialCode(character);
        EXPECT_GE(stored, 101);
        EXPECT_LE(stored, 866);
        EXPECT_EQ(CredentialCharacter(stored), character);
    }
    // Not every number in or near that range is a code: 100, 102 and 869 decode to nothing.
    EXPECT_EQ(CredentialCharacter(100), std::nullopt);
    EXPECT_EQ(CredentialCharacter(102), std::nullopt);
    EXPECT_EQ(CredentialCharacter(869), std::nullopt);
}

TEST(Credentials, TextsAreCutOrPaddedToTwentyCharacters)
{
    // Short texts are padded with blanks and long ones cut, to exactly 20.
    EXPECT_EQ(CredentialText("abc"), "abc                 ");
    EXPECT_EQ(CredentialText("123456789012345678901234"), "12345678901234567890");
    Configuration values = ShippedConfiguration();
    values.compuserveUserId = "123456789012345678901234";
    const Configuration back = ParseConfiguration(ConfigurationText(values), "funds.cfg");
    EXPECT_EQ(back.compuserveUserId, "12345678901234567890");
    // The password, left unset, reads back as 20 blanks.
    EXPECT_EQ(back.compuservePassword, std::string(20, ' '));
}

TEST(ConfigurationFile, BlanksAndLineBreaksBetweenNumbersAreAccepted)
{
    std::vector<std::string> lines = linesOf(ConfigurationText(unusualConfiguration()));
    std::vector<std::string> loose;
    // Line 1 over three lines, with tabs and an empty line between.
    loose.push_back("  5684\t    3");
    loose.push_back("");
    loose.push_back("   12.50  0   2 1 1103");
    loose.insert(loose.end(), lines.begin() + 1, lines.end());
    // The reserved numbers of line 2 split in two.
    loose[3] = lines[1].substr(0, 60);
    loose.insert(loose.begin() + 4, lines[1].substr(60));
    // Group 1's selection number with blanks around it, and a blank line before it.
    ASSERT_EQ(loose[10], "1");
    loose[10] = "   1   ";
    loose.insert(loose.begin() + 10, "   ");
    const Configuration back = ParseConfiguration(joinLines(loose), "funds.cfg");
    // Reading the loose text must give the same values, which are checked by formatting them
    // again.
    EXPECT_EQ(ConfigurationText(back), ConfigurationText(unusualConfiguration()));
}

TEST(ConfigurationFile, LineFeedsAloneAreReadLikeCrLf)
{
    std::string text = ConfigurationText(unusualConfiguration());
    std::string unix;
    for (char c : text) {
        if (c != '\r')
            unix += c;
    }
    // Text with every CR removed must read back to the same values.
    EXPECT_EQ(ConfigurationText(ParseConfiguration(unix, "funds.cfg")), text);
}

TEST(ConfigurationFile, LongTextLinesAreCut)
{
    std::vector<std::string> lines = linesOf(ConfigurationText(ShippedConfiguration()));
    lines[6] = "1-800-555-0101 extension 1234";
    lines[46] = "A very long user fund name";
    const Configuration back = ParseConfiguration(joinLines(lines), "funds.cfg");
    // The telephone keeps its first 20 characters and the fund name its first 18.
    EXPECT_EQ(back.telephone[1], "1-800-555-0101 exten");
    EXPECT_EQ(back.userFundNames[0], "A very long user f");
}

// One edit to the shipped lines, the 1-based line the error must name, and a piece of text that
// the error's expected() must contain.
struct Fault {
    const char* name;
    std::function<void(std::vector<std::string>&)> mutate;
    int line;
    const char* expected;
};

TEST(ConfigurationFile, EachFaultNamesItsLineAndWhatWasExpected)
{
    // A missing field is reported at the line where it would begin: dropping the last line gives
    // 60, cutting to 50 lines gives 51, and an empty file gives 1. 1.5 is refused where a whole
    // number is expected, and two signs make both kinds of number unreadable.
    const std::vector<Fault> faults{
        {"letters for a number", [](auto& l) { l[0] = "  abc     1    0.00     1  0  0       0"; }, 1,
         "expected the password number (a whole number from -32768 to 32767), found \"abc\""},
        {"a fraction for a whole number", [](auto& l) { l[0] = "     0   1.5    0.00     1  0  0       0"; }, 1,
         "the plotting portfolio number"},
        {"a port number out of range", [](auto& l) { l[0] = "     0     1    0.00     1 300  0       0"; }, 1,
         "expected the modem port number (a whole number from 0 to 255), found \"300\""},
        {"a launch code that is no number", [](auto& l) { l[0] = "     0     1    0,00     1  0  0       0"; }, 1,
         "expected the companion launch code (a number), found \"0,00\""},
        {"two signs before a whole number", [](auto& l) { l[0] = "    +-5     1    0.00     1  0  0       0"; }, 1,
         "expected the password number (a whole number from -32768 to 32767), found \"+-5\""},
        {"two signs before a Real", [](auto& l) { l[0] = "     0     1   +-1.00     1  0  0       0"; }, 1,
         "expected the companion launch code (a number), found \"+-1.00\""},
        {"a reserved number missing on line 3", [](auto& l) { l[2] = "   0   0   x"; }, 3, "a reserved number"},
        {"a code that stands for no character", [](auto& l) { l[3].replace(0, 4, " 100"); }, 4,
         "expected the CompuServe password's character 1 (a character code), found \"100\""},
        {"a user ID code out of range", [](auto& l) { l[4].replace(36, 4, " 999"); }, 5,
         "expected the CompuServe user ID's character 20 (a character code), found \"999\""},
        {"the configuration state missing", [](auto& l) { l[5] = "state"; }, 6, "the configuration state"},
        {"a selection number that is text", [](auto& l) { l[9] = "yes"; }, 10,
         "expected the selection number of group 2"},
        {"a bank flag that is text", [](auto& l) { l[54] = "    0    0    x"; }, 55,
         "the selection flag of bank account 3"},
        {"the last line missing", [](auto& l) { l.pop_back(); }, 60,
         "expected the dial command prefix, but the file ends before it"},
        {"the file cut after line 50", [](auto& l) { l.resize(50); }, 51,
         "expected the name of user fund 5, but the file ends before it"},
        {"the file cut inside the numbers", [](auto& l) { l.resize(3); }, 4,
         "the CompuServe password's character 1, but the file ends before it"},
        {"an empty file", [](auto& l) { l.clear(); }, 1, "expected the password number, but the file ends"},
    };
    FreshDirectory directory;
    const std::string path = directory / "funds.cfg";
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        std::vector<std::string> lines = linesOf(ConfigurationText(ShippedConfiguration()));
        fault.mutate(lines);
        const std::string text = joinLines(lines);
        WriteFile(path, text);
        try {
            ReadConfigurationFile(path);
            ADD_FAILURE() << "no fault reported";
        } catch (const DataFileError& error) {
            EXPECT_EQ(error.file(), path);
            EXPECT_EQ(error.line(), fault.line);
            // A substring check, so a case may give just the field's description.
            EXPECT_NE(error.expected().find(fault.expected), std::string::npos) << error.expected();
            EXPECT_NE(std::string(error.what()).find(path + ", line " + std::to_string(fault.line)),
                      std::string::npos);
        }
        // A failed read leaves the file untouched.
        EXPECT_EQ(ReadFile(path), text) << "the file is left as it was";
    }
}

TEST(ConfigurationFile, AMissingFileNamesTheFileAndTheCause)
{
    FreshDirectory directory;
    const std::string path = directory / "funds.cfg";
    try {
        ReadConfigurationFile(path);
        ADD_FAILURE() << "no fault reported";
    } catch (const DataFileError& error) {
        EXPECT_EQ(error.file(), path);
        EXPECT_EQ(error.line(), 0);
        EXPECT_EQ(std::string(error.what()), "File " + path + ": cannot be read (No such file or directory)");
    }
    // Reading does not create the file.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ConfigurationFile, AFailedWriteLeavesTheOldFile)
{
    FreshDirectory directory;
    const std::string missingFolder = directory / "no such folder/funds.cfg";
    // A write into a folder that does not exist throws DataFileError.
    EXPECT_THROW(WriteConfigurationFile(missingFolder, ShippedConfiguration()), DataFileError);
    const std::string path = directory / "funds.cfg";
    WriteConfigurationFile(path, unusualConfiguration());
    // A directory in the way of the temporary file makes the write fail.
    std::filesystem::create_directory(path + ".tmp");
    EXPECT_THROW(WriteConfigurationFile(path, ShippedConfiguration()), DataFileError);
    // The earlier file stays whole: its text still equals the unusual configuration's.
    EXPECT_EQ(ReadFile(path), ConfigurationText(unusualConfiguration()));
}

}  // namespace
}  // namespace tallowmere
