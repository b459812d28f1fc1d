#include "reports/annual_income.h"
#include "reports/bond_yield_command.h"
#include "reports/budgets.h"
#include "reports/capital_gains_command.h"
#include "reports/financial_calc_command.h"
#include "reports/gain_loss.h"
#include "reports/transactions_listing.h"
#include "view/commands.h"
#include "resources/command_numbers.h"

namespace tallowmere {

void AddReportCommands(CommandTable& table)
{
    table[kBondYieldCommand] = bondYieldCommand;
    table[kFinancialCalculationsCommand] = financialCalcCommand;
    // Repeats the last kind of financial question.
    table[kRepeatCalculationCommand] = askInputs;
    table[kTransactionsLogCommand] = ListTransactions;
    table[kAnnualIncomeCommand] = AnnualIncome;
    table[kGainLossScreenCommand] = ShowGainLossSummary;
    table[kFirstInFirstOutCommand] = FirstInFirstOut;
    table[kSpecificIdentificationCommand] = SpecificIdentification;
    table[kCategoryAveragingCommand] = CategoryAveraging;
    table[kBudgetCommand] = BudgetCommand;
}

}  // namespace tallowmere
