#include "inventory/placement.h"

namespace velmora {

void addInventoryChildren(rt::Timeline&, int, int) {}

void addInventoryOperations(std::map<std::string, std::function<void(Ads&, std::optional<int>)>>&) {}

}  // namespace velmora
