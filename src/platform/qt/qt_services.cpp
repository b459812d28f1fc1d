/*
 * Implements the small Qt platform services. QtClock reads local time down to hundredths of a
 * second and idles by processing events without user input. QtLauncher starts programs detached,
 * or as companions whose QProcess objects it keeps in m_companions until the finished handler
 * removes them and tells the end observer. QtDesktop swaps the application palette and can put the
 * saved one back. QtSystemInfo combines Qt queries with the Posix helpers, and
 * DataHomeFromEnvironment resolves the data home through its environment lookup.
 */
#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>

#include "config/home_folder.h"
#include "platform/posix/posix_system_info.h"

namespace tallowmere {

ClockReading QtClock::now() const
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    // msec / 10 gives hundredths; for example, 987 ms becomes 98.
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec() / 10};
}

void QtClock::idle()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The short sleep keeps a polling wait from spinning at full speed.
    QThread::msleep(2);
}

namespace {

QStringList argumentList(const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const auto& argument : arguments)
        list << QString::fromStdString(argument);
    return list;
}

}  // namespace

QtLauncher::~QtLauncher()
{
    // Deleting a QProcess would kill its program; a companion outlives funds,
    // as it did when it was started as a program of its own.
    for (QProcess* process : m_companions) {
        // Disconnecting keeps the finished handler, which captures this, from running once the
        // launcher is gone.
        process->disconnect();
        if (process->state() == QProcess::NotRunning)
            delete process;
    }
}

bool QtLauncher::start(const std::string& program, const std::vector<std::string>& arguments, WindowShow show)
{
    // The window-show request has no effect with detached processes.
    static_cast<void>(show);
    // Returns false only when the program could not be started; its later exit is not watched.
    return QProcess::startDetached(QString::fromStdString(program), argumentList(arguments));
}

bool QtLauncher::isInstalled(const std::string& program) const
{
    const QFileInfo file(QString::fromStdString(program));
    // Checks only that the path names an executable regular file; no search of PATH is made.
    return file.isFile() && file.isExecutable();
}

bool QtLauncher::startCompanion(const std::string& program, const std::vector<std::string>& arguments,
                                const std::string& workingDirectory)
{
    auto* process = new QProcess;
    process->setProgram(QString::fromStdString(program));
    process->setArguments(argumentList(arguments));
    process->setWorkingDirectory(QString::fromStdString(workingDirectory));
    // The companion's own window is what the user sees; its output goes where
    // funds' own goes.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // The handler's context is the process itself, so deleting the process disconnects it. It
    // removes the entry and defers deletion because the signal is still being emitted. It then
    // passes the program path to the observer, if one is set.
    QObject::connect(process, &QProcess::finished, process, [this, process, program] {
        std::erase(m_companions, process);
        process->deleteLater();
        if (m_observer)
            m_observer(program);
    });
    process->start();
    // A program that has not started within five seconds is deleted at once and never added to
    // m_companions, so the observer hears nothing of it.
    if (!process->waitForStarted(5000)) {
        delete process;
        return false;
    }
    m_companions.push_back(process);
    return true;
}

void QtDesktop::saveAndSetWindowColour(Colour colour)
{
    // Each call saves the palette in effect at that moment, then changes only its Window colour.
    m_saved = QApplication::palette();
    QPalette palette = m_saved;
    palette.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
    QApplication::setPalette(palette);
    m_changed = true;
}

void QtDesktop::restoreWindowColour()
{
    // A restore without an earlier change does nothing, and a second restore does nothing either.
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
    // Joins the Qt platform plugin name and the Qt runtime version.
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
    // An invalid storage root yields no value rather than zero sizes.
    if (!storage.isValid())
        return std::nullopt;
    return DiskSpace{static_cast<std::uint64_t>(storage.bytesTotal()),
                     static_cast<std::uint64_t>(storage.bytesAvailable())};
}

std::optional<std::string> QtSystemInfo::environment(const std::string& name) const
{
    // A variable set to an empty value returns an empty string, which is distinct from an unset
    // one.
    if (!qEnvironmentVariableIsSet(name.c_str()))
        return std::nullopt;
    return qEnvironmentVariable(name.c_str()).toStdString();
}

std::string DataHomeFromEnvironment(const std::string& given)
{
    const QtSystemInfo system;
    // ResolveDataHome receives a lookup that reads the environment through QtSystemInfo.
    return ResolveDataHome(given, [&system](const std::string& name) { return system.environment(name); });
}

}  // namespace tallowmere
