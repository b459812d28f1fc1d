// The investment transactions of a QIF file (Quicken Interchange Format), as
// Quicken and the programs that copy it export them: the records of the
// "!Type:Invst" sections, each a line per field (D date, N action, Y security,
// I price, Q shares, T amount, ...) and "^" at its end; the "!Type:Security"
// list gives the securities' symbols. Other sections (bank, categories) are
// passed over. It reads text; the caller decodes the file (imported_text.h).
#pragma once

#include <string>
#include <string_view>

#include "companions/statement.h"

namespace tallowmere {

// A QIF date: "12/5'96" (the apostrophe marks 2000 and later in Quicken's own
// files: "1/5' 2" is 2002), "12/05/96", "12/05/1996", "12.05.1996" (day
// first), "1996-12-05". Two-digit years after "/" below 50 are 2000 to 2049.
// Nothing for a text that is no date.
std::optional<StatementDate> ReadQifDate(std::string_view text);

// The transactions of every investment section in file order. A "StkSplit"
// record's Q is the new shares per 10 old ones, as Quicken writes it (20 for
// two for one). A record without a date, a date or number that does not read,
// a purchase, sale or reinvestment without shares, or a file with no
// investment section throws DataFileError naming the line.
Statement ParseQifStatement(const std::string& fileName, std::string_view text);

}  // namespace tallowmere
