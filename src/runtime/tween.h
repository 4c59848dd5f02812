#pragma once
// Value animations on clips, advanced on every frame tick by elapsed time.
//
// Rules:
// - A tween of a property on a clip takes that property over from every
//   older tween on the same clip. An older tween left with no property is
//   dropped and its completion callback never runs.
// - A tween reaches its end values on the first tick at or after its end
//   time, then its callback runs (so a 0.01 s tween ends on the next tick).
// - A tween whose clip has been destroyed or taken off the stage is dropped
//   silently.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clip.h"
#include "scheduler.h"

namespace velmora::rt {

enum class Ease { Out, SineIn, BackOut, Linear };

// Progress 0..1 mapped through the easing curve (BackOut overshoots above 1
// on the way).
double applyEase(Ease ease, double t);

// A plain numeric property of a clip, reached through accessors. `key`
// names it for takeover; the accessors must stay valid while the clip lives.
struct NumberProperty {
  std::string key;
  double target = 0;
  std::function<double()> get;
  std::function<void(double)> set;
};

struct TweenSpec {
  std::optional<double> x, y, scaleX, scaleY, alpha, rotation;
  // The x/y path passes through this point halfway (a quadratic curve);
  // needs both x and y.
  std::optional<Point> through;
  std::vector<NumberProperty> numbers;
  Ease ease = Ease::Out;
  std::function<void()> onComplete;
};

using TweenId = std::uint64_t;

// One step of a sequence: a tween of `seconds` to `spec`. Its completion
// runs when the step ends, before the next step starts.
struct TweenStep {
  double seconds = 0;
  TweenSpec spec;
};

class Tweener {
 public:
  explicit Tweener(Scheduler& clock) : clock_(clock) {}

  TweenId to(Clip& clip, double seconds, TweenSpec spec);
  // Plays `steps` on `clip` one after the other, written in the order they
  // play: each starts on the tick its predecessor ends, as a tween started
  // from the predecessor's completion would. The rest of the sequence is
  // dropped with its step when the clip is gone or off the stage, or when a
  // newer tween takes the step's properties over. Returns the first step's
  // tween.
  TweenId sequence(Clip& clip, std::vector<TweenStep> steps);
  bool cancel(TweenId id);
  void killTweensOf(const Clip& clip);
  bool active(TweenId id) const;
  std::size_t count() const { return tweens_.size(); }
  // Drops every tween; no callback runs.
  void clear() { tweens_.clear(); }
  // Moves every tween to the current time; called once per frame tick.
  void update();

 private:
  struct Channel {
    std::string key;
    double from = 0, to = 0;
    std::optional<double> control;  // quadratic control value
    std::function<void(Clip&, double)> set;
  };
  struct Tween {
    TweenId id = 0;
    std::weak_ptr<Clip> clip;
    const Clip* owner = nullptr;
    Micros start = 0;
    Micros duration = 0;
    Ease ease = Ease::Out;
    std::vector<Channel> channels;
    std::function<void()> onComplete;
  };

  void takeOver(const Clip* owner, const std::vector<Channel>& channels);

  Scheduler& clock_;
  TweenId nextId_ = 1;
  std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace velmora::rt
