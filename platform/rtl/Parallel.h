// Row loops of the screen paths spread over worker threads.
//
// OpenMP's parallel loops end in a barrier that waits for every thread of
// the team, so on a busy machine one worker the system has not scheduled
// yet holds the whole loop up (for a time slice, several milliseconds),
// and a repaint runs several such loops. ParallelFor hands out its pieces
// to whichever threads come for them, the caller included, and returns as
// soon as every piece is done: a worker that comes late finds nothing left.
#pragma once

#include <cstdint>
#include <functional>

namespace rtl {

// Calls body(first, last) on disjoint ranges that together cover
// [0, count), in no fixed order and possibly at once on several threads;
// the range that starts at 0 runs on the calling thread. Returns when all
// are done. Runs everything on the calling thread when the
// work (in pixels or a like measure) is small, when there are no workers,
// and when called from inside a parallel loop (one of these or OpenMP's).
// body must not throw.
void ParallelFor(int count, int64_t work, const std::function<void(int first, int last)>& body);

// Work below this runs on the calling thread.
inline constexpr int64_t kParallelWork = 65536;

}  // namespace rtl
