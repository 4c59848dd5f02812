#include "rooms/placement.h"

namespace velmora {

void addRoomChildren(rt::Timeline&) {}

void addRoomOperations(std::map<std::string, std::function<void(Ads&, std::optional<int>)>>&) {}

}  // namespace velmora
