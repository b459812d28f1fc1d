#include "platform/qt/painting.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QStyle>

namespace tallowmere {

QColor ToQColor(Colour colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

QFont FontFor(const FontRequest& request, int verticalDpi)
{
    QFont font(QString::fromStdString(request.face));
    // MulDiv(size, dpi, 60), rounded.
    font.setPixelSize(std::max(1, (request.pointSize * verticalDpi + 30) / 60));
    font.setWeight(request.weight >= 700 ? QFont::ExtraBold : QFont::Normal);
    font.setStyleHint(request.face == "Helvetica" ? QFont::SansSerif : QFont::TypeWriter);
    return font;
}

QIcon StandardIcon(IconKind icon)
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        switch (icon) {
        case IconKind::Stop:
            return app->style()->standardIcon(QStyle::SP_MessageBoxCritical);
        case IconKind::Exclamation:
            return app->style()->standardIcon(QStyle::SP_MessageBoxWarning);
        case IconKind::Information:
            return app->style()->standardIcon(QStyle::SP_MessageBoxInformation);
        }
    }
    return {};
}

namespace {

void paintIconFallback(QPainter& painter, const QRect& box, IconKind icon)
{
    // Without a widget style (the headless runner) the icons are drawn plainly.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    QColor fill = icon == IconKind::Stop ? QColor(220, 0, 0) : icon == IconKind::Exclamation ? QColor(255, 220, 0)
                                                                                              : QColor(0, 90, 220);
    painter.setBrush(fill);
    if (icon == IconKind::Exclamation) {
        const QPolygon triangle({QPoint(box.center().x(), box.top()), box.bottomRight(), box.bottomLeft()});
        painter.drawPolygon(triangle);
    } else {
        painter.drawEllipse(box);
    }
    painter.setPen(icon == IconKind::Exclamation ? Qt::black : Qt::white);
    QFont font("Liberation Sans");
    font.setPixelSize(box.height() * 2 / 3);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(box.adjusted(0, box.height() / 6, 0, 0), Qt::AlignCenter,
                     icon == IconKind::Stop ? "X" : icon == IconKind::Exclamation ? "!" : "i");
    painter.restore();
}

}  // namespace

void PaintDisplayList(QPainter& painter, const QRect& area, const DisplayList& items, int verticalDpi)
{
    painter.fillRect(area, ToQColor(kCyan));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    for (const auto& item : items.items()) {
        switch (item.kind) {
        case DisplayItem::Kind::Text: {
            const TextItem& text = item.text;
            const QFont font = FontFor(text.font, verticalDpi);
            painter.setFont(font);
            const QFontMetrics metrics(font);
            const QString string = QString::fromLatin1(text.text.data(), static_cast<int>(text.text.size()));
            const QRect box(text.pixelX, text.pixelY, metrics.horizontalAdvance(string), metrics.height());
            painter.fillRect(box, ToQColor(text.background));
            painter.setPen(ToQColor(text.colour));
            painter.drawText(QPoint(text.pixelX, text.pixelY + metrics.ascent()), string);
            break;
        }
        case DisplayItem::Kind::Icon: {
            const QRect box(item.icon.pixelX, item.icon.pixelY, 32, 32);
            const QIcon icon = StandardIcon(item.icon.icon);
            if (icon.isNull())
                paintIconFallback(painter, box, item.icon.icon);
            else
                icon.paint(&painter, box);
            break;
        }
        case DisplayItem::Kind::Box: {
            painter.setPen(Qt::black);
            painter.setBrush(ToQColor(item.box.fill));
            painter.drawRect(QRect(QPoint(item.box.left, item.box.top), QPoint(item.box.right, item.box.bottom)));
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
        const std::string& text = buffer.lineText(line);
        painter.drawText(QPoint(area.left() + 2, area.top() + row * cell.height() + metrics.ascent()),
                         QString::fromLatin1(text.data(), static_cast<int>(text.size())));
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
