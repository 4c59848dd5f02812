#pragma once
// A pick-up lying in a scene: the item's own picture (the one the bar and
// the examine panel show) with a soft shadow under it.
#include "art/item_art.h"
#include "runtime/clip.h"

namespace velmora {

// Whether the glass holds water: from a filling at the gas can until the
// pour into the tank that this filling allows (the first filling before
// the first pour, the second before the second).
bool glassIsFull();
// How item `id` looks in the state the game is in: the glass full or
// empty, the flask and the bottle once opened in the examine panel.
art::Look itemLook(int id);

class ItemClip : public rt::Clip {
 public:
  ItemClip(int item, double size) : item_(item), size_(size) {}
  VELMORA_CLIP_CLASS(ItemClip)
  int item() const { return item_; }

 protected:
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  int item_;
  double size_;
};

// Makes an ItemClip, for timeline placement.
rt::ClipFactory itemClip(int item, double size = 56);

}  // namespace velmora
