#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>

#include "platform/scripted/posix_system_info.h"

namespace tallowmere {

ClockReading QtClock::now() const
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec() / 10};
}

void QtClock::idle()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(2);
}

bool QtLauncher::start(const std::string& program, const std::vector<std::string>& arguments, WindowShow show)
{
    static_cast<void>(show);
    QStringList list;
    for (const auto& argument : arguments)
        list << QString::fromStdString(argument);
    return QProcess::startDetached(QString::fromStdString(program), list);
}

void QtDesktop::saveAndSetWindowColour(Colour colour)
{
    m_saved = QApplication::palette();
    QPalette palette = m_saved;
    palette.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
    QApplication::setPalette(palette);
    m_changed = true;
}

void QtDesktop::restoreWindowColour()
{
    if (m_changed)
        QApplication::setPalette(m_saved);
    m_changed = false;
}

void QtDesktop::beep()
{
    QApplication::beep();
}

void QtDesktop::endProgram(int status)
{
    QCoreApplication::exit(status);
}

std::string QtSystemInfo::operatingSystem() const
{
    return QSysInfo::prettyProductName().toStdString();
}

std::string QtSystemInfo::kernel() const
{
    return PosixKernel();
}

std::string QtSystemInfo::windowSystem() const
{
    return QGuiApplication::platformName().toStdString() + ", Qt " + qVersion();
}

std::uint64_t QtSystemInfo::freeMemoryBytes() const
{
    return PosixMemory().availableBytes;
}

std::uint64_t QtSystemInfo::freeSwapBytes() const
{
    return PosixMemory().freeSwapBytes;
}

std::optional<FileSystem> QtSystemInfo::fileSystem(const std::string& path) const
{
    return PosixFileSystem(path);
}

std::optional<DiskSpace> QtSystemInfo::diskSpace(const std::string& path) const
{
    const QStorageInfo storage(QString::fromStdString(path));
    if (!storage.isValid())
        return std::nullopt;
    return DiskSpace{static_cast<std::uint64_t>(storage.bytesTotal()),
                     static_cast<std::uint64_t>(storage.bytesAvailable())};
}

std::optional<std::string> QtSystemInfo::environment(const std::string& name) const
{
    if (!qEnvironmentVariableIsSet(name.c_str()))
        return std::nullopt;
    return qEnvironmentVariable(name.c_str()).toStdString();
}

}  // namespace tallowmere
