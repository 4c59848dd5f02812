#pragma once
// What a finger meets on the stage, for the runner's checks and the monkey.
#include <string>

#include "runtime/clip.h"

namespace velmora::playtest {

// A clip that answers the pointer: it has pointer down, up or click
// handlers, or shows the hand cursor.
bool listens(const rt::Clip& c);

// The control a tap on `c` reaches: the nearest clip at or above it that
// shows the hand cursor, as every enabled control does; null when none
// does. (Clips that only listen, like a room that answers a tap on its
// bare walls, are not controls.)
const rt::Clip* controlAt(const rt::Clip* c);

// A path for messages: instance names from the root, @Class for a clip
// without one.
std::string pathOf(const rt::Clip* clip);

}  // namespace velmora::playtest
