#pragma once
// Plain-valued fields of the root that belong to the inventory, the examine
// panel and the drop table, one per line: type, name, start value. They are
// declared on the inventory's part of the root (inventory_root.h) and join
// the shell's lists in ads.h for start values and access by name. The held
// list and its companions come first: the save slot carries them among the
// shell's fields, in the shell's order.
#include <cstdint>
#include <string>
#include <vector>

#include "state/fields.h"

#define VELMORA_INVENTORY_HELD_FIELDS(X) \
  X(IntList, array, {})                  \
  X(std::int32_t, total, 65)             \
  X(std::int32_t, ans, 0)                \
  X(bool, abcdefgh, false)               \
  X(bool, coomonboo, false)

#define VELMORA_ADS_INVENTORY_FIELDS(X)                                             \
  /* the pointer position of the last tap on a bar item (root coordinates) */       \
  X(std::int32_t, valx, 0)                                                          \
  X(std::int32_t, valy, 0)                                                          \
  /* true while the examine panel is open */                                        \
  X(bool, DragClip, false)                                                          \
  /* the drag in progress carries a piece taken off a counted stack */              \
  X(bool, dragSpentPiece, false)
