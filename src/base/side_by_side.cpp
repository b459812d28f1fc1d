/*
 * Runs `side` on a new thread while `main` runs on the caller's thread. Both have ended before it
 * returns. When fewer than two hardware threads are reported (0 means unknown), or the thread
 * cannot start, the two run in order instead.
 */
#include "base/side_by_side.h"

#include <exception>
#include <system_error>
#include <thread>

namespace tallowmere {

void RunSideBySide(const std::function<void()>& side, const std::function<void()>& main)
{
    if (std::thread::hardware_concurrency() < 2) {
        side();
        main();
        return;
    }
    std::exception_ptr sideFailed;
    std::thread worker;
    try {
        worker = std::thread([&] {
            try {
                side();
            } catch (...) {
                sideFailed = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        side();
        main();
        return;
    }
    try {
        main();
    } catch (...) {
        // The thread is joined before rethrowing, because destroying a joinable thread terminates
        // the program; an exception from `side` is lost in this case.
        worker.join();
        throw;
    }
    worker.join();
    if (sideFailed)
        std::rethrow_exception(sideFailed);
}

}  // namespace tallowmere
