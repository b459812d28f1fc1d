// Deleting data files (command 162): the sales log, the archive, the
// accounts-screen copy, the downloaded quotes, the price history or the budget
// data. A deleted file is not destroyed but renamed to "<name>.bak", which the
// next deletion of the same file replaces. The price history can also lose
// one investment only, named by its description or by its symbol in quote.log.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "companions/quote_list.h"

namespace tallowmere {

struct Context;

// The description of the last entry of quote.log whose symbol is `symbol`;
// symbols compare without blanks around them and without regard to case, as
// the user types them.
std::optional<std::string> NameOfSymbol(const std::vector<QuoteListEntry>& entries, std::string_view symbol);

// history.dat's text without the entries of one investment: the first line as
// it stands, then every other entry in its order. `removed` receives how many
// entries went. A malformed history throws DataFileError.
std::string HistoryWithout(const std::string& fileName, const std::string& historyText, const std::string& name,
                           int& removed);

// Renames the file to "<path>.bak", replacing an older one; CommandError when
// the rename fails.
void KeepAsBackup(const std::string& path);

// Command 162: dialog 550 (and 520 for the price history), the questions, then
// the file renamed or the one investment's entries taken out.
void DeleteDataFiles(Context& ctx);

}  // namespace tallowmere
