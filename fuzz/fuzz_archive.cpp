// The archive reader (share.arc), quoted texts and comma-separated numbers.
#include "fuzz_support.h"
#include "storage/archive_file.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::ReadOrReport([&] {
        for (const ArchiveEntry& entry : ParseArchive("share.arc", fuzz::AsText(data, size)))
            FormatArchiveLine(entry);
    });
}
