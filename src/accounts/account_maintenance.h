// The maintenance commands of the Tools menu, which change the account set
// shown last: deleting an account (245), exchanging two accounts (241),
// cancelling the last quantity change (242) and a stock split (246). Each
// reads the set afresh from its files, so nothing drawn earlier limits what is
// written back, and every change of several files is one storage update.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "storage/set_code.h"

namespace tallowmere {

struct Context;
struct AccountSet;
struct TransactionRecord;
struct ClockReading;

// The position (1..count) of the account a typed letter designates: "a" and
// "A" are 1. Nothing for a text that names no account of a set of `count`.
std::optional<int> PositionOfLetter(std::string_view typed, int count);

// Removes the account at `position` and letters the rest anew by position;
// line 2 of stocks and bonds is left with no mark but the IRA flag.
void RemoveAccountAt(AccountSet& set, int position);
// Exchanges every value of two accounts but their letters (the IRA flag moves
// with its account); line 2 of stocks and bonds is left with no mark but the
// IRA flag, and lines 5 and 6 of stocks become "..".
void ExchangeAccountsAt(AccountSet& set, int first, int second);
// Multiplies the quantity by (1 + ratio) and divides the price by it: a
// two-for-one split is 1, a three-for-two split 0.5.
void SplitAccountAt(AccountSet& set, int position, double ratio);
// A split named by its shares, from the new shares for each old one: 2 is
// "2 for 1", 1.5 "3 for 2", 0.5 "1 for 2".
std::string SplitRatioText(double newPerOld);

// The index of the newest record of the log that belongs to the account
// (account-set code and description) and has the quantity `quantity`; the
// later record in the file wins between records of the same date.
std::optional<std::size_t> FindCancelledRecord(const std::vector<TransactionRecord>& records, SetCode setCode,
                                               std::string_view description, double quantity,
                                               const ClockReading& today);

void DeleteAccount(Context& ctx);
void ExchangeAccounts(Context& ctx);
void CancelLastTransaction(Context& ctx);
void StockSplit(Context& ctx);

}  // namespace tallowmere
