// The printed copies of the four account screens, written while the printer
// switch is on: a title line, the headings between blank lines, one line per
// account and a form feed. `values` holds each account's value as the screen
// computed it, in account order.
#pragma once

#include <string>
#include <vector>

#include "storage/account_set.h"

namespace tallowmere {

struct Context;

void PrintFundScreen(Context& ctx, const std::string& groupName, const AccountSet& set,
                     const std::vector<double>& values);
void PrintBondScreen(Context& ctx, const AccountSet& set, const std::vector<double>& values);
void PrintStockScreen(Context& ctx, const AccountSet& set, const std::vector<double>& values);
void PrintBankScreen(Context& ctx, const AccountSet& set, const std::vector<double>& values);

}  // namespace tallowmere
