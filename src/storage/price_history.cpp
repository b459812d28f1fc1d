#include "storage/price_history.h"

#include "base/context.h"
#include "storage/data_file_reader.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "storage/record_text.h"

namespace tallowmere {

namespace {

constexpr std::size_t kDescriptionLength = 18;
constexpr std::size_t kDateLength = 10;

}  // namespace

std::string FormatPriceHistoryEntry(const PriceHistoryEntry& entry)
{
    return DataFileText()
        .line(RecordLine().integer(entry.setCode, 4).number(entry.price, 10, 2))
        .line(RecordLine().text(entry.description))
        .line(RecordLine().rightAlignedUncut(entry.date, 8))
        .str();
}

void AppendPriceHistory(Context& ctx, const PriceHistoryEntry& entry)
{
    AppendPriceHistory(ctx, std::span<const PriceHistoryEntry>(&entry, 1));
}

void AppendPriceHistory(Context& ctx, std::span<const PriceHistoryEntry> entries)
{
    RequireOpenPortfolio(ctx);
    if (entries.empty())
        return;
    std::string records;
    for (const auto& entry : entries)
        records += FormatPriceHistoryEntry(entry);
    // The first line is only a placeholder that readers skip; it carries the
    // same reserved zeros as the other logs' headers.
    const std::string& path = ctx.storage.paths.historyDat;
    AppendToCheckedLog(ctx, path, DataFileText().line(ReservedHeader()).str(), records, MissingFile::Create,
                       [&path](const std::string& text) { ParsePriceHistory(path, text); });
}

std::vector<PriceHistoryEntry> ParsePriceHistory(const std::string& fileName, std::string_view text)
{
    DataFileReader reader(fileName, text);
    std::vector<PriceHistoryEntry> entries;
    if (reader.atEnd())
        return entries;
    reader.endLine();
    while (!reader.atEnd()) {
        reader.setRecord("price entry", entries.size() + 1);
        PriceHistoryEntry& entry = entries.emplace_back();
        entry.setCode = reader.integer("the account-set code");
        entry.price = reader.number("the price");
        reader.endLine();
        entry.description = reader.text(kDescriptionLength, "the description");
        entry.date = reader.text(kDateLength, "the date");
    }
    return entries;
}

std::vector<PriceHistoryEntry> ReadPriceHistory(Context& ctx)
{
    RequireOpenPortfolio(ctx);
    const std::string& path = ctx.storage.paths.historyDat;
    if (FileMissing(ctx, path))
        return {};
    return ParsePriceHistory(path, LoadDataFile(ctx, path));
}

}  // namespace tallowmere
