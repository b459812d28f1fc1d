// The small Qt services: clock, launcher, desktop and system information.
#pragma once

#include <QPalette>
#include <QProcess>

#include <vector>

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

// Programs are started as processes of their own, never through a shell. The
// companions are watched: their end is told to the end observer from the event
// loop. A companion still running when funds ends is left running.
class QtLauncher : public Launcher {
public:
    QtLauncher() = default;
    QtLauncher(const QtLauncher&) = delete;
    QtLauncher& operator=(const QtLauncher&) = delete;
    ~QtLauncher() override;
    bool start(const std::string& program, const std::vector<std::string>& arguments, WindowShow show) override;
    bool isInstalled(const std::string& program) const override;
    bool startCompanion(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& workingDirectory) override;
    void setEndObserver(EndObserver observer) override { m_observer = std::move(observer); }

private:
    EndObserver m_observer;
    std::vector<QProcess*> m_companions;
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

// The data home a companion works on: `given` (its --home), else the one the
// environment names, as funds finds it.
std::string DataHomeFromEnvironment(const std::string& given);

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
