#include "accounts/new_account.h"

#include <cmath>
#include <optional>
#include <string>

#include "accounts/fund_screens.h"
#include "accounts/other_screens.h"
#include "platform/dialogs.h"
#include "resources/accounts_dialog_numbers.h"
#include "view/context.h"
#include "view/entry.h"
#include "base/text.h"
#include "base/dates.h"
#include "view/help_commands.h"
#include "base/numbers.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "base/utf8_text.h"
#include "base/value_ranges.h"
#include "storage/account_files.h"
#include "storage/price_history.h"
#include "storage/transaction_log.h"
#include "storage/update_journal.h"

namespace tallowmere {

namespace {

// The number of accounts the set holds when another one fits.
std::optional<int> roomInSet(Context& ctx, SetCode setCode)
{
    ctx.shell.screenState = kNoScreen;
    const int held = CountHoldingRecords(ctx.portfolio().setPaths(setCode).holdingsFile);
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

// A number field as typed: blank is 0; anything else must be a number within
// the range of its kind. A text that is no number is refused rather than taken
// as 0: a price stored as 0 would make every later gain of the account wrong.
// Nothing when it was refused (the "Invalid number" message is shown).
std::optional<double> numberField(Context& ctx, const std::string& text, ValueKind kind)
{
    const std::string_view typed = Trimmed(text);
    if (typed.empty())
        return 0.0;
    return EnteredValue(ctx, typed, kind);
}

// A date field in mm-dd-yy form; a field left blank stays blank rather than
// becoming the "--" that no date reader accepts. A date that cannot be read is
// refused with the date error, as every other typed date is; nothing then.
std::optional<std::string> dateField(Context& ctx, const std::string& text)
{
    if (text.find_first_not_of(' ') == std::string::npos)
        return std::string();
    std::string date = NormalizeDate(text);
    if (!EnteredDateAge(ctx, date))
        return std::nullopt;
    return date;
}

// A personal identification number holds digits and blanks only: the data
// files keep it through the digit table, which has no place for anything else
// ("12€4" would come back as 129994). Refused like any other wrong number.
bool pinField(Context& ctx, const std::string& text)
{
    const std::u32string characters = DecodeCharacters(text);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (c == U' ' || (c >= U'0' && c <= U'9'))
            continue;
        RefuseNumber(ctx);
        return false;
    }
    return true;
}

// The rate field of each kind of set: a bank's yearly rate, otherwise a yield,
// a bond's coupon or a stock's dividend.
ValueKind rateKind(SetKind kind)
{
    return kind == SetKind::Banks ? ValueKind::BankRate : ValueKind::Yield;
}

// The account the dialog describes, or nothing when one of its fields was
// refused (the refusal is on the screen, nothing has been written).
std::optional<Account> accountFromDialog(Context& ctx, SetKind kind, TransferRecord& transfer,
                                         const std::string& today)
{
    Account account;
    account.identification = transfer[kIdentificationEdit];
    account.description = transfer[kDescriptionEdit];
    account.date = today;
    switch (kind) {
    case SetKind::FundGroup:
        account.detail = transfer[kFundNumberEdit];
        account.line5 = transfer[kLine5Edit];
        account.line6 = transfer[kLine6Edit];
        account.symbol = transfer[kMarketSymbolEdit];
        break;
    case SetKind::Banks: {
        account.detail = transfer[kFundNumberEdit];
        const auto maturity = dateField(ctx, transfer[kIdentificationEdit]);
        if (!maturity)
            return std::nullopt;
        account.identification = *maturity;
        account.line5 = transfer[kLine5Edit];
        account.line6 = transfer[kLine6Edit];
        account.symbol = "BANK";
        break;
    }
    case SetKind::Bonds: {
        const auto purchase = dateField(ctx, transfer[kLine5Edit]);
        if (!purchase)
            return std::nullopt;
        const auto maturity = dateField(ctx, transfer[kLine6Edit]);
        if (!maturity)
            return std::nullopt;
        account.line5 = *purchase;
        account.line6 = *maturity;
        account.symbol = "BOND";
        break;
    }
    case SetKind::Stocks:
        account.line5 = transfer[kLine5Edit];
        account.line6 = transfer[kLine6Edit];
        account.symbol = account.identification;
        break;
    }
    // Funds and stocks keep line 6 through the digit table.
    if ((kind == SetKind::FundGroup || kind == SetKind::Stocks) && !pinField(ctx, account.line6))
        return std::nullopt;

    const auto quantity = numberField(ctx, transfer[kQuantityEdit], ValueKind::Quantity);
    if (!quantity)
        return std::nullopt;
    const auto rate = numberField(ctx, transfer[kRateEdit], rateKind(kind));
    if (!rate)
        return std::nullopt;
    account.quantity = *quantity;
    account.rate = *rate;
    if (kind != SetKind::Banks) {
        const auto price = numberField(ctx, transfer[kPriceEdit], ValueKind::Price);
        if (!price)
            return std::nullopt;
        account.price = *price;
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
    if (!ctx.shell.currentSet)
        throw CommandError("No account set is shown yet: choose the accounts from the Investments menu first");
    return roomInSet(ctx, *ctx.shell.currentSet).has_value();
}

void EnterNewAccount(Context& ctx)
{
    if (!ctx.shell.currentSet || !IsSetCode(*ctx.shell.currentSet))
        return;
    const SetCode setCode = *ctx.shell.currentSet;
    const SetKind kind = KindOfSet(setCode);
    // The letter follows the accounts the set holds, so a new account always
    // gets the letter of its position even when the screen shown last was
    // another set's.
    const std::optional<int> held = roomInSet(ctx, setCode);
    if (!held)
        return;

    // A field that is refused leaves its message on the main window and the
    // dialog comes back with everything as typed, until it reads or is
    // cancelled.
    TransferRecord transfer = emptyTransfer();
    const std::string today = TodayDate(ctx.ports.clock.now());
    std::optional<Account> entered;
    while (!entered) {
        if (ctx.ports.dialogs.run(dialogFor(kind), transfer, [&ctx] { ShowContextHelp(ctx); })
            == DialogResult::Cancel)
            return;
        entered = accountFromDialog(ctx, kind, transfer, today);
    }
    Account& account = *entered;
    account.letter = AccountLetter(*held + 1);
    // The account, its holding, the opening transaction and its price enter
    // the files together or not at all.
    StorageUpdate update(ctx.home());
    AppendAccount(ctx.portfolio(), setCode, account);

    // The opening holding counts as neither bought nor sold for cash.
    AppendTransaction(ctx.portfolio(), {setCode, account.description, today, account.quantity, account.price, 0, account.quantity},
                      TransactionLayout::NewAccount, MissingFile::Create);
    if (kind == SetKind::FundGroup || kind == SetKind::Stocks)
        AppendPriceHistory(ctx.portfolio(), {setCode, account.price, account.description, today});
    update.commit();
    showSet(ctx, kind);
}

}  // namespace tallowmere
