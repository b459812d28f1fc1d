#include "accounts/new_account.h"

#include <cmath>
#include <optional>
#include <string>

#include "accounts/fund_screens.h"
#include "accounts/other_screens.h"
#include "platform/dialogs.h"
#include "resources/accounts_dialog_numbers.h"
#include "base/context.h"
#include "base/dates.h"
#include "base/help_commands.h"
#include "base/numbers.h"
#include "base/screen_text.h"
#include "storage/account_files.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"

namespace tallowmere {

namespace {

// The number of accounts the current set holds when another one fits.
std::optional<int> roomInCurrentSet(Context& ctx)
{
    ctx.shell.screenState = 0;
    const int held = CountHoldingRecords(SetPaths(ctx, ctx.accounts.currentSet).holdingsFile);
    if (held < kMaxAccounts)
        return held;
    ctx.ports.screen.bringToTop();
    ClearScreen(ctx);
    ShowIcon(ctx, 50, 200, IconKind::Stop);
    ShowTextIn(ctx, kRed, "The max. no of " + std::to_string(kMaxAccounts) + " accounts exceeded.", 100, 200, 2);
    return std::nullopt;
}

int dialogFor(SetKind kind)
{
    switch (kind) {
    case SetKind::Banks:
        return kNewBankAccountDialog;
    case SetKind::Bonds:
        return kNewBondDialog;
    case SetKind::Stocks:
        return kNewStockDialog;
    case SetKind::FundGroup:
        break;
    }
    return kNewFundAccountDialog;
}

// Every entry starts from empty fields, an ordinary (not IRA) account and, for
// bonds, not a new issue.
TransferRecord emptyTransfer()
{
    TransferRecord transfer{{kNewIssueYesRadio, "0"}, {kNewIssueNoRadio, "1"}, {kRegularAccountRadio, "1"},
                            {kIraAccountRadio, "0"}};
    for (int edit : {kFundNumberEdit, kMarketSymbolEdit, kIdentificationEdit, kDescriptionEdit, kLine5Edit,
                     kLine6Edit, kQuantityEdit, kRateEdit, kPriceEdit})
        transfer[edit] = "";
    return transfer;
}

// A number field as the entry reads it: anything that is not a number is 0.
double numberField(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return 0;
    const auto last = text.find_last_not_of(' ');
    double value = 0;
    if (ParseNumber(std::string_view(text).substr(first, last - first + 1), value) != 0 || !std::isfinite(value))
        return 0;
    return value;
}

// A date field in mm-dd-yy form; a field left blank stays blank rather than
// becoming the "--" that no date reader accepts.
std::string dateField(const std::string& text)
{
    return text.find_first_not_of(' ') == std::string::npos ? std::string() : NormalizeDate(text);
}

Account accountFromDialog(SetKind kind, TransferRecord& transfer, const std::string& today)
{
    Account account;
    account.identification = transfer[kIdentificationEdit];
    account.description = transfer[kDescriptionEdit];
    account.quantity = numberField(transfer[kQuantityEdit]);
    account.rate = numberField(transfer[kRateEdit]);
    account.price = numberField(transfer[kPriceEdit]);
    account.date = today;
    switch (kind) {
    case SetKind::FundGroup:
        account.detail = transfer[kFundNumberEdit];
        account.line5 = transfer[kLine5Edit];
        account.line6 = transfer[kLine6Edit];
        account.symbol = transfer[kMarketSymbolEdit];
        break;
    case SetKind::Banks:
        account.detail = transfer[kFundNumberEdit];
        account.identification = dateField(transfer[kIdentificationEdit]);
        account.line5 = transfer[kLine5Edit];
        account.line6 = transfer[kLine6Edit];
        account.symbol = "BANK";
        account.price = 0;
        break;
    case SetKind::Bonds:
        account.line5 = dateField(transfer[kLine5Edit]);
        account.line6 = dateField(transfer[kLine6Edit]);
        account.symbol = "BOND";
        break;
    case SetKind::Stocks:
        account.line5 = transfer[kLine5Edit];
        account.line6 = transfer[kLine6Edit];
        account.symbol = account.identification;
        break;
    }
    if (transfer[kNewIssueYesRadio] == "1")
        account.detail.insert(0, 1, kNewIssueMarker);
    if (!account.identification.empty() && account.identification.front() == 't')
        account.identification.front() = 'T';
    // The writer puts "~" in front of line 2, before any "*": "~*" for a
    // new-issue bond held in an IRA.
    account.iraFlag = transfer[kIraAccountRadio] == "1" ? 1 : 0;
    return account;
}

void showSet(Context& ctx, SetKind kind)
{
    switch (kind) {
    case SetKind::FundGroup:
        ShowFundAccounts(ctx);
        break;
    case SetKind::Stocks:
        ShowStocks(ctx);
        break;
    case SetKind::Banks:
        ShowBanks(ctx);
        break;
    case SetKind::Bonds:
        ShowBonds(ctx);
        break;
    }
}

}  // namespace

bool CheckRoomForAccount(Context& ctx)
{
    return roomInCurrentSet(ctx).has_value();
}

void EnterNewAccount(Context& ctx)
{
    const int setCode = ctx.accounts.currentSet;
    if (!IsSetCode(setCode))
        return;
    const SetKind kind = KindOfSet(setCode);
    // The letter follows the accounts the set holds, so a new account always
    // gets the letter of its position even when the screen shown last was
    // another set's.
    const std::optional<int> held = roomInCurrentSet(ctx);
    if (!held)
        return;

    TransferRecord transfer = emptyTransfer();
    if (ctx.ports.dialogs.run(dialogFor(kind), transfer, [&ctx] { ShowContextHelp(ctx); }) == DialogResult::Cancel)
        return;

    const std::string today = TodayDate(ctx);
    Account account = accountFromDialog(kind, transfer, today);
    account.letter = AccountLetter(*held + 1);
    AppendAccount(ctx, setCode, account);

    // The opening holding counts as neither bought nor sold for cash.
    AppendTransaction(ctx, {setCode, account.description, today, account.quantity, account.price, 0, account.quantity},
                      TransactionLayout::NewAccount, MissingFile::Create);
    if (kind == SetKind::FundGroup || kind == SetKind::Stocks)
        AppendPriceHistory(ctx, {setCode, account.price, account.description, today});
    showSet(ctx, kind);
}

}  // namespace tallowmere
