// Starting the companion programs beside funds: quotes (255), which turns a
// price file into quote.dat, statements (256), which records a broker's
// statement in the open portfolio, and plots for its charts (168) or its
// transaction entry form (165). Before each start the launch code (and, for
// statements and plots, the open portfolio) is saved in funds.cfg, where the
// companion reads it. A companion is
// started without a shell, in the data home, with "--home" and the data home,
// and without waiting; when the quotes program ends and quote.dat has changed
// since its start, the quotes are imported.
#pragma once

#include <string>
#include <string_view>

#include "companions/companions_state.h"
#include "telephone/telephone_state.h"
#include "view/commands.h"

namespace tallowmere {

struct Context;
struct QuoteReportStamp;

inline constexpr std::string_view kQuotesProgram = "quotes";
inline constexpr std::string_view kPlotsProgram = "plots";
inline constexpr std::string_view kStatementsProgram = "statements";

// The companion's path beside the funds executable.
std::string CompanionPath(const Context& ctx, std::string_view name);
// True when the quotes program is installed beside funds: command 255 is
// available exactly then.
bool QuotesInstalled(const Context& ctx);
// The same for the statements program and command 256.
bool StatementsInstalled(const Context& ctx);

// 255: the modem port is closed (without a word to the modem), "Dial host
// computer" greyed, the launch code saved and quotes started. A program that
// cannot be started is reported and leaves no import pending.
void StartQuotes(Context& ctx, CompanionsState& companions, TelephoneState& telephone);
// 256: the launch code and the open portfolio saved, statements started. Its
// end hands nothing back: the screens read the files again when drawn.
void StartStatements(Context& ctx);
// 168 and 165: the launch code and the open portfolio saved, plots started.
void StartPlotting(Context& ctx);
void StartTransactionEntry(Context& ctx);

// quote.dat of the data home as it stands now.
QuoteReportStamp StampQuoteReport(const Context& ctx);

// The hand-off: a companion started by this run has ended. After the quotes
// program, the quotes are imported when quote.dat changed since its start;
// otherwise "No new quotes were downloaded" is shown.
void CompanionEnded(Context& ctx, CompanionsState& companions, const std::string& program);

// 255, 256, 168 and 165 in the command table (part of AddCompanionsCommands).
void AddLaunchCommands(CommandTable& table, CompanionsState& companions, TelephoneState& telephone);

}  // namespace tallowmere
