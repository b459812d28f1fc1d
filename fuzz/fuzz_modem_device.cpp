// modem.dev: a line that reads must read back the same from its written form.
#include <cstdio>
#include <cstdlib>

#include "fuzz_support.h"
#include "telephone/modem_device.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::AsText(data, size);
    const auto chosen = ParseChosenDevice(text.substr(0, text.find('\n')));
    if (!chosen)
        return 0;
    const auto again = ParseChosenDevice(ChosenDeviceLine(*chosen));
    if (!again || again->port != chosen->port || again->device != chosen->device) {
        std::fprintf(stderr, "the device line does not read back: %s\n", ChosenDeviceLine(*chosen).c_str());
        std::abort();
    }
    return 0;
}
