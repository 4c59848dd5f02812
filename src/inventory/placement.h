#pragma once
// The inventory's children of the root timeline: the bar, the examine panel
// and the proxy, placed on the scene frames so that they live across scenes.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "runtime/clip.h"
#include "runtime/operations.h"

namespace velmora {

class InventoryRoot;
using InventoryOperation = rt::OperationOf<InventoryRoot>;

// Places `pannals` (InventoryBar), `panel` (ExaminePanel, parked closed at
// (1500, 230)) and `called` (the proxy, parked at x -500) on the frames
// firstScene..lastScene, in that stacking order. The proxy brings itself to
// the front of the root whenever it flies or is dragged.
void addInventoryChildren(rt::Timeline& root, int firstScene, int lastScene);
// The inventory's operations by name, for the root's table. `subtakeInv`
// takes its item id as the argument; `pannalscontentclicks N` taps the bar
// clip of item N; `btncloserfuns` and `hitfunscheck` get an event at the
// pointer.
const std::map<std::string, InventoryOperation>& inventoryOperations();

}  // namespace velmora
