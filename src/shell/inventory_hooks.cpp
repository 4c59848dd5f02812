// Where the shell's first-entry set-up hands over to the inventory: the
// counts of the stackable items, the bar laid out from the held list, and
// the item clips and the panel's close button armed.
#include "shell/ads.h"

namespace velmora {

void Ads::inventoryGameSetUp(InventoryStep step) {
  switch (step) {
    case InventoryStep::Counts:
      showCountedItemCounts();
      break;
    case InventoryStep::Layout:
      restoreInventoryLayout();
      break;
    case InventoryStep::Items:
      inventrys();
      break;
  }
}

void Ads::clearDragFlag() { DragClip = false; }

}  // namespace velmora
