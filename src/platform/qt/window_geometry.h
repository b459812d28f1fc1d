// Where the programs' windows open: inside the free area of their screen, title
// bar and frame included, and where the user left them the last time (kept in
// the user's settings, ~/.config/tallowmere/windows.conf, one entry per window).
// A place on a screen that is no longer there is not restored.
#pragma once

#include <QSize>
#include <QString>

class QWidget;

namespace tallowmere {

// Room for a title bar and border before the window manager tells the real frame.
inline constexpr QSize kFrameAllowance(16, 40);

// `wanted`, made smaller where it would not fit the free area of the window's
// screen with a frame around it.
QSize FitIntoScreen(const QWidget& window, QSize wanted);
// Moves a shown window so that its frame lies inside the free area of its
// screen, and makes it smaller first when it is larger than that area.
void KeepFrameOnScreen(QWidget& window);
// The size and place kept under `name`, when there is one and its screen
// still exists; true when the window took it.
bool RestoreWindowGeometry(QWidget& window, const QString& name);
void SaveWindowGeometry(const QWidget& window, const QString& name);

}  // namespace tallowmere
