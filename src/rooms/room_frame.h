#pragma once
// `RoomFrame`: the clip that wraps a scene's room view (`dor`) and the back
// button of its close-ups (`Down_btn`, hidden while no close-up is open).
// The root holds one per room scene, `dor1` on "main" to `dor5` on "f4".
#include "runtime/clip.h"

namespace velmora {

class RoomView;

// `Down_btn`: the round back button at the bottom of a close-up or zoom view.
class BackButton : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(BackButton)
  // Where every back button sits, in the room area's coordinates (its left
  // edge is the stage's x 88): at the bottom left, clear of the banner at
  // the bottom centre of the screen and of the scene controls.
  static constexpr double kX = 78, kY = 436;
  // Its word: its size, and the width it has beside the arrow. The pill
  // (128 wide, 64 to each side of kX) may widen by kGrowRight before it
  // meets the banner (x 240 of the stage) and by kGrowLeft before it meets
  // the bar (x 88).
  static constexpr double kWordSize = 22, kWordW = 70, kGrowRight = 6, kGrowLeft = 10;

 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

class RoomFrame : public rt::Clip {
 public:
  // `view` makes the room view; it is placed as `dor` under the back button.
  explicit RoomFrame(rt::ClipFactory view);
  VELMORA_CLIP_CLASS(RoomFrame)

  RoomView* view() const;
  // The back button's click: 10 ms later it hides itself and closes the
  // open close-up (`endFun` of the room view).
  void backPressed(const rt::PointerEvent& e);

 protected:
  void setup() override;

 private:
};

}  // namespace velmora
