// The bond payment log bonds.log in the program directory: the coupon and
// maturity payments expected soon, three lines each, which the banking program
// Coffermill reads. Shared by all portfolios.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

class DataHome;

struct BondPaymentEntry {
    std::string description;  // at most 18 characters
    std::string date;         // as written, e.g. " 8-31-97" (a blank for a leading zero)
    double amount = 0;
    int firstFlag = 0;   // written 0; not 0 once the banking program has taken the entry
    int secondFlag = 0;  // 1 for a payment in Swiss francs
};

// Appends new entries, creating the log when missing. Their last line is the
// amount 12/2 followed by the flags as the literal texts "  0   0" or "  0   1".
void AppendBondPayments(DataHome& home, std::span<const BondPaymentEntry> entries);
std::string FormatNewBondPayment(const BondPaymentEntry& entry);

// Rewrites the log atomically with the given entries: amount 12/2, each flag in
// a field of 4, as read.
void WriteBondPaymentLog(DataHome& home, std::span<const BondPaymentEntry> entries);
std::string FormatBondPaymentLog(std::span<const BondPaymentEntry> entries);

// Every entry, in file order; a missing log has none. A malformed log throws
// DataFileError. How many of them to keep is the caller's choice.
std::vector<BondPaymentEntry> ReadBondPaymentLog(const DataHome& home);
std::vector<BondPaymentEntry> ParseBondPaymentLog(const std::string& fileName, std::string_view text);

}  // namespace tallowmere
