#pragma once
// A press that is not yet a tap or a drag: after a pointer down, the stage
// is watched until the pointer moves farther than a slop from where it went
// down (the press becomes a drag) or is released first (it was a tap).
// Exactly one of the two answers runs, once; the watch then ends. It is
// tied to an owner clip: once the owner is gone, neither answer runs.
#include <functional>

#include "runtime/clip.h"
#include "runtime/stage.h"

namespace velmora::rt {

struct PressAnswers {
  std::function<void(const PointerEvent&)> dragged;   // the move that left the slop
  std::function<void(const PointerEvent&)> released;  // released within the slop
};

// Watches the press that went down at `start` (stage coordinates). A new
// watch by the same owner replaces an older one.
void watchPress(Stage& stage, Clip& owner, Point start, double slop, PressAnswers answers);
// Ends the owner's watch without an answer.
void endPressWatch(Stage& stage, const Clip& owner);

}  // namespace velmora::rt
