#include "concurrent_tasks.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace chartrender {
namespace {

// Threads kept for the life of the process. A chart of a month's logs hands
// out its pieces in a few milliseconds, and starting fresh threads for every
// chart (stacks, allocator arenas, their first page faults) took longer than
// the pieces themselves.
class WorkerPool {
 public:
  ~WorkerPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  void Run(std::size_t count, const std::function<void(std::size_t)>& task) {
    std::unique_lock<std::mutex> run_lock(run_mutex_, std::try_to_lock);
    if (!run_lock.owns_lock()) {  // called from a task, or from a second thread: no nesting
      RunHere(count, task);
      return;
    }
    std::vector<std::exception_ptr> failures(count);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      AddWorkers(count - 1);
      task_ = &task;
      failures_ = &failures;
      next_ = 0;
      count_ = count;
      unfinished_.store(count);
      resting_.store(false, std::memory_order_relaxed);
      ++generation_;
      published_.store(generation_, std::memory_order_release);
    }
    work_.notify_all();
    TakeTasks();  // the calling thread works too, so every task runs even without workers
    // The last tasks end moments later, as a rule: waited for with a spin
    // first, for the same reason as the workers spin.
    SpinUntil([this] { return unfinished_.load() == 0; });
    {
      std::unique_lock<std::mutex> lock(mutex_);
      done_.wait(lock, [this] { return unfinished_.load() == 0; });
      task_ = nullptr;
      failures_ = nullptr;
    }
    for (const std::exception_ptr& failure : failures) {
      if (failure) std::rethrow_exception(failure);
    }
  }

  // No batch follows soon: the workers' spin ends.
  void Rest() { resting_.store(true, std::memory_order_relaxed); }

 private:
  static void RunHere(std::size_t count, const std::function<void(std::size_t)>& task) {
    std::exception_ptr first;
    for (std::size_t k = 0; k < count; ++k) {
      try {
        task(k);
      } catch (...) {
        if (!first) first = std::current_exception();
      }
    }
    if (first) std::rethrow_exception(first);
  }

  // With mutex_ held. More workers than processors would only take turns.
  void AddWorkers(std::size_t wanted) {
    const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
    wanted = std::min(wanted, processors - 1);
    while (workers_.size() < wanted) {
      try {
        workers_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        return;  // no more threads to be had: fewer hands take the tasks
      }
    }
  }

  // Returns once done() holds or kSpin has passed, whichever comes first.
  template <class Done>
  static void SpinUntil(Done done) {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    while (!done() && std::chrono::steady_clock::now() < until) {
    }
  }

  void Work() {
    std::uint64_t seen = 0;
    for (;;) {
      // A chart hands out its batches (mapping, strips, encoding) within a
      // millisecond or so of each other: a worker that has just finished
      // looks for the next one for a moment before it sleeps, since waking
      // it again would take longer than the spin.
      SpinUntil([&] {
        return published_.load(std::memory_order_acquire) != seen || resting_.load(std::memory_order_relaxed);
      });
      std::unique_lock<std::mutex> lock(mutex_);
      work_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      lock.unlock();
      TakeTasks();
    }
  }

  // Runs tasks of the current batch until none is left to take.
  void TakeTasks() {
    for (;;) {
      std::size_t k = 0;
      const std::function<void(std::size_t)>* task = nullptr;
      std::vector<std::exception_ptr>* failures = nullptr;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (task_ == nullptr || next_ >= count_) return;
        k = next_++;
        task = task_;
        failures = failures_;
      }
      try {
        (*task)(k);
      } catch (...) {
        (*failures)[k] = std::current_exception();
      }
      if (unfinished_.fetch_sub(1) == 1) {
        std::lock_guard<std::mutex> lock(mutex_);  // so the waiting Run cannot miss the notification
        done_.notify_all();
      }
    }
  }

  static constexpr std::chrono::microseconds kSpin{1500};

  std::mutex run_mutex_;  // one batch at a time
  std::mutex mutex_;      // guards the members up to the atomics
  std::condition_variable work_, done_;
  std::vector<std::thread> workers_;
  const std::function<void(std::size_t)>* task_ = nullptr;
  std::vector<std::exception_ptr>* failures_ = nullptr;
  std::size_t next_ = 0, count_ = 0;
  std::uint64_t generation_ = 0;
  bool stopping_ = false;
  std::atomic<std::size_t> unfinished_{0};   // tasks of the batch not yet ended
  std::atomic<std::uint64_t> published_{0};  // generation_, read by the spin without the lock
  std::atomic<bool> resting_{false};         // no batch follows soon: the spin ends
};

WorkerPool& Pool() {
  static WorkerPool pool;
  return pool;
}

}  // namespace

void RunConcurrently(std::size_t count, const std::function<void(std::size_t)>& task) {
  if (count == 0) return;
  Pool().Run(count, task);
}

void LetWorkersRest() { Pool().Rest(); }

}  // namespace chartrender
