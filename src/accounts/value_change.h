// Changing a quantity, a yield or a price by clicking on it on an account
// screen: the new value is typed into the input box, shared with the other
// accounts of the same fund, logged and written back, and the screen redrawn.
#pragma once

namespace tallowmere {

struct Context;

// The row is ctx.shell.currentAccount (1..rowCount), the list geometry that of
// the click; `pixelX` picks the column.
void ChangeValueByClick(Context& ctx, int pixelX);

// The value column (1 quantity, 2 yield, 3 price) at logical x, or 0.
int ValueColumnAt(int logicalX, const int (&bounds)[4]);

}  // namespace tallowmere
