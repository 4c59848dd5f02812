#pragma once
// The state prop of scene "f4", on the room-level look of `m1`.
#include "rooms/props.h"

namespace velmora {

// `m1`: the number lock, shut until `num296`; open, it shows the round
// piece `round_2` until that is taken (`round2` is 1).
VELMORA_STATE_PROP(F4RoundProp)

}  // namespace velmora
