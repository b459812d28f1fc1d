/*
 * Writes and reads price history entries: FormatPriceHistoryEntry lays one entry out as three CR
 * LF lines, AppendPriceHistory adds entries in one append after a reserved header, and
 * ParsePriceHistory reads them back past that header.
 */
#include "storage/price_history.h"

#include "storage/data_file_reader.h"
#include "storage/file_access.h"
#include "storage/portfolio.h"
#include "storage/portfolio_files.h"
#include "storage/record_text.h"

namespace tallowmere {

namespace {

constexpr std::size_t kDescriptionLength = 18;
constexpr std::size_t kDateLength = 10;

}  // namespace

std::string FormatPriceHistoryEntry(const PriceHistoryEntry& entry)
{
    // The first line holds the set code in 4 places and the price in 10 with 2 decimals, so code
    // 95 and 12.5 give "  95     12.50". The date is padded to 8, and a longer date is written
    // whole.
    return DataFileText()
        .line(RecordLine().integer(CodeNumber(entry.setCode), 4).number(entry.price, 10, 2))
        .line(RecordLine().text(entry.description))
        .line(RecordLine().rightAlignedUncut(entry.date, 8))
        .str();
}

void AppendPriceHistory(Portfolio& portfolio, const PriceHistoryEntry& entry)
{
    AppendPriceHistory(portfolio, std::span<const PriceHistoryEntry>(&entry, 1));
}

void AppendPriceHistory(Portfolio& portfolio, std::span<const PriceHistoryEntry> entries)
{
    // An empty span appends nothing, so a missing file is not created either.
    if (entries.empty())
        return;
    std::string records;
    for (const auto& entry : entries)
        records += FormatPriceHistoryEntry(entry);
    // The first line is only a placeholder that readers skip; it carries the
    // same reserved zeros as the other logs' headers.
    const std::string& path = portfolio.paths().historyDat;
    // The check hands the log's text to ParsePriceHistory, which throws on a record it cannot
    // read.
    AppendToCheckedLog(portfolio.home(), path, DataFileText().line(ReservedHeader()).str(), records, MissingFile::Create,
                       [&path](const std::string& text) { ParsePriceHistory(path, text); });
}

std::vector<PriceHistoryEntry> ParsePriceHistory(const std::string& fileName, std::string_view text)
{
    DataFileReader reader(fileName, text);
    std::vector<PriceHistoryEntry> entries;
    // An empty text has no header line, so it yields no entries.
    if (reader.atEnd())
        return entries;
    // Skips the reserved header line without reading its fields.
    reader.endLine();
    while (!reader.atEnd()) {
        // Records are counted from 1 so that a read error can name the entry.
        reader.setRecord("price entry", entries.size() + 1);
        PriceHistoryEntry& entry = entries.emplace_back();
        entry.setCode = SetCodeFromNumber(reader.integer("the account-set code"));
        entry.price = reader.number("the price");
        reader.endLine();
        entry.description = reader.text(kDescriptionLength, "the description");
        entry.date = reader.text(kDateLength, "the date");
    }
    return entries;
}

std::vector<PriceHistoryEntry> ReadPriceHistory(const Portfolio& portfolio)
{
    const std::string& path = portfolio.paths().historyDat;
    if (FileMissing(portfolio.home(), path))
        return {};
    return ParsePriceHistory(path, LoadDataFile(portfolio.home(), path));
}

}  // namespace tallowmere
