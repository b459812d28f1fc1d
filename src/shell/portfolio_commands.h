// Opening a portfolio: the first opening that completes start-up (screen scale,
// menu, personal password), the start page, switching to portfolios 2 and 3 and
// to and from the demonstration data.
#pragma once

#include "shell/configuration_state.h"
#include "telephone/telephone_state.h"

#include <string_view>

namespace tallowmere {

struct Context;
class CommandTable;
struct ConfigurationDialogState;
struct TelephoneState;

void AddPortfolioCommands(CommandTable& table, ConfigurationDialogState& dialogState, TelephoneState& telephone);

// The number a password is kept as: Round(ln(S) * 1000) of the character-code
// sum S of its characters before the first blank (at most ten); 0 for none.
int PasswordToNumber(std::string_view password);

void OpenPortfolio1(Context& ctx, ConfigurationDialogState& dialogState, TelephoneState& telephone);
void OpenPortfolio2(Context& ctx);
void OpenPortfolio3(Context& ctx);
void IncludeDemonstrationData(Context& ctx);
void RemoveDemonstrationData(Context& ctx);

// True on the days the year-end reminder shows: 11 to 31 December, 1 to 14 January.
bool IsYearEndReminderDay(int month, int day);

}  // namespace tallowmere
