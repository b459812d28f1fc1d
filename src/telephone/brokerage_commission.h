// The commission a brokerage charges on a stock purchase, from its schedule:
// the charge of the amount's band, held between the per-share minimum and
// maximum, never below the overriding minimum. Also "CALCULATION OF CHARGES",
// the dialog and screen of the brokerage menu's second choice.
#pragma once

#include "telephone/brokerage_file.h"

namespace tallowmere {

struct Context;

// 1 to 6: the first band whose limit the amount stays below; amounts above the
// fifth limit fall in band 6.
int CommissionBand(Brokerage brokerage, double amount);

// Base + percentage of the amount, raised to the minimum, lowered to the
// maximum, then raised to the overriding minimum, which thus wins over the
// maximum.
double CommissionCharge(Brokerage brokerage, const CommissionSchedule& schedule, double amount, double shares);

// Dialog 240, then the charge on the main window; Cancel says "Cancelled".
void CalculateCommission(Context& ctx, Brokerage brokerage, const CommissionSchedule& schedule);

}  // namespace tallowmere
