#include "funds/home_lock.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <iostream>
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

}  // namespace

HomeLock::HomeLock(const std::string& home)
    : m_home(home)
    , m_lock(lockPath(home))
{
    // A running holder is recognised by its process, never by the age of its
    // lock: the program may run for days.
    m_lock.setStaleLockTime(0);
}

HomeLock::~HomeLock() = default;

QString HomeLock::lockPath(const std::string& home)
{
    return QString::fromStdString(home) + "/" + kLockFileName;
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
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName(m_home);
    if (!m_server->listen(name)) {
        // A socket left by a holder that died: the lock is ours now, so is the name.
        QLocalServer::removeServer(name);
        if (!m_server->listen(name))
            return false;
    }
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() == kRaiseRequest) {
                    if (m_raise)
                        m_raise();
                    socket->write(kRaiseAnswer);
                    socket->flush();
                }
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

bool HomeLock::askHolderToRaise(int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(serverName(m_home));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRaiseRequest);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.readLine() == kRaiseAnswer;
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
