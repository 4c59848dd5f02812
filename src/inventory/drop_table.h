#pragma once
// The drop table: the ordered rows that resolve a released item. Each row
// names the item, the place (a scene, for rows on room targets, which also
// need the examine panel closed; or a frame of the examine panel), the drop
// area the proxy must overlap, further conditions on clip frames and
// flags, the effect, the ending and the re-arm delay. The first row whose
// every condition holds wins. The rows are data (drop_table.cpp); the
// logic that walks them is drop_rules.cpp.
#include <vector>

#include "inventory/inventory_root.h"

namespace velmora::drop {

enum class Ending {
  UseUp,     // coomonremo: the item leaves the bar
  HandOver,  // the target's animation takes the item on (glassfun, usifun)
  Return,    // allhidefun: the item goes back to its slot
};

// A further condition of a row.
struct Check {
  enum class Kind { Frame, Label, FlagOn, FlagOff };
  Kind kind;
  const char* path = nullptr;  // clip path from the root (Frame, Label)
  int frame = 0;
  const char* label = nullptr;
  const bool* flag = nullptr;
};

// One step of an effect.
struct Step {
  enum class Kind { Set, Play, PlayLabel, Show, Hide, Lock, Unlock, Rearm, Call, Later };
  Kind kind;
  const char* path = nullptr;
  int frame = 0;
  const char* label = nullptr;
  bool* flag = nullptr;
  void (InventoryRoot::*op)() = nullptr;
  double ms = 0;
};

struct Place {
  const char* scene = nullptr;  // the root's label, for a room row
  int panelFrame = 0;           // the panel's frame, for a panel row
};

struct Row {
  int number;
  int item;
  Place place;
  const char* area;           // the drop area, from the root
  std::vector<Check> checks;  // further conditions
  std::vector<Step> effect;   // runs before the ending
  Ending ending;
  std::vector<Step> then;     // runs after the ending
  int rearmMs;                // abcdefgh stays set this long
};

// The thirty rows in their order.
const std::vector<Row>& table();

// Whether `row` matches a release of `item` as the tree stands now.
bool holds(const InventoryRoot& ads, const Row& row, int item);
// The first row that matches; null when none does.
const Row* firstMatch(const InventoryRoot& ads, int item);
// Runs the row: effect, ending, what follows it, then the re-arm guard.
void run(InventoryRoot& ads, const Row& row);
// For a release that no row took: the hotspot of the scene on show that
// the proxy lies on, in the room view, whose close-up holds the drop area
// of a row for `item` whose flags all hold, and that a tap opens. Null
// when there is none: the drop would not have been taken in a close-up.
const rt::Clip* shutCloseUpFor(const InventoryRoot& ads, int item);

// ---- builders for the table ----
// clang-format off
inline Check at(const char* path, int frame)                 { return {Check::Kind::Frame, path, frame}; }
inline Check opened(const char* hotspot)                     { return at(hotspot, 2); }
inline Check labelled(const char* path, const char* label)   { return {Check::Kind::Label, path, 0, label}; }
inline Check on(const bool& flag)                            { return {Check::Kind::FlagOn, nullptr, 0, nullptr, &flag}; }
inline Check off(const bool& flag)                           { return {Check::Kind::FlagOff, nullptr, 0, nullptr, &flag}; }

inline Step set(bool& flag)                                  { return {Step::Kind::Set, nullptr, 0, nullptr, &flag}; }
inline Step play(const char* path, int frame)                { return {Step::Kind::Play, path, frame}; }
inline Step play(const char* path, const char* label)        { return {Step::Kind::PlayLabel, path, 0, label}; }
inline Step show(const char* path)                           { return {Step::Kind::Show, path}; }
inline Step hide(const char* path)                           { return {Step::Kind::Hide, path}; }
inline Step lock()                                           { return {Step::Kind::Lock}; }
inline Step unlock()                                         { return {Step::Kind::Unlock}; }
inline Step rearm(const char* roomView)                      { return {Step::Kind::Rearm, roomView}; }
inline Step call(void (InventoryRoot::*op)())                          { return {Step::Kind::Call, nullptr, 0, nullptr, nullptr, op}; }
// `op` after `ms`, for the target holding the row's drop area: it does
// nothing if that target is no longer on the stage by then.
inline Step later(double ms, void (InventoryRoot::*op)())              { return {Step::Kind::Later, nullptr, 0, nullptr, nullptr, op, ms}; }

inline Place room(const char* scene)                         { return {scene, 0}; }
inline Place panel(int frame)                                { return {nullptr, frame}; }
// clang-format on

}  // namespace velmora::drop
