// Two pieces of work of one command done at once on a machine with more than
// one core (the two texts of a long update, the halves of a long log). It is
// no concurrency the program shares state through: the command waits for both.
#pragma once

#include <functional>

namespace tallowmere {

// Runs `side` on a thread of its own and `main` on the caller's, and returns
// once both have ended. With one core, or when no thread can be had, they run
// one after the other. An exception of either is passed on once both have
// ended (the one of `main` first).
void RunSideBySide(const std::function<void()>& side, const std::function<void()>& main);

}  // namespace tallowmere
