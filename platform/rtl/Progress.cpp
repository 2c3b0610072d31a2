/*
 * Routes each report made on a thread to that thread's current sink and then to its watch. Each
 * sink or watch remembers the one it replaces and puts it back in its destructor, so they must end
 * in the reverse order of their making, on the same thread. A part installs its own sink, which
 * rescales reports and hands them to the sink around it.
 */
#include "platform/rtl/Progress.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rtl {

namespace {
thread_local TProgressSink* t_sink = nullptr;
thread_local TProgressWatch* t_watch = nullptr;
// The scale of the reports a part passes on.
constexpr int64_t kPartScale = 10000;
}  // namespace

TProgressSink::TProgressSink(std::function<void(int64_t, int64_t)> sink) : sink_(std::move(sink)), outer_(t_sink) {
  t_sink = this;
}

TProgressSink::~TProgressSink() { t_sink = outer_; }

void ReportProgress(int64_t done, int64_t total) {
  if (t_sink && t_sink->sink_) t_sink->sink_(done, total);
  if (t_watch) t_watch->watch_(done, total);
}

TProgressWatch::TProgressWatch(std::function<void(int64_t, int64_t)> watch)
    : watch_(std::move(watch)), outer_(t_watch) {
  t_watch = this;
}

TProgressWatch::~TProgressWatch() { t_watch = outer_; }

// The member order matters: outer_ reads t_sink before sink_ installs itself there, or the part
// would report to itself.
TProgressPart::TProgressPart(double first, double last)
    : outer_(t_sink),
      first_(std::clamp(first, 0.0, 1.0)),
      last_(std::clamp(last, first_, 1.0)),
      reached_(first_),
      sink_([this](int64_t done, int64_t total) {
        if (total <= 0) return;
        const double within = std::clamp(static_cast<double>(done) / static_cast<double>(total), 0.0, 1.0);
        // Several pieces of work inside one step each count from their
        // start: the step's progress waits for the later ones to pass it.
        reached_ = std::max(reached_, first_ + (last_ - first_) * within);
        // A part from 0.5 to 1.0 that hears 1 of 4 passes on 6250 of 10000.
        if (outer_ && outer_->sink_) outer_->sink_(std::llround(reached_ * kPartScale), kPartScale);
      }) {
  Tell(first_);
}

TProgressPart::~TProgressPart() { Tell(last_); }

// Goes round ReportProgress, which would reach the part's own sink and scale the fraction again;
// so the watch is told here too.
void TProgressPart::Tell(double fraction) const {
  const int64_t done = std::llround(fraction * kPartScale);
  if (outer_ && outer_->sink_) outer_->sink_(done, kPartScale);
  if (t_watch) t_watch->watch_(done, kPartScale);
}

TProgressCounter::TProgressCounter(int64_t total, int64_t work) : total_(work >= kProgressWork ? total : 0) {
  if (total_ > 0) ReportProgress(0, total_);
}

}  // namespace rtl
