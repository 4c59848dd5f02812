#pragma once
// The save slot's key list: every key saveFun writes, in its order, with
// the field it comes from.
#include <string_view>
#include <vector>

#include "runtime/log.h"
#include "runtime/store.h"

namespace velmora {

enum class SlotSource { Ads, MyVar, Live };

struct SlotKey {
  std::string_view key;
  SlotSource source;
  std::string_view field;  // the source field's name; empty for a live object
};

const std::vector<SlotKey>& saveSlotKeys();

// Writes one line when the store holds a record that the title cannot offer
// to resume (no int lastFrame of 1 or more), so that it is not hidden
// silently. Nothing for an empty store.
void reportUnresumableSlot(const rt::KeyValueStore& so, rt::Log& log);

}  // namespace velmora
