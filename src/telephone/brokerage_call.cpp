/*
 * Places a stock order, or makes a cash-account call, by telephone with a brokerage's voice host.
 * The user is guided through dialogs, then the modem dials the number configured for the brokerage
 * and keys the identification, menu choices and order lines. PlaceBrokerageOrder drives it: a
 * yes/no question, takeOrder (askOrder, askPrice, the duration dialog, a confirmation),
 * modemReady, dial, then converse, which answers the host's menu until the user leaves or a
 * command fails. One TelephoneState (line state, modem error and status) runs through every
 * ModemCommand, and EndBrokerageCall is always called last to hang up, reset it and leave the list
 * screen.
 */
#include "telephone/brokerage_call.h"

#include <optional>

#include "view/context.h"
#include "view/list_screen.h"
#include "view/screen_text.h"
#include "view/timing.h"
#include "platform/dialogs.h"
#include "resources/telephone_dialog_numbers.h"
#include "telephone/brokerage_sequences.h"
#include "telephone/keypad_sequences.h"
#include "telephone/modem_link.h"

namespace tallowmere {

namespace {

constexpr const char* kOrderCaption = "BROKERAGE ORDER";
constexpr const char* kSelectionCaption = "ORDER SELECTION";
constexpr const char* kDialing = "System is now dialing and transfering information";
// The most characters each input box accepts, for both prices and symbols.
constexpr int kInputBoxLength = 16;
// Where refuse writes its one-line messages, at the foot of the screen; askOrder also blanks this
// spot once an order is complete.
constexpr int kMessageX = 100;
constexpr int kMessageY = 650;

// The host menu's options; askHostChoice maps the menu dialog's radio buttons onto them.
enum class HostChoice { PlaceOrder = 1, ExecutionReport = 2, Quotes = 3, Balance = 4, Exit = 5 };

std::string title(Brokerage brokerage)
{
    return BrokerageName(brokerage) + " BROKERAGE";
}

// Only an explicit Yes counts; any other answer, a closed dialog included, is taken as no.
bool yes(Context& ctx, const char* question)
{
    return ctx.ports.dialogs.askYesNo(kOrderCaption, question) == Answer::Yes;
}

void refuse(Context& ctx, const std::string& why)
{
    // The 70 blanks come first so that a shorter message does not leave the tail of an earlier,
    // longer one showing beside it.
    ShowText(ctx, std::string(70, ' '), kMessageX, kMessageY, 2);
    ShowTextIn(ctx, kRed, why, kMessageX, kMessageY, 2);
    Beep(ctx);
}

bool selected(TransferRecord& transfer, int control)
{
    // A radio control reads "1" when set; any other text, empty included, counts as not set.
    return transfer[control] == "1";
}

// Dialog 100, shown again with what was typed until the order is complete.
std::optional<BrokerageOrder> askOrder(Context& ctx)
{
    // Neither buy nor sell is preset, so the user must pick one; market is the preset order type.
    TransferRecord transfer{{kOrderSymbolEdit, ""}, {kOrderSharesEdit, ""}, {kBuyRadio, "0"},     {kSellRadio, "0"},
                            {kMarketOrderRadio, "1"}, {kLimitOrderRadio, "0"}, {kStopOrderRadio, "0"}};
    for (;;) {
        if (ctx.ports.dialogs.run(kOrderDialog, transfer, {}) == DialogResult::Cancel)
            return std::nullopt;
        const std::optional<std::string> symbol = OrderSymbol(transfer[kOrderSymbolEdit]);
        const std::optional<std::string> shares = OrderShares(transfer[kOrderSharesEdit]);
        // The checks run in this order (symbol, shares, direction); only the first failure is
        // shown, and the loop reopens the dialog.
        if (!symbol) {
            refuse(ctx, "The stock symbol takes letters only, at most 10");
            continue;
        }
        if (!shares) {
            refuse(ctx, "Type the number of shares as a whole number");
            continue;
        }
        if (!selected(transfer, kBuyRadio) && !selected(transfer, kSellRadio)) {
            refuse(ctx, "Choose \"to buy\" or \"to sell\"");
            continue;
        }
        BrokerageOrder order;
        order.symbol = *symbol;
        order.shares = *shares;
        // Should both direction radios read "1", sell wins; for the type, limit is tested before
        // stop, and market is the fallback when neither is set.
        order.action = selected(transfer, kSellRadio) ? OrderAction::Sell : OrderAction::Buy;
        order.type = selected(transfer, kLimitOrderRadio) ? OrderType::Limit
            : selected(transfer, kStopOrderRadio)         ? OrderType::Stop
                                                          : OrderType::Market;
        ShowText(ctx, std::string(70, ' '), kMessageX, kMessageY, 2);
        return order;
    }
}

// The price of a limit or stop order; a decimal is refused with the form to use.
std::optional<std::string> askPrice(Context& ctx, LimitPrice& price)
{
    ShowText(ctx, "Enter limit price  (eg. 34 3/8) :         ", 580, 120, 2);
    for (;;) {
        std::string typed;
        if (ctx.ports.dialogs.inputBox(kSelectionCaption, "Price limit:", typed, kInputBoxLength) == DialogResult::Cancel)
            return std::nullopt;
        // The parsed price goes into the order, while the text exactly as typed (such as "34 3/8")
        // is returned for the summary line.
        if (const std::optional<LimitPrice> parsed = ParseLimitPrice(typed)) {
            price = *parsed;
            return typed;
        }
        ctx.ports.dialogs.showMessage(kSelectionCaption,
                                      "Type the price as a whole number and a fraction, such as 34 3/8");
    }
}

// The whole order as the user confirms it; nothing when cancelled or not confirmed.
std::optional<BrokerageOrder> takeOrder(Context& ctx, Brokerage brokerage)
{
    ClearScreen(ctx);
    ShowText(ctx, title(brokerage), 200, 5, 2);
    std::optional<BrokerageOrder> order = askOrder(ctx);
    if (!order)
        return std::nullopt;
    std::string summary = std::string("You wish to ") + (order->action == OrderAction::Buy ? "buy " : "sell ") + " "
        + order->shares + " shares of " + order->symbol;
    // Only limit and stop orders ask for a price and a duration; a market order skips both.
    if (order->type != OrderType::Market) {
        const std::optional<std::string> typed = askPrice(ctx, order->price);
        if (!typed) {
            ClearScreen(ctx);
            return std::nullopt;
        }
        summary += " at " + *typed + " per share";
        ShowText(ctx, "SELECT TYPE OF ORDER : ", 80, 60, 2);
        TransferRecord duration{{kDayOrderRadio, "1"}, {kGoodTillCancelledRadio, "0"}};
        if (ctx.ports.dialogs.run(kOrderDurationDialog, duration, {}) == DialogResult::Cancel)
            return std::nullopt;
        order->duration = selected(duration, kGoodTillCancelledRadio) ? OrderDuration::GoodTillCancelled
                                                                      : OrderDuration::Day;
    }
    ClearScreen(ctx);
    // A market order names its type; any other order is named by its duration, good till cancelled
    // or day.
    const char* kind = order->type == OrderType::Market                     ? "This is MARKET order"
        : order->duration == OrderDuration::GoodTillCancelled ? "This is \"Good till cancelled\" order"
                                                              : "This is \"Day\" order";
    ShowText(ctx, kind, 40, 60, 2);
    ShowText(ctx, summary, 40, 120, 2);
    if (!yes(ctx, "Do you confirm this order?"))
        return std::nullopt;
    return order;
}

void showDialing(Context& ctx)
{
    ShowText(ctx, kDialing, 150, 200, 2);
}

// Opens the modem; true when it answered. Without a modem, or with a port that
// cannot be opened, nothing is dialled and the screen says so.
bool modemReady(Context& ctx, TelephoneState& telephone)
{
    // The configuration is checked first, so with no modem set the port is never opened.
    if (!ModemAvailable(ctx)) {
        refuse(ctx, "No modem is configured: set its port in the program configuration");
        return false;
    }
    OpenModem(ctx, telephone);
    // OpenModem signals failure by leaving the line closed; the error and status are reset to none
    // before reporting it.
    if (telephone.lineState == kLineClosed) {
        telephone.modemError = kModemNoError;
        telephone.modemStatus = kModemStatusNone;
        return false;
    }
    return true;
}

// The dial of the brokerage's number; the texts that say so come once the
// modem has taken it.
bool dial(Context& ctx, TelephoneState& telephone, Brokerage brokerage)
{
    // The number is picked by the brokerage's group, used as an index into the configured
    // telephone numbers.
    const std::string& number = ctx.home().configuration().telephone[static_cast<std::size_t>(BrokerageGroup(brokerage))];
    // An empty number and one of blanks only both count as missing: find_first_not_of finds no
    // other character in either.
    if (number.find_first_not_of(' ') == std::string::npos) {
        refuse(ctx, "No telephone number for " + title(brokerage) + ": enter it in the program configuration");
        return false;
    }
    ClearScreen(ctx);
    // The dialing texts appear only after the modem has accepted the dial command; a failed
    // command leaves the screen cleared.
    if (!ModemCommand(ctx, telephone, BrokerageDial(number), WaitMode::OkQuiet))
        return false;
    showDialing(ctx);
    ShowText(ctx, "Raise the receiver and listen to the host computer", 150, 260, 2);
    return true;
}

// The host's menu at Fidelity; nothing when the user leaves.
std::optional<HostChoice> askHostChoice(Context& ctx)
{
    ClearScreen(ctx);
    TransferRecord transfer{{kPlaceOrderRadio, "1"}, {kExecutionReportRadio, "0"}, {kQuotesRadio, "0"},
                            {kAccountBalanceRadio, "0"}, {kExitProcedureRadio, "0"}};
    // Cancelling and choosing the exit option both end the menu without a choice.
    if (ctx.ports.dialogs.run(kHostChoiceDialog, transfer, {}) == DialogResult::Cancel
        || selected(transfer, kExitProcedureRadio))
        return std::nullopt;
    showDialing(ctx);
    if (selected(transfer, kExecutionReportRadio))
        return HostChoice::ExecutionReport;
    if (selected(transfer, kQuotesRadio))
        return HostChoice::Quotes;
    if (selected(transfer, kAccountBalanceRadio))
        return HostChoice::Balance;
    return HostChoice::PlaceOrder;
}

// Keys the order; the next pending command is the answer to the host's reading
// of it. Nothing when the call ends here.
std::optional<KeypadText> placeOrder(Context& ctx, TelephoneState& telephone, Brokerage brokerage, const BrokerageOrder& order,
                                     const BrokerageAccountDetails& details)
{
    // The account is passed to SymbolLine only at Fidelity, and only when the user says the host
    // asks for it; otherwise none is sent.
    std::optional<std::string_view> account;
    if (brokerage == Brokerage::Fidelity) {
        if (!ModemCommand(ctx, telephone, FidelityPlaceOrder(true), WaitMode::OkQuiet))
            return std::nullopt;
        TransferRecord asks{{kHostAsksAccountRadio, "1"}, {kHostAsksSymbolRadio, "0"}};
        if (ctx.ports.dialogs.run(kHostAsksDialog, asks, {}) == DialogResult::Cancel)
            return std::nullopt;
        if (selected(asks, kHostAsksAccountRadio))
            account = details.account;
    }
    ClearScreen(ctx);
    showDialing(ctx);
    // Vanguard alone gets this extra command before the symbol line, and alone is asked to
    // continue between the symbol line and the order line.
    if (brokerage == Brokerage::Vanguard && !ModemCommand(ctx, telephone, KeypadText("ATDT,,,,,,;"), WaitMode::OkQuiet))
        return std::nullopt;
    if (!ModemCommand(ctx, telephone, SymbolLine(order, account), WaitMode::OkQuiet))
        return std::nullopt;
    if (brokerage == Brokerage::Vanguard && !yes(ctx, "Continue placing this order?"))
        return std::nullopt;
    if (!ModemCommand(ctx, telephone, OrderLine(order), WaitMode::OkBeep))
        return std::nullopt;
    ClearScreen(ctx);
    ShowText(ctx, "DO YOU WISH TO CONFIRM THE ORDER AS STATED BY THE HOST ?", 60, 100, 2);
    // The user's answer is not sent here: it is returned as the next pending command, which
    // converse keys at the top of its loop.
    return HostConfirmation(yes(ctx, "Are you confirming this order?"));
}

void quotes(Context& ctx, TelephoneState& telephone)
{
    ClearScreen(ctx);
    ShowText(ctx, "Respond to all questions as they appear on the screen, without waiting for Host", 20, 40, 2);
    ShowText(ctx, "questions.", 340, 80, 2);
    ShowText(ctx, "When host asks, select : ", 80, 160, 2);
    ShowText(ctx, "1 -  stock quote", 120, 220, 2);
    ShowText(ctx, "2 -  option quote", 120, 260, 2);
    ShowText(ctx, "3 -  mutual fund quote", 120, 300, 2);
    std::string quoteType;
    for (;;) {
        if (ctx.ports.dialogs.inputBox(kSelectionCaption, "Type of order:", quoteType, kInputBoxLength)
            == DialogResult::Cancel)
            return;
        if (quoteType == "1" || quoteType == "2" || quoteType == "3")
            break;
        refuse(ctx, "Type 1, 2 or 3");
        quoteType.clear();
    }
    // The first quote uses the prefix for the chosen kind; each later quote uses kNextQuotePrefix.
    // Quotes go on until the user cancels or a command fails.
    std::string prefix = FirstQuotePrefix(quoteType);
    for (;;) {
        ShowText(ctx, "SELECT the stock symbol ", 580, 60, 2);
        std::string typed;
        if (ctx.ports.dialogs.inputBox("STOCK QUOTE", "Stock symbol:", typed, kInputBoxLength) == DialogResult::Cancel)
            return;
        const std::optional<std::string> symbol = OrderSymbol(typed);
        if (!symbol) {
            refuse(ctx, "The stock symbol takes letters only, at most 10");
            continue;
        }
        ShowText(ctx, "The selected stock is :  " + *symbol, 40, 60, 2);
        if (!ModemCommand(ctx, telephone, QuoteLine(prefix, *symbol), WaitMode::OkBeep))
            return;
        prefix = kNextQuotePrefix;
    }
}

// The host's voice menu, answered until the user leaves or a command fails.
void converse(Context& ctx, TelephoneState& telephone, Brokerage brokerage, const BrokerageOrder& order, const BrokerageAccountDetails& details)
{
    // Identification is the first pending command. Each pass sends the pending command, then picks
    // the next. Vanguard has no menu, so its passes keep placing the order until the user stops.
    KeypadText pending = brokerage == Brokerage::Fidelity ? FidelityIdentification(details.ssn, details.pin)
                                                          : VanguardIdentification(details.account, details.pin);
    for (;;) {
        if (!ModemCommand(ctx, telephone, pending, WaitMode::OkBeep))
            return;
        HostChoice choice = HostChoice::PlaceOrder;
        if (brokerage == Brokerage::Fidelity) {
            const std::optional<HostChoice> asked = askHostChoice(ctx);
            if (!asked)
                return;
            choice = *asked;
        }
        switch (choice) {
        case HostChoice::PlaceOrder: {
            std::optional<KeypadText> next = placeOrder(ctx, telephone, brokerage, order, details);
            if (!next)
                return;
            pending = *next;
            break;
        }
        case HostChoice::ExecutionReport:
            // The report is keyed at the start of the next pass, after which Fidelity's menu is
            // asked again.
            pending = ExecutionReport();
            break;
        case HostChoice::Quotes:
            quotes(ctx, telephone);
            ClearScreen(ctx);
            return;
        case HostChoice::Balance:
            // Whether the balance request succeeds or not, the call ends here.
            ModemCommand(ctx, telephone, AccountBalance(), WaitMode::OkBeep);
            return;
        case HostChoice::Exit:
            return;
        }
    }
}

}  // namespace

void EndBrokerageCall(Context& ctx, TelephoneState& telephone)
{
    // Whenever the port is still open the line may be held: it is put down,
    // after quotes too.
    if (telephone.lineState != kLineClosed && ctx.ports.serialPort.isOpen()) {
        // If this command leaves the line open, it is marked as hung up anyway, so the state never
        // stays open after a call.
        ModemCommand(ctx, telephone, KeypadText("AT H0"), WaitMode::OkQuiet);
        if (telephone.lineState != kLineClosed)
            telephone.lineState = kLineHungUp;
    }
    telephone.modemError = kModemNoError;
    telephone.modemStatus = kModemStatusNone;
    // Reached on every path through both calls, so the list screen is always left.
    SetListScreen(ctx, nullptr);
}

void PlaceBrokerageOrder(Context& ctx, TelephoneState& telephone, Brokerage brokerage, const BrokerageAccountDetails& details)
{
    ClearScreen(ctx);
    ShowText(ctx, "ARE YOU PLACING AN ORDER WITH " + title(brokerage) + " ?", 60, 10, 2);
    if (!yes(ctx, "Are you placing an order?")) {
        SetListScreen(ctx, nullptr);
        return;
    }
    const std::optional<BrokerageOrder> order = takeOrder(ctx, brokerage);
    // Short-circuiting keeps order: a cancelled order touches no modem, and a modem that did not
    // answer is never dialled; EndBrokerageCall runs in every case.
    if (order && modemReady(ctx, telephone) && dial(ctx, telephone, brokerage))
        converse(ctx, telephone, brokerage, *order, details);
    EndBrokerageCall(ctx, telephone);
}

void CallVanguardCashAccount(Context& ctx, TelephoneState& telephone, const BrokerageAccountDetails& details)
{
    // No order is taken here: after dialling, a single command keys the account and PIN to the
    // cash account.
    if (modemReady(ctx, telephone) && dial(ctx, telephone, Brokerage::Vanguard))
        ModemCommand(ctx, telephone, VanguardCashAccount(details.account, details.pin), WaitMode::OkBeep);
    EndBrokerageCall(ctx, telephone);
}

}  // namespace tallowmere
