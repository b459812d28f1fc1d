#include "platform/qt/painting.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>

#include "view/screen_text.h"
#include "base/utf8_text.h"

namespace tallowmere {

namespace {
constexpr int kIconSize = 32;
}

QString FromProgramText(std::string_view text)
{
    const std::u32string characters = DecodeCharacters(text);
    return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()));
}

std::string ToProgramText(const QString& text)
{
    return text.toUtf8().toStdString();
}

QColor ToQColor(Colour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

QFont FontFor(const FontRequest& request, int verticalDpi, double scale)
{
    QFont font(QString::fromStdString(request.face));
    font.setWeight(request.weight >= 700 ? QFont::ExtraBold : QFont::Normal);
    font.setStyleHint(request.face == "Helvetica" ? QFont::SansSerif : QFont::TypeWriter);
    // MulDiv(size, dpi, 60), rounded: the cell height at 1024 x 714.
    const int cellHeight = std::max(1, (request.pointSize * verticalDpi + 30) / 60);
    // Qt sizes a font by its em, which is smaller than the cell; the ratio of the
    // two is read from the font itself at a size large enough to be exact.
    constexpr int kProbe = 100;
    font.setPixelSize(kProbe);
    const double cellPerEm = std::max(1.0, QFontMetricsF(font).height() / kProbe);
    font.setPixelSize(std::max(1, static_cast<int>(std::floor(cellHeight * scale / cellPerEm))));
    return font;
}

LayoutScale ScaleFor(const QSize& area)
{
    const double x = static_cast<double>(area.width()) / kLogicalWidth;
    const double y = static_cast<double>(area.height()) / kLogicalHeight;
    return {x, y, std::min(x, y)};
}

bool IsValueWord(const QString& word)
{
    // "8200.00", "$10,710.58", "(SFr1,234.50)", "( 9.11%)", "14306.92": a decimal
    // point between digits, and around the digits only signs, separators and a
    // currency in front. Dates, fund numbers and account numbers are not values.
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), [](QChar c) { return c == u'*'; }))
        return true;
    const qsizetype firstDigit = std::find_if(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }) - word.begin();
    if (firstDigit == word.size())
        return false;
    bool decimalPoint = false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word[i];
        if (c.isDigit() || c == u',' || c == u'%' || c == u')' || c == u'-' || c == u'+')
            continue;
        if (c == u'.') {
            decimalPoint = decimalPoint || (i > 0 && word[i - 1].isDigit() && i + 1 < word.size() && word[i + 1].isDigit());
            continue;
        }
        // The currency symbol, an opening parenthesis and a blank ("( 9.11%)")
        // stand before the digits.
        if (i < firstDigit)
            continue;
        return false;
    }
    return decimalPoint;
}

qreal LogicalCharacterWidth(const FontRequest& request, int verticalDpi)
{
    // Tabular figures: every digit is as wide as "0".
    return QFontMetricsF(FontFor(request, verticalDpi)).horizontalAdvance(QLatin1Char('0'));
}

PlacedText PlaceText(const TextItem& item, const QRect& area, int verticalDpi)
{
    const LayoutScale scale = ScaleFor(area.size());
    const QString text = FromProgramText(item.text);
    // At 1024 x 714 one logical unit is one pixel, so the unscaled font measures
    // where each word stood on the grid.
    const QFontMetricsF laidOut(FontFor(item.font, verticalDpi));
    const qreal cell = LogicalCharacterWidth(item.font, verticalDpi);
    PlacedText placed;
    placed.font = FontFor(item.font, verticalDpi, scale.font);
    const QFontMetrics metrics(placed.font);
    auto toPixelX = [&](double logical) { return area.left() + static_cast<int>(std::lround(logical * scale.x)); };
    const int left = toPixelX(item.logicalX);
    const int top = area.top() + static_cast<int>(std::lround(item.logicalY * scale.y));

    // The words of a screen line are the parts between runs of two or more
    // blanks: "Magellan IRA" stays one word, "  85.41" is a value set to the
    // right of its field. A value ends where its field ends in the fixed-pitch
    // world the screens were written for, one character width per character,
    // whether blanks fill its field or not ("14306.92" and " 7997.05" end
    // together), so the values of a column line up at every size. Any other
    // word that follows blanks ends where it ended on the grid; the first word
    // of a line starts where it started.
    int right = toPixelX(item.logicalX + laidOut.horizontalAdvance(text));
    qsizetype start = 0;
    while (start < text.size()) {
        if (text[start] == ' ') {
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < text.size() && !(text[end] == ' ' && (end + 1 == text.size() || text[end + 1] == ' ')))
            ++end;
        const QString word = text.mid(start, end - start);
        const int width = metrics.horizontalAdvance(word);
        int x = toPixelX(item.logicalX + laidOut.horizontalAdvance(text.left(start)));
        if (IsValueWord(word))
            x = toPixelX(item.logicalX + cell * static_cast<qreal>(end)) - width;
        else if (start > 0)
            x = std::max(x, toPixelX(item.logicalX + laidOut.horizontalAdvance(text.left(end))) - width);
        placed.words.push_back({QPoint(x, top), word});
        right = std::max(right, x + width);
        start = end;
    }
    const int leftmost = placed.words.empty() ? left : std::min(left, placed.words.front().topLeft.x());
    placed.box = QRect(leftmost, top, std::max(0, right - leftmost), metrics.height());
    return placed;
}

namespace {

// The stop, exclamation and information marks are drawn, not taken from the
// desktop's icon theme: the first lookup in a theme parses its whole index
// (hundreds of folders), which cost about a fifth of start-up for the one mark
// on the first screen, and a drawn mark stays sharp at any window size, where a
// theme's bitmap is stretched. The headless runner draws the same marks.
void PaintIcon(QPainter& painter, const QRectF& box, IconKind icon)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double unit = box.width() / 32.0;
    const QColor fill = icon == IconKind::Stop          ? QColor(204, 0, 0)
                        : icon == IconKind::Exclamation ? QColor(245, 194, 17)
                                                        : QColor(28, 96, 200);
    const QColor mark = icon == IconKind::Exclamation ? Qt::black : Qt::white;
    painter.setPen(QPen(fill.darker(150), std::max(1.0, unit)));
    painter.setBrush(fill);
    const QRectF inner = box.adjusted(unit, unit, -unit, -unit);
    if (icon == IconKind::Exclamation) {
        const QPolygonF triangle({QPointF(inner.center().x(), inner.top()), inner.bottomRight(), inner.bottomLeft()});
        painter.drawPolygon(triangle);
    } else {
        painter.drawEllipse(inner);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark);
    const double x = box.center().x();
    auto at = [&](double dx, double dy) { return QPointF(x + dx * unit, box.top() + dy * unit); };
    switch (icon) {
    case IconKind::Stop: {
        QPen cross(mark, 4.0 * unit, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(cross);
        painter.drawLine(at(-7, 9), at(7, 23));
        painter.drawLine(at(7, 9), at(-7, 23));
        break;
    }
    case IconKind::Exclamation:
        painter.drawRoundedRect(QRectF(at(-2, 10), at(2, 22)), unit, unit);
        painter.drawEllipse(at(0, 26), 2.2 * unit, 2.2 * unit);
        break;
    case IconKind::Information:
        painter.drawEllipse(at(0, 9), 2.5 * unit, 2.5 * unit);
        painter.drawRoundedRect(QRectF(at(-2.3, 13.5), at(2.3, 25)), unit, unit);
        break;
    }
    painter.restore();
}

}  // namespace

void PaintDisplayList(QPainter& painter, const QRect& area, const DisplayList& items, int verticalDpi)
{
    painter.fillRect(area, ToQColor(kCyan));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    const LayoutScale scale = ScaleFor(area.size());
    auto toPixel = [&](double x, double y) {
        return QPoint(area.left() + static_cast<int>(std::lround(x * scale.x)),
                      area.top() + static_cast<int>(std::lround(y * scale.y)));
    };
    for (const auto& item : items.items()) {
        switch (item.kind) {
        case DisplayItem::Kind::Text: {
            const PlacedText placed = PlaceText(item.text, area, verticalDpi);
            painter.fillRect(placed.box, ToQColor(item.text.background));
            painter.setFont(placed.font);
            painter.setPen(ToQColor(item.text.colour));
            const int ascent = QFontMetrics(placed.font).ascent();
            for (const PlacedWord& word : placed.words)
                painter.drawText(word.topLeft + QPoint(0, ascent), word.text);
            break;
        }
        case DisplayItem::Kind::Icon: {
            const int size = std::max(8, static_cast<int>(std::lround(kIconSize * scale.font)));
            const QRect box(toPixel(item.icon.logicalX, item.icon.logicalY), QSize(size, size));
            PaintIcon(painter, box, item.icon.icon);
            break;
        }
        case DisplayItem::Kind::Box: {
            // The busy box is placed in pixels of the 1024 x 714 layout; it is
            // scaled with the word it frames.
            painter.setPen(Qt::black);
            painter.setBrush(ToQColor(item.box.fill));
            painter.drawRect(QRect(toPixel(item.box.left, item.box.top), toPixel(item.box.right, item.box.bottom)));
            painter.setBrush(Qt::NoBrush);
            break;
        }
        }
    }
}

QFont TextWindowFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamily("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(15);
    return font;
}

QSize TextWindowCellSize(const QFont& font)
{
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance('M'), metrics.height()};
}

void PaintTextBuffer(QPainter& painter, const QRect& area, const TextBuffer& buffer, int firstLine, int rows,
                     bool showCursor)
{
    painter.fillRect(area, QColor(204, 204, 204));
    const QFont font = TextWindowFont();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QSize cell = TextWindowCellSize(font);
    const QFontMetrics metrics(font);
    for (int row = 0; row < rows; ++row) {
        const int line = firstLine + row;
        if (line < 1 || line > TextBuffer::kLines)
            break;
        painter.drawText(QPoint(area.left() + 2, area.top() + row * cell.height() + metrics.ascent()),
                         FromProgramText(buffer.lineText(line)));
    }
    if (showCursor) {
        const int row = buffer.line() - firstLine;
        if (row >= 0 && row < rows) {
            const QRect caret(area.left() + 2 + (buffer.column() - 1) * cell.width(),
                              area.top() + row * cell.height() + cell.height() - 3, cell.width(), 2);
            painter.fillRect(caret, Qt::black);
        }
    }
}

}  // namespace tallowmere
