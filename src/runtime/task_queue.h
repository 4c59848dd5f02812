#pragma once
// Work handed to the game thread from other threads (a finished download).
// Posting is thread-safe; the game loop drains the queue on the game thread,
// so every callback runs there, one at a time, in posting order.
#include <deque>
#include <functional>
#include <mutex>

namespace velmora::rt {

class TaskQueue {
 public:
  void post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  // Runs the tasks posted before this call; returns how many ran.
  int drain() {
    std::deque<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(tasks_);
    }
    int n = 0;
    for (auto& t : batch) {
      t();
      ++n;
    }
    return n;
  }
  bool empty() const {
    std::lock_guard lock(mutex_);
    return tasks_.empty();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace velmora::rt
