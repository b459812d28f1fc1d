// The main window: title, icon, the menu bar built from the menu resource, the
// cyan client area that replays the display list, and the status bar. It
// forwards commands, clicks, keyboard picks and repaints to the application and
// shows what the application tells it (Screen::showStatus); it decides nothing
// itself.
#pragma once

#include <QMainWindow>
#include <QWidget>

#include <functional>
#include <map>

#include "platform/menu.h"
#include "platform/qt/window_geometry.h"
#include "platform/screen.h"
#include "resources/menu_resource.h"

class QAction;
class QLabel;
class QMenuBar;

namespace tallowmere {

// Below half the logical grid the small fonts become unreadable.
inline constexpr QSize kMinimumClientSize(512, 357);

class ScreenWidget : public QWidget {
public:
    explicit ScreenWidget(QWidget* parent = nullptr);

    DisplayList& displayList() { return m_list; }
    void setCaptured(bool captured) { m_captured = captured; }
    // The rows of the list on screen that the arrow keys move through. A new
    // list starts with no row marked.
    void setPickableRows(const PickableRows& rows);
    // The row (from 1) and value column (from 1, 0 for none) the keyboard has
    // marked; row 0 when none is.
    int markedRow() const { return m_row; }
    int markedColumn() const { return m_column; }
    // Where the mark is painted, in client pixels; empty when no row is marked.
    QRect markRect() const;

    std::function<void(int, int)> onLeftClick;
    std::function<void()> onRightClick;
    // Enter on a marked row: its row and column.
    std::function<void(int, int)> onPickRow;
    std::function<void()> onRepaintNeeded;
    std::function<void()> onFirstPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    DisplayList m_list;
    PickableRows m_rows;
    int m_row = 0;
    int m_column = 0;
    bool m_captured = false;
    bool m_painted = false;
    bool m_repaintQueued = false;
};

class MainWindow;
class QtMenu;

class QtScreen : public Screen {
public:
    QtScreen(MainWindow& window, QtMenu& menu);
    void drawText(const TextItem& item) override;
    void drawIcon(const IconItem& item) override;
    void drawBox(const BoxItem& box) override;
    void clear() override;
    void setPointer(PointerShape shape) override;
    void captureMouse(bool on) override { m_widget.setCaptured(on); }
    void bringToTop() override;
    ClientSize clientSize() const override { return {m_widget.width(), m_widget.height()}; }
    void showStatus(const WindowStatus& status) override;

private:
    MainWindow& m_window;
    QtMenu& m_menu;
    ScreenWidget& m_widget;
};

// The menu items by command number. The program enables and greys them; while
// an operation is under way the window also holds every item but help and
// exit greyed, and gives the program's choice back when it has ended.
class QtMenu : public Menu {
public:
    void setEnabled(int command, bool enabled) override;
    bool isEnabled(int command) const override;
    std::map<int, QAction*>& actions() { return m_actions; }
    // Called for every item the menu bar gets.
    void addAction(int command, QAction* action);
    void holdForOperation(bool running);
    bool held() const { return m_held; }
    // The printer items show which way the switch stands.
    void showPrinterSwitch(bool on);
    // The commands that stay available while an operation waits.
    static bool availableDuringOperation(int command);

private:
    void apply(int command);

    std::map<int, QAction*> m_actions;
    std::map<int, bool> m_wanted;
    bool m_held = false;
};

// Fills a menu bar from the menu resource; every item calls `onCommand` with
// its number, and F1 on a highlighted item calls `onHelp` with it. The actions
// are recorded in `menu` for enabling and greying.
void BuildMenuBar(QMenuBar& bar, const std::vector<MenuEntry>& entries, QtMenu& menu,
                  const std::function<void(int)>& onCommand, const std::function<void(int)>& onHelp);

class MainWindow : public QMainWindow {
public:
    MainWindow();
    ScreenWidget& screenWidget() { return *m_screen; }
    // Title, status bar and the list the keyboard picks from.
    void showStatus(const WindowStatus& status);
    // The texts of the status bar: what runs or what changed, the portfolio
    // and the printer switch.
    QString activityText() const;
    QString portfolioText() const;
    QString printerText() const;
    // The size and place the user left the window in, when kept; true when
    // taken. Before the window is first shown.
    bool restoreKeptGeometry();
    void keepGeometry() const;

    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // The size of the full logical grid, or less so that the window opens
    // within the screen's free area.
    void fitToScreen();

    ScreenWidget* m_screen;
    QLabel* m_activity;
    QLabel* m_portfolio;
    QLabel* m_printer;
    bool m_wasMinimized = false;
    bool m_shownOnce = false;
    bool m_restored = false;
    bool m_framed = false;
};

}  // namespace tallowmere
