// income.dat: every year read must list and write out again.
#include "fuzz_support.h"
#include "reports/annual_income.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::ReadOrReport([&] {
        for (const IncomeYear& year : ParseIncomeFile("income.dat", fuzz::AsText(data, size))) {
            IncomeListingLine(year);
            FormatIncomeYear(year);
        }
    });
}
