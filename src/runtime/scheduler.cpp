/*
 * Runs frame ticks and timers from one queue ordered by due time, then by sequence number. A timer
 * has its callback in `timers_` and its key in `queue_`, so adding, cancelling and running must
 * keep the two in step. The frame tick is a single queue entry that queues its successor as it
 * runs.
 */
#include "scheduler.h"

#include <cmath>

namespace velmora::rt {

Scheduler::Scheduler(int frameRate, TaskQueue* tasks) : frameRate_(frameRate > 0 ? frameRate : 30), tasks_(tasks) {
  scheduleNextFrame();
}

Micros Scheduler::toMicros(double ms) {
  if (!std::isfinite(ms) || ms <= 0) return 0;
  return static_cast<Micros>(std::llround(ms * 1000.0));
}

Micros Scheduler::frameTime(std::uint64_t k) const {
  // Computed from the origin rather than summed, so rounding does not build up: at 30 frames per
  // second the ticks fall at 33333, 66666 and 100000.
  return frameOrigin_ + static_cast<Micros>((k - frameBase_) * 1000000ULL / static_cast<std::uint64_t>(frameRate_));
}

void Scheduler::scheduleNextFrame() { queue_.emplace(Key{frameTime(frames_ + 1), seq_++}, kFrameTick); }

TimerId Scheduler::after(double ms, std::function<void()> fn) {
  TimerId id = nextId_++;
  Key key{now_ + toMicros(ms), seq_++};
  timers_[id] = Timer{0, std::move(fn), key};
  queue_.emplace(key, id);
  return id;
}

TimerId Scheduler::every(double ms, std::function<void()> fn) {
  TimerId id = nextId_++;
  Micros period = std::max<Micros>(toMicros(ms), 1000);
  Key key{now_ + period, seq_++};
  timers_[id] = Timer{period, std::move(fn), key};
  queue_.emplace(key, id);
  return id;
}

bool Scheduler::cancel(TimerId id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  queue_.erase(it->second.key);
  timers_.erase(it);
  return true;
}

void Scheduler::cancelAll() {
  for (auto& [id, t] : timers_) queue_.erase(t.key);
  timers_.clear();
}

void Scheduler::drainTasks() {
  if (tasks_) tasks_->drain();
}

void Scheduler::runUntil(Micros until) {
  drainTasks();
  while (!queue_.empty()) {
    auto first = queue_.begin();
    if (first->first.at > until) break;
    Key key = first->first;
    TimerId id = first->second;
    queue_.erase(first);
    if (key.at > now_) now_ = key.at;
    if (id == kFrameTick) {
      ++frames_;
      // Queued before the tasks and the handler run, so a call to `skipMissedFrames` from either
      // finds a pending tick to replace.
      scheduleNextFrame();
      drainTasks();
      if (onFrame_) onFrame_();
      continue;
    }
    auto it = timers_.find(id);
    if (it == timers_.end()) continue;
    std::function<void()> fn;
    if (it->second.period > 0) {
      // Rescheduled before it runs, so the callback can cancel it; the next
      // due time counts from this one, so an interval does not drift.
      it->second.key = Key{key.at + it->second.period, seq_++};
      queue_.emplace(it->second.key, id);
      // Copied, not moved: later rounds need it, and a callback that cancels its own timer
      // destroys the stored one while running.
      fn = it->second.fn;
    } else {
      fn = std::move(it->second.fn);
      timers_.erase(it);
    }
    fn();
  }
  if (until > now_) now_ = until;
}

void Scheduler::advanceFrames(int n) {
  for (int i = 0; i < n; ++i) runUntil(frameTime(frames_ + 1));
}

void Scheduler::skipMissedFrames() {
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    if (it->second == kFrameTick) {
      queue_.erase(it);
      break;
    }
  }
  // With the base at the current count, the next frame is number 1 from the new origin, one period
  // after now.
  frameBase_ = frames_;
  frameOrigin_ = now_;
  scheduleNextFrame();
}

}  // namespace velmora::rt
