#pragma once
// Scene "f1": the state prop of the stone case (`m4`) and the wall clock.
#include "rooms/props.h"
#include "runtime/clip.h"

namespace velmora {

// `m4`: the stone case's three panels, shut until `done`; open, it shows the
// symbol piece `injuct1` until that is taken (`injuct1` is 1).
VELMORA_STATE_PROP(F1StoneCaseProp)

// The wall clock of the room: a timed animation (lock on at 2, off at 31,
// stop at 32) whose pendulum would swing once, but nothing in the game
// starts it, so it stands still at frame 1.
class F1TimedClip : public rt::Clip {
 public:
  F1TimedClip();
  VELMORA_CLIP_CLASS(F1TimedClip)
  static constexpr int kRelease = 31, kRest = 32;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
