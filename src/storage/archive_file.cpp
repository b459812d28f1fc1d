/*
 * Turns transaction records into archive entries, writes them as quoted comma-separated lines at
 * the end of the portfolio's archive, and parses such lines back. FormatArchiveLine builds each
 * line with RecordLine and DataFileText, and AppendArchive joins the lines and hands them to
 * AppendOrCreate. ParseArchive takes each line whole from a DataFileReader, splits off the three
 * quoted texts with ArchiveLine, then reads the four numbers with a second reader that starts on
 * the same line number, so every error names the line it came from.
 */
#include "storage/archive_file.h"

#include <cmath>

#include "base/errors.h"
#include "storage/data_file_reader.h"
#include "storage/file_access.h"
#include "storage/portfolio.h"
#include "storage/portfolio_files.h"
#include "storage/record_text.h"
#include "storage/transaction_log.h"

namespace tallowmere {

namespace {

// Only spaces are dropped, not tabs; a text of nothing but spaces gives an empty string.
std::string withoutLeadingBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

// One archive line taken apart: three quoted texts, then four numbers.
class ArchiveLine {
public:
    ArchiveLine(const std::string& fileName, int line, std::string_view text)
        : m_fileName(fileName)
        , m_line(line)
        , m_text(text)
    {
    }

    // The text up to `closing`, which is passed over.
    std::string quoted(std::string_view closing, const char* what)
    {
        // The field ends at the first whole `closing` after the current position, so a lone quote
        // or comma inside a name does not end it.
        const auto end = m_text.find(closing, m_position);
        if (end == std::string_view::npos)
            fail(std::string(what) + " followed by " + std::string(closing));
        const std::string_view field = m_text.substr(m_position, end - m_position);
        // Example: in `"Stocks","IBM"` after the opening quote the position is 1; the closing
        // `","` is found at 7, the field is "Stocks" and the position moves to 10, the start of
        // IBM.
        m_position = end + closing.size();
        // The writer pads on the left, so only leading blanks are padding; trailing ones are kept.
        return withoutLeadingBlanks(field);
    }

    void expect(char c, const char* what)
    {
        if (m_position >= m_text.size() || m_text[m_position] != c)
            fail(what);
        ++m_position;
    }

    void skip(char c)
    {
        if (m_position < m_text.size() && m_text[m_position] == c)
            ++m_position;
    }

    // After the date's closing quote and comma: the four numbers and whatever follows them.
    std::string_view rest() const { return m_text.substr(m_position); }

    [[noreturn]] void fail(const std::string& expected) const
    {
        throw DataFileError(m_fileName, m_line, "expected " + expected);
    }

private:
    // Only a reference: the caller's file name must outlive this object.
    const std::string& m_fileName;
    int m_line;
    // A view into the caller's line text, which must stay alive while the line is taken apart.
    std::string_view m_text;
    std::size_t m_position = 0;
};

}  // namespace

ArchiveEntry ToArchiveEntry(const std::string& setName, const TransactionRecord& record)
{
    ArchiveEntry entry;
    entry.setName = setName;
    entry.description = record.account;
    entry.date = record.date;
    // The sign of `shares` picks the column: a sale of -40 at 10.00 gives bought 0, sold 40 and
    // value -400.
    entry.bought = record.shares >= 0 ? record.shares : 0;
    entry.sold = record.shares < 0 ? std::fabs(record.shares) : 0;
    entry.price = record.price;
    entry.value = record.shares * record.price;
    return entry;
}

std::string FormatArchiveLine(const ArchiveEntry& entry)
{
    // The texts are not cut: the quotes, not the widths, delimit them.
    RecordLine line;
    // The blank after the third opening quote comes before the padded date; ParseArchive skips it
    // before reading the date.
    line.text("\"")
        .rightAlignedUncut(entry.setName, 14)
        .text("\",\"")
        .rightAlignedUncut(entry.description, 17)
        .text("\",\" ")
        .rightAlignedUncut(entry.date, 10)
        .text("\",")
        .number(entry.bought, 10, 2)
        .text(" ")
        .number(entry.sold, 10, 2)
        .text(" ")
        .number(entry.price, 7, 2)
        .text(" ")
        .number(entry.value, 10, 2);
    return DataFileText().line(line).str();
}

void AppendArchive(Portfolio& portfolio, std::span<const ArchiveEntry> entries)
{
    std::string lines;
    for (const ArchiveEntry& entry : entries)
        lines += FormatArchiveLine(entry);
    // The archive has no header, so a missing file is created from the lines alone; with no
    // entries that is an empty file.
    AppendOrCreate(portfolio.home(), portfolio.paths().shareArc, "", lines, MissingFile::Create);
}

std::vector<ArchiveEntry> ParseArchive(const std::string& fileName, std::string_view text)
{
    DataFileReader reader(fileName, text);
    std::vector<ArchiveEntry> entries;
    while (!reader.atEnd()) {
        const int lineNumber = reader.line();
        // npos: the line is taken whole, never cut.
        const std::string lineText = reader.text(std::string::npos, "an archived transaction");
        ArchiveLine line(fileName, lineNumber, lineText);
        ArchiveEntry& entry = entries.emplace_back();
        line.expect('"', "a double quote before the set's name");
        entry.setName = line.quoted("\",\"", "the set's name");
        entry.description = line.quoted("\",\"", "the description");
        // Passes the single blank the writer puts before the date.
        line.skip(' ');
        entry.date = line.quoted("\",", "the date");
        // This reader sees only the rest of this line, so a missing number fails here instead of
        // being taken from the next line, and its messages carry this line's number.
        DataFileReader values(fileName, line.rest(), lineNumber);
        entry.bought = values.number("the quantity bought");
        entry.sold = values.number("the quantity sold");
        entry.price = values.number("the price");
        entry.value = values.number("the value");
        // Anything left after the fourth number makes the line malformed.
        if (!values.atEnd())
            line.fail("nothing after the value");
    }
    return entries;
}

std::vector<ArchiveEntry> ReadArchive(const Portfolio& portfolio)
{
    const std::string& path = portfolio.paths().shareArc;
    return ParseArchive(path, LoadDataFile(portfolio.home(), path));
}

}  // namespace tallowmere
