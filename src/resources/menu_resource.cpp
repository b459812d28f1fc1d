#include "resources/menu_resource.h"

namespace tallowmere {

namespace {

MenuEntry item(int command, std::string text)
{
    return {MenuEntry::Kind::Item, std::move(text), command, {}};
}

MenuEntry popup(std::string text, std::vector<MenuEntry> entries)
{
    return {MenuEntry::Kind::Popup, std::move(text), 0, std::move(entries)};
}

MenuEntry separator()
{
    return {MenuEntry::Kind::Separator, {}, 0, {}};
}

std::vector<MenuEntry> buildMainMenu()
{
    return {
        popup("&File",
              {popup("&Open...", {item(910, "Portfolio #&1"), item(950, "Portfolio #&2"), item(960, "Portfolio #&3")}),
               popup("&Demonstration data", {item(20, "&Include with program"), item(21, "&Remove from program")}),
               popup("&Printer...", {item(2431, "Turn printer &on"), item(2432, "Turn printer of&f"), separator(),
                                     item(355, "Print &manual")}),
               separator(), item(920, "&Exit this program")}),
        popup("&Investments", {item(110, "&Mutual funds"), item(121, "&Bonds"), item(122, "&Stocks"),
                               item(123, "Ba&nks"), item(165, "&Transactions")}),
        popup("&Reports",
              {popup("&Capital gains calculation",
                     {item(1671, "\"&First-in, first-out\""), item(1672, "&Specific identification method"),
                      item(1673, "&Category averaging method")}),
               popup("&Investment analysis",
                     {popup("&Portfolio summary", {item(1511, "&This portfolio only"), item(1512, "&All portfolios")}),
                      item(152, "&Budget"), item(153, "&Annual income")})}),
        popup("&Communication",
              {item(221, "&Dial host computer"), item(210, "&Hang-up telephone"),
               popup("Customized &dialing", {item(141, "&Dialing"), item(142, "&Setup"), item(143, "&Correction")})}),
        popup("&Account info.", {item(2221, "&Account balance"), item(2222, "Last &purchase"),
                                 item(2223, "Last &sale"), item(2224, "S&hare prices"),
                                 item(2225, "&Exchange between accounts"), item(2226, "&Transfer from bank"),
                                 item(2227, "&Next instruction")}),
        popup("&View", {item(231, "&Accounts screen"), item(232, "&Gain/Loss screen"),
                        item(233, "&Transactions' log")}),
        popup("&Utilities",
              {item(168, "&Plotting"), item(161, "&View data files"), item(162, "&Delete data files"),
               popup("Delete Transactions' &log data",
                     {item(1631, "delete &all records"), item(1632, "&dividents and Money Market")}),
               item(164, "&Archive all data files"), item(166, "Program &configuration"),
               item(170, "&System information")}),
        popup("Ca&lculations", {item(130, "&Yield of bonds"), item(280, "&Financial calculations"),
                                item(320, "&Repeat calculation")}),
        popup("&Quotes", {item(255, "&Download quotes "),
                          popup("&Listing of investments", {item(250, "&New listing"),
                                                            item(251, "&Correct existing listing")}),
                          item(243, "&Change securities' symbols")}),
        popup("&Tools", {item(244, "&Enter new account"), item(245, "&Delete existing account"),
                         item(241, "Sort &accounts"), item(242, "&Cancel last share transaction"),
                         item(246, "&Stock split"), item(260, "Data from &Coffermill")}),
        popup("&Help", {item(901, "&Contents"), item(902, "&Search for help on..."), item(905, "&Help on help"),
                        separator(), item(990, "&About...")}),
    };
}

void collect(const std::vector<MenuEntry>& entries, std::vector<int>& numbers)
{
    for (const auto& entry : entries) {
        if (entry.kind == MenuEntry::Kind::Item)
            numbers.push_back(entry.command);
        else if (entry.kind == MenuEntry::Kind::Popup)
            collect(entry.entries, numbers);
    }
}

const MenuEntry* find(const std::vector<MenuEntry>& entries, int command)
{
    for (const auto& entry : entries) {
        if (entry.kind == MenuEntry::Kind::Item && entry.command == command)
            return &entry;
        if (entry.kind == MenuEntry::Kind::Popup) {
            if (const MenuEntry* found = find(entry.entries, command))
                return found;
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<MenuEntry>& MainMenu()
{
    static const std::vector<MenuEntry> menu = buildMainMenu();
    return menu;
}

std::vector<int> MenuCommandNumbers()
{
    std::vector<int> numbers;
    collect(MainMenu(), numbers);
    return numbers;
}

std::string MenuItemText(int command)
{
    const MenuEntry* entry = find(MainMenu(), command);
    return entry ? entry->text : std::string();
}

}  // namespace tallowmere
