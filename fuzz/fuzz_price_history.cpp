// The price history reader (history.dat).
#include "fuzz_support.h"
#include "storage/price_history.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::ReadOrReport([&] {
        // Each entry read is formatted back; a CommandError from either step ends the run quietly
        // through ReadOrReport.
        for (const PriceHistoryEntry& entry : ParsePriceHistory("history.dat", fuzz::AsText(data, size)))
            FormatPriceHistoryEntry(entry);
    });
}
