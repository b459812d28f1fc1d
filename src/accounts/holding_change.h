// The files one change of a holding writes: a quantity, a yield or a price of
// one account, shared with the other accounts of the same fund, logged and
// written back. The value change by clicking on an account screen and the
// transaction entry of the plots program both write through here, so that both
// leave the same bytes. Nothing here draws.
#pragma once

#include <optional>
#include <string>

namespace tallowmere {

class Portfolio;
struct AccountSet;

enum class ValueColumn { Quantity = 1, Yield = 2, Price = 3 };

// Whether a fund's new price and yield go to the other accounts of the same
// fund: they do, except after the gain/loss summary or the bond calendar.
enum class SameFund { Share, Keep };

// Whether a new price becomes the holding's price (Current) or, for a price of
// an earlier day, only enters the price history (Earlier).
enum class PriceDay { Current, Earlier };

// One value changed on one account, with what the click asked besides it.
struct ValueChange {
    int row = 0;  // the account's position in its set, 1 to the count
    ValueColumn column = ValueColumn::Quantity;
    double value = 0;
    // A grown quantity was a dividend re-investment.
    bool reinvestment = false;
    // "mm-dd-yy": the date of the log record and of the price-history entries.
    std::string date;
    // The holdings' new last-update text ("Dec-10-96").
    std::string lastUpdate;
    SameFund sameFund = SameFund::Share;
    PriceDay priceDay = PriceDay::Current;
    // The log record's price when it is not the holding's: a trade of an
    // earlier day at that day's price.
    std::optional<double> recordPrice;
};

// The files one value change writes, in the caller's open StorageUpdate: the
// price history (a fund's price, once per account of the same fund, unless it
// rounds to 1.0), the log record and the last-transaction note (a quantity),
// and the holdings file. `set` is changed to match. The transaction entry of
// the plots program writes through here too, so that both leave the same bytes.
void WriteValueChange(Portfolio& portfolio, AccountSet& set, const ValueChange& change);

// A split of the account at `row` (1 to the count): `ratio` new shares for each
// share held (two for one is 1, three for two 0.5), so the quantity grows and
// the price falls by the factor 1 + ratio. Only the holdings file is written,
// in the caller's open update if any, as the stock split command writes it;
// the log keeps its records as they were. The statements import writes a
// broker's split through here too.
void WriteSplit(Portfolio& portfolio, AccountSet& set, int row, double ratio);

}  // namespace tallowmere
