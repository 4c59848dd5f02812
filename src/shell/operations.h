#pragma once
// The operations of `Ads` by name, as clip scripts call them; the playtest
// runner's `call NAME [INT]` goes through this table. Handlers of pointer
// events get an event at the pointer's position with the stage as target.
#include <map>
#include <string>

#include "runtime/operations.h"

namespace velmora {

class Ads;
using Operation = rt::OperationOf<Ads>;

const std::map<std::string, Operation>& adsOperations();

}  // namespace velmora
