#pragma once
// The state props of scene "main", one on the room-level look of each of the
// hotspots `m1` .. `m3`.
#include "rooms/props.h"

namespace velmora {

// `m1`: the tile picture, dealt until `puzzle`; solved, it shows the picture
// whole and the two tubes `tupe` and `tupe1` until they are taken.
VELMORA_STATE_PROP(MainTubesProp)
// `m2`: the cabinet's round socket, empty until `puchi_hit`.
VELMORA_STATE_PROP(MainPuchiProp)
// `m3`: the dial safe, shut until `symboldone`; open, it shows `glass` and
// `gas` until they are taken.
VELMORA_STATE_PROP(MainGasGlassProp)

}  // namespace velmora
