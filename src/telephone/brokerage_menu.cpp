/*
 * Shows a brokerage's three-row action menu and carries out the row that is picked.
 * ShowBrokerageMenu builds a ChoiceListScreen whose callback passes the picked row to
 * BrokerageAction. BrokerageAction first makes sure the brokerage file has both details and a
 * schedule, running the set-up dialogs where either is missing. Only then does it place the call,
 * calculate the commission or open the cash account; a cancelled set-up ends the call instead.
 */
#include "telephone/brokerage_menu.h"

#include <memory>

#include "view/commands.h"
#include "view/context.h"
#include "view/list_screen.h"
#include "view/screen_text.h"
#include "resources/command_numbers.h"
#include "storage/portfolio_files.h"
#include "telephone/brokerage_call.h"
#include "telephone/brokerage_commission.h"
#include "telephone/brokerage_setup.h"

namespace tallowmere {

namespace {

// Rows count from 1, in the order the choices are added in ShowBrokerageMenu.
constexpr int kCallRow = 1;
constexpr int kCommissionRow = 2;
constexpr int kCashAccountRow = 3;

std::string title(Brokerage brokerage)
{
    return BrokerageName(brokerage) + " BROKERAGE";
}

std::string callChoice(Brokerage brokerage)
{
    return brokerage == Brokerage::Fidelity ? "Call Fidelity Brokerage" : "Call Vanguard Brokerage";
}

// The details and schedule the brokerage file holds, set up first where they are
// missing. Nothing when the user cancelled the set-up.
std::optional<BrokerageFile> brokerageFileSetUp(Context& ctx, Brokerage brokerage)
{
    BrokerageFile file = LoadBrokerageFile(ctx, brokerage);
    // An empty account number means no details yet. After writing, the file is loaded again so
    // that the returned value is what is stored.
    if (file.details.account.empty()) {
        const std::optional<BrokerageAccountDetails> details = AskBrokerageAccount(ctx, brokerage);
        if (!details)
            return std::nullopt;
        WriteBrokerageAccount(ctx, brokerage, *details);
        file = LoadBrokerageFile(ctx, brokerage);
    }
    // Details without a schedule (a set-up left half done) get the schedule now.
    if (!file.schedule) {
        // A false return means the schedule set-up was not completed, and the caller then ends the
        // call.
        if (!SetUpSchedule(ctx, brokerage))
            return std::nullopt;
        file = LoadBrokerageFile(ctx, brokerage);
    }
    return file;
}

}  // namespace

bool BrokerageOfGroup(int group, Brokerage& brokerage)
{
    // brokerage keeps its earlier value when false is returned.
    if (group == kFidelityBrokerageGroup)
        brokerage = Brokerage::Fidelity;
    else if (group == kVanguardBrokerageGroup)
        brokerage = Brokerage::Vanguard;
    else
        return false;
    return true;
}

void ShowBrokerageMenu(Context& ctx, TelephoneState& telephone, Brokerage brokerage)
{
    ClearScreen(ctx);
    ctx.shell.screenState = kCommissionsScreen;
    ShowText(ctx, title(brokerage), 350, 5, 2);
    ShowText(ctx, "SELECT ACTION : ", 100, 100, 2);
    const ChoiceAction action = brokerage == Brokerage::Fidelity ? kChooseBrokerage : kChooseBrokerageOrder;
    // The callback holds telephone by reference, so the TelephoneState must outlive the menu
    // screen.
    auto menu = std::make_shared<ChoiceListScreen>(action, 150, 2, [&telephone, brokerage](Context& context, int row) {
        BrokerageAction(context, telephone, brokerage, row);
    });
    menu->addChoice(callChoice(brokerage));
    menu->addChoice("Calculate commission charges");
    menu->addChoice("Cash account");
    menu->drawRows(ctx);
    ShowTextIn(ctx, kRed, "Click on the desired choice", 100, 650, 2);
    SetListScreen(ctx, std::move(menu));
}

void BrokerageAction(Context& ctx, TelephoneState& telephone, Brokerage brokerage, int row)
{
    // Rows outside 1 to 3 do nothing and leave the menu on screen.
    if (row < kCallRow || row > kCashAccountRow)
        return;
    ctx.shell.accountMenu = AccountMenu::None;
    ClearScreen(ctx);
    // The menu is removed before any set-up dialog can run.
    SetListScreen(ctx, nullptr);
    const std::optional<BrokerageFile> file = brokerageFileSetUp(ctx, brokerage);
    if (!file) {
        // This is reached for any row, the commission calculation included, when the set-up was
        // cancelled.
        EndBrokerageCall(ctx, telephone);
        return;
    }
    switch (row) {
    case kCallRow:
        PlaceBrokerageOrder(ctx, telephone, brokerage, file->details);
        break;
    case kCommissionRow:
        // brokerageFileSetUp returns a file only once it holds a schedule, so the schedule is
        // present here.
        CalculateCommission(ctx, brokerage, *file->schedule);
        break;
    case kCashAccountRow:
        // Fidelity's cash account has no call; the user is pointed to another screen instead.
        if (brokerage == Brokerage::Fidelity) {
            ClearScreen(ctx);
            ShowText(ctx, "Go to \"MUTUAL FUNDS\" and select \"BROKER CASH\"", 100, 250, 2);
        } else {
            CallVanguardCashAccount(ctx, telephone, file->details);
        }
        break;
    }
}

}  // namespace tallowmere
