// budget.dat in the directory of portfolio 1: one record per calendar year of
// the gain the household budgeted and the actual gain, its annualized
// percentage and the total funds invested, summed over all portfolios.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

struct BudgetYear {
    std::string startDate;  // "01-01-yy"
    double budgetedGain = 0;
    double actualGain = 0;
    double annualizedPct = 0;
    double totalFunds = 0;
};

// The four-digit year of a two-digit one: below 50 in the 2000s, the way every
// date of the program reads.
int FourDigitBudgetYear(int twoDigitYear);

// The year a record stands for, in four digits.
int BudgetRecordYear(const BudgetYear& record);

// The starting date of a four-digit year's record: "01-01-96".
std::string BudgetStartDate(int year);

// The header line (two reserved numbers, 6/0 and an integer in 6), then per
// year the starting date padded on the left to 8 and a line of four numbers
// in 15: the budgeted gain, the actual gain and the total funds stored
// scrambled like share quantities with 8 decimals, the annualized percentage
// plain with 6. A number wider than its field keeps a blank before it, so a
// million and more reads back.
std::string FormatBudgetFile(std::span<const BudgetYear> years);

// Every record, in the order of the file, however many there are. A file that
// does not follow the layout (or a starting date that is no "01-01-yy")
// throws DataFileError.
std::vector<BudgetYear> ParseBudgetFile(const std::string& fileName, std::string_view text);

}  // namespace tallowmere
