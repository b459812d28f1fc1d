// The quote list quote.log in the data home: the description and the market
// symbol of every fund and stock that quotes are asked for, two lines per
// investment, in the order the quote report answers them. The securities
// listing writes it; the quote import and the quotes program read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

class DataHome;

inline constexpr std::size_t kQuoteDescriptionLength = 18;
inline constexpr std::size_t kQuoteSymbolLength = 20;

struct QuoteListEntry {
    std::string description;  // at most 18 characters
    std::string symbol;       // at most 20 characters; empty when the investment has none
};

// Every entry in file order, those without a symbol included. Descriptions are
// read to 18 characters, symbols to 20, both without trailing blanks. A
// description line without the symbol line after it throws DataFileError.
std::vector<QuoteListEntry> ParseQuoteList(const std::string& fileName, std::string_view text);
// The file as stored; a missing or malformed file throws DataFileError.
std::vector<QuoteListEntry> ReadQuoteList(const std::string& path);
// The same through the storage journal (update_journal.h).
std::vector<QuoteListEntry> ReadQuoteList(const DataHome& home, const std::string& path);

// The entries that ask for a quote: those with a symbol, in list order. The
// n-th line of a quote report answers the n-th of them.
std::vector<QuoteListEntry> QuotedEntries(const std::vector<QuoteListEntry>& entries);

// Two CR LF lines per entry, cut to 18 and 20 characters.
std::string FormatQuoteList(const std::vector<QuoteListEntry>& entries);
// Rewrites the file whole (atomically, or staged while an update is open).
void WriteQuoteList(DataHome& home, const std::string& path, const std::vector<QuoteListEntry>& entries);

// quote.log in the data home.
std::string QuoteListPath(const DataHome& home);

}  // namespace tallowmere
