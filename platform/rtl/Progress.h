// Long work tells how far it has come; whoever started it may show that.
// The work calls ReportProgress from the thread that started it (a worker
// thread's reports are dropped); what happens with a report is up to the
// sink installed on that thread, and without one nothing happens.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace rtl {

// done of total parts finished (0 <= done <= total).
void ReportProgress(int64_t done, int64_t total);

// Installs a sink on this thread while it lives; an earlier one comes back
// afterwards.
class TProgressSink {
 public:
  explicit TProgressSink(std::function<void(int64_t done, int64_t total)> sink);
  ~TProgressSink();
  TProgressSink(const TProgressSink&) = delete;
  TProgressSink& operator=(const TProgressSink&) = delete;

 private:
  friend void ReportProgress(int64_t done, int64_t total);
  friend class TProgressPart;
  std::function<void(int64_t, int64_t)> sink_;
  TProgressSink* outer_;
};

// Sees every report made on this thread while it lives, after the sink
// that takes it (for the benchmarks and the tests: what the work told and
// what showed at that moment).
class TProgressWatch {
 public:
  explicit TProgressWatch(std::function<void(int64_t done, int64_t total)> watch);
  ~TProgressWatch();
  TProgressWatch(const TProgressWatch&) = delete;
  TProgressWatch& operator=(const TProgressWatch&) = delete;

 private:
  friend void ReportProgress(int64_t done, int64_t total);
  friend class TProgressPart;
  std::function<void(int64_t, int64_t)> watch_;
  TProgressWatch* outer_;
};

// One step of longer work: while it lives, the reports of the work inside
// it count as the part from `first` to `last` (fractions of the whole) of
// the work around it, so that a command of several steps tells one
// progress from its start to its end. It reports its start when it begins
// and its end when it ends, so a step whose work tells nothing still moves
// the progress on; inside it the progress never goes back (several pieces
// of work in one step each count from their own start). Steps inside a
// step nest.
class TProgressPart {
 public:
  TProgressPart(double first, double last);
  ~TProgressPart();
  TProgressPart(const TProgressPart&) = delete;
  TProgressPart& operator=(const TProgressPart&) = delete;

 private:
  void Tell(double fraction) const;
  TProgressSink* outer_;
  double first_, last_;
  double reached_;  // how far the step has told
  TProgressSink sink_;
};

// Work below this (in pixels or a like measure) is over before anyone could
// see its progress: a loop that small tells none (a thumbnail, a small
// layer drawn in a repaint).
inline constexpr int64_t kProgressWork = int64_t(1) << 20;

// Counts the finished parts of a loop whose iterations may run on several
// threads and reports each count (the calling thread's reports are the
// ones that show). It reports 0 when it starts, so that the work shows as
// busy from its first moment. A loop whose work is below kProgressWork
// tells nothing.
class TProgressCounter {
 public:
  explicit TProgressCounter(int64_t total, int64_t work = kProgressWork);
  void Add(int64_t parts = 1) {
    if (total_ > 0) ReportProgress(done_.fetch_add(parts, std::memory_order_relaxed) + parts, total_);
  }

 private:
  std::atomic<int64_t> done_{0};
  int64_t total_;  // 0: tells nothing
};

}  // namespace rtl
