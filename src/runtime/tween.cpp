#include "tween.h"

#include <algorithm>
#include <cmath>

namespace velmora::rt {

double applyEase(Ease ease, double t) {
  // The curves meet their end points exactly, whatever rounding inside says.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::Out:
      return 1 - (1 - t) * (1 - t);
    case Ease::SineIn:
      return 1 - std::cos(t * M_PI / 2);
    case Ease::BackOut: {
      constexpr double s = 1.70158;
      double u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
  }
  return t;
}

TweenId Tweener::sequence(Clip& clip, std::vector<TweenStep> steps) {
  if (steps.empty()) return 0;
  auto rest = std::make_shared<std::vector<TweenStep>>(std::move(steps));
  std::weak_ptr<Clip> target = clip.self();
  // Step k's completion runs its own callback, then starts step k + 1.
  struct Runner {
    Tweener* tweens;
    std::shared_ptr<std::vector<TweenStep>> steps;
    std::weak_ptr<Clip> target;
    TweenId play(std::size_t k) const {
      ClipPtr clip = target.lock();
      if (!clip || k >= steps->size()) return 0;
      TweenStep step = (*steps)[k];
      auto own = std::move(step.spec.onComplete);
      Runner next = *this;
      step.spec.onComplete = [own, next, k] {
        if (own) own();
        next.play(k + 1);
      };
      return tweens->to(*clip, step.seconds, std::move(step.spec));
    }
  };
  return Runner{this, rest, target}.play(0);
}

TweenId Tweener::to(Clip& clip, double seconds, TweenSpec spec) {
  auto tw = std::make_shared<Tween>();
  tw->id = nextId_++;
  tw->clip = clip.self();
  tw->owner = &clip;
  tw->start = clock_.now();
  tw->duration = std::isfinite(seconds) && seconds > 0 ? static_cast<Micros>(std::llround(seconds * 1e6)) : 0;
  tw->ease = spec.ease;
  tw->onComplete = std::move(spec.onComplete);

  auto add = [&](const char* key, std::optional<double> target, double from, auto setter) {
    if (target) tw->channels.push_back(Channel{key, from, *target, std::nullopt, setter});
  };
  add("x", spec.x, clip.x, [](Clip& c, double v) { c.x = v; });
  add("y", spec.y, clip.y, [](Clip& c, double v) { c.y = v; });
  add("scaleX", spec.scaleX, clip.scaleX, [](Clip& c, double v) { c.scaleX = v; });
  add("scaleY", spec.scaleY, clip.scaleY, [](Clip& c, double v) { c.scaleY = v; });
  add("alpha", spec.alpha, clip.alpha, [](Clip& c, double v) { c.alpha = v; });
  add("rotation", spec.rotation, clip.rotation(), [](Clip& c, double v) { c.setRotation(v); });
  if (spec.through && spec.x && spec.y) {
    // A quadratic curve from start to end that passes through the point at
    // its middle: control = 2 * through - (start + end) / 2.
    for (auto& ch : tw->channels) {
      if (ch.key == "x") ch.control = 2 * spec.through->x - (ch.from + ch.to) / 2;
      if (ch.key == "y") ch.control = 2 * spec.through->y - (ch.from + ch.to) / 2;
    }
  }
  for (auto& n : spec.numbers) {
    if (!n.get || !n.set) continue;
    auto set = n.set;
    tw->channels.push_back(Channel{n.key, n.get(), n.target, std::nullopt, [set](Clip&, double v) { set(v); }});
  }
  takeOver(&clip, tw->channels);
  tweens_.push_back(tw);
  return tw->id;
}

void Tweener::takeOver(const Clip* owner, const std::vector<Channel>& channels) {
  for (auto& old : tweens_) {
    if (old->owner != owner) continue;
    std::erase_if(old->channels, [&](const Channel& ch) {
      return std::any_of(channels.begin(), channels.end(), [&](const Channel& n) { return n.key == ch.key; });
    });
  }
  // Older tweens left with nothing to animate end without their callback.
  std::erase_if(tweens_, [&](const auto& t) { return t->owner == owner && t->channels.empty(); });
}

bool Tweener::cancel(TweenId id) {
  auto n = std::erase_if(tweens_, [&](const auto& t) { return t->id == id; });
  return n > 0;
}

void Tweener::killTweensOf(const Clip& clip) {
  std::erase_if(tweens_, [&](const auto& t) { return t->owner == &clip; });
}

bool Tweener::active(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return t->id == id; });
}

void Tweener::update() {
  Micros now = clock_.now();
  // Callbacks may start, take over or cancel tweens; walk a snapshot and
  // check that each tween is still listed before touching it.
  auto snapshot = tweens_;
  for (auto& tw : snapshot) {
    if (std::find(tweens_.begin(), tweens_.end(), tw) == tweens_.end()) continue;
    if (tw->start == now && tw->duration > 0) continue;  // started during this tick
    ClipPtr clip = tw->clip.lock();
    // A clip that is gone, or was taken off the stage, silences its tween
    // and the tween's completion with it.
    if (!clip || !clip->onStage()) {
      cancel(tw->id);
      continue;
    }
    double t = tw->duration == 0 ? 1.0 : std::min(1.0, static_cast<double>(now - tw->start) / tw->duration);
    double e = applyEase(tw->ease, t);
    for (auto& ch : tw->channels) {
      double v;
      if (t >= 1) {
        v = ch.to;
      } else if (ch.control) {
        double u = 1 - e;
        v = u * u * ch.from + 2 * u * e * *ch.control + e * e * ch.to;
      } else {
        v = ch.from + (ch.to - ch.from) * e;
      }
      ch.set(*clip, v);
    }
    if (t >= 1) {
      auto done = std::move(tw->onComplete);
      cancel(tw->id);
      if (done) done();
    }
  }
}

}  // namespace velmora::rt
