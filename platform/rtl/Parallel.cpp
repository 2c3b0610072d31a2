#include "platform/rtl/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#ifdef _OPENMP
#include <omp.h>
#endif

#include <emmintrin.h>

namespace rtl {

namespace {

// Set on the pool's threads: a loop that a piece runs stays on its thread.
thread_local bool t_worker = false;

struct Job {
  std::atomic<int> next{0};  // the next piece to take
  std::atomic<int> done{0};  // pieces finished
  int pieces = 0, count = 0;
  const std::function<void(int, int)>* body = nullptr;

  // Takes and runs pieces until none are left.
  void Work() {
    for (;;) {
      const int p = next.fetch_add(1, std::memory_order_relaxed);
      if (p >= pieces) return;
      Run(p);
    }
  }

  void Run(int p) {
    const int first = static_cast<int>(static_cast<int64_t>(count) * p / pieces);
    const int last = static_cast<int>(static_cast<int64_t>(count) * (p + 1) / pieces);
    (*body)(first, last);
    if (done.fetch_add(1, std::memory_order_acq_rel) + 1 == pieces) done.notify_all();
  }
};

class Pool {
 public:
  // Made once and kept to the end: a loop run while the program exits
  // still finds its threads.
  static Pool& Instance() {
    static Pool* pool = new Pool;
    return *pool;
  }

  int Workers() const { return workers_; }

  void Run(int count, const std::function<void(int, int)>& body) {
    auto job = std::make_shared<Job>();
    job->count = count;
    // Several pieces a thread, so that the threads that run take the share
    // of those that do not.
    job->pieces = std::min(count, 4 * (Workers() + 1));
    job->body = &body;
    // The first piece is the caller's own, so that work which tells how far
    // it has come (from the calling thread) always has a part in it.
    job->next.store(1, std::memory_order_relaxed);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_ = job;
      generation_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_all();
    job->Run(0);
    job->Work();
    for (int d = job->done.load(std::memory_order_acquire); d < job->pieces;
         d = job->done.load(std::memory_order_acquire))
      job->done.wait(d, std::memory_order_acquire);
    std::lock_guard<std::mutex> lock(mutex_);
    if (job_ == job) job_.reset();
  }

 private:
  Pool() {
#ifdef _OPENMP
    const int n = omp_get_max_threads();  // OMP_NUM_THREADS limits these threads too
#else
    const int n = 1;  // built without threads: every loop runs plainly
#endif
    for (int i = 1; i < n; ++i) std::thread([this] { Loop(); }).detach();
    workers_ = std::max(0, n - 1);
  }

  void Loop() {
    t_worker = true;
    uint64_t seen = 0;  // a loop that began before this thread did is looked at too
    for (;;) {
      // A repaint runs its loops one after another: look for the next one a
      // little while before going to sleep.
      for (int spin = 0; spin < 2000 && generation_.load(std::memory_order_acquire) == seen; ++spin) _mm_pause();
      std::shared_ptr<Job> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return generation_.load(std::memory_order_acquire) != seen; });
        seen = generation_.load(std::memory_order_acquire);
        job = job_;
      }
      if (job) job->Work();
    }
  }

  int workers_ = 0;  // detached threads, never ended
  std::mutex mutex_;
  std::condition_variable wake_;
  std::atomic<uint64_t> generation_{0};
  std::shared_ptr<Job> job_;
};

}  // namespace

void ParallelFor(int count, int64_t work, const std::function<void(int, int)>& body) {
  if (count <= 0) return;
  // Small work, and loops inside other parallel loops (a piece of ours or an
  // OpenMP loop's body), run on the calling thread.
  bool nested = t_worker;
#ifdef _OPENMP
  nested = nested || omp_in_parallel();
#endif
  if (count == 1 || work <= kParallelWork || nested) {
    body(0, count);
    return;
  }
  Pool& pool = Pool::Instance();
  if (pool.Workers() == 0) {
    body(0, count);
    return;
  }
  pool.Run(count, body);
}

}  // namespace rtl
