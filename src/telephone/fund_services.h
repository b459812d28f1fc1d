// The fund companies' touch-tone services: dialling the service of the group on
// the account screen (221), hanging up (210), and the "Account info." commands
// that key in balances, last purchases and sales, share prices, exchanges, bank
// transfers and the next instruction (2221 to 2227).
#pragma once

#include "telephone/telephone_state.h"

#include <string>

namespace tallowmere {

struct Context;
class DataHome;
struct AccountSet;

// What command 221 came to. ModemSilent: the modem did not answer its reset or
// initialisation, and the user is to correct the modem settings next.
enum class DialOutcome { Dialled, NotDialled, ModemSilent };
DialOutcome DialHostCall(Context& ctx, TelephoneState& telephone);
void DialHost(Context& ctx, TelephoneState& telephone);
void HangUp(Context& ctx, TelephoneState& telephone);

void AskForBalance(Context& ctx, TelephoneState& telephone);        // 2221: the next click on an account asks for its balance
void AskForLastPurchase(Context& ctx, TelephoneState& telephone);   // 2222
void AskForLastSale(Context& ctx, TelephoneState& telephone);       // 2223
void AskForSharePrices(Context& ctx, TelephoneState& telephone);    // 2224: the next click asks for the account's share price
void ExchangeBetweenAccounts(Context& ctx, TelephoneState& telephone);  // 2225
void TransferFromBank(Context& ctx, TelephoneState& telephone);     // 2226
void AskForNextInstruction(Context& ctx, TelephoneState& telephone);  // 2227

// The requests for a picked account (`position` 1.. in `set`).
void SendBalanceRequest(Context& ctx, TelephoneState& telephone, const AccountSet& set, int position);
void SendPriceRequest(Context& ctx, TelephoneState& telephone, const AccountSet& set, int position);

// How many Vanguard accounts of the three portfolios hold `fund`, the account
// numbered "999" not counted.
int CountVanguardAccounts(DataHome& home, const std::string& fund);

}  // namespace tallowmere
