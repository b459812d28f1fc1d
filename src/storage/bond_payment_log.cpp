/*
 * Writes and reads the bond payment log shared by all portfolios, three lines per entry:
 * description, date, then the amount and two flags. formatEntry lays out one entry; new entries
 * are appended with the first flag in a field of 3, and a full rewrite uses 4. Both writes go
 * through the DataHome, so an open update stages them. ParseBondPaymentLog reads the entries back,
 * naming each field by its 1-based payment number in messages.
 */
#include "storage/bond_payment_log.h"

#include "base/utf8_text.h"
#include "storage/data_file_reader.h"
#include "storage/data_home.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "storage/record_text.h"

namespace tallowmere {

namespace {

// The description is cut to this on writing; on reading, both the description and the date are cut
// to it.
constexpr std::size_t kTextLength = 18;

// Example: ("the date", 3) gives "the date of payment 3".
std::string ofEntry(const char* what, std::size_t number)
{
    return std::string(what) + " of payment " + std::to_string(number);
}

std::string formatEntry(const BondPaymentEntry& entry, int firstFlagWidth)
{
    // The date is written as it stands, uncut; the amount takes 12 places with 2 decimals, the
    // second flag 4.
    return DataFileText()
        .line(RecordLine().text(CutToCharacters(entry.description, kTextLength)))
        .line(RecordLine().text(entry.date))
        .line(RecordLine().number(entry.amount, 12, 2).integer(entry.firstFlag, firstFlagWidth).integer(entry.secondFlag, 4))
        .str();
}

}  // namespace

std::string FormatNewBondPayment(const BondPaymentEntry& entry)
{
    // New entries end in "  0   0": the first flag takes three places there.
    return formatEntry(entry, 3);
}

void AppendBondPayments(DataHome& home, std::span<const BondPaymentEntry> entries)
{
    std::string lines;
    for (const BondPaymentEntry& entry : entries)
        lines += FormatNewBondPayment(entry);
    // Without a header, a missing log is created from the new entries alone.
    AppendOrCreate(home, BondPaymentLogPath(home), "", lines, MissingFile::Create);
}

std::string FormatBondPaymentLog(std::span<const BondPaymentEntry> entries)
{
    std::string text;
    for (const BondPaymentEntry& entry : entries)
        text += formatEntry(entry, 4);
    return text;
}

void WriteBondPaymentLog(DataHome& home, std::span<const BondPaymentEntry> entries)
{
    RewriteDataFile(home, BondPaymentLogPath(home), FormatBondPaymentLog(entries));
}

std::vector<BondPaymentEntry> ParseBondPaymentLog(const std::string& fileName, std::string_view text)
{
    DataFileReader reader(fileName, text);
    std::vector<BondPaymentEntry> entries;
    while (!reader.atEnd()) {
        // Computed before emplace_back, so the first entry is payment 1.
        const std::size_t number = entries.size() + 1;
        BondPaymentEntry& entry = entries.emplace_back();
        entry.description = reader.text(kTextLength, ofEntry("the description", number));
        entry.date = reader.text(kTextLength, ofEntry("the date", number));
        entry.amount = reader.number(ofEntry("the amount", number));
        entry.firstFlag = reader.integer(ofEntry("the first flag", number));
        entry.secondFlag = reader.integer(ofEntry("the second flag", number));
        // Anything after the second flag on that line is dropped.
        reader.endLine();
    }
    return entries;
}

std::vector<BondPaymentEntry> ReadBondPaymentLog(const DataHome& home)
{
    const std::string path = BondPaymentLogPath(home);
    // A missing log reads as no entries; asked through the home, a log staged in an open update
    // counts as present.
    if (FileMissing(home, path))
        return {};
    return ParseBondPaymentLog(path, LoadDataFile(home, path));
}

}  // namespace tallowmere
