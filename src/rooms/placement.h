#pragma once
// The rooms' children of the root timeline: the room frames `dor1` ..
// `dor5`, each on its own scene frame, under the scene controls; and the
// rooms' operations by name.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "runtime/clip.h"

namespace velmora {

// Places `dor1` .. `dor5` on the five scene frames from `firstScene`, with
// their left edge at x `left` (right of the inventory bar).
void addRoomChildren(rt::Timeline& root, int firstScene, double left);

// An operation of the rooms, called on the game's root.
using RoomOperation = std::function<void(rt::Clip& root, std::optional<int> arg)>;
// The shown room view's own operations: `clipFun1` re-arms its hotspots
// from MyVar, `endFun` closes its open close-up. Neither does anything on a
// scene without a room view.
const std::map<std::string, RoomOperation>& roomOperations();

}  // namespace velmora
