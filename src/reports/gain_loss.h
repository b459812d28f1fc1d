// The gain/loss summary of a fund group or of the stock market (command 232):
// for every holding the cash invested, the reinvested dividends, the profit and
// the plain and annualized change since the holding's start date. The
// arithmetic is plain functions over the holding's log records and price
// history; the screen draws it and lets a start date be changed by clicking it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "storage/price_history.h"
#include "storage/transaction_log.h"

namespace tallowmere {

struct Context;
struct ClockReading;

// A log record of one holding with the age of its date in days.
struct AgedTransaction {
    const TransactionRecord* record = nullptr;
    int age = 0;
};

// A price-history entry of one holding with the age of its date.
struct AgedPrice {
    double price = 0;
    int age = 0;
};

struct HoldingGain {
    double cash = 0;
    double dividend = 0;
    double pctChange = 0;
    double annualPct = 0;
    // The holding's share of the group's average change; 0 for a holding whose
    // start date is today.
    double weightedValue = 0;
    double weightedCost = 0;
};

// Price histories older than this are not taken as the start price.
inline constexpr int kStartPriceHorizon = 1000;
// Holdings measured over fewer days show no annualized change.
inline constexpr int kShortestAnnualizedPeriod = 65;

// The start price of a holding whose start date is `startAge` days old: the
// price of its newest history entry dated on or before the start date and less
// than kStartPriceHorizon days old, or nothing. A price entered on the day an
// account was opened is such an entry.
std::optional<double> StartPrice(std::span<const AgedPrice> history, int startAge);

// The per-holding computation. Records dated on or before the start date count
// at the start price; without one, at their own price.
HoldingGain ComputeHoldingGain(int startAge, double currentPrice, std::optional<double> startPrice,
                               std::span<const AgedTransaction> records);

// (weightedValue / weightedCost - 1) * 100, or 0 without any cost.
double AverageChange(double weightedValue, double weightedCost);

// The log's records of one set, grouped in one pass by description (an
// asterisk in a description is ignored), each with its age. A record whose
// date cannot be read throws DataFileError naming `fileName` and its line.
std::unordered_map<std::string, std::vector<AgedTransaction>> GroupRecordsByAccount(
    std::span<const TransactionRecord> records, SetCode setCode, const ClockReading& today,
    const std::string& fileName);

// The same for the price history of one set.
std::unordered_map<std::string, std::vector<AgedPrice>> GroupHistoryByAccount(
    std::span<const PriceHistoryEntry> entries, SetCode setCode, const ClockReading& today,
    const std::string& fileName);

// The description without its asterisks, the key both groupings use.
std::string AccountKey(const std::string& description);

// The three lines of the capacity warning shown once the log passes its room.
std::vector<std::string> CapacityWarningLines();

// Command 232 on a fund group or the stock set (the bond set has its maturity
// calendar instead).
void ShowGainLossSummary(Context& ctx);

}  // namespace tallowmere
