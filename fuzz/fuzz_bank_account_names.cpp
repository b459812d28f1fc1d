// Coffermill's account list account.dat, as the program configuration reads it.
#include "fuzz_support.h"
#include "shell/configuration_files.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::ReadOrReport([&] { ParseBankAccountNames(fuzz::AsText(data, size), "account.dat"); });
}
