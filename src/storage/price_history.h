// The price history history.dat: every price entered for a fund or a stock, by
// account description and date, appended after a reserved first line.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/set_code.h"

namespace tallowmere {

class Portfolio;

struct PriceHistoryEntry {
    SetCode setCode{};
    double price = 0;
    std::string description;
    std::string date;  // "mm-dd-yy"
};

// Appends one entry to the portfolio's history.dat, creating the file with
// its reserved first line when missing.
void AppendPriceHistory(Portfolio& portfolio, const PriceHistoryEntry& entry);
// Several entries in one append: all of them are added or none.
void AppendPriceHistory(Portfolio& portfolio, std::span<const PriceHistoryEntry> entries);
std::string FormatPriceHistoryEntry(const PriceHistoryEntry& entry);

// The entries after the reserved line; a missing file is an empty history. A
// malformed file throws DataFileError.
std::vector<PriceHistoryEntry> ReadPriceHistory(const Portfolio& portfolio);
std::vector<PriceHistoryEntry> ParsePriceHistory(const std::string& fileName, std::string_view text);

}  // namespace tallowmere
