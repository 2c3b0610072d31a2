#include "platform/rtl/Progress.h"

#include <utility>

namespace rtl {

namespace {
thread_local TProgressSink* t_sink = nullptr;
}  // namespace

TProgressSink::TProgressSink(std::function<void(int64_t, int64_t)> sink) : sink_(std::move(sink)), outer_(t_sink) {
  t_sink = this;
}

TProgressSink::~TProgressSink() { t_sink = outer_; }

void ReportProgress(int64_t done, int64_t total) {
  if (t_sink && t_sink->sink_) t_sink->sink_(done, total);
}

}  // namespace rtl
