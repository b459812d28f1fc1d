// The writer lock of a data home: every program that changes the files of a
// home (funds, plots, quotes, the statement importer) holds it for the length of
// one change, from the first read the change builds on to its last write, so
// that no program writes a file back from a copy another program has changed in
// the meantime. It is the system's file lock (flock) on update.lck in the home;
// the system drops it when its holder ends, however it ends, so a killed
// program never leaves it behind. It is held for milliseconds, never while the
// user is asked anything; funds' own lock on the home (funds.lck, one funds per
// home) is a different one, held for the whole run.
#pragma once

#include <chrono>
#include <string>

namespace tallowmere {

class DataHome;

inline constexpr const char* kWriterLockName = "update.lck";

// How long a change waits for another program's change to end before it
// gives up: far longer than any change takes.
inline constexpr std::chrono::milliseconds kWriterLockWait{10'000};

// Holds the writer lock of `home` while it lives. Taken again by the same
// DataHome while held (an update inside another, a write that finishes a
// journal first), it joins the lock already held. When another program keeps
// the lock longer than `wait`, CommandError says so and nothing has been
// written. A home that cannot hold the lock file (a read-only home) is not
// locked: nothing can be written there anyway.
class WriterLock {
public:
    explicit WriterLock(DataHome& home, std::chrono::milliseconds wait = kWriterLockWait);
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

private:
    DataHome& m_home;
};

// What a DataHome keeps of its writer lock: the open lock file and how many
// WriterLock objects share it.
struct WriterLockHold {
    int descriptor = -1;
    int depth = 0;
};

// The lock file's path: the home + "/update.lck".
std::string WriterLockPath(const DataHome& home);

}  // namespace tallowmere
