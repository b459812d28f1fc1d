#include "reports/bond_yield_command.h"
#include "reports/financial_calc_command.h"
#include "base/commands.h"

namespace tallowmere {

void AddReportCommands(CommandTable& table)
{
    table[130] = bondYieldCommand;
    table[280] = financialCalcCommand;
    // Repeats the last kind of financial question.
    table[320] = askInputs;
}

}  // namespace tallowmere
