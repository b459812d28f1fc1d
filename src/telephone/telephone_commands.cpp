/*
 * Registers the fund-service and customized dialling commands in the command table; each entry is
 * a lambda that passes the context and the shared TelephoneState to its handler.
 */
#include "telephone/telephone_commands.h"

#include "view/commands.h"
#include "resources/command_numbers.h"
#include "telephone/customized_dialing.h"
#include "telephone/fund_services.h"

namespace tallowmere {

void AddTelephoneCommands(CommandTable& table, TelephoneState& telephone)
{
    // Dial host computer (221) is added with the program configuration, which
    // opens when the modem does not answer the dial.
    table.add(kHangUpCommand, [&telephone](Context& ctx) { HangUp(ctx, telephone); }, "mutual funds");
    table.add(kAccountBalanceCommand, [&telephone](Context& ctx) { AskForBalance(ctx, telephone); }, "mutual funds");
    table.add(kLastPurchaseCommand, [&telephone](Context& ctx) { AskForLastPurchase(ctx, telephone); }, "mutual funds");
    table.add(kLastSaleCommand, [&telephone](Context& ctx) { AskForLastSale(ctx, telephone); }, "mutual funds");
    table.add(kSharePricesCommand, [&telephone](Context& ctx) { AskForSharePrices(ctx, telephone); }, "mutual funds");
    table.add(kExchangeCommand, [&telephone](Context& ctx) { ExchangeBetweenAccounts(ctx, telephone); }, "mutual funds");
    table.add(kBankTransferCommand, [&telephone](Context& ctx) { TransferFromBank(ctx, telephone); }, "mutual funds");
    table.add(kNextInstructionCommand, [&telephone](Context& ctx) { AskForNextInstruction(ctx, telephone); }, "mutual funds");
    // The three customized dialling commands share the same state as the fund services, so a line
    // opened by one can be used by the others.
    table.add(kCustomizedDialingCommand, [&telephone](Context& ctx) { CustomDialing(ctx, telephone); }, "customized dialing");
    table.add(kCustomizedSetupCommand, [&telephone](Context& ctx) { CustomSetup(ctx, telephone); }, "customized dialing");
    table.add(kCustomizedCorrectionCommand, [&telephone](Context& ctx) { CustomCorrection(ctx, telephone); }, "customized dialing");
}

}  // namespace tallowmere
