#pragma once
// The rooms' children of the root timeline: the room frames `dor1` ..
// `dor5`, each on its own scene frame, under the scene controls.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "runtime/clip.h"

namespace velmora {

class Ads;

void addRoomChildren(rt::Timeline& root);
// Adds the rooms' operations, if any, to the by-name table of Ads.
void addRoomOperations(std::map<std::string, std::function<void(Ads&, std::optional<int>)>>& ops);

}  // namespace velmora
