#include "view/commands.h"
#include "resources/command_numbers.h"
#include "telephone/customized_dialing.h"
#include "telephone/fund_services.h"

namespace tallowmere {

void AddTelephoneCommands(CommandTable& table)
{
    table[kDialHostCommand] = DialHost;
    table[kHangUpCommand] = HangUp;
    table[kAccountBalanceCommand] = AskForBalance;
    table[kLastPurchaseCommand] = AskForLastPurchase;
    table[kLastSaleCommand] = AskForLastSale;
    table[kSharePricesCommand] = AskForSharePrices;
    table[kExchangeCommand] = ExchangeBetweenAccounts;
    table[kBankTransferCommand] = TransferFromBank;
    table[kNextInstructionCommand] = AskForNextInstruction;
    table[kCustomizedDialingCommand] = CustomDialing;
    table[kCustomizedSetupCommand] = CustomSetup;
    table[kCustomizedCorrectionCommand] = CustomCorrection;
}

}  // namespace tallowmere
