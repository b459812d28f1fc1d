/*
 * Parses and writes funds.cfg. ConfigurationReader splits the text into lines and keeps a line and
 * column. It hands out numbers word by word across line breaks and texts a line at a time. parse
 * asks for each field in file order under a name, so a fault reports the line and what was
 * expected there. ConfigurationText writes the same order back, with NumberLine keeping adjacent
 * numbers apart, textLine keeping each text on one line, and credentials passing through the
 * mapping of credentials.h both ways.
 */
#include "config/configuration_file.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "config/credentials.h"
#include "base/errors.h"
#include "base/files.h"
#include "base/numbers.h"
#include "base/utf8_text.h"

namespace tallowmere {

namespace {

// Bounds handed to whole() per field: a value beyond them is reported as a fault rather than
// narrowed by the casts in parse.
constexpr long long kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr long long kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr long long kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr long long kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr long long kByteMax = 255;
// The longest texts the lines hold, in characters.
constexpr size_t kTelephoneLength = 20;
constexpr size_t kUserFundNameLength = 18;
constexpr size_t kReferenceDateLength = 20;
constexpr size_t kReservedLength = 60;
constexpr size_t kCoffermillDirectoryLength = 35;
constexpr size_t kLongText = 255;

// Reads funds.cfg the way it is written: numbers as blank-separated words that
// may run on over line breaks, after which the rest of the line is skipped;
// texts as whole lines.
class ConfigurationReader {
public:
    ConfigurationReader(std::string_view text, std::string fileName)
        : m_fileName(std::move(fileName))
    {
        // Lines end in CR LF, LF or a CR alone, as in the data files: a file
        // saved by an editor of old Macintosh habits reads the same.
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find_first_of("\r\n", start);
            if (end == std::string_view::npos)
                end = text.size();
            // The views point into `text`, so the reader must not outlive the string it was built
            // from; ParseConfiguration keeps both within one call.
            m_lines.push_back(text.substr(start, end - start));
            start = end;
            // CR LF counts as one line end, so "a\r\nb" gives two lines, not an empty third
            // between them; a final line end adds no empty last line.
            if (start < text.size())
                start += text.substr(start, 2) == "\r\n" ? 2 : 1;
        }
    }

    // All of the next word must be a number in [least, most]: "5x" fails the end check, and since
    // from_chars takes no leading '+', one '+' is dropped first.
    long long whole(const std::string& what, long long least, long long most)
    {
        const std::string word = nextWord(what);
        std::string_view digits = word;
        // One sign only: "+-5" is no number.
        if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
            digits.remove_prefix(1);
        long long value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size() || value < least || value > most)
            fail("expected " + what + " (a whole number from " + std::to_string(least) + " to "
                 + std::to_string(most) + "), found \"" + word + "\"");
        return value;
    }

    // The same rules as whole(); from_chars accepts "inf" and "nan", so isfinite is what keeps
    // them out of the configuration.
    double real(const std::string& what)
    {
        const std::string word = nextWord(what);
        std::string_view digits = word;
        // One sign only: "+-5" is no number.
        if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-')
            digits.remove_prefix(1);
        double value = 0;
        // from_chars, unlike strtod, reads a decimal point whatever the user's locale.
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value))
            fail("expected " + what + " (a number), found \"" + word + "\"");
        return value;
    }

    // Drops what is left of the current line, which must happen after numbers before a text is
    // read, or the text would start mid-line. At the end of the file it does nothing, so a missing
    // final line end is no fault here.
    void endLine()
    {
        if (m_line < m_lines.size()) {
            ++m_line;
            m_column = 0;
        }
    }

    // A text line cut to `maxLength` characters, never inside one.
    std::string text(const std::string& what, size_t maxLength)
    {
        if (m_line >= m_lines.size())
            fail("expected " + what + ", but the file ends before it");
        std::string value(CutToCharacters(m_lines[m_line].substr(m_column), maxLength));
        endLine();
        return value;
    }

    // The fault is reported at the line the reader stands on.
    [[noreturn]] void fail(const std::string& expected) const
    {
        // m_line counts from zero, so the first line is reported as 1; past the last line it names
        // one more than the line count.
        throw DataFileError(m_fileName, static_cast<int>(m_line) + 1, expected);
    }

private:
    // Skips blanks and tabs, moving on to later lines when the current one runs out, so a number
    // may stand several lines down. The column is left just past the word, which is what lets
    // several numbers share a line.
    std::string nextWord(const std::string& what)
    {
        while (m_line < m_lines.size()) {
            const std::string_view line = m_lines[m_line];
            while (m_column < line.size() && (line[m_column] == ' ' || line[m_column] == '\t'))
                ++m_column;
            if (m_column < line.size()) {
                const size_t start = m_column;
                while (m_column < line.size() && line[m_column] != ' ' && line[m_column] != '\t')
                    ++m_column;
                return std::string(line.substr(start, m_column - start));
            }
            ++m_line;
            m_column = 0;
        }
        fail("expected " + what + ", but the file ends before it");
    }

    std::string m_fileName;
    std::vector<std::string_view> m_lines;
    // The next unread character: an index into m_lines and a byte offset within that line.
    size_t m_line = 0;
    size_t m_column = 0;
};

// Right-aligned fixed-point text; std::to_chars writes a decimal point whatever
// the user's locale, which the companion programs rely on.
std::string fixedText(double value, int width, int decimals)
{
    // The buffer holds any finite double in fixed notation with the few decimals used here; if
    // to_chars still runs out, "0" is written rather than a partial number.
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text = error == std::errc() ? std::string(buffer, end) : std::string("0");
    // fixedText(5, 8, 2) gives "    5.00"; text wider than `width` is left whole.
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

// The numbers of one line, each right-aligned in its field. A number wider than
// its field is written whole, and gets a blank before it when it would otherwise
// run into the number before it: a launch code of 100000.00 after the portfolio
// number 1 gives "     1 100000.00", not "     1100000.00", which reads back as
// one number.
class NumberLine {
public:
    NumberLine& whole(long long value, int width) { return add(FormatInteger(value, width)); }
    NumberLine& real(double value, int width, int decimals) { return add(fixedText(value, width, decimals)); }
    const std::string& str() const { return m_text; }

private:
    NumberLine& add(const std::string& field)
    {
        // A field that starts with its own padding needs no blank, and nothing is put before the
        // first field of the line.
        if (!m_text.empty() && m_text.back() != ' ' && !field.empty() && field.front() != ' ')
            m_text += ' ';
        m_text += field;
        return *this;
    }
    std::string m_text;
};

// A text as its whole line: cut to the characters the reader takes, and with no
// line end of its own, which would move every later line of the file.
std::string textLine(std::string_view value, size_t maxLength)
{
    std::string line(CutToCharacters(value, maxLength));
    for (char& c : line) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return line;
}

std::string groupLabel(int group)
{
    return "group " + std::to_string(group);
}

char readCredentialCharacter(ConfigurationReader& reader, const std::string& what)
{
    // Codes above 9999 fail as whole numbers; a code in range that no character gives fails
    // through CredentialCharacter, with the same position named.
    const long long code = reader.whole(what, 0, 9999);
    const auto character = CredentialCharacter(code);
    if (!character)
        reader.fail("expected " + what + " (a character code), found \"" + std::to_string(code) + "\"");
    return *character;
}

// Pair i holds the password's i-th character, then the user ID's, each as its
// Latin-1 code.
void readCredentialPairs(ConfigurationReader& reader, std::string& password, std::string& userId, size_t first,
                         size_t count)
{
    // `first` only numbers the characters in messages; pairs are appended in file order, 15 on one
    // line and 5 on the next, as ConfigurationText writes them.
    for (size_t i = first; i < first + count; ++i) {
        const std::string position = " character " + std::to_string(i + 1);
        password += readCredentialCharacter(reader, "the CompuServe password's" + position);
        userId += readCredentialCharacter(reader, "the CompuServe user ID's" + position);
    }
    reader.endLine();
}

// Nothing in the file labels a value, so the order of reads here must match the order of writes in
// ConfigurationText exactly.
Configuration parse(ConfigurationReader& reader)
{
    Configuration values;
    values.passwordNumber = static_cast<int>(reader.whole("the password number", kInt16Min, kInt16Max));
    values.plotPortfolio = static_cast<int>(reader.whole("the plotting portfolio number", 0, kByteMax));
    values.launchCode = reader.real("the companion launch code");
    values.contextHelp = static_cast<int>(reader.whole("the context-help flag", 0, kByteMax));
    values.modemPort = static_cast<int>(reader.whole("the modem port number", 0, kByteMax));
    values.dataFormat = static_cast<int>(reader.whole("the modem data format", kInt16Min, kInt16Max));
    values.coffermillCode = static_cast<long>(reader.whole("the Coffermill extraction code", kInt32Min, kInt32Max));
    reader.endLine();
    // Two lines of reserved numbers, 30 and then 10, are checked for range and discarded;
    // ConfigurationText writes them back as zeros.
    for (int i = 0; i < 30; ++i)
        reader.whole("a reserved number", kInt32Min, kInt32Max);
    reader.endLine();
    for (int i = 0; i < 10; ++i)
        reader.whole("a reserved number", kInt32Min, kInt32Max);
    reader.endLine();
    std::string password;
    std::string userId;
    readCredentialPairs(reader, password, userId, 0, 15);
    readCredentialPairs(reader, password, userId, 15, 5);
    // The pairs give Latin-1 bytes, which become UTF-8 before they reach the configuration.
    values.compuservePassword = CredentialFromStored(password);
    values.compuserveUserId = CredentialFromStored(userId);
    values.configurationState = static_cast<int>(reader.whole("the configuration state", 0, kByteMax));
    // The rest of the state's line: three whole numbers and one real, read and discarded.
    for (int i = 0; i < 3; ++i)
        reader.whole("a reserved number", kInt32Min, kInt32Max);
    reader.real("a reserved number");
    reader.endLine();
    // Each group takes two lines, its telephone number as text and then its selection number;
    // endLine drops anything after that number.
    for (int group = 1; group <= kGroupCount; ++group) {
        const auto index = static_cast<size_t>(group);
        values.telephone[index] = reader.text("the telephone number of " + groupLabel(group), kTelephoneLength);
        values.selection[index]
            = static_cast<int>(reader.whole("the selection number of " + groupLabel(group), 0, kByteMax));
        reader.endLine();
    }
    for (size_t i = 0; i < values.userFundNames.size(); ++i)
        values.userFundNames[i] = reader.text("the name of user fund " + std::to_string(i + 1), kUserFundNameLength);
    values.referenceDate = reader.text("the reference date", kReferenceDateLength);
    values.reserved = reader.text("the reserved text line", kReservedLength);
    values.coffermillDirectory = reader.text("the Coffermill directory", kCoffermillDirectoryLength);
    // The ten bank flags may share a line or run over several; endLine then drops the rest of the
    // line the last one ends on.
    for (size_t i = 0; i < values.bankSelection.size(); ++i)
        values.bankSelection[i] = static_cast<int>(
            reader.whole("the selection flag of bank account " + std::to_string(i + 1), kInt16Min, kInt16Max));
    reader.endLine();
    values.currencySymbol = reader.text("the currency symbol", kLongText);
    values.modemSpeed = reader.text("the modem speed code", kLongText);
    values.compuservePhone = reader.text("the CompuServe telephone number", kLongText);
    values.modemInit = reader.text("the modem initialization string", kLongText);
    values.dialPrefix = reader.text("the dial command prefix", kLongText);
    return values;
}

}  // namespace

Configuration ParseConfiguration(std::string_view text, const std::string& fileName)
{
    ConfigurationReader reader(text, fileName);
    return parse(reader);
}

std::string ConfigurationText(const Configuration& values)
{
    constexpr const char* kEnd = "\r\n";
    std::string text;
    text += NumberLine()
                .whole(values.passwordNumber, 6)
                .whole(values.plotPortfolio, 6)
                .real(values.launchCode, 8, 2)
                .whole(values.contextHelp, 6)
                .whole(values.modemPort, 3)
                .whole(values.dataFormat, 3)
                .whole(values.coffermillCode, 8)
                .str()
        + kEnd;
    // Each reserved value goes out as a zero in a field four wide, 30 on one line and 10 on the
    // next.
    for (int i = 0; i < 30; ++i)
        text += FormatInteger(0, 4);
    text += kEnd;
    for (int i = 0; i < 10; ++i)
        text += FormatInteger(0, 4);
    text += kEnd;
    // StoredCredential always returns exactly kCredentialLength bytes, which the indexing in the
    // loop below relies on.
    const std::string password = StoredCredential(values.compuservePassword);
    const std::string userId = StoredCredential(values.compuserveUserId);
    for (size_t i = 0; i < kCredentialLength; ++i) {
        text += FormatInteger(CredentialCode(password[i]), 4) + FormatInteger(CredentialCode(userId[i]), 4);
        // A line end after the 15th pair (i == 14) and after the 20th, matching the 15 and 5 pairs
        // that readCredentialPairs reads.
        if (i == 14 || i == kCredentialLength - 1)
            text += kEnd;
    }
    // Zeros stand where the reader expects three whole numbers and one real after the
    // configuration state.
    text += NumberLine().whole(values.configurationState, 4).whole(0, 9).whole(0, 6).whole(0, 6).real(0, 10, 4).str()
        + kEnd;
    for (int group = 1; group <= kGroupCount; ++group) {
        const auto index = static_cast<size_t>(group);
        text += textLine(values.telephone[index], kTelephoneLength) + kEnd;
        // The selection number goes unpadded on its own line; the reader takes it as the next
        // word.
        text += std::to_string(values.selection[index]) + kEnd;
    }
    for (const auto& name : values.userFundNames)
        text += textLine(name, kUserFundNameLength) + kEnd;
    text += textLine(values.referenceDate, kReferenceDateLength) + kEnd;
    text += textLine(values.reserved, kReservedLength) + kEnd;
    text += textLine(values.coffermillDirectory, kCoffermillDirectoryLength) + kEnd;
    NumberLine bankFlags;
    for (int flag : values.bankSelection)
        bankFlags.whole(flag, 5);
    text += bankFlags.str() + kEnd;
    text += textLine(values.currencySymbol, kLongText) + kEnd;
    text += textLine(values.modemSpeed, kLongText) + kEnd;
    text += textLine(values.compuservePhone, kLongText) + kEnd;
    text += textLine(values.modemInit, kLongText) + kEnd;
    text += textLine(values.dialPrefix, kLongText) + kEnd;
    return text;
}

Configuration ReadConfigurationFile(const std::string& path)
{
    return ParseConfiguration(ReadWholeFile(path), path);
}

void WriteConfigurationFile(const std::string& path, const Configuration& values)
{
    RewriteDataFile(path, ConfigurationText(values));
}

}  // namespace tallowmere
