#include "funds/home_lock.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QSocketNotifier>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "base/errors.h"
#include "base/files.h"
#include "config/home_folder.h"

namespace tallowmere {

namespace {

constexpr const char* kRaiseRequest = "raise\n";
constexpr const char* kRaiseAnswer = "raised\n";

// Whether a running program holds the lock file open with its lock. The holder
// takes that lock the moment it creates the file, before it writes its process
// number, and the system drops it when the holder dies, however it dies.
bool HeldOpenByAProgram(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Removes a lock file that no running program holds open, taking its lock
// first so that a holder that has just created it is never robbed of it.
bool RemoveUnheldLockFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

// The address of a local socket at `path`; nothing when the path is too long
// for one.
std::optional<sockaddr_un> socketAddress(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(name.size()) >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    return address;
}

// Waits until `fd` is ready for `events` or the time runs out.
bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline)
{
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() < 0)
            return false;
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// Serves one second start on its own connection: a request line, the answer.
// It belongs to the server's notifier, and ends with it at the latest.
class RaiseConnection : public QObject {
public:
    RaiseConnection(int fd, const std::function<void()>& raise, QObject* server)
        : QObject(server)
        , m_fd(fd)
        , m_raise(raise)
        , m_notifier(fd, QSocketNotifier::Read)
    {
        QObject::connect(&m_notifier, &QSocketNotifier::activated, this, [this] { readRequest(); });
    }
    ~RaiseConnection() override { ::close(m_fd); }

private:
    void readRequest()
    {
        char bytes[64];
        const ssize_t count = ::read(m_fd, bytes, sizeof bytes);
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (count > 0)
            m_request.append(bytes, static_cast<std::size_t>(count));
        const auto lineEnd = m_request.find('\n');
        if (count > 0 && lineEnd == std::string::npos && m_request.size() < 64)
            return;
        if (lineEnd != std::string::npos && m_request.substr(0, lineEnd + 1) == kRaiseRequest) {
            if (m_raise)
                m_raise();
            const std::string answer = kRaiseAnswer;
            [[maybe_unused]] const ssize_t written = ::send(m_fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
        m_notifier.setEnabled(false);
        deleteLater();
    }

    int m_fd;
    const std::function<void()>& m_raise;
    QSocketNotifier m_notifier;
    std::string m_request;
};

}  // namespace

HomeLock::HomeLock(const std::string& home)
    : m_home(home)
    , m_lock(lockPath(home))
{
    // A running holder is recognised by its process, never by the age of its
    // lock: the program may run for days.
    m_lock.setStaleLockTime(0);
}

HomeLock::~HomeLock()
{
    if (m_server < 0)
        return;
    m_serverNotifier.reset();
    ::close(m_server);
    ::unlink(QFile::encodeName(socketPath(m_home)).constData());
}

QString HomeLock::lockPath(const std::string& home)
{
    return QString::fromStdString(home) + "/" + kLockFileName;
}

QString HomeLock::socketPath(const std::string& home)
{
    return QDir::tempPath() + "/" + serverName(home);
}

QString HomeLock::serverName(const std::string& home)
{
    const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(home), QCryptographicHash::Sha1);
    return QString("tallowmere-%1-%2").arg(getuid()).arg(QString::fromLatin1(digest.toHex().left(16)));
}

HomeLock::Outcome HomeLock::acquire()
{
    // A fresh home is made here so that the lock can stand in it; a home with
    // nothing but the lock is seeded by start-up as if it were empty.
    QDir().mkpath(QString::fromStdString(m_home));
    struct stat status {};
    if (::lstat(QFile::encodeName(lockPath(m_home)).constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
        m_notAFile = true;
        return Outcome::NotALockFile;
    }
    m_notAFile = false;
    if (m_lock.tryLock(0))
        return Outcome::Acquired;
    m_error = m_lock.error();
    if (m_error == QLockFile::LockFailedError && holderDiedWritingTheLock()) {
        if (m_lock.tryLock(0))
            return Outcome::Acquired;
        m_error = m_lock.error();
    }
    return m_error == QLockFile::LockFailedError ? Outcome::HeldByAnother : Outcome::Unavailable;
}

bool HomeLock::holderDiedWritingTheLock()
{
    // A lock that names its holder is judged by that name (the lock file's own
    // rule). One that names nobody was left by a program killed between making
    // the file and writing it, or belongs to one doing so this very moment: a
    // live one holds it open with its lock and has written it a moment later.
    const QString path = lockPath(m_home);
    for (int look = 0; look < 3; ++look) {
        qint64 pid = 0;
        QString host;
        QString application;
        if (m_lock.getLockInfo(&pid, &host, &application) || HeldOpenByAProgram(path))
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return RemoveUnheldLockFile(path);
}

std::string HomeLock::refusal() const
{
    if (m_notAFile)
        return "The lock file " + lockPath(m_home).toStdString()
            + " is no file (a folder, say), so whether another Tallowmere program uses the data home cannot be "
              "told. Set it aside (rename it) to start.";
    qint64 pid = 0;
    QString host;
    QString application;
    std::string holder = "another Tallowmere program";
    if (m_lock.getLockInfo(&pid, &host, &application))
        holder += " (process " + std::to_string(pid) + (host.isEmpty() ? "" : " on " + host.toStdString()) + ")";
    return "The data home " + m_home + " is in use by " + holder
        + ". Only one program at a time may change its files.";
}

bool HomeLock::serveRaiseRequests(std::function<void()> raise)
{
    m_raise = std::move(raise);
    const QString path = socketPath(m_home);
    const auto address = socketAddress(path);
    if (!address)
        return false;
    // Made in a folder only this user can enter and moved into place, so that
    // no other user can reach it even for a moment.
    QByteArray privateFolder = QFile::encodeName(QDir::tempPath() + "/.tallowmere-XXXXXX");
    if (::mkdtemp(privateFolder.data()) == nullptr)
        return false;
    const QByteArray made = privateFolder + "/s";
    const auto madeAddress = socketAddress(QFile::decodeName(made));
    const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    bool listening = server >= 0 && madeAddress
        && ::bind(server, reinterpret_cast<const sockaddr*>(&*madeAddress), sizeof *madeAddress) == 0
        && ::chmod(made.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(server, 4) == 0;
    // A socket left by a holder that died is replaced: the lock is ours now,
    // so is the name.
    listening = listening && ::rename(made.constData(), QFile::encodeName(path).constData()) == 0;
    ::unlink(made.constData());
    ::rmdir(privateFolder.constData());
    if (!listening) {
        if (server >= 0)
            ::close(server);
        return false;
    }
    m_server = server;
    m_serverNotifier = std::make_unique<QSocketNotifier>(server, QSocketNotifier::Read);
    QObject::connect(m_serverNotifier.get(), &QSocketNotifier::activated, m_serverNotifier.get(), [this] {
        while (true) {
            const int connection = ::accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (connection < 0)
                return;
            new RaiseConnection(connection, m_raise, m_serverNotifier.get());
        }
    });
    return true;
}

bool HomeLock::askHolderToRaise(int timeoutMs) const
{
    const auto address = socketAddress(socketPath(m_home));
    if (!address)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    struct Closed {
        int fd;
        ~Closed() { ::close(fd); }
    } closed{fd};
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        if (errno != EINPROGRESS && errno != EAGAIN)
            return false;
        int error = 0;
        socklen_t length = sizeof error;
        if (!waitFor(fd, POLLOUT, deadline) || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0
            || error != 0)
            return false;
    }
    const std::string request = kRaiseRequest;
    std::size_t sent = 0;
    while (sent < request.size()) {
        if (!waitFor(fd, POLLOUT, deadline))
            return false;
        const ssize_t count = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (count <= 0)
            return false;
        sent += static_cast<std::size_t>(count);
    }
    std::string answer;
    while (answer.find('\n') == std::string::npos) {
        if (!waitFor(fd, POLLIN, deadline))
            return false;
        char bytes[64];
        const ssize_t count = ::read(fd, bytes, sizeof bytes);
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (count <= 0)
            return false;
        answer.append(bytes, static_cast<std::size_t>(count));
    }
    return answer.substr(0, answer.find('\n') + 1) == kRaiseAnswer;
}

std::string OfferToSetAsideLock(HomeLock& lock, Dialogs& dialogs, const std::function<void()>& acquired)
{
    const std::string path = HomeLock::lockPath(lock.home()).toStdString();
    if (dialogs.askYesNo("LOCK FILE", lock.refusal() + "\n\nSet it aside as " + std::string(kLockFileName)
                                          + ".failed and start?")
        != Answer::Yes)
        return lock.refusal();
    try {
        SetAsideAsFailed(path);
    } catch (const DataFileError& error) {
        return error.what();
    }
    switch (lock.acquire()) {
    case HomeLock::Outcome::Acquired:
        if (acquired)
            acquired();
        return {};
    case HomeLock::Outcome::Unavailable:
        // Start-up meets the same problem and reports it.
        return {};
    case HomeLock::Outcome::HeldByAnother:
    case HomeLock::Outcome::NotALockFile:
        break;
    }
    return lock.refusal();
}

void RaiseMainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<QMainWindow*>(widget);
        if (!window || !window->isVisible())
            continue;
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
    }
    // A dialog the program is waiting on stays in front of its window.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

int RefuseSecondWindow(const HomeLock& lock)
{
    const std::string reason = lock.refusal();
    std::cerr << "funds: " << reason << "\n";
    QMessageBox box(QMessageBox::Warning, "Tallowmere",
                    QString::fromStdString(reason) + "\n\nBring its window forward, or quit?");
    QPushButton* forward = box.addButton("Bring forward", QMessageBox::AcceptRole);
    box.addButton("Quit", QMessageBox::RejectRole);
    box.setDefaultButton(forward);
    box.exec();
    if (box.clickedButton() != forward)
        return 1;
    if (lock.askHolderToRaise())
        return 0;
    std::cerr << "funds: the running program did not answer.\n";
    return 1;
}

}  // namespace tallowmere
