// The main window: title, icon, the menu bar built from the menu resource, and
// the cyan client area that replays the display list. It forwards commands,
// clicks and repaints to the application; it decides nothing itself.
#pragma once

#include <QMainWindow>
#include <QWidget>

#include <functional>
#include <map>

#include "platform/menu.h"
#include "platform/screen.h"
#include "resources/menu_resource.h"

class QAction;
class QMenuBar;

namespace tallowmere {

// Below half the logical grid the small fonts become unreadable.
inline constexpr QSize kMinimumClientSize(512, 357);
// Room for a title bar and border before the window manager tells the real frame.
inline constexpr QSize kFrameAllowance(16, 40);

class ScreenWidget : public QWidget {
public:
    explicit ScreenWidget(QWidget* parent = nullptr);

    DisplayList& displayList() { return m_list; }
    void setCaptured(bool captured) { m_captured = captured; }

    std::function<void(int, int)> onLeftClick;
    std::function<void()> onRightClick;
    std::function<void()> onRepaintNeeded;
    std::function<void()> onFirstPaint;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DisplayList m_list;
    bool m_captured = false;
    bool m_painted = false;
    bool m_repaintQueued = false;
};

class QtScreen : public Screen {
public:
    QtScreen(QWidget& topLevel, ScreenWidget& widget)
        : m_topLevel(topLevel)
        , m_widget(widget)
    {
    }
    void drawText(const TextItem& item) override;
    void drawIcon(const IconItem& item) override;
    void drawBox(const BoxItem& box) override;
    void clear() override;
    void setPointer(PointerShape shape) override;
    void captureMouse(bool on) override { m_widget.setCaptured(on); }
    void bringToTop() override;
    ClientSize clientSize() const override { return {m_widget.width(), m_widget.height()}; }

private:
    QWidget& m_topLevel;
    ScreenWidget& m_widget;
};

class QtMenu : public Menu {
public:
    void setEnabled(int command, bool enabled) override;
    bool isEnabled(int command) const override;
    std::map<int, QAction*>& actions() { return m_actions; }

private:
    std::map<int, QAction*> m_actions;
};

// Fills a menu bar from the menu resource; every item calls `onCommand` with
// its number. The actions are recorded in `menu` for enabling and greying.
void BuildMenuBar(QMenuBar& bar, const std::vector<MenuEntry>& entries, QtMenu& menu,
                  const std::function<void(int)>& onCommand);

class MainWindow : public QMainWindow {
public:
    MainWindow();
    ScreenWidget& screenWidget() { return *m_screen; }

    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The size of the full logical grid, or less so that the window opens
    // within the screen's free area.
    void fitToScreen();

    ScreenWidget* m_screen;
    bool m_wasMinimized = false;
    bool m_shownOnce = false;
    QSize m_fittedSize;
};

}  // namespace tallowmere
