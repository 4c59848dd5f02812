#pragma once
// The close-up contents of scene "f3": the disc puzzle on the wall box of
// `m1`, the slot box of `m2` that takes three round pieces, the red box of
// `m3` that the knife cuts open, and the chest of `m4` that the flower pot
// opens.
#include "rooms/zoom_view.h"
#include "runtime/clip.h"

namespace velmora {

// One disc of F3DiscPuzzle, drawn round its centre with an arrow that
// points straight up when the disc is upright (rotation 0). `num` picks
// its colours.
class F3Disc : public rt::Clip {
 public:
  F3Disc() = default;
  VELMORA_CLIP_CLASS(F3Disc)
  static constexpr double kRadius = 54;

 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

// The close-up of `m1`: the wall box, a zoom view. Frame 2 holds four
// discs `a1` .. `a4`, set to 160, 100, 60 and 140 degrees on every entry,
// and a turn button `r1` .. `r4` under each. A button turns its disc 20
// degrees clockwise in 0.2 s; while a disc turns the puzzle takes no
// pointer input. When a turn leaves all four upright the box opens (lock
// on at 3, off at 15) and rests at "a3" (16) with `hammer` (15) and
// `bowl` (35). Once `rot` is set it starts at its rest frame.
class F3DiscPuzzle : public ZoomView {
 public:
  F3DiscPuzzle();
  VELMORA_CLIP_CLASS(F3DiscPuzzle)
  static constexpr int kRelease = 15, kRest = 16;
  static constexpr double kTurn = 20;          // degrees per press
  static constexpr double kTurnSeconds = 0.2;
  static constexpr double kStart[4] = {160, 100, 60, 140};

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  rt::Clip* disc(int k) const;
  void setDiscs();
  void armButtons(bool armed);
  void turn(int k);
  void turned(int k, double target);
  bool upright() const;
};

// `box` of `m2`: three round sockets. Socket K shows its piece `dK`
// exactly when `roundK_hit`; the drop table fills them one by one and,
// after the third, plays the box from frame 2: the lid opens (lock on at
// 2, off at 15) and it rests at "a3" (16) with `gas1` (17) and `stone`
// (16). Once `round_hit` is set it starts at its rest frame.
class F3RoundSlotBox : public rt::Clip {
 public:
  F3RoundSlotBox();
  VELMORA_CLIP_CLASS(F3RoundSlotBox)
  static constexpr int kRelease = 15, kRest = 16;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `box` of `m3`: the red box tied shut with a cord. The knife (item 31)
// cuts the cord and the doors fall open (lock on at 2, off at 25); it
// rests at "a3" (26) with `flower` (20). Once `knife_hit` is set it starts
// at its rest frame.
class F3KnifeBox : public rt::Clip {
 public:
  F3KnifeBox();
  VELMORA_CLIP_CLASS(F3KnifeBox)
  static constexpr int kRelease = 25, kRest = 26;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `box` of `m4`: the chest whose lid hangs on a counterweight. The flower
// pot (item 12) set on its scale pan weighs the pan down, the chain runs
// and the lid lifts (lock on at 2, off at 234); it rests at "a3" (235)
// with `bottle1` (18) and the symbol piece `injuct2` (10). Once `pot1_hit`
// is set it starts at its rest frame.
class F3PotBox : public rt::Clip {
 public:
  F3PotBox();
  VELMORA_CLIP_CLASS(F3PotBox)
  static constexpr int kRelease = 234, kRest = 235;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// Disc `k` (1..4) of the wall box centred on `c`, drawn turned `deg`
// degrees clockwise from upright at `scale` times its size; its arrow is
// green when `up`.
void drawF3Disc(rt::Drawing& d, int k, rt::Point c, double deg, bool up, double scale = 1);

}  // namespace velmora
