// The program configuration: dialog "PROGRAM CONFIGURATION" and the dialogs
// after it, the telephone numbers typed in the text window, then funds.cfg
// saved and the account files of the chosen fund groups made ready. Everything
// typed is checked first; the configuration in memory and on disk changes only
// once every check has passed and nothing was cancelled.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "shell/configuration_state.h"
#include "telephone/telephone_state.h"
#include "view/commands.h"
#include "config/configuration.h"
#include "platform/dialogs.h"
#include "resources/config_dialog_numbers.h"

namespace tallowmere {

struct Context;
class CommandTable;
struct ConfigurationDialogState;
struct TelephoneState;

// 166, and the dial (221), which opens the configuration when the modem does not
// answer.
void AddConfigurationCommands(CommandTable& table, ConfigurationDialogState& dialogState, TelephoneState& telephone);

// What dialog 700 gave, as typed.
struct ConfigurationEntries {
    std::string port;
    std::string password;
    bool removePassword = false;
    std::string currencySymbol;
    std::array<std::string, 5> userFundNames{};
    std::string coffermillDirectory;
    bool quoteService = false;
    bool phoneChange = false;
    bool contextHelp = false;
    // By kConfigGroupBoxes.
    std::array<bool, kConfigGroupBoxes.size()> groupBoxes{};
    // The device chosen from the list, else the one typed; empty for none.
    std::string device;
};

ConfigurationEntries EntriesFromTransfer(const TransferRecord& transfer);

// The selection numbers of funds.cfg for the ticked boxes and the named user
// groups: Fidelity (2) always, Broker Cash (17) with Fidelity Brokerage (16).
std::array<int, kGroupCount + 1> SelectionFromEntries(const ConfigurationEntries& entries);
int CountSelected(const std::array<int, kGroupCount + 1>& selection);

// "1" + ("1" or "0") + ("2" or "0") + ("3" or "0") as a number: portfolios 1
// and 3 give 1103.
long CoffermillExtractionCode(const std::array<bool, 3>& portfolios);

// The directory as typed without a final "/" or "\" (a lone "/" stays).
std::string WithoutFinalSeparator(std::string_view directory);

// The port number typed: a whole number from 0 to 99, blanks around allowed.
std::optional<int> PortFromEntry(std::string_view entry);

// The procedure itself: from the menu, the first opening of a program never
// configured, and a dial the modem did not answer.
void ConfigurationDialog(Context& ctx, ConfigurationDialogState& dialogState, TelephoneState& telephone);
// Command 166: greys the account and gain/loss screens first.
void ProgramConfiguration(Context& ctx, ConfigurationDialogState& dialogState, TelephoneState& telephone);
// Command 221: the dial, and the configuration when the modem did not answer.
void DialHostOrConfigure(Context& ctx, ConfigurationDialogState& dialogState, TelephoneState& telephone);

}  // namespace tallowmere
