// Capital gains from the transaction log: sales matched against the purchase
// lots of their account, first-in/first-out or one chosen lot at a time, the
// listing of the matched sales in a date range, and the average prices of an
// account. Plain functions over records in memory; capital_gains_command.h ties
// them to the dialogs, the lists and the files.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "storage/sales_log.h"
#include "storage/transaction_log.h"

namespace tallowmere {

struct ClockReading;

// A lot that outgrows the open sale by no more than this is passed over, and a
// lot or sale whose remainder is smaller counts as closed.
inline constexpr double kShareTolerance = 0.001;
// A purchase held longer than this many days is a long-term gain.
inline constexpr int kLongTermDays = 365;
// Listed rows on a printed page of the sales listing.
inline constexpr int kSalesPageRows = 53;

// Matches every open sale (negative remainder) against the oldest open lots of
// the same set and description, the records being in log order; one sale line
// per lot used. Lots and sales are brought to their new remainders. A sale with
// no lot left is closed against itself with no gain. Fund-group records at a
// price of 1.00 are money-market shares and give no sale lines.
std::vector<SaleRecord> MatchFirstInFirstOut(std::vector<TransactionRecord>& records);

// Removes the records whose remainder is 0, keeping the order of the others.
void RemoveClosedPositions(std::vector<TransactionRecord>& records);

// Closes the lot at `lot` against the open sales of its account dated on or
// after the lot, oldest sale first, and returns their sale lines; nothing when
// no such sale is open (then nothing changes).
std::vector<SaleRecord> MatchChosenLot(std::vector<TransactionRecord>& records, std::size_t lot,
                                       const ClockReading& today, const std::string& fileName);

// The open lots (remainder above 0) of one account of one set, as positions in
// `records`, in their order.
std::vector<std::size_t> OpenLots(std::span<const TransactionRecord> records, SetCode setCode,
                                  const std::string& description);

struct CategoryAverages {
    double all = 0;        // every record of the account
    double underYear = 0;  // dated at most 365 days ago
    double overYear = 0;   // older
};

// Unweighted averages of the transaction prices of one account; a category
// without records averages 0.
CategoryAverages AveragePrices(std::span<const TransactionRecord> records, SetCode setCode,
                               const std::string& description, const ClockReading& today,
                               const std::string& fileName);

// The two heading lines of the sales listing.
std::string SalesHeading1();
std::string SalesHeading2();
// One listed sale; the purchase date is marked "*" when it was held more than
// kLongTermDays days.
std::string SalesListingLine(const SaleRecord& sale, int ageBought, int ageSold);
// Whether a sale dated `ageSold` days ago lies between the final and the
// starting date of the listing.
bool InSalesRange(int ageSold, int startAge, int finalAge);

// The lot list of specific identification.
std::string LotHeading();
std::string LotLine(int number, const TransactionRecord& lot);

}  // namespace tallowmere
