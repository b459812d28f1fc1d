// The storage journal funds.jnl as start-up reads it back: a text that reads
// is a list of changes with their paths made whole, never anything else.
#include "fuzz_support.h"
#include "storage/update_journal.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::ReadOrReport([&] { ParseJournal("/home", fuzz::AsText(data, size)); });
}
