/*
 * Writes the printed copies of the fund, bond, stock and bank account screens, and does nothing
 * while the printer switch is off. Each function checks the switch and writes its title and
 * headings through printHead. It then writes one fixed-width line per account, built from
 * RightAligned and FormatFixed pieces, and ends the page with a form feed. The value column is
 * read from `values` at the account's index, so `values` needs at least one entry per account.
 */
#include "accounts/printed_screens.h"

#include "accounts/screen_parts.h"
#include "base/context.h"
#include "base/numbers.h"
#include "base/printer_output.h"

namespace tallowmere {

namespace {

// Only a switch value of exactly 1 counts as on; any other value leaves every screen unprinted.
bool printing(const Context& ctx)
{
    return ctx.utilities.printerSwitch == 1;
}

// Writes the title, a blank line, each heading on its own line in the given order, and another
// blank line before the account lines.
void printHead(Context& ctx, std::string_view title, std::initializer_list<std::string_view> headings)
{
    PrintLine(ctx, title);
    PrintLine(ctx, " ");
    for (std::string_view heading : headings)
        PrintLine(ctx, heading);
    PrintLine(ctx, " ");
}

}  // namespace

void PrintFundScreen(Context& ctx, const std::string& groupName, const AccountSet& set,
                     const std::vector<double>& values)
{
    if (!printing(ctx))
        return;
    // The fund group's name ends the title, so each fund group prints under its own name.
    printHead(ctx, "          ACCOUNT SCREEN : " + groupName,
              {" NO  FUND    DESCRIPTION        ACCT. #   CODE  SHARES   YIELD  PRICE   VALUE"});
    for (std::size_t i = 0; i < set.accounts.size(); ++i) {
        const Account& account = set.accounts[i];
        PrintLine(ctx, RightAligned(account.letter, 3) + RightAligned(account.detail, 5)
                           + RightAligned(account.description, 18) + RightAligned(account.identification, 14)
                           + RightAligned(account.line6, 6) + FormatFixed(account.quantity, 10, 2)
                           + FormatFixed(account.rate, 6, 2) + FormatFixed(account.price, 7, 2)
                           + FormatFixed(values[i], 10, 2));
    }
    PrintFormFeed(ctx);
}

void PrintBondScreen(Context& ctx, const AccountSet& set, const std::vector<double>& values)
{
    if (!printing(ctx))
        return;
    printHead(ctx, "          ACCOUNT SCREEN : Bonds",
              {" NO  DESCRIPTION  SYMBOL  PURCHASED    MATURES     BONDS RATE   PRICE   VALUE"});
    for (std::size_t i = 0; i < set.accounts.size(); ++i) {
        const Account& account = set.accounts[i];
        PrintLine(ctx, RightAligned(account.letter, 3) + RightAligned(account.description, 15)
                           + RightAligned(account.identification, 6) + RightAligned(account.line5, 11)
                           + RightAligned(account.line6, 11) + FormatFixed(account.quantity, 10, 2)
                           + FormatFixed(account.rate, 6, 2) + FormatFixed(account.price, 7, 2)
                           + FormatFixed(values[i], 10, 2));
    }
    PrintFormFeed(ctx);
}

void PrintStockScreen(Context& ctx, const AccountSet& set, const std::vector<double>& values)
{
    if (!printing(ctx))
        return;
    // Two heading lines: the first places "DIVIDEND" above the yield heading of the second.
    printHead(ctx, "          ACCOUNT SCREEN : Stock Market",
              {"                                                 DIVIDEND",
               " NO      DESCRIPTION           SYMBOL      SHARES  YIELD   PRICE   VALUE"});
    for (std::size_t i = 0; i < set.accounts.size(); ++i) {
        const Account& account = set.accounts[i];
        // Six blank characters sit between the symbol and the shares.
        PrintLine(ctx, RightAligned(account.letter, 3) + RightAligned(account.description, 23)
                           + RightAligned(account.identification, 14) + "      "
                           + FormatFixed(account.quantity, 10, 2) + FormatFixed(account.rate, 6, 2)
                           + FormatFixed(account.price, 7, 2) + FormatFixed(values[i], 10, 2));
    }
    PrintFormFeed(ctx);
}

void PrintBankScreen(Context& ctx, const AccountSet& set, const std::vector<double>& values)
{
    if (!printing(ctx))
        return;
    printHead(ctx, "          ACCOUNT SCREEN : Banking ",
              {" NO  TYPE    DESCRIPTION      MATURES        DEPOSIT  YIELD PURCHASED VALUE"});
    for (std::size_t i = 0; i < set.accounts.size(); ++i) {
        const Account& account = set.accounts[i];
        // Only the first eight characters of the purchase date are printed. The value has a single
        // decimal in a width of 8, unlike the other screens.
        PrintLine(ctx, RightAligned(account.letter, 3) + RightAligned(account.detail, 5)
                           + RightAligned(account.description, 18) + RightAligned(account.identification, 12)
                           + RightAligned(account.line6, 6) + FormatFixed(account.quantity, 9, 2)
                           + FormatFixed(account.rate, 6, 2) + RightAligned(account.date.substr(0, 8), 10)
                           + FormatFixed(values[i], 8, 1));
    }
    PrintFormFeed(ctx);
}

}  // namespace tallowmere
