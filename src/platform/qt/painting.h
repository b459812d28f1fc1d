// The painting of the main window's display list and of the text window's
// buffer. The windows and the snapshot renderer share it, so a snapshot shows
// exactly what a person sees.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>

#include "platform/display_list.h"
#include "platform/text_buffer.h"

namespace tallowmere {

QColor ToQColor(Colour colour);
// The font of a request: height = size * vertical dpi / 60 pixels, as the screens
// were laid out for (one fifth larger than the point size).
QFont FontFor(const FontRequest& request, int verticalDpi);
QIcon StandardIcon(IconKind icon);

// Fills the area cyan and draws the items in order.
void PaintDisplayList(QPainter& painter, const QRect& area, const DisplayList& items, int verticalDpi);

// The text window's character grid.
QFont TextWindowFont();
QSize TextWindowCellSize(const QFont& font);
// Paints `rows` lines of the buffer starting at `firstLine` (1-based), with the cursor.
void PaintTextBuffer(QPainter& painter, const QRect& area, const TextBuffer& buffer, int firstLine, int rows,
                     bool showCursor);

}  // namespace tallowmere
