#include "platform/qt/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace tallowmere {

namespace {

constexpr const char* kSettingsFolder = "tallowmere";
constexpr const char* kSettingsFile = "windows";

QRect freeArea(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

QSize FitIntoScreen(const QWidget& window, QSize wanted)
{
    const QSize room = (freeArea(window).size() - kFrameAllowance).expandedTo(QSize(1, 1));
    return wanted.boundedTo(room);
}

void KeepFrameOnScreen(QWidget& window)
{
    if (window.isMaximized() || window.isFullScreen())
        return;
    const QRect available = freeArea(window);
    const QRect frame = window.frameGeometry();
    const int tooWide = std::max(0, frame.width() - available.width());
    const int tooHigh = std::max(0, frame.height() - available.height());
    if (tooWide > 0 || tooHigh > 0)
        window.resize(window.size() - QSize(tooWide, tooHigh));
    const QRect fitted = window.frameGeometry();
    const QPoint corner(
        std::clamp(fitted.left(), available.left(), std::max(available.left(), available.right() + 1 - fitted.width())),
        std::clamp(fitted.top(), available.top(), std::max(available.top(), available.bottom() + 1 - fitted.height())));
    if (corner == fitted.topLeft())
        return;
    // The frame's corner, not the client's: a window manager that honours the
    // position given keeps the title bar where it was put.
    if (QWindow* handle = window.windowHandle())
        handle->setFramePosition(corner);
    else
        window.move(corner);
}

bool RestoreWindowGeometry(QWidget& window, const QString& name)
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kSettingsFolder, kSettingsFile);
    const QByteArray kept = settings.value(name + "/geometry").toByteArray();
    // restoreGeometry puts a window whose screen is gone on the primary screen
    // and keeps it within that screen's free area.
    return !kept.isEmpty() && window.restoreGeometry(kept);
}

void SaveWindowGeometry(const QWidget& window, const QString& name)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kSettingsFolder, kSettingsFile);
    settings.setValue(name + "/geometry", window.saveGeometry());
}

}  // namespace tallowmere
