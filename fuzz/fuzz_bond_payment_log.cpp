// The bond payment log reader (bonds.log); what was read must write out again.
#include "fuzz_support.h"
#include "storage/bond_payment_log.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::ReadOrReport([&] {
        FormatBondPaymentLog(ParseBondPaymentLog("bonds.log", fuzz::AsText(data, size)));
    });
}
