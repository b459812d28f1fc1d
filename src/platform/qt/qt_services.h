// The small Qt services: clock, launcher, help window, desktop and system
// information.
#pragma once

#include <QPalette>
#include <QPointer>
#include <QTextBrowser>

#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/help.h"
#include "platform/launcher.h"
#include "platform/system_info.h"

namespace tallowmere {

class QtClock : public Clock {
public:
    ClockReading now() const override;
    // Lets the windows repaint during a wait, but delivers no user input.
    void idle() override;
};

class QtLauncher : public Launcher {
public:
    bool start(const std::string& program, const std::vector<std::string>& arguments, WindowShow show) override;
};

// For now a plain window naming the topic asked for; the help texts themselves
// come with the screens they describe.
class QtHelp : public Help {
public:
    void showTopic(const std::string& keyword) override;
    void showContents() override;
    void showHelpOnHelp() override;
    void quit() override;

private:
    void show(const QString& title, const QString& html);
    QPointer<QTextBrowser> m_window;
};

class QtDesktop : public Desktop {
public:
    void saveAndSetWindowColour(Colour colour) override;
    void restoreWindowColour() override;
    void beep() override;
    void endProgram(int status) override;

private:
    QPalette m_saved;
    bool m_changed = false;
};

class QtSystemInfo : public SystemInfo {
public:
    std::string operatingSystem() const override;
    std::string windowSystem() const override;
    std::uint64_t freeMemoryBytes() const override;
    std::optional<DiskSpace> diskSpace(const std::string& path) const override;
    std::optional<std::string> environment(const std::string& name) const override;
};

}  // namespace tallowmere
