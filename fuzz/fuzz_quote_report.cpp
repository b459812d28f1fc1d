// quote.dat as the quote import reads it, matched against an empty quote list
// and one of as many entries as the report has quotes.
#include "companions/quote_import.h"
#include "fuzz_support.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::ReadOrReport([&] {
        const std::vector<QuoteLine> quotes = ParseQuoteReport("quote.dat", fuzz::AsText(data, size));
        MatchQuotes(quotes, {});
        std::vector<QuoteListEntry> listed;
        for (const QuoteLine& quote : quotes)
            listed.push_back({"Fund", quote.symbol.empty() ? "X" : quote.symbol});
        MatchQuotes(quotes, listed);
    });
}
