#pragma once
// Work that serves a clip: a delayed call, a tween's completion, a handler
// of a signal that outlives the clip. Wrapped by `guardedBy`, the work runs
// only while the clip exists and is on a stage, so a clip that a frame
// change, a removal or a restart takes away leaves no pending work that
// could reach it. Work wrapped this way may capture the clip's `this`, and
// anything the clip owns, by raw pointer.
//
// Guard work by the clip it touches, not by the clip that asked for it: a
// delay that acts on a child must name the child.
#include <memory>
#include <utility>

#include "clip.h"

namespace velmora::rt {

template <class F>
auto guardedBy(Clip& c, F fn) {
  return [alive = c.weak_from_this(), fn = std::move(fn)](auto&&... args) mutable {
    if (auto held = alive.lock(); held && held->onStage()) fn(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace velmora::rt
