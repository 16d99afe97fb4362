// The library's housekeeping thread (memory_aside_private.h).
#include "memory_aside_private.h"

#include <malloc.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace {

class Housekeeper {
 public:
  bool freeAside(std::vector<ResultObject>& results) {
    std::lock_guard guard(lock_);
    if (!startLocked()) return false;
    freeQueue_.push_back(std::move(results));
    results.clear();
    waiting_.notify_one();
    return true;
  }

  bool trimAside() {
    std::lock_guard guard(lock_);
    if (!startLocked()) return false;
    trimWanted_ = true;
    waiting_.notify_one();
    return true;
  }

 private:
  // The thread is made at the first task; false when none could be had.
  bool startLocked() {
    if (started_) return true;
    try {
      std::thread([this] { run(); }).detach();
    } catch (const std::system_error&) {
      return false;
    }
    started_ = true;
    return true;
  }

  // Frees what was handed over, then trims when a trim is wanted, so that
  // the trim returns the memory just freed too.
  [[noreturn]] void run() {
    for (;;) {
      std::vector<ResultObject> freed;
      bool trim = false;
      {
        std::unique_lock guard(lock_);
        waiting_.wait(guard, [this] { return !freeQueue_.empty() || trimWanted_; });
        if (!freeQueue_.empty()) {
          freed = std::move(freeQueue_.front());
          freeQueue_.pop_front();
        } else {
          trim = std::exchange(trimWanted_, false);
        }
      }
      freed.clear();
      if (trim) malloc_trim(0);
    }
  }

  std::mutex lock_;
  std::condition_variable waiting_;
  std::deque<std::vector<ResultObject>> freeQueue_;
  bool trimWanted_ = false;
  bool started_ = false;
};

// Made once and never destroyed: its thread may still run while a program
// ends, and what it has not freed yet goes with the process.
Housekeeper& housekeeper() {
  static Housekeeper* const keeper = new Housekeeper;
  return *keeper;
}

}  // namespace

void freeResultsAside(std::vector<ResultObject>& results) { housekeeper().freeAside(results); }

void trimArenasAside() {
  if (!housekeeper().trimAside()) malloc_trim(0);
}
