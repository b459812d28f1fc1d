// The launch codes that funds writes into line 1 of funds.cfg just before it
// starts a companion program. The companion reads the code back to know what it
// was started for; both sides take the values from this header.
#pragma once

namespace tallowmere {

inline constexpr double kQuotesLaunchCode = 1.0;        // quotes: price file to quote.dat
inline constexpr double kPlottingLaunchCode = 2.0;      // plots: the charts
inline constexpr double kTransactionsLaunchCode = 3.0;  // plots: the transaction entry form
inline constexpr double kStatementsLaunchCode = 4.0;    // statements: a broker's statement into the log

}  // namespace tallowmere
