// budget.dat: what was read must write out again.
#include "fuzz_support.h"
#include "storage/budget_file.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::ReadOrReport([&] { FormatBudgetFile(ParseBudgetFile("budget.dat", fuzz::AsText(data, size))); });
}
