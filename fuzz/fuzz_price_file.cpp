// The price file reader of the quotes program, and the quote report it answers
// a quote list with: any bytes, in any encoding, give rows and skipped lines or
// a DataFileError; every price's readings are numbers, and what the file's
// numbers say of the decimal mark points at one of an ambiguous price's two
// readings.
#include <cmath>
#include <cstdlib>

#include "companions/price_file.h"
#include "companions/quote_report.h"
#include "companions/quotes_plan.h"
#include "fuzz_support.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::ReadOrReport([&] {
        const PriceFile file = ParsePriceFile("prices.csv", fuzz::AsText(data, size));
        std::vector<QuoteListEntry> entries;
        for (const FilePrice& row : file.prices) {
            if (row.readings.size() > 2 || (row.fileReading && (row.readings.size() != 2 || *row.fileReading > 1)))
                std::abort();
            for (const double reading : row.readings) {
                if (!std::isfinite(reading) || reading < 0)
                    std::abort();
            }
            if (entries.size() < 8)
                entries.push_back({"Fund", row.symbol});
        }
        for (const SkippedLine& skipped : file.skipped)
            DescribeSkippedLine(skipped);
        QuotesPlan plan = PairPrices(entries, file, {});
        plan.source = "prices.csv";
        plan.date = "12-10-96";
        FormatQuoteReport(ReportOf(plan));
    });
}
