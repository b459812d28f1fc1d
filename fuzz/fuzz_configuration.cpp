// The funds.cfg reader, the one file users edit by hand. A text it accepts must
// also write out again as a file the program reads back to the same values:
// otherwise the next start would refuse the program's own file.
#include <cstdio>
#include <cstdlib>

#include "config/configuration_file.h"
#include "fuzz_support.h"

using namespace tallowmere;

namespace {

[[noreturn]] void fault(const char* what, const std::string& first, const std::string& second)
{
    std::fprintf(stderr, "%s\n--- written\n%s\n--- written again\n%s\n", what, first.c_str(), second.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Configuration values;
    try {
        values = ParseConfiguration(fuzz::AsText(data, size), "funds.cfg");
    } catch (const DataFileError&) {
        return 0;
    }
    const std::string written = ConfigurationText(values);
    std::string again;
    try {
        again = ConfigurationText(ParseConfiguration(written, "funds.cfg"));
    } catch (const DataFileError& error) {
        fault(error.what(), written, "");
    }
    if (again != written)
        fault("the file written changes when it is read and written again", written, again);
    return 0;
}
