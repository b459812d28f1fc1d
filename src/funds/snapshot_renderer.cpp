#include "funds/snapshot_renderer.h"

#include <QImage>
#include <QPainter>

#include "platform/qt/painting.h"

namespace tallowmere {

namespace {
// The offscreen image has no screen; text is laid out for a common desktop.
constexpr int kSnapshotDpi = 96;
constexpr int kTextWindowRows = 25;
}  // namespace

bool QtSnapshotRenderer::renderScreen(const std::string& path, const DisplayList& items, ClientSize size)
{
    QImage image(size.width, size.height, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(kSnapshotDpi / 0.0254));
    image.setDotsPerMeterY(static_cast<int>(kSnapshotDpi / 0.0254));
    {
        QPainter painter(&image);
        PaintDisplayList(painter, image.rect(), items, kSnapshotDpi);
    }
    return image.save(QString::fromStdString(path), "PNG");
}

bool QtSnapshotRenderer::renderTextWindow(const std::string& path, const TextBuffer& buffer)
{
    const QSize cell = TextWindowCellSize(TextWindowFont());
    QImage image(cell.width() * TextBuffer::kColumns + 4, cell.height() * kTextWindowRows, QImage::Format_RGB32);
    // The rows around the cursor, as the window would have scrolled to show it.
    const int firstLine = std::max(1, buffer.line() - kTextWindowRows + 1);
    {
        QPainter painter(&image);
        PaintTextBuffer(painter, image.rect(), buffer, firstLine, kTextWindowRows, true);
    }
    return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace tallowmere
