#pragma once
// The inventory's children of the root timeline: the bar, the examine panel
// and the proxy, placed on the scene frames so that they live across scenes.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "runtime/clip.h"

namespace velmora {

class Ads;

void addInventoryChildren(rt::Timeline& root, int firstScene, int lastScene);
// Adds the inventory's operations to the by-name table of Ads.
void addInventoryOperations(std::map<std::string, std::function<void(Ads&, std::optional<int>)>>& ops);

}  // namespace velmora
