// quote.log: what was read must write out again.
#include "companions/quote_list.h"
#include "fuzz_support.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::ReadOrReport([&] { FormatQuoteList(ParseQuoteList("quote.log", fuzz::AsText(data, size))); });
}
