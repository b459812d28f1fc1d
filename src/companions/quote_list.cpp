/*
 * Reads, filters, writes and locates the quote list, a text of two lines per investment: a
 * description cut to 18 characters and a symbol cut to 20. ParseQuoteList turns the text into
 * entries, and both ReadQuoteList overloads load the file and pass it there. FormatQuoteList
 * builds the text that WriteQuoteList stores whole. QuotedEntries narrows a parsed list to the
 * entries a quote report answers, and QuoteListPath gives the file's place in the data home.
 */
#include "companions/quote_list.h"

#include "storage/data_home.h"
#include "base/errors.h"
#include "base/utf8_text.h"
#include "storage/data_file_reader.h"
#include "storage/file_access.h"
#include "storage/record_text.h"

namespace tallowmere {

namespace {

std::string withoutTrailingBlanks(std::string text)
{
    // A text of only blanks gives npos and becomes empty; tabs and other whitespace are kept.
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

std::string ofEntry(const char* what, std::size_t number)
{
    // Names the part being read in reader errors, such as "the symbol line of investment 3".
    return std::string(what) + " of investment " + std::to_string(number);
}

}  // namespace

std::vector<QuoteListEntry> ParseQuoteList(const std::string& fileName, std::string_view text)
{
    DataFileReader reader(fileName, text);
    std::vector<QuoteListEntry> entries;
    // An entry whose description is empty still has its two lines, so only the
    // end of the text (blank lines included) ends the list.
    while (!reader.atEnd()) {
        // 1-based, so the first pair read is investment 1.
        const std::size_t number = entries.size() + 1;
        QuoteListEntry entry;
        entry.description = withoutTrailingBlanks(reader.text(kQuoteDescriptionLength, ofEntry("the description", number)));
        entry.symbol = withoutTrailingBlanks(reader.text(kQuoteSymbolLength, ofEntry("the symbol line", number)));
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<QuoteListEntry> ReadQuoteList(const std::string& path)
{
    const std::string text = LoadDataFile(path);
    return ParseQuoteList(path, text);
}

std::vector<QuoteListEntry> ReadQuoteList(const DataHome& home, const std::string& path)
{
    const std::string text = LoadDataFile(home, path);
    return ParseQuoteList(path, text);
}

std::vector<QuoteListEntry> QuotedEntries(const std::vector<QuoteListEntry>& entries)
{
    std::vector<QuoteListEntry> quoted;
    for (const QuoteListEntry& entry : entries) {
        // A symbol line of only blanks was already trimmed to empty when parsed, so such entries
        // are dropped here too.
        if (!entry.symbol.empty())
            quoted.push_back(entry);
    }
    return quoted;
}

std::string FormatQuoteList(const std::vector<QuoteListEntry>& entries)
{
    DataFileText file;
    for (const QuoteListEntry& entry : entries) {
        file.line(RecordLine().text(CutToCharacters(entry.description, kQuoteDescriptionLength)))
            .line(RecordLine().text(CutToCharacters(entry.symbol, kQuoteSymbolLength)));
    }
    return file.str();
}

void WriteQuoteList(DataHome& home, const std::string& path, const std::vector<QuoteListEntry>& entries)
{
    RewriteDataFile(home, path, FormatQuoteList(entries));
}

std::string QuoteListPath(const DataHome& home)
{
    if (home.directory().empty())
        throw CommandError("The program directory is not known; the listing of securities cannot be found.");
    return home.filePath("quote.log");
}

}  // namespace tallowmere
