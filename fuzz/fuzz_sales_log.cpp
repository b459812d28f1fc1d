// The sales log reader (sales.log), fixed-width texts between free-form numbers.
#include "fuzz_support.h"
#include "storage/sales_log.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::ReadOrReport([&] {
        for (const SaleRecord& sale : ParseSalesLog("sales.log", fuzz::AsText(data, size)))
            FormatSale(sale);
    });
}
