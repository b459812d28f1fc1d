// The price file (CSV) the quotes program reads, and the quote report it
// answers a quote list with.
#include "companions/price_file.h"
#include "fuzz_support.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::ReadOrReport([&] {
        const std::vector<FilePrice> prices = ParsePriceFile("prices.csv", fuzz::AsText(data, size));
        std::vector<QuoteListEntry> entries;
        for (const FilePrice& price : prices) {
            if (entries.size() < 8)
                entries.push_back({"Fund", price.symbol});
        }
        FormatQuoteReport(ReportForList(entries, prices, "prices.csv", "12-10-96"));
    });
}
