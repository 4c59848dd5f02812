#pragma once
// The save slot's key list: every key saveFun writes, in its order, with
// the field it comes from.
#include <string_view>
#include <vector>

namespace velmora {

enum class SlotSource { Ads, MyVar, Live };

struct SlotKey {
  std::string_view key;
  SlotSource source;
  std::string_view field;  // the source field's name; empty for a live object
};

const std::vector<SlotKey>& saveSlotKeys();

}  // namespace velmora
