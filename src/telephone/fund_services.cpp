/*
 * Handles the fund-service telephone commands: dialling a fund group's host, hanging up, and
 * keying balance, price, last-transaction, exchange and bank-transfer requests. DialHostCall
 * records the group called in TelephoneState, and the request commands first check that the set
 * shown belongs to that group. Balance and price requests track in balanceStep and priceStep
 * whether the next request must send the identification; a failed send, a hang-up, a new dial or
 * an intervening request of another kind sends them back to that first step. Account picks go
 * through a temporary list over the account screen, and the row picked is kept for the
 * last-transaction requests.
 */
#include "telephone/fund_services.h"

#include "base/text.h"
#include <cctype>
#include <memory>

#include "accounts/account_screen.h"
#include "accounts/fund_screens.h"
#include "view/commands.h"
#include "view/context.h"
#include "view/list_screen.h"
#include "base/numbers.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "platform/dialogs.h"
#include "resources/command_numbers.h"
#include "resources/dialog_numbers.h"
#include "resources/telephone_dialog_numbers.h"
#include "storage/account_files.h"
#include "storage/file_access.h"
#include "storage/portfolio_files.h"
#include "telephone/keypad_sequences.h"
#include "telephone/modem_link.h"

namespace tallowmere {

namespace {

// The pick-list action that tells a balance request from a price request.
constexpr int kBalancePick = 1;
constexpr int kPricePick = 2;
constexpr int kPromptX = 100;
constexpr int kPromptY = 650;
constexpr int kInputBoxLength = 81;
constexpr const char* kIncorrectEntry = "Incorrect entry - try again";

void incorrectEntry(Context& ctx)
{
    ShowTextIn(ctx, kRed, kIncorrectEntry, 400, 600, 2);
    Beep(ctx);
}

// The fund group shown last; 0 when the current set is none or no fund group.
int currentFundGroup(const Context& ctx)
{
    // A null current set gives 0, like a set that is not a fund group.
    return ctx.shell.currentSet && IsFundGroupSet(*ctx.shell.currentSet) ? GroupNumber(*ctx.shell.currentSet) : 0;
}

// The account set the commands work on must be the one of the service called.
bool onCalledGroup(Context& ctx, TelephoneState& telephone)
{
    const int group = currentFundGroup(ctx);
    // Group 0 never matches, and calledGroup is 0 before a dial succeeds and after a hang-up.
    if (group == 0 || group != telephone.calledGroup) {
        ShowTextIn(ctx, kRed, "Dial the host of this group first", kPromptX, kPromptY, 2);
        Beep(ctx);
        return false;
    }
    return true;
}

// The position of the account an entry names by its letter ("b" for the second),
// or 0 when it names none of the set.
int positionOfLetter(const AccountSet& set, std::string_view entry)
{
    // Leading blanks are skipped and only the first character counts, upper-cased: with letters A,
    // B and C, the entries " c", "C" and "cx" all give 3.
    while (!entry.empty() && entry.front() == ' ')
        entry.remove_prefix(1);
    if (entry.empty())
        return 0;
    const std::string letter(1, static_cast<char>(std::toupper(static_cast<unsigned char>(entry.front()))));
    for (std::size_t i = 0; i < set.accounts.size(); ++i) {
        if (set.accounts[i].letter == letter)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// The fields as the service wants them; the account number in keypad form on a
// copy, the account in memory and in the files keeps what the user entered.
// Every request keys that form: a "T" inside a dial string is the modem's
// tone-dialling modifier, not a digit the service would receive.
ServiceFields fieldsOf(const Account& account)
{
    return {account.detail, KeypadAccountNumber(account.identification), account.line5, account.line6};
}

// The accounts of a telephone command's pick: the rows of the account screen,
// which stays drawn; a click on a row turns its letter red and sends the
// request, then the account screen takes the clicks again.
class TelephoneAccountList : public ListScreen {
public:
    TelephoneAccountList(TelephoneState& telephone, int action, double top, double pitch, AccountSet set,
                         std::shared_ptr<ListScreen> screen)
        : ListScreen(kPickTelephoneAccount, action, top, pitch, 1, {{1, 449}})
        , m_telephone(telephone)
        , m_set(std::move(set))
        , m_screen(std::move(screen))
    {
        // The rows are the set's letters in order, so row n is account n.
        for (const Account& account : m_set.accounts)
            addRow({{account.letter, account.letter, kBlack}});
    }

    void pick(Context& ctx, const ListPick& pick) override
    {
        // Clicks outside the rows are ignored.
        if (pick.row < 1 || pick.row > rowCount())
            return;
        ShowTextIn(ctx, kRed, m_set.accounts[static_cast<std::size_t>(pick.row - 1)].letter, 10, rowY(pick.row), 1);
        ShowText(ctx, " ", kPromptX, kPromptY, 2);
        // The account screen is put back before the request is sent, so later clicks go to it
        // again.
        SetListScreen(ctx, m_screen);
        // Kept for the last-purchase and last-sale requests, which use this position.
        m_telephone.pickedAccount = pick.row;
        if (pickAction() == kBalancePick)
            SendBalanceRequest(ctx, m_telephone, m_set, pick.row);
        else
            SendPriceRequest(ctx, m_telephone, m_set, pick.row);
    }

private:
    TelephoneState& m_telephone;
    AccountSet m_set;
    std::shared_ptr<ListScreen> m_screen;
};

void startAccountPick(Context& ctx, TelephoneState& telephone, int action, std::string_view prompt)
{
    if (!onCalledGroup(ctx, telephone))
        return;
    std::shared_ptr<ListScreen> screen = ctx.shell.listScreen;
    // The pick of a telephone list still on screen goes back to its account screen.
    if (screen && screen->mode() == kPickTelephoneAccount)
        return;
    // The set the account screen was drawn from, or as the files hold it when
    // the account screen is no longer shown.
    const auto* accounts = dynamic_cast<const AccountListScreen*>(screen.get());
    // The list holds its own copy of the set, so the request works on the accounts as drawn.
    AccountSet set = accounts ? accounts->set() : ReadAccountSet(ctx.portfolio(), FundGroupSet(currentFundGroup(ctx)));
    // Without a list screen the rows are placed from 120 with a pitch of 40.
    const double top = screen ? screen->top() : 120;
    const double pitch = screen ? screen->pitch() : 40;
    SetListScreen(ctx, std::make_shared<TelephoneAccountList>(telephone, action, top, pitch, std::move(set), screen));
    ShowTextIn(ctx, kRed, prompt, kPromptX, kPromptY, 2);
}

void lastTransaction(Context& ctx, TelephoneState& telephone, LastTransaction which)
{
    if (!onCalledGroup(ctx, telephone))
        return;
    // The set is read from the files, and the position comes from the last account pick; the 0
    // left by a dial or a hang-up gives "Incorrect entry".
    const AccountSet set = ReadAccountSet(ctx.portfolio(), FundGroupSet(currentFundGroup(ctx)));
    const int position = telephone.pickedAccount;
    if (position < 1 || position > static_cast<int>(set.accounts.size())) {
        incorrectEntry(ctx);
        return;
    }
    const Account& account = set.accounts[static_cast<std::size_t>(position - 1)];
    const KeypadCommands commands = LastTransactionRequest(GroupNumber(set.code), which, fieldsOf(account));
    // An empty command list means the service offers no such request.
    if (commands.empty()) {
        ShowNotAvailable(ctx);
        return;
    }
    SendKeypadCommands(ctx, telephone, commands);
}

bool validShares(std::string_view shares)
{
    // "all" in any case, or digits with at least one non-zero digit: "0" and "000" are refused and
    // "005" is accepted. An empty entry fails, because find_first_not_of finds nothing.
    if (shares.size() == 3 && std::tolower(static_cast<unsigned char>(shares[0])) == 'a'
        && std::tolower(static_cast<unsigned char>(shares[1])) == 'l'
        && std::tolower(static_cast<unsigned char>(shares[2])) == 'l')
        return true;
    return AllDigits(shares) && shares.find_first_not_of('0') != std::string_view::npos;
}

void blankConfirmationLines(Context& ctx)
{
    // Overwrites with 73 blanks the summary and prompt lines that the exchange and transfer write
    // before the confirmation.
    const std::string blanks(73, ' ');
    ShowText(ctx, blanks, 50, 570, 2);
    ShowText(ctx, blanks, 300, 570, 2);
    ShowText(ctx, blanks, 100, 600, 2);
}

}  // namespace

DialOutcome DialHostCall(Context& ctx, TelephoneState& telephone)
{
    // Each check before dialling gives NotDialled, except a modem that did not answer, which gives
    // ModemSilent so the caller can point at the modem settings.
    if (!ModemAvailable(ctx))
        return DialOutcome::NotDialled;
    const int group = currentFundGroup(ctx);
    if (group == 0)
        return DialOutcome::NotDialled;
    ctx.shell.screenState = kDialingHostScreen;
    OpenModem(ctx, telephone);
    if (telephone.modemStatus == kModemStatusPortFailed) {
        telephone.modemStatus = kModemStatusNone;
        return DialOutcome::NotDialled;
    }
    if (telephone.modemError == kModemNoAnswer) {
        telephone.modemError = kModemNoError;
        telephone.modemStatus = kModemStatusNone;
        return DialOutcome::ModemSilent;
    }
    // The number comes from the configuration's telephone list indexed by group number; a blank
    // one is refused with a message.
    const std::string& number = ctx.home().configuration().telephone[static_cast<std::size_t>(group)];
    if (Trimmed(number).empty()) {
        ShowTextIn(ctx, kRed, "No telephone number for " + ctx.home().groupName(group), kPromptX,
                   kPromptY, 2);
        Beep(ctx);
        return DialOutcome::NotDialled;
    }
    // A new call: the service asks for the identification again.
    telephone.balanceStep = kFirstRequestNext;
    telephone.priceStep = kFirstRequestNext;
    telephone.pickedAccount = 0;
    // Cleared before dialling so a failed dial leaves no group called; the group is recorded only
    // once the dial command succeeds.
    telephone.calledGroup = 0;
    // Vanguard speaks for twelve seconds before it takes the "#".
    const KeypadText dial(ctx.home().configuration().dialPrefix + number + (group == kVanguard ? ",,,,,,#;" : ";"));
    // The dial string ends in ";", so the modem returns to command mode and later keypad commands
    // go out on the same call.
    ShowText(ctx, "Dialled: " + dial.shown, 100, 690, 1);
    if (!ModemCommand(ctx, telephone, dial, WaitMode::OkBeep)) {
        // A modem that went silent during the dial needs its settings looked
        // at as much as one that never answered its reset.
        const bool silent = telephone.modemError == kModemNoAnswer;
        telephone.modemError = kModemNoError;
        telephone.modemStatus = kModemStatusNone;
        return silent ? DialOutcome::ModemSilent : DialOutcome::NotDialled;
    }
    telephone.calledGroup = group;
    if (group == kBrokerCash)
        return DialOutcome::Dialled;
    return DialOutcome::Dialled;
}

void DialHost(Context& ctx, TelephoneState& telephone)
{
    DialHostCall(ctx, telephone);
}

void HangUp(Context& ctx, TelephoneState& telephone)
{
    // Does nothing when the line is closed.
    if (telephone.lineState == kLineClosed)
        return;
    ModemCommand(ctx, telephone, KeypadText("AT H0"), WaitMode::HangUpBeep);
    // The hang-up command may close the line itself; otherwise the line is marked as hung up.
    if (telephone.lineState != kLineClosed)
        telephone.lineState = kLineHungUp;
    // After this reset, the requests need a new dial and send the identification again.
    telephone.calledGroup = 0;
    telephone.balanceStep = kFirstRequestNext;
    telephone.priceStep = kFirstRequestNext;
    telephone.pickedAccount = 0;
}

void AskForBalance(Context& ctx, TelephoneState& telephone)
{
    startAccountPick(ctx, telephone, kBalancePick, "Click on the desired Account's Description");
}

void AskForSharePrices(Context& ctx, TelephoneState& telephone)
{
    // A price request interrupts the balance sequence, so the next balance request sends the
    // identification again. A price sequence not yet started is marked as sending its first
    // request.
    telephone.balanceStep = kFirstRequestNext;
    if (telephone.priceStep == kFirstRequestNext)
        telephone.priceStep = kFirstRequestSending;
    startAccountPick(ctx, telephone, kPricePick, "Click on the desired Account Description");
}

void AskForLastPurchase(Context& ctx, TelephoneState& telephone)
{
    lastTransaction(ctx, telephone, LastTransaction::Purchase);
}

void AskForLastSale(Context& ctx, TelephoneState& telephone)
{
    lastTransaction(ctx, telephone, LastTransaction::Sale);
}

void AskForNextInstruction(Context& ctx, TelephoneState& telephone)
{
    if (!onCalledGroup(ctx, telephone))
        return;
    const KeypadCommands commands = NextInstruction(currentFundGroup(ctx));
    if (!commands.empty())
        SendKeypadCommands(ctx, telephone, commands);
}

// Counts the Vanguard accounts holding the fund across portfolios 1 to 3, skipping portfolios
// without both Vanguard files and accounts whose identification is "999".
int CountVanguardAccounts(DataHome& home, const std::string& fund)
{
    int count = 0;
    for (int number = 1; number <= 3; ++number) {
        const Portfolio portfolio(home, number);
        const AccountSetPaths paths = portfolio.setPaths(FundGroupSet(kVanguard));
        if (FileMissing(home, paths.accountFile) || FileMissing(home, paths.holdingsFile))
            continue;
        const AccountSet set = ReadAccountSet(portfolio, FundGroupSet(kVanguard));
        for (const Account& account : set.accounts) {
            if (account.detail == fund && account.identification != "999")
                ++count;
        }
    }
    return count;
}

void SendBalanceRequest(Context& ctx, TelephoneState& telephone, const AccountSet& set, int position)
{
    // The message line is cleared before the check, so an earlier "Incorrect entry" does not stay
    // on screen.
    ShowText(ctx, std::string(70, ' '), 100, 600, 2);
    if (position < 1 || position > static_cast<int>(set.accounts.size())) {
        incorrectEntry(ctx);
        return;
    }
    // Next becomes Sending here, and Sending keys the first request with the identification.
    // Success moves to Later, and failure goes back to Next: a first click sends First, a second
    // sends Later, and a hang-up starts over.
    if (telephone.balanceStep == kFirstRequestNext)
        telephone.balanceStep = kFirstRequestSending;
    // Resetting the price step makes the next price request send its identification again.
    telephone.priceStep = kFirstRequestNext;
    const Account& account = set.accounts[static_cast<std::size_t>(position - 1)];
    ServiceFields fields = fieldsOf(account);
    // The broker cash service receives the account number converted by BrokerCashAccountNumber.
    if (GroupNumber(set.code) == kBrokerCash)
        fields.account = BrokerCashAccountNumber(fields.account);
    // For Vanguard the account is keyed as well unless exactly one account in the three portfolios
    // holds the fund; with two, or with none, it is keyed.
    const bool withAccount =
        GroupNumber(set.code) == kVanguard && CountVanguardAccounts(ctx.home(), account.detail) != 1;
    const RequestStep step = telephone.balanceStep == kFirstRequestSending ? RequestStep::First : RequestStep::Later;
    const KeypadCommands commands = BalanceRequest(GroupNumber(set.code), step, fields, withAccount);
    if (commands.empty()) {
        ShowNotAvailable(ctx);
        return;
    }
    if (!SendKeypadCommands(ctx, telephone, commands)) {
        // The service did not get the identification: the next request sends it.
        telephone.balanceStep = kFirstRequestNext;
        return;
    }
    telephone.balanceStep = kLaterRequests;
}

void SendPriceRequest(Context& ctx, TelephoneState& telephone, const AccountSet& set, int position)
{
    ShowText(ctx, std::string(70, ' '), 100, 600, 2);
    if (position < 1 || position > static_cast<int>(set.accounts.size())) {
        incorrectEntry(ctx);
        return;
    }
    const Account& account = set.accounts[static_cast<std::size_t>(position - 1)];
    // Only a step already at kLaterRequests leaves out the identification; Next and Sending both
    // key the first request.
    const RequestStep step = telephone.priceStep == kLaterRequests ? RequestStep::Later : RequestStep::First;
    const KeypadCommands commands = PriceRequest(GroupNumber(set.code), step, fieldsOf(account));
    if (commands.empty()) {
        ShowNotAvailable(ctx);
        return;
    }
    if (!SendKeypadCommands(ctx, telephone, commands)) {
        // After a failure the step stays short of Later, so the next price request sends the
        // identification again.
        telephone.priceStep = kFirstRequestSending;
        return;
    }
    telephone.priceStep = kLaterRequests;
}

void ExchangeBetweenAccounts(Context& ctx, TelephoneState& telephone)
{
    // Both steps are reset before any check, so even a refused exchange makes the next balance or
    // price request send the identification.
    telephone.balanceStep = kFirstRequestNext;
    telephone.priceStep = kFirstRequestNext;
    if (!onCalledGroup(ctx, telephone))
        return;
    const int group = currentFundGroup(ctx);
    const AccountSet set = ReadAccountSet(ctx.portfolio(), FundGroupSet(group));
    if (!ExchangeOffered(group)) {
        ShowNotAvailable(ctx);
        return;
    }
    int source = 0;
    std::string shares;
    // The dialog opens empty each time until the "from" letter names an account and the share
    // count passes validShares; Cancel ends the exchange before anything is keyed.
    for (;;) {
        TransferRecord transfer{{kExchangeFromEdit, ""}, {kExchangeSharesEdit, ""}};
        if (ctx.ports.dialogs.run(kExchangeDialog, transfer, {}) == DialogResult::Cancel)
            return;
        source = positionOfLetter(set, transfer[kExchangeFromEdit]);
        shares = Trimmed(transfer[kExchangeSharesEdit]);
        if (source != 0 && validShares(shares))
            break;
        incorrectEntry(ctx);
    }
    const Account& from = set.accounts[static_cast<std::size_t>(source - 1)];
    bool shared = false;
    // True when another account of the set holds the same fund (same detail); ExchangeSource is
    // told so.
    for (std::size_t i = 0; i < set.accounts.size(); ++i) {
        if (static_cast<int>(i) + 1 != source && set.accounts[i].detail == from.detail)
            shared = true;
    }
    if (!SendKeypadCommands(ctx, telephone, ExchangeSource(group, fieldsOf(from), shares, shared)))
        return;
    ShowTextIn(ctx, kRed, "*****  WHEN HOST ANSWERS *****", 400, 600, 2);

    std::string targetDescription;
    for (;;) {
        std::string entry;
        if (ctx.ports.dialogs.inputBox("EXCHANGE OF SHARES", "Exchange to acct. no.", entry, kInputBoxLength)
            == DialogResult::Cancel) {
            ClearScreen(ctx);
            return;
        }
        entry = Trimmed(entry);
        // An entry beginning with N is taken as a new fund before any account letter is looked up.
        if (!entry.empty() && std::toupper(static_cast<unsigned char>(entry.front())) == 'N') {
            std::string code;
            for (;;) {
                if (ctx.ports.dialogs.inputBox("SHARE EXCHANGE", "New fund code no.", code, kInputBoxLength)
                    == DialogResult::Cancel) {
                    ClearScreen(ctx);
                    return;
                }
                code = Trimmed(code);
                // A code that is not all digits is refused, and the box opens again empty.
                if (AllDigits(code))
                    break;
                incorrectEntry(ctx);
                code.clear();
            }
            if (!SendKeypadCommands(ctx, telephone, ExchangeNewFund(group, code, shares)))
                return;
            targetDescription = "new fund " + code;
            break;
        }
        const int target = positionOfLetter(set, entry);
        // The target must name an account other than the source; otherwise the box is asked again.
        if (target == 0 || target == source) {
            incorrectEntry(ctx);
            continue;
        }
        const Account& to = set.accounts[static_cast<std::size_t>(target - 1)];
        const ServiceFields targetFields = fieldsOf(to);
        if (!SendKeypadCommands(ctx, telephone, ExchangeTarget(group, targetFields, shares)))
            return;
        // Only for Vanguard, and only after a Yes, the target account number is keyed as a
        // separate command ending in "*;".
        if (group == kVanguard
            && ctx.ports.dialogs.askYesNo("SHARES EXCHANGE", "Account no. requested by the Host ?") == Answer::Yes
            && !SendKeypadCommands(ctx, telephone, {{KeypadText("ATDT").add(targetFields.account).add("*;"), WaitMode::OkBeep}}))
            return;
        targetDescription = to.description;
        break;
    }
    ShowText(ctx, std::string(30, ' '), 500, 600, 2);
    ShowTextIn(ctx, kRed, "Exchange " + shares + " shares from " + from.description + " to " + targetDescription, 50, 570,
               2);
    ShowTextIn(ctx, kRed, "WHEN HOST ASKS - RESPOND :", 100, 600, 2);
    // The answer, Yes or No, is keyed to the host by ExchangeConfirmation after the summary and
    // prompt lines are blanked.
    const bool confirmed =
        ctx.ports.dialogs.askYesNo("SHARES EXCHANGE", "Confirm this transaction ?") == Answer::Yes;
    blankConfirmationLines(ctx);
    if (!SendKeypadCommands(ctx, telephone, ExchangeConfirmation(group, confirmed)))
        return;
    // The current set is redrawn only once the confirmation has been sent.
    ShowCurrentSet(ctx);
}

void TransferFromBank(Context& ctx, TelephoneState& telephone)
{
    // Both steps are reset before any check, as in the exchange.
    telephone.balanceStep = kFirstRequestNext;
    telephone.priceStep = kFirstRequestNext;
    if (!onCalledGroup(ctx, telephone))
        return;
    const int group = currentFundGroup(ctx);
    if (!TransferOffered(group)) {
        ShowIcon(ctx, 250, 570, IconKind::Information);
        ShowTextIn(ctx, kRed, "This option is not available", 300, 570, 2);
        return;
    }
    const AccountSet set = ReadAccountSet(ctx.portfolio(), FundGroupSet(group));
    int position = 0;
    double amount = 0;
    std::string amountText;
    for (;;) {
        TransferRecord transfer{{kTransferAmountEdit, ""}, {kTransferAccountEdit, ""}};
        if (ctx.ports.dialogs.run(kBankTransferDialog, transfer, {}) == DialogResult::Cancel)
            return;
        // An unknown letter, an empty amount, one ParseNumber cannot read, or one that is zero,
        // negative or at least 1e9 opens the dialog again, empty.
        position = positionOfLetter(set, transfer[kTransferAccountEdit]);
        amountText = Trimmed(transfer[kTransferAmountEdit]);
        // The services read at most nine digits before the point.
        if (position != 0 && !amountText.empty() && ParseNumber(amountText, amount) == 0 && amount > 0
            && amount < 1e9)
            break;
        incorrectEntry(ctx);
    }
    const Account& account = set.accounts[static_cast<std::size_t>(position - 1)];
    ShowText(ctx, "TRANSFER " + amountText + " DOLLARS TO " + account.description, 50, 570, 2);
    if (!SendKeypadCommands(ctx, telephone, TransferRequest(group, fieldsOf(account), amount)))
        return;
    ShowTextIn(ctx, kRed, "WHEN HOST ASKS - RESPOND :", 100, 600, 2);
    // The confirmation is keyed whatever the answer, and the result of that last send is not
    // checked.
    const bool confirmed = ctx.ports.dialogs.askYesNo("BANK TRANSFER", "Confirm this transaction ?") == Answer::Yes;
    blankConfirmationLines(ctx);
    SendKeypadCommands(ctx, telephone, TransferConfirmation(confirmed));
}

}  // namespace tallowmere
