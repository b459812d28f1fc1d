// The annual budgets (command 152): one record per year in budget.dat of the
// gain budgeted and the actual gain, its annualized percentage and the total
// funds, summed over all portfolios. Every run refreshes the current year's
// record with the day's figures; the first run in a new year asks for its
// budget and opens its record, leaving the old year as last refreshed.
#pragma once

#include <string>
#include <vector>

#include "accounts/portfolio_figures.h"
#include "storage/budget_file.h"

namespace tallowmere {

struct Context;

// Command 152: the bond question, then the summary of all portfolios through
// the utilities dispatcher, which shows the budget table.
void BudgetCommand(Context& ctx);

// Whether this run opens the record of `currentYear` (four digits): there is
// none yet, or the last record is of an earlier year.
bool OpensNewBudgetYear(const std::vector<BudgetYear>& years, int currentYear);

// The records as this run leaves them when no new year opens: the current
// year's (the last) with its budget and today's figures.
std::vector<BudgetYear> RefreshedBudgetYears(std::vector<BudgetYear> years, const HouseholdTotals& live);

// The table's lines under the two title lines: the three heading lines, an
// empty line and one line per record (date, budgeted gain from column 12,
// actual gain from 26, annualized percentage from 40, total funds from 52);
// the current year's line shows today's figures. Nothing without records.
std::vector<std::string> BudgetTableLines(const std::vector<BudgetYear>& years, int currentYear,
                                          const HouseholdTotals& live, const std::string& currencySymbol);

// The budget table in the text window with portfolio 1 open, and budget.dat
// rewritten. True when it has already waited for Enter (the current year was
// recorded); false after the new-year question.
bool ShowBudgets(Context& ctx, const HouseholdTotals& live);

}  // namespace tallowmere
