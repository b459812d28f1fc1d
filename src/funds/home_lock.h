// One funds per data home. funds (the window or the runner) keeps the lock file
// funds.lck in the home while it runs, so that a second funds on the same home
// is told so instead of working beside the first. A lock left by a program that
// has died is taken over. The holder also answers, on a local socket named
// after the home, a second start's request to bring its window forward. The
// companions do not take this lock: they write beside a running funds, each
// change under the home's writer lock (storage/writer_lock.h), which funds
// takes for its own changes too. This unit reads and writes no data file; the
// home is resolved by the caller.
#pragma once

#include <QLockFile>
#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "platform/dialogs.h"

class QSocketNotifier;

namespace tallowmere {

class HomeLock {
public:
    enum class Outcome {
        Acquired,
        // Another running program holds the home.
        HeldByAnother,
        // The lock cannot be made at all (the home is not a folder, the disk is
        // full, no permission): start-up meets the same problem and reports it.
        Unavailable,
        // Something that is no file stands where the lock file belongs (a
        // folder named funds.lck): whether another program uses the home
        // cannot be told until it is set aside (OfferToSetAsideLock).
        NotALockFile,
    };

    explicit HomeLock(const std::string& home);
    HomeLock(const HomeLock&) = delete;
    HomeLock& operator=(const HomeLock&) = delete;
    ~HomeLock();

    // Creates the home folder when missing and takes the lock without waiting.
    Outcome acquire();
    // Why the home cannot be used now, for the user and for standard error.
    std::string refusal() const;

    // In the holder: from now on a request from a second start calls `raise`.
    bool serveRaiseRequests(std::function<void()> raise);
    // In a second start: asks the holder to bring its window forward. False
    // when the holder does not answer within `timeoutMs`.
    bool askHolderToRaise(int timeoutMs = 3000) const;

    // The local socket name of a home: the same home gives the same name in
    // every program of this user. The socket is that name in the temporary
    // folder.
    static QString serverName(const std::string& home);
    static QString socketPath(const std::string& home);
    static QString lockPath(const std::string& home);
    const std::string& home() const { return m_home; }

private:
    // True when the lock file names no holder and no running program holds it
    // open: it is removed so that the lock can be taken.
    bool holderDiedWritingTheLock();

    std::string m_home;
    QLockFile m_lock;
    QLockFile::LockError m_error = QLockFile::NoError;
    bool m_notAFile = false;
    // The listening socket (a plain local socket: the program needs no network
    // library for it) and the notifier of its requests.
    int m_server = -1;
    std::unique_ptr<QSocketNotifier> m_serverNotifier;
    std::function<void()> m_raise;
};

// A lock file that is no file: says so through `dialogs` (the window's message
// box, or the script runner's answers) and offers to set it aside as
// funds.lck.failed and take the lock. Returns why the program cannot start, or
// nothing once the lock is held; `acquired` runs then.
std::string OfferToSetAsideLock(HomeLock& lock, Dialogs& dialogs, const std::function<void()>& acquired = {});

// Brings the program's main window forward (with whatever dialog it is showing).
void RaiseMainWindow();

// A second windowed start on a home in use: says so in a box that offers to
// bring the running program's window forward or to quit. The text also goes to
// standard error. Returns the exit status: 0 when the running window was asked
// to come forward, 1 otherwise.
int RefuseSecondWindow(const HomeLock& lock);

}  // namespace tallowmere
