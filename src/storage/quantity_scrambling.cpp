/*
 * Encodes and decodes quantities: 10 is stored as 10 / 0.25 - 987.125 = -947.125.
 */
#include "storage/quantity_scrambling.h"

namespace tallowmere {

double ScrambleQuantity(double quantity)
{
    return quantity / kQuantityDivisor - kQuantityOffset;
}

double UnscrambleQuantity(double stored)
{
    return (stored + kQuantityOffset) * kQuantityDivisor;
}

}  // namespace tallowmere
