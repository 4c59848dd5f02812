#pragma once
// A pick-up lying in a scene: the item's own picture (the one the bar and
// the examine panel show) with a soft shadow under it.
#include "runtime/clip.h"

namespace velmora {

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
