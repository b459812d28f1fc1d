// The brokerage files Fbroker.act and Vbroker.act: the first byte chooses the
// brokerage. What was read must write out again.
#include "fuzz_support.h"
#include "telephone/brokerage_file.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::Choice input = fuzz::ChoiceAndText(data, size);
    const Brokerage brokerage = (input.options & 1) != 0 ? Brokerage::Vanguard : Brokerage::Fidelity;
    return fuzz::ReadOrReport([&] {
        const BrokerageFile file = ParseBrokerageFile("Fbroker.act", input.text, brokerage);
        FormatBrokerageDetails(brokerage, file.details);
        if (file.schedule)
            FormatSchedule(*file.schedule);
    });
}
