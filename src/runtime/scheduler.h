#pragma once
// The one clock: one-shot delays, interval timers and frame ticks, all run
// on the game thread in time order. Time is whatever the owner says it is:
// the app advances it with the wall clock, tests and the playtest runner
// advance it by hand, so everything that depends on time is deterministic.
//
// Events due at the same microsecond run in the order they were scheduled.
// Frame k falls at floor(k * 1e6 / frameRate) microseconds (k >= 1).
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

#include "task_queue.h"

namespace velmora::rt {

using Micros = std::int64_t;
using TimerId = std::uint64_t;  // 0 is never a valid id

class Scheduler {
 public:
  explicit Scheduler(int frameRate = 30, TaskQueue* tasks = nullptr);

  Micros now() const { return now_; }
  double nowSeconds() const { return static_cast<double>(now_) / 1e6; }
  std::uint64_t frameCount() const { return frames_; }
  int frameRate() const { return frameRate_; }
  // When the next frame tick falls (where advanceFrames(1) stops).
  Micros nextFrameAt() const { return frameTime(frames_ + 1); }

  // Runs `fn` once, `ms` milliseconds from now (negative counts as 0).
  TimerId after(double ms, std::function<void()> fn);
  // Runs `fn` every `ms` milliseconds (at least 1 ms), first `ms` from now.
  TimerId every(double ms, std::function<void()> fn);
  // Stops a delay or an interval; false when it had already ended.
  bool cancel(TimerId id);
  bool active(TimerId id) const { return timers_.count(id) != 0; }
  // Cancels every delay and interval; frame ticks go on.
  void cancelAll();
  std::size_t pendingTimers() const { return timers_.size(); }

  // Called on every frame tick.
  void setFrameHandler(std::function<void()> fn) { onFrame_ = std::move(fn); }

  // Runs everything due up to and including `until`, then sets the time.
  void runUntil(Micros until);
  void advanceMs(double ms) { runUntil(now_ + toMicros(ms)); }
  // Advances to just past the next `n` frame ticks.
  void advanceFrames(int n);
  // Moves the frame schedule so that the next frame falls one frame period
  // from now; the app calls it after a stall, so frames are dropped rather
  // than played back to back.
  void skipMissedFrames();

  static Micros toMicros(double ms);

 private:
  struct Key {
    Micros at;
    std::uint64_t seq;
    bool operator<(const Key& o) const { return at != o.at ? at < o.at : seq < o.seq; }
  };
  struct Timer {
    Micros period = 0;  // 0 for a one-shot delay
    std::function<void()> fn;
    Key key;
  };
  static constexpr TimerId kFrameTick = 0;

  Micros frameTime(std::uint64_t k) const;
  void scheduleNextFrame();
  void drainTasks();

  int frameRate_;
  TaskQueue* tasks_;
  Micros now_ = 0;
  std::uint64_t seq_ = 0;
  std::uint64_t frames_ = 0;       // frame ticks run so far
  std::uint64_t frameBase_ = 0;    // frame index offset after skipMissedFrames
  Micros frameOrigin_ = 0;
  TimerId nextId_ = 1;
  std::map<Key, TimerId> queue_;
  std::unordered_map<TimerId, Timer> timers_;
  std::function<void()> onFrame_;
};

}  // namespace velmora::rt
