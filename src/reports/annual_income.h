// The annual income (command 153): one record per year of the household's
// fixed income, taxes and expenses in income.dat, entered through dialog 450,
// and the listing of every year with the fixed income left after taxes. The
// file is only ever appended to; it is listed in the text window, never
// printed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

struct Context;
struct ClockReading;

struct IncomeYear {
    int year = 0;
    double wages = 0;
    double socialSecurity = 0;
    double otherIncome = 0;
    double federalTax = 0;
    double stateTax = 0;
    double realEstateTax = 0;
    double otherTaxes = 0;
    double expenses = 0;
};

// Income less taxes; the expenses do not enter it.
double FixedIncomeAfterTaxes(const IncomeYear& entry);

// The two lines of a year in income.dat: the year (width 6) and the three
// incomes, then the four taxes and the expenses, each 12/6. The incomes and
// taxes are stored scrambled like share quantities; the year and the
// expenses plain. An amount wider than its field keeps a blank before it.
std::string FormatIncomeYear(const IncomeYear& entry);
// Every year of the file, in the order entered. A malformed file throws
// DataFileError.
std::vector<IncomeYear> ParseIncomeFile(const std::string& fileName, std::string_view text);

// Last year in four digits, from today's two-digit year: 96 gives 1995, 03
// gives 2002, 60 gives 1959.
int ProposedIncomeYear(const ClockReading& today);

// The header lines of the listing and one year's line: the year in 4, then
// each amount in 8 without decimals (with a blank before one that fills its
// field, so that neighbours never run together).
std::vector<std::string> IncomeListingHeader();
std::string IncomeListingLine(const IncomeYear& entry);

// Command 153.
void AnnualIncome(Context& ctx);

}  // namespace tallowmere
