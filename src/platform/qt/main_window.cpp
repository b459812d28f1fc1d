#include "platform/qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <algorithm>

#include "platform/qt/painting.h"

namespace tallowmere {

ScreenWidget::ScreenWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(kMinimumClientSize);
}

void ScreenWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintDisplayList(painter, rect(), m_list, logicalDpiY());
    if (!m_painted) {
        m_painted = true;
        if (onFirstPaint)
            QTimer::singleShot(0, this, [this] { onFirstPaint(); });
    }
}

void ScreenWidget::mousePressEvent(QMouseEvent* event)
{
    // While the program is busy the mouse belongs to the text window.
    if (m_captured)
        return;
    const QPoint position = event->position().toPoint();
    if (event->button() == Qt::LeftButton && onLeftClick)
        onLeftClick(position.x(), position.y());
    else if (event->button() == Qt::RightButton && onRightClick)
        onRightClick();
}

void ScreenWidget::resizeEvent(QResizeEvent*)
{
    // The screen is painted again from what was drawn, scaled to the new size;
    // the program only takes note of the new client size, once for several
    // resize steps in a row. No command runs again.
    update();
    if (m_repaintQueued)
        return;
    m_repaintQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_repaintQueued = false;
        if (onRepaintNeeded)
            onRepaintNeeded();
    });
}

void QtScreen::drawText(const TextItem& item)
{
    m_widget.displayList().addText(item);
    m_widget.update();
}

void QtScreen::drawIcon(const IconItem& item)
{
    m_widget.displayList().addIcon(item);
    m_widget.update();
}

void QtScreen::drawBox(const BoxItem& box)
{
    m_widget.displayList().addBox(box);
    m_widget.update();
}

void QtScreen::clear()
{
    m_widget.displayList().clear();
    m_widget.update();
}

void QtScreen::setPointer(PointerShape shape)
{
    if (shape == PointerShape::Hourglass)
        m_topLevel.setCursor(Qt::WaitCursor);
    else
        m_topLevel.unsetCursor();
}

void QtScreen::bringToTop()
{
    if (m_topLevel.isMinimized())
        m_topLevel.showNormal();
    m_topLevel.raise();
    m_topLevel.activateWindow();
}

void QtMenu::setEnabled(int command, bool enabled)
{
    const auto found = m_actions.find(command);
    if (found != m_actions.end())
        found->second->setEnabled(enabled);
}

bool QtMenu::isEnabled(int command) const
{
    const auto found = m_actions.find(command);
    return found != m_actions.end() && found->second->isEnabled();
}

namespace {

void fillMenu(QMenu& menu, const std::vector<MenuEntry>& entries, QtMenu& actions,
              const std::function<void(int)>& onCommand)
{
    for (const auto& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Separator:
            menu.addSeparator();
            break;
        case MenuEntry::Kind::Popup:
            fillMenu(*menu.addMenu(QString::fromStdString(entry.text)), entry.entries, actions, onCommand);
            break;
        case MenuEntry::Kind::Item: {
            QAction* action = menu.addAction(QString::fromStdString(entry.text));
            const int command = entry.command;
            QObject::connect(action, &QAction::triggered, [onCommand, command] { onCommand(command); });
            actions.actions()[command] = action;
            break;
        }
        }
    }
}

}  // namespace

void BuildMenuBar(QMenuBar& bar, const std::vector<MenuEntry>& entries, QtMenu& menu,
                  const std::function<void(int)>& onCommand)
{
    for (const auto& entry : entries) {
        if (entry.kind != MenuEntry::Kind::Popup)
            continue;
        QMenu* popup = bar.addMenu(QString::fromStdString(entry.text));
        fillMenu(*popup, entry.entries, menu, onCommand);
    }
}

MainWindow::MainWindow()
    : m_screen(new ScreenWidget(this))
{
    setWindowTitle("Tallowmere Program");
    // Named as PNG so that loading it does not probe every image plugin first.
    setWindowIcon(QIcon(QPixmap(":/icons/my_icon.png", "PNG")));
    setCentralWidget(m_screen);
    fitToScreen();
}

void MainWindow::fitToScreen()
{
    const QScreen* display = screen();
    const QRect available = display ? display->availableGeometry() : QRect(0, 0, 1024, 768);
    const int menuHeight = menuBar()->sizeHint().height();
    // The frame is not known before the window is shown: room is left for a
    // common title bar and border, and showEvent corrects what remains.
    const QSize room = (available.size() - kFrameAllowance - QSize(0, menuHeight)).expandedTo(QSize(1, 1));
    // The full logical grid at one pixel per unit, or the largest client of the
    // same proportions that fits.
    QSize client(1024, 714);
    if (client.width() > room.width() || client.height() > room.height())
        client.scale(room, Qt::KeepAspectRatio);
    m_screen->setMinimumSize(kMinimumClientSize.boundedTo(room));
    client = client.expandedTo(m_screen->minimumSize());
    resize(client + QSize(0, menuHeight));
    m_fittedSize = size();
    move(available.topLeft() + QPoint(1, 1));
}

void MainWindow::showEvent(QShowEvent* event)
{
    if (!m_shownOnce) {
        // The menu bar is filled only after construction: its height is known now.
        fitToScreen();
    }
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Once the frame is known, the whole window, title bar to bottom edge, is
    // brought inside the screen's free area.
    QTimer::singleShot(0, this, [this] {
        const QScreen* display = screen();
        // A size the user or the program has chosen since is left alone.
        if (!display || isMaximized() || isFullScreen() || size() != m_fittedSize)
            return;
        const QRect available = display->availableGeometry();
        const int tooWide = std::max(0, frameGeometry().width() - available.width());
        const int tooHigh = std::max(0, frameGeometry().height() - available.height());
        if (tooWide > 0 || tooHigh > 0)
            resize(size() - QSize(tooWide, tooHigh));
        const QRect frame = frameGeometry();
        const QPoint corner(
            std::clamp(frame.left(), available.left(), std::max(available.left(), available.right() + 1 - frame.width())),
            std::clamp(frame.top(), available.top(), std::max(available.top(), available.bottom() + 1 - frame.height())));
        if (corner != frame.topLeft())
            move(corner);
    });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (onClose)
        onClose();
    event->accept();
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // Restoring from an icon repaints the window, like a resize.
        if (m_wasMinimized && !isMinimized() && m_screen->onRepaintNeeded)
            m_screen->onRepaintNeeded();
        m_wasMinimized = isMinimized();
    }
    QMainWindow::changeEvent(event);
}

}  // namespace tallowmere
