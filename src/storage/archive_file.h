// The archive share.arc: transactions moved out of the transaction log, one line
// each as quoted, comma-separated values that spreadsheet programs read. The
// quantities here are true quantities, not scrambled.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

class Portfolio;
struct TransactionRecord;

struct ArchiveEntry {
    std::string setName;  // the fund group's name, or "Stocks", "Banks", "Bonds"
    std::string description;
    std::string date;
    double bought = 0;  // `shares` of a purchase, else 0
    double sold = 0;    // the quantity of a sale as a positive number, else 0
    double price = 0;
    double value = 0;  // shares x price, negative for a sale
};

// The archive line of a transaction: an archived purchase of 100 shares at
// 12.50 shows bought 100.00, sold 0.00 and value 1250.00.
ArchiveEntry ToArchiveEntry(const std::string& setName, const TransactionRecord& record);

// "<name in 14>","<description in 17>"," <date in 10>",<bought 10/2> <sold
// 10/2> <price 7/2> <value 10/2>, with CR LF.
std::string FormatArchiveLine(const ArchiveEntry& entry);

// Appends the entries to the portfolio's share.arc, creating it when
// missing.
void AppendArchive(Portfolio& portfolio, std::span<const ArchiveEntry> entries);

// Every line of the archive, texts without their padding. A missing or
// malformed archive throws DataFileError.
std::vector<ArchiveEntry> ReadArchive(const Portfolio& portfolio);
std::vector<ArchiveEntry> ParseArchive(const std::string& fileName, std::string_view text);

}  // namespace tallowmere
