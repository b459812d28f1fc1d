#include "platform/qt/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

#include "view/screen_text.h"
#include "platform/qt/painting.h"
#include "resources/command_numbers.h"

namespace tallowmere {

ScreenWidget::ScreenWidget(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(kMinimumClientSize);
    // The arrow keys and Enter pick from the list on screen.
    setFocusPolicy(Qt::StrongFocus);
}

void ScreenWidget::setPickableRows(const PickableRows& rows)
{
    const bool sameColumns = rows.columns.size() == m_rows.columns.size()
        && std::equal(rows.columns.begin(), rows.columns.end(), m_rows.columns.begin(),
                      [](const PickableColumn& a, const PickableColumn& b) { return a.x == b.x && a.width == b.width; });
    const bool sameList = rows.count == m_rows.count && rows.top == m_rows.top && rows.pitch == m_rows.pitch && sameColumns;
    m_rows = rows;
    if (!sameList) {
        m_row = 0;
        m_column = rows.columns.empty() ? 0 : 1;
    }
    update();
}

QRect ScreenWidget::markRect() const
{
    if (m_row < 1 || m_row > m_rows.count)
        return {};
    const double scaleX = width() / static_cast<double>(kLogicalWidth);
    const double scaleY = height() / static_cast<double>(kLogicalHeight);
    // The band a click on the row picks.
    const double top = (m_rows.top + m_rows.pitch * m_row - m_rows.pitch / 8) * scaleY;
    const double bottom = top + m_rows.pitch * 0.75 * scaleY;
    double left = 2;
    double right = width() - 3;
    if (m_column >= 1 && m_column <= static_cast<int>(m_rows.columns.size())) {
        const PickableColumn& column = m_rows.columns[static_cast<size_t>(m_column - 1)];
        left = column.x * scaleX;
        right = (column.x + column.width) * scaleX;
    }
    return QRect(QPoint(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top))),
                 QPoint(static_cast<int>(std::lround(right)), static_cast<int>(std::lround(bottom))));
}

void ScreenWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintDisplayList(painter, rect(), m_list, logicalDpiY());
    const QRect mark = markRect();
    if (hasFocus() && mark.isValid()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(mark);
    }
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

void ScreenWidget::keyPressEvent(QKeyEvent* event)
{
    const int rows = m_rows.count;
    const int columns = static_cast<int>(m_rows.columns.size());
    if (rows == 0 || m_captured) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Down:
        m_row = std::min(rows, m_row + 1);
        break;
    case Qt::Key_Up:
        m_row = std::max(1, m_row - 1);
        break;
    case Qt::Key_Home:
        m_row = 1;
        break;
    case Qt::Key_End:
        m_row = rows;
        break;
    case Qt::Key_Right:
        m_row = std::max(1, m_row);
        if (columns > 0)
            m_column = std::min(columns, m_column + 1);
        break;
    case Qt::Key_Left:
        m_row = std::max(1, m_row);
        if (columns > 0)
            m_column = std::max(1, m_column - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_row < 1) {
            m_row = 1;
            break;
        }
        if (onPickRow)
            onPickRow(m_row, m_column);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    update();
}

void ScreenWidget::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void ScreenWidget::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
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

QtScreen::QtScreen(MainWindow& window, QtMenu& menu)
    : m_window(window)
    , m_menu(menu)
    , m_widget(window.screenWidget())
{
}

void QtScreen::showStatus(const WindowStatus& status)
{
    m_window.showStatus(status);
    m_menu.holdForOperation(!status.operation.empty());
    m_menu.showPrinterSwitch(status.printerOn);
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
        m_window.setCursor(Qt::WaitCursor);
    else
        m_window.unsetCursor();
}

void QtScreen::bringToTop()
{
    if (m_window.isMinimized())
        m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
}

void QtMenu::addAction(int command, QAction* action)
{
    m_actions[command] = action;
    m_wanted[command] = action->isEnabled();
    apply(command);
}

void QtMenu::setEnabled(int command, bool enabled)
{
    if (!m_actions.contains(command))
        return;
    m_wanted[command] = enabled;
    apply(command);
}

bool QtMenu::isEnabled(int command) const
{
    const auto found = m_wanted.find(command);
    return found != m_wanted.end() && found->second;
}

bool QtMenu::availableDuringOperation(int command)
{
    // Help opens beside the waiting operation and Exit ends the program; About
    // would clear the screen under it, so it waits its turn like the rest.
    return command == kHelpContentsCommand || command == kHelpSearchCommand || command == kHelpOnHelpCommand
        || command == kExitCommand;
}

void QtMenu::apply(int command)
{
    const auto found = m_actions.find(command);
    if (found == m_actions.end())
        return;
    found->second->setEnabled(m_wanted[command] && (!m_held || availableDuringOperation(command)));
}

void QtMenu::holdForOperation(bool running)
{
    if (running == m_held)
        return;
    m_held = running;
    for (const auto& [command, action] : m_actions)
        apply(command);
}

void QtMenu::showPrinterSwitch(bool on)
{
    for (const auto& [command, checked] : {std::pair{kPrinterOnCommand, on}, std::pair{kPrinterOffCommand, !on}}) {
        const auto found = m_actions.find(command);
        if (found == m_actions.end())
            continue;
        found->second->setCheckable(true);
        found->second->setChecked(checked);
    }
}

namespace {

// F1 in an open menu asks for the help of the highlighted item's command
// instead of the help contents (the F1 key of Help Contents).
class MenuHelpKey : public QObject {
public:
    MenuHelpKey(QMenu& menu, std::function<void(int)> onHelp)
        : QObject(&menu)
        , m_menu(menu)
        , m_onHelp(std::move(onHelp))
    {
        menu.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_menu || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QAction* active = m_menu.activeAction();
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || active == nullptr
            || !active->data().isValid())
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // Keep the key from the Help Contents shortcut; it comes back as a key press.
            event->accept();
            return true;
        }
        const int command = active->data().toInt();
        m_menu.close();
        m_onHelp(command);
        return true;
    }

private:
    QMenu& m_menu;
    std::function<void(int)> m_onHelp;
};

void fillMenu(QMenu& menu, const std::vector<MenuEntry>& entries, QtMenu& actions,
              const std::function<void(int)>& onCommand, const std::function<void(int)>& onHelp)
{
    new MenuHelpKey(menu, onHelp);
    for (const auto& entry : entries) {
        switch (entry.kind) {
        case MenuEntry::Kind::Separator:
            menu.addSeparator();
            break;
        case MenuEntry::Kind::Popup:
            fillMenu(*menu.addMenu(QString::fromStdString(entry.text)), entry.entries, actions, onCommand, onHelp);
            break;
        case MenuEntry::Kind::Item: {
            QAction* action = menu.addAction(QString::fromStdString(entry.text));
            const int command = entry.command;
            action->setData(command);
            // The keys every Qt program answers: F1 for the help of what is
            // shown, Ctrl+Q to end (named outright: not every platform theme
            // binds the standard Quit key).
            if (command == kHelpContentsCommand)
                action->setShortcut(QKeySequence(Qt::Key_F1));
            else if (command == kExitCommand)
                action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
            QObject::connect(action, &QAction::triggered, [onCommand, command] { onCommand(command); });
            actions.addAction(command, action);
            break;
        }
        }
    }
}

}  // namespace

void BuildMenuBar(QMenuBar& bar, const std::vector<MenuEntry>& entries, QtMenu& menu,
                  const std::function<void(int)>& onCommand, const std::function<void(int)>& onHelp)
{
    for (const auto& entry : entries) {
        if (entry.kind != MenuEntry::Kind::Popup)
            continue;
        QMenu* popup = bar.addMenu(QString::fromStdString(entry.text));
        fillMenu(*popup, entry.entries, menu, onCommand, onHelp);
    }
}

MainWindow::MainWindow()
    : m_screen(new ScreenWidget(this))
    , m_activity(new QLabel(this))
    , m_portfolio(new QLabel(this))
    , m_printer(new QLabel(this))
{
    setWindowTitle("Tallowmere Program");
    // Named as PNG so that loading it does not probe every image plugin first.
    setWindowIcon(QIcon(QPixmap(":/icons/my_icon.png", "PNG")));
    setCentralWidget(m_screen);
    statusBar()->addWidget(m_activity, 1);
    statusBar()->addPermanentWidget(m_portfolio);
    statusBar()->addPermanentWidget(m_printer);
    statusBar()->setSizeGripEnabled(false);
    m_screen->setFocus();
    fitToScreen();
}

void MainWindow::showStatus(const WindowStatus& status)
{
    setWindowTitle(FromProgramText(status.title));
    m_portfolio->setText(FromProgramText(status.portfolio));
    m_printer->setText(status.printerOn ? tr("Printer on") : tr("Printer off"));
    if (!status.operation.empty()) {
        m_activity->setText(tr("%1 under way").arg(FromProgramText(status.operation)));
        m_activity->setStyleSheet({});
    } else {
        m_activity->setText(FromProgramText(status.notice));
        // A change of portfolio the user did not ask for by name stands out.
        m_activity->setStyleSheet(status.notice.empty() ? QString() : QString("font-weight: bold; color: #a00000;"));
    }
    m_screen->setPickableRows(status.rows);
}

QString MainWindow::activityText() const
{
    return m_activity->text();
}

QString MainWindow::portfolioText() const
{
    return m_portfolio->text();
}

QString MainWindow::printerText() const
{
    return m_printer->text();
}

void MainWindow::fitToScreen()
{
    const QScreen* display = screen();
    const QRect available = display ? display->availableGeometry() : QRect(0, 0, 1024, 768);
    // The menu bar above the client area and the status bar below it.
    const int barsHeight = menuBar()->sizeHint().height() + statusBar()->sizeHint().height();
    // The frame is not known before the window is shown: room is left for a
    // common title bar and border, and showEvent corrects what remains.
    const QSize room = (available.size() - kFrameAllowance - QSize(0, barsHeight)).expandedTo(QSize(1, 1));
    // The full logical grid at one pixel per unit, or the largest client of the
    // same proportions that fits.
    QSize client(1024, 714);
    if (client.width() > room.width() || client.height() > room.height())
        client.scale(room, Qt::KeepAspectRatio);
    m_screen->setMinimumSize(kMinimumClientSize.boundedTo(room));
    client = client.expandedTo(m_screen->minimumSize());
    resize(client + QSize(0, barsHeight));
}

bool MainWindow::restoreKeptGeometry()
{
    m_restored = RestoreWindowGeometry(*this, "funds");
    return m_restored;
}

void MainWindow::keepGeometry() const
{
    SaveWindowGeometry(*this, "funds");
}

void MainWindow::showEvent(QShowEvent* event)
{
    if (!m_shownOnce && !m_restored) {
        // The menu bar is filled only after construction: its height is known
        // now. The window is not mapped yet: its frame, title bar included, is
        // placed at the corner of the free area, whatever frame the window
        // manager gives it.
        fitToScreen();
        if (QWindow* handle = windowHandle()) {
            const QScreen* display = screen();
            handle->setFramePosition(display ? display->availableGeometry().topLeft() : QPoint(0, 0));
        }
    }
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    QTimer::singleShot(0, this, [this] { KeepFrameOnScreen(*this); });
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // Once the window manager has framed the window, the whole window, title
    // bar to bottom edge, is brought inside the screen's free area.
    if (m_shownOnce && !m_framed && frameGeometry() != geometry()) {
        m_framed = true;
        QTimer::singleShot(0, this, [this] { KeepFrameOnScreen(*this); });
    }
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
