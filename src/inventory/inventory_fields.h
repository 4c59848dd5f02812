#pragma once
// Plain-valued fields of `Ads` that belong to the inventory, the examine
// panel and the drop table, one per line: type, name, start value. They
// join the shell's own list in ads.h (declaration, start values, access by
// name). The held list `array`, `total`, `ans`, `abcdefgh` and `coomonboo`
// stand in the shell's list, where the save slot finds them.
#include <cstdint>
#include <string>
#include <vector>

#define VELMORA_ADS_INVENTORY_FIELDS(X)                                             \
  /* the pointer position of the last tap on a bar item (root coordinates) */       \
  X(std::int32_t, valx, 0)                                                          \
  X(std::int32_t, valy, 0)                                                          \
  /* true while the examine panel is open */                                        \
  X(bool, DragClip, false)                                                          \
  /* the drag in progress carries a piece taken off a counted stack */              \
  X(bool, dragSpentPiece, false)
