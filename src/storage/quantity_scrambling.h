// The reversible encoding of quantities (shares, bonds, deposits) in the
// holdings files and the logs, so that a file read by eye does not show them.
#pragma once

namespace tallowmere {

// stored = quantity / kQuantityDivisor - kQuantityOffset. Fixed for good: every
// holdings file and log of every portfolio, and the companion programs that read
// them, depend on these two values. A divisor of 1/4 keeps every quantity with up
// to three decimals exact in the 3-decimal field of optional.stk, and both values
// are exact binary fractions, so no rounding creeps in on the way.
inline constexpr double kQuantityOffset = 987.125;
inline constexpr double kQuantityDivisor = 0.25;

double ScrambleQuantity(double quantity);
double UnscrambleQuantity(double stored);

}  // namespace tallowmere
