// Long work tells how far it has come; whoever started it may show that.
// The work calls ReportProgress from the thread that started it (a worker
// thread's reports are dropped); what happens with a report is up to the
// sink installed on that thread, and without one nothing happens.
#pragma once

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
  std::function<void(int64_t, int64_t)> sink_;
  TProgressSink* outer_;
};

}  // namespace rtl
