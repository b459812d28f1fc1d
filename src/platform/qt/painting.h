// The painting of the main window's display list and of the text window's
// buffer. The windows and the snapshot renderer share it, so a snapshot shows
// exactly what a person sees.
//
// The screens are laid out on the 1024 x 714 logical grid. At any client size a
// text starts at its logical position scaled to the client area, and its font
// follows the smaller of the two scales, so that it never reaches further than
// it did at 1024 x 714 and never runs into the next column. Each word of a text
// keeps its own place on the grid (where it stood at 1024 x 714), so that a
// value stays under its heading even when the window is much wider than high,
// and values end at the right edge of their field, so that a column of them
// lines up at every size.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>

#include <string_view>
#include <vector>

#include "platform/display_list.h"
#include "platform/text_buffer.h"

namespace tallowmere {

// Program texts are UTF-8; a stray byte that starts no UTF-8 sequence is read
// as Latin-1, so texts of older files stay readable.
QString FromProgramText(std::string_view text);
std::string ToProgramText(const QString& text);

QColor ToQColor(Colour colour);
// The font of a request, `scale` times the size the screens were laid out for.
// As on the system the screens come from, the height size * dpi / 60 (one fifth
// larger than the point size) is the height of the whole character cell, ascent
// and descent together.
QFont FontFor(const FontRequest& request, int verticalDpi, double scale = 1.0);

// How the logical grid maps onto a client area.
struct LayoutScale {
    double x = 1.0;     // pixels per logical unit across
    double y = 1.0;     // pixels per logical unit down
    double font = 1.0;  // the smaller of the two, for fonts and icons
};
LayoutScale ScaleFor(const QSize& area);

// A word that shows a value of a column (an amount, a quantity, a price, a
// percentage, or the asterisks standing for one): drawn ending where its field
// ends.
bool IsValueWord(const QString& word);
// The width of one character of a font's fixed-pitch field at 1024 x 714: the
// width of its digits.
qreal LogicalCharacterWidth(const FontRequest& request, int verticalDpi);

// One text of the display list as it is painted in an area: the box it fills
// with its background, its font, and each word with its top-left corner.
struct PlacedWord {
    QPoint topLeft;
    QString text;
};
struct PlacedText {
    QRect box;
    QFont font;
    std::vector<PlacedWord> words;
};
PlacedText PlaceText(const TextItem& item, const QRect& area, int verticalDpi);

// Fills the area cyan and draws the items in order, scaled to the area.
void PaintDisplayList(QPainter& painter, const QRect& area, const DisplayList& items, int verticalDpi);

// The text window's character grid.
QFont TextWindowFont();
QSize TextWindowCellSize(const QFont& font);
// Paints `rows` lines of the buffer starting at `firstLine` (1-based), with the cursor.
void PaintTextBuffer(QPainter& painter, const QRect& area, const TextBuffer& buffer, int firstLine, int rows,
                     bool showCursor);

}  // namespace tallowmere
