#pragma once
// Zoom views and drop boxes, the two content-clip shapes with fixed children.
//
// Zoom view: frame 1 shows a small view with a tap area `cc`; frame 2 is a
// further zoom with its own back button `Down_btn`. Tapping `cc` hides the
// room frame's back button and shows frame 2; the zoom's own back button
// shows the room frame's again and returns to frame 1. So the player leaves
// the zoom with its own back button and only then the close-up.
//
// Drop box: a close-up child `box` with a drop area `hit`. It rests at
// frame 1 until the drop table plays it from frame 2 (or from a label);
// what it does from there is its own.
#include "runtime/clip.h"

namespace velmora {

// `cc`: a tap area. Over a zoom view's small view it carries a magnifier
// badge, so the player sees there is more to look at.
class TapArea : public rt::Clip {
 public:
  explicit TapArea(rt::Rect area = rt::Rect::of(-60, -60, 120, 120), bool magnifier = true)
      : area_(area), magnifier_(magnifier) {}
  VELMORA_CLIP_CLASS(TapArea)

 protected:
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  rt::Rect area_;
  bool magnifier_;
};

// `hit`: the drop area of a drop box. It is hidden, so it never takes a
// tap; the drop table tests its bounds, which do not depend on visibility.
class DropArea : public rt::Clip {
 public:
  explicit DropArea(rt::Rect area = rt::Rect::of(-50, -50, 100, 100)) : area_(area) {}
  VELMORA_CLIP_CLASS(DropArea)

 protected:
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  rt::Rect area_;
};

class ZoomView : public rt::Clip {
 public:
  explicit ZoomView(rt::Timeline t) : Clip(std::move(t)) {}
  VELMORA_CLIP_CLASS(ZoomView)

  // Places `cc` over `area` on frame 1 and `Down_btn` on frame 2.
  static rt::Timeline& placeControls(rt::Timeline& t, rt::Rect area);

 protected:
  // Frame 1's part: arms `cc`.
  void armTapArea();
  // Frame 2's part: arms `Down_btn`.
  void armBackButton();
};

// A drop area `hit` over `area` on every frame of `t`.
rt::Timeline& placeDropArea(rt::Timeline& t, rt::Rect area);

}  // namespace velmora
