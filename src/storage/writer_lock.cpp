#include "storage/writer_lock.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "base/errors.h"
#include "storage/data_home.h"

namespace tallowmere {

namespace {

// The lock file, made when missing. A home that cannot hold one (read-only, or
// not made yet) gives -1. A folder of that name is locked all the same: every
// program takes the same lock on it, so it locks nobody out.
int openLockFile(const std::string& path)
{
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0 && (errno == EISDIR || errno == EACCES || errno == EROFS || errno == EPERM))
        descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    return descriptor;
}

}  // namespace

std::string WriterLockPath(const DataHome& home)
{
    return home.filePath(kWriterLockName);
}

WriterLock::WriterLock(DataHome& home, std::chrono::milliseconds wait)
    : m_home(home)
{
    WriterLockHold& hold = home.writerLock();
    if (hold.depth > 0 || home.directory().empty()) {
        ++hold.depth;
        return;
    }
    const std::string path = WriterLockPath(home);
    const int descriptor = openLockFile(path);
    if (descriptor >= 0) {
        // The wait is measured on the system's clock: the program's own clock
        // may stand still (the script runner's does).
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            // A file system that keeps no locks: the change goes ahead unlocked
            // rather than never.
            if (errno != EWOULDBLOCK)
                break;
            if (std::chrono::steady_clock::now() >= deadline) {
                ::close(descriptor);
                throw CommandError("Another program (plots, quotes or statements) is changing the data files in "
                                   + home.directory() + " and has not finished after "
                                   + std::to_string(wait.count() / 1000)
                                   + " seconds. Nothing was changed; try again in a moment.");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    hold.descriptor = descriptor;
    hold.depth = 1;
}

WriterLock::~WriterLock()
{
    WriterLockHold& hold = m_home.writerLock();
    if (--hold.depth > 0)
        return;
    // Closing the file gives the lock back.
    if (hold.descriptor >= 0)
        ::close(hold.descriptor);
    hold.descriptor = -1;
}

}  // namespace tallowmere
