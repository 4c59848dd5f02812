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

// The version of the key list above, written in the record's header. Raise
// it whenever the key list or a key's meaning changes, and add the step
// that brings a record of the previous version up to it to the migrations
// in save_slot.cpp, and the key list of the new layout, in order with its
// types, to tests/fixtures/slot_keys_layoutN.txt.
inline constexpr int kSlotLayout = 1;

// Rewrites a record of layout `from` into layout `from + 1`.
struct SlotMigration {
  int from;
  void (*step)(rt::KeyValueStore& so);
};

// Brings an opened record to `current` before the game reads it: a record
// without a layout (written before layouts were numbered) holds layout 1;
// older records go through `steps` one version at a time; a record of a
// newer layout than `current`, or one that no step reaches, is set aside
// (logged) and the store starts empty. Afterwards the store writes
// `current`. The defaults are the game's own.
void upgradeSlot(rt::KeyValueStore& so, int current = kSlotLayout);
void upgradeSlot(rt::KeyValueStore& so, int current, const std::vector<SlotMigration>& steps);

// Writes one line when the store holds a record that the title cannot offer
// to resume (no int lastFrame of 1 or more), so that it is not hidden
// silently. Nothing for an empty store.
void reportUnresumableSlot(const rt::KeyValueStore& so, rt::Log& log);

}  // namespace velmora
