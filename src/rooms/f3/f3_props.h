#pragma once
// The state props of scene "f3", on the room-level looks of `m1` .. `m4`.
#include "rooms/props.h"

namespace velmora {

// `m1`: shut until `rot`; open, it shows `hammer` and `bowl` until taken.
VELMORA_STATE_PROP(F3HammerBowlProp)
// `m4`: shut until `pot1_hit`; open, it shows `bottle1` until taken and the
// symbol piece `injuct2` until that is taken (`injuct2` is 1).
VELMORA_STATE_PROP(F3BottleProp)

// `m2`: the slot box for the three round pieces. Until `round_hit` it shows
// its sockets `d1`, `d2`, `d3`, socket K filled exactly when `roundK_hit`;
// once `round_hit` holds it is open and shows `stone` and `gas1` until taken.
class F3StoneGasProp : public StateProp {
 public:
  F3StoneGasProp();
  VELMORA_CLIP_CLASS(F3StoneGasProp)

 protected:
  void unsolvedShown() override;
};

// `m3`: three pictures: shut (frame 1) until `knife_hit`; cut open with the
// flower (frame 2); cut open and empty (frame 3) once `flower_taken` too.
class F3FlowerProp : public StateProp {
 public:
  F3FlowerProp();
  VELMORA_CLIP_CLASS(F3FlowerProp)

 protected:
  void solvedShown() override;
};

}  // namespace velmora
