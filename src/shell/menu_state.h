// Which menu commands can be chosen, as one function of the program's state:
// whether portfolio 1 has been opened, what the configuration offers (a modem,
// tone dialling), whether the quotes and statements programs are installed,
// whether quotes is running, whose account commands are offered, and the
// telephone call. The application applies it after every operation; no screen
// enables or greys anything while it draws.
#pragma once

#include "telephone/telephone_state.h"

#include <set>

#include "view/shell_state.h"

namespace tallowmere {

struct Context;
class CommandTable;
struct CompanionsState;
struct TelephoneState;

struct MenuFacts {
    bool portfolioOpened = false;
    bool modemConfigured = false;  // a modem port is configured
    bool toneDialling = false;     // it dials with "ATDT"
    bool quotesInstalled = false;
    bool quotesRunning = false;  // the quotes program has the modem port
    bool statementsInstalled = false;
    AccountMenu accountMenu = AccountMenu::None;
    std::optional<SetCode> currentSet;  // the account set shown last
    // A call to a fund group's service is on, and whether an account of it
    // was picked for a balance or a price since.
    int calledGroup = 0;
    bool accountPicked = false;
};

MenuFacts MenuFactsOf(const Context& ctx, const TelephoneState& telephone, const CompanionsState& companions);

// The commands that can be chosen:
// - before the first opening of portfolio 1: Open portfolio 1, Exit, the two
//   summaries, Stock split, the help commands and About;
// - after it: the commands of the menus, Customized dialing and Hang up with a
//   modem, Download quotes with the quotes program installed, Import
//   statements with the statements program installed while quotes does not
//   run (its import would write prices into the portfolios the statement is
//   recorded in), and the commands of the account screen whose commands are
//   offered (AccountMenu): for a fund group Accounts screen, Gain/loss, Sort,
//   New account, Delete account, Cancel last transaction and, with a
//   tone-dialling modem the quotes program does not hold, Dial host; after
//   the gain/loss summary of a fund group the same but Cancel last
//   transaction; for the stocks and the bonds Accounts
//   screen, Gain/loss, Sort, New and Delete; for the banks Sort, New and
//   Delete; during a call to the fund group shown, Account balance, Share
//   prices, Exchange and Bank transfer (not for Broker Cash), Next instruction
//   (Vanguard, Merrill Lynch, Benham), and Last purchase and Last sale once an
//   account was picked.
std::set<int> EnabledCommands(const MenuFacts& facts);

// Enables the menu items of EnabledCommands and greys every other; a command
// that is not in the table stays grey.
void UpdateMenu(Context& ctx, const CommandTable& table, const TelephoneState& telephone,
                const CompanionsState& companions);

}  // namespace tallowmere
