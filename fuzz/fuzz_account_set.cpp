// The account-set reader: the first byte chooses the kind of set, whether the
// new-issue mark is kept and whether the demonstration portfolio is open; the rest
// up to the first form feed is the account file, what follows it the holdings
// file. What was read must also write out again.
#include "fuzz_support.h"
#include "storage/account_files.h"
#include "storage/portfolio_files.h"

using namespace tallowmere;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t options = data[0];
    const std::string_view text = fuzz::AsText(data + 1, size - 1);
    const auto split = text.find('\f');
    const std::string_view accounts = text.substr(0, split);
    const std::string_view holdings = split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
    constexpr SetCode kCodes[] = {FundGroupSet(2), SetCode::Stocks, SetCode::Banks, SetCode::Bonds};
    const SetCode code = kCodes[options & 3];
    const NewIssueMark mark = (options & 4) != 0 ? NewIssueMark::Keep : NewIssueMark::Remove;
    return fuzz::ReadOrReport([&] {
        AccountSet set = ParseAccountSet(code, {"fuzz.act", "fuzz.stk"}, accounts, holdings, mark);
        ClampHoldingDates(set, fuzz::kReferenceDate, fuzz::kToday, (options & 8) != 0);
        FormatAccountFile(set);
        FormatHoldingsFile(set, HoldingWidths::Rewrite);
    });
}
