#pragma once
// The operations of `Ads` by name, as clip scripts call them; the playtest
// runner's `call NAME [INT]` goes through this table. Handlers of pointer
// events get an event at the pointer's position with the stage as target.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace velmora {

class Ads;
using Operation = std::function<void(Ads&, std::optional<int> arg)>;

const std::map<std::string, Operation>& adsOperations();

}  // namespace velmora
