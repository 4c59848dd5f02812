#pragma once
// The inventory bar `pannals` (class InventoryBar): the scroll arrows
// `Up_Arr` and `Down_Arr` and the scrolling layer `content`, which holds
// the slot markers nn0.. and the 65 item clips md1..md65. Also the proxy
// `called`, the one clip that flies in, counts and is dragged.
#include "runtime/clip.h"
#include "runtime/text_field.h"

namespace velmora {

// mdN: shows item N at bar size. The counted items also hold `gtxt`,
// the count of their stack.
class InventoryItem : public rt::Clip {
 public:
  explicit InventoryItem(int itemId);
  VELMORA_CLIP_CLASS(InventoryItem)
  int itemId() const { return itemId_; }

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  int itemId_;
};

// nnK: the place of slot K, drawn as an empty tile.
class SlotMarker : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(SlotMarker)
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `Up_Arr` and `Down_Arr`: a band across the bar with a chevron. Frame 1
// is the look of an arrow that can scroll, frame 2 of one at its bound.
// The chevron points the way the items it brings come from (`Up_Arr`, at
// the top, brings the later items up from below), and a badge counts the
// held items that lie beyond the window on that side.
class ScrollArrow : public rt::Clip {
 public:
  explicit ScrollArrow(bool pointsUp);
  VELMORA_CLIP_CLASS(ScrollArrow)
  int beyond() const { return beyond_; }
  void setBeyond(int n);
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  bool up_;
  int beyond_ = 0;
};

class InventoryBar : public rt::Clip {
 public:
  InventoryBar();
  VELMORA_CLIP_CLASS(InventoryBar)

  // What the arrows do: one page on, under the input lock.
  void scrollUp(const rt::PointerEvent& e);
  void scrollDown(const rt::PointerEvent& e);
  // Shows on each arrow whether it can scroll from where `content` is.
  void showArrowStates();

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  void scrollBy(double dy);
  int firstInWindow() const;
  // How many held items lie past the window's last slot.
  int heldBelowWindow() const;
};

// `called`: frame N shows item N; it stops wherever code sends it.
class ItemProxy : public rt::Clip {
 public:
  ItemProxy();
  VELMORA_CLIP_CLASS(ItemProxy)
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
