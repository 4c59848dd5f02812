#pragma once
// Art that shows state which can change while its clip stays on one frame
// (a flag of the game set somewhere else): `redrawOnChange` reads `state`
// once a frame and redraws the clip's current frame when the value differs
// from the one seen before. The watch is tied to the clip and ends with it;
// it needs the clip on a stage (call it from a frame script) and does
// nothing otherwise. A second call for the same clip keeps the first watch.
#include <utility>

#include "clip.h"
#include "stage.h"

namespace velmora::rt {

template <class F>
bool redrawOnChange(Clip& c, F state) {
  Stage* stage = c.stage();
  if (!stage) return false;
  auto seen = state();
  return stage->enterFrame.connectWhile(c.weak_from_this(), ListenerKey::named(&c, "redrawOnChange"),
                                        [&c, state = std::move(state), seen]() mutable {
                                          auto now = state();
                                          if (now == seen) return;
                                          seen = now;
                                          if (c.onStage()) c.redraw();
                                        });
}

}  // namespace velmora::rt
