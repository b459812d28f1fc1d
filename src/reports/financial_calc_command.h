// Commands 280 and 320, the financial calculator: the choice of question, the
// question and its inputs, and the answer drawn on the main window.
#pragma once

#include "reports/reports_state.h"
#include "reports/financial_calc_texts.h"

namespace tallowmere {

struct Context;

// Command 280: the choice dialog, then askInputs.
void financialCalcCommand(Context& ctx, ReportsState& reports);

// Command 320 as well: asks the inputs of the question last chosen and shows the
// answer. With no question chosen yet it starts with the choice dialog.
void askInputs(Context& ctx, ReportsState& reports);

// Reads the typed inputs of the current question and draws the answer; refuses
// inputs that are no numbers or would divide by zero.
void showResult(Context& ctx, ReportsState& reports, const TypedInputs& typed);

}  // namespace tallowmere
