// The correspondents of customized dialling, optional.act: what was read must
// write out again, and its calls must be built.
#include "fuzz_support.h"
#include "telephone/correspondents_file.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::ReadOrReport([&] {
        const std::vector<Correspondent> correspondents = ParseCorrespondents("optional.act", fuzz::AsText(data, size));
        for (const Correspondent& correspondent : correspondents) {
            WholeSequence(correspondent);
            CallCommands(correspondent);
        }
        FormatCorrespondents(correspondents);
    });
}
