/*
 * Registers the report and calculator commands in the command table, each under its command number
 * with a topic name beside it. The table keeps using `reports` after this call returns, so it must
 * not outlive that state.
 */
#include "reports/report_commands.h"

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

void AddReportCommands(CommandTable& table, ReportsState& reports)
{
    // The yield and financial-calculation entries capture `reports` by reference, so choices made
    // in one run stay for the next. The other commands are plain functions of the context alone.
    table.add(kBondYieldCommand, [&reports](Context& ctx) { bondYieldCommand(ctx, reports); }, "yield");
    table.add(
        kFinancialCalculationsCommand, [&reports](Context& ctx) { financialCalcCommand(ctx, reports); },
        "financial calculations");
    // Repeats the last kind of financial question.
    table.add(kRepeatCalculationCommand, [&reports](Context& ctx) { askInputs(ctx, reports); }, "financial calculations");
    table.add(kTransactionsLogCommand, ListTransactions, "transactions-listing");
    table.add(kAnnualIncomeCommand, AnnualIncome, "annual-income");
    table.add(kGainLossScreenCommand, ShowGainLossSummary, "gains");
    table.add(kFirstInFirstOutCommand, FirstInFirstOut, "calculations");
    table.add(kSpecificIdentificationCommand, SpecificIdentification, "calculations");
    table.add(kCategoryAveragingCommand, CategoryAveraging, "calculations");
    table.add(kBudgetCommand, BudgetCommand, "budgets");
}

}  // namespace tallowmere
