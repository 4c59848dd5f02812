#pragma once
// The state props of scene "f2", on the room-level looks of `m1`, `m2`, `m5`.
#include "rooms/props.h"

namespace velmora {

// `m1`: the green safe, shut until `greendone`; open, it shows `bottle`
// until it is taken.
VELMORA_STATE_PROP(F2BottleProp)
// `m2`: the shape plaque, blank until `shapedone`; solved, its drawer is out
// with `tool1` in it until that is taken.
VELMORA_STATE_PROP(F2ToolProp)
// `m5`: the snake chest, shut until `snakedone`; open, it shows `game`
// until it is taken.
VELMORA_STATE_PROP(F2GameProp)

}  // namespace velmora
