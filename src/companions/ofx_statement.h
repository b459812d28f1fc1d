// The investment transactions of an OFX statement, read through libofx (the
// field's own OFX library): OFX 1.x (SGML) and 2.x (XML), and Quicken's QFX,
// which is OFX with Intuit's own tags. Purchases (BUYMF, BUYSTOCK, ...), sales
// (SELL...), reinvestments (REINVEST) and splits (SPLIT with its ratio) move
// shares; income, expenses and cash transfers are listed as moving none.
//
// libofx says little about a file it cannot follow, and nothing of lines, so
// the text is first scanned here: every element's line, the nesting of the
// aggregates and the numbers and dates of the investment transactions. A
// damaged file is reported with its line before libofx sees it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "companions/statement.h"

namespace tallowmere {

// One element of the OFX text with the line it stands on.
struct OfxElement {
    std::string tag;    // upper case, without the brackets
    std::string value;  // the text after it (a leaf), empty for an aggregate
    int line = 0;
};

// The elements of an OFX text in order, checked: every closing tag closes an
// open aggregate, the file does not end inside one, and the numbers (UNITS,
// UNITPRICE, TOTAL, NUMERATOR, DENOMINATOR, ...) and dates (DTTRADE, ...) of
// the transactions read. A fault throws DataFileError naming the line.
std::vector<OfxElement> ScanOfxText(const std::string& fileName, std::string_view text);

// True for a text that starts like an OFX file (an OFX header or an <OFX>
// element near its start).
bool LooksLikeOfx(std::string_view text);

// The statement of the file at `path` (libofx reads files, not texts); `text`
// is its content as read, for the scan and the lines. The transactions keep
// their FITID as transactionId and the line of their FITID. A file libofx
// cannot take throws DataFileError.
Statement ReadOfxStatement(const std::string& path, std::string_view text);

}  // namespace tallowmere
