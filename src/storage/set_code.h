// The account-set code: which account set of a portfolio an account, a log
// record or a price belongs to, and the few ways to turn it into a number and
// back. It knows neither the sets' files nor their names (portfolio_files.h).
#pragma once

#include "config/configuration.h"

namespace tallowmere {

// The number share.log, optional.stk, history.dat, statements.dat and the
// plots command line give an account set: 1 to 20 the fund group of that
// number, 94 the corporate shares, 95 the bank accounts, 96 the bonds. A fund group's set has
// no enumerator of its own; FundGroupSet makes it. A code read from a file may
// hold any number, so IsSetCode is asked wherever an unknown one is refused.
enum class SetCode : int { Stocks = 94, Banks = 95, Bonds = 96 };

// The set of fund group `group` (1 to 20). A fund group number stays a plain
// int where it indexes the group table or the group selection, or picks a fund
// company's telephone keypad sequences: it is never a stock, bank or bond code.
constexpr SetCode FundGroupSet(int group)
{
    return static_cast<SetCode>(group);
}

// The number as the data files, the listings and the companions' hand-off
// write it, and as a table keyed by code compares it.
constexpr int CodeNumber(SetCode code)
{
    return static_cast<int>(code);
}

// The code a data file, a command line, a dialog or a hand-off gives as a
// number, taken as it stands: the caller checks IsSetCode where it must.
constexpr SetCode SetCodeFromNumber(int number)
{
    return static_cast<SetCode>(number);
}

constexpr bool IsFundGroupSet(SetCode code)
{
    return CodeNumber(code) >= 1 && CodeNumber(code) <= kGroupCount;
}

// The fund group number of a fund group's set (IsFundGroupSet), for the
// group table and the telephone services.
constexpr int GroupNumber(SetCode code)
{
    return CodeNumber(code);
}

constexpr bool IsSetCode(SetCode code)
{
    return IsFundGroupSet(code) || code == SetCode::Stocks || code == SetCode::Banks || code == SetCode::Bonds;
}

// The brokerage groups, whose account files are no account sets: they hold the
// brokerage account and its commission schedule, and no holdings file goes
// with them.
inline constexpr int kFidelityBrokerageGroup = 16;
inline constexpr int kVanguardBrokerageGroup = 18;

constexpr bool IsBrokerageGroup(int group)
{
    return group == kFidelityBrokerageGroup || group == kVanguardBrokerageGroup;
}

constexpr bool IsBrokerageSet(SetCode code)
{
    return IsFundGroupSet(code) && IsBrokerageGroup(GroupNumber(code));
}

}  // namespace tallowmere
