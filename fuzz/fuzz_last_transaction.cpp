// The reader of the last-transaction note (optional.stk).
#include "fuzz_support.h"
#include "storage/transaction_log.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::ReadOrReport([&] {
        FormatLastTransactionNote(ParseLastTransactionNote("optional.stk", fuzz::AsText(data, size)));
    });
}
