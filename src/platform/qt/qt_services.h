// The small Qt services: clock, launcher, desktop and system information.
#pragma once

#include <QPalette>

#include "platform/clock.h"
#include "platform/desktop.h"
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
    std::string kernel() const override;
    std::string windowSystem() const override;
    std::uint64_t freeMemoryBytes() const override;
    std::uint64_t freeSwapBytes() const override;
    std::optional<DiskSpace> diskSpace(const std::string& path) const override;
    std::optional<FileSystem> fileSystem(const std::string& path) const override;
    std::optional<std::string> environment(const std::string& name) const override;
};

}  // namespace tallowmere
