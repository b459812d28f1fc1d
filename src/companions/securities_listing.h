// The listing of securities: the description and symbol of every fund account
// and stock of all portfolios, collected into the quote list quote.log that the
// quotes program answers and the quote import matches; the removal of a range
// of its entries; and the change of the symbols stored in the account files.
// Everything is shown in the text window.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companions/quote_list.h"

namespace tallowmere {

struct Context;

// How the listing is shown. The data-file deletion rebuilds the list after it
// has changed the quote files, with the listing shown or without a word.
enum class ListingMode { Show = 0, ShowAfterDeletion = 1, Silent = 2 };

// Collects the securities, rewrites quote.log and, unless Silent, shows the
// listing and the note on investments without symbol, then waits for a key.
// A malformed account file abandons it (DataFileError) before quote.log is
// written.
void BuildSecuritiesListing(Context& ctx, ListingMode mode);

// Every fund account and stock of portfolios 1, 2, 3 and of the demonstration
// portfolio (those whose directory exists), in that order; within a portfolio
// the fund groups 1 to 20 (not the brokerage files 16 and 18), then the stocks.
// Accounts whose symbol line is "BOND" or "BANK" are left out. Reads only.
std::vector<QuoteListEntry> CollectSecurities(Context& ctx);

// Drops entries without description, and every entry whose symbol a later entry
// has too, so the last of them remains. Entries without symbol are all kept.
std::vector<QuoteListEntry> DropRepeatedSymbols(const std::vector<QuoteListEntry>& entries);

// The lines of the listing as the text window shows them: number (5),
// description (30) and symbol (10), each right-aligned.
std::vector<std::string> ListingLines(const std::vector<QuoteListEntry>& entries);

// Removes entries `from` to `to` (1-based, both included). False, and nothing
// removed, unless 1 <= from <= to <= the number of entries.
bool RemoveListingRange(std::vector<QuoteListEntry>& entries, int from, int to);

// A typed symbol as it is stored: upper case. None when it cannot serve as a
// symbol: empty, holding a blank, longer than 20 characters, or one of the
// words "BOND" and "BANK", which mark bonds and bank accounts.
std::optional<std::string> AcceptedSymbol(std::string_view typed);

// Command 250: a new listing, shown.
void NewListing(Context& ctx);
// Command 251: the listing shown, and a range of entries removed from quote.log.
void CorrectListing(Context& ctx);
// Command 243: every account of the selected fund groups and every stock of the
// open portfolio, one question each; the account files of the sets whose
// symbols changed are rewritten together at the end.
void ChangeSymbols(Context& ctx);

}  // namespace tallowmere
