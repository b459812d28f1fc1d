// The transaction log reader (share.log); what was read must write out again.
#include "fuzz_support.h"
#include "storage/transaction_log.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::ReadOrReport([&] {
        const auto records = ParseTransactionLog("share.log", fuzz::AsText(data, size));
        FormatTransactionLog(records);
    });
}
