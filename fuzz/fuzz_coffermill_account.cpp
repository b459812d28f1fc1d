// Coffermill's account balance file Acount<n>.log, its balance given to a
// bank account of the same name.
#include "fuzz_support.h"
#include "storage/account_set.h"
#include "utilities/bank_balances.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::ReadOrReport([&] {
        const CoffermillAccount account = ParseCoffermillAccount(1, "Acount1.log", fuzz::AsText(data, size));
        AccountSet banks;
        banks.code = SetCode::Banks;
        banks.accounts.push_back({"A", 0, "SAV", "", account.name, "", "", "BANK", 100, 2.5, 0, "01-01-96"});
        ApplyCoffermillBalances(banks, {account}, "12-10-96");
    });
}
