#pragma once
// The close-up contents of scene "f1": the lid of the chest, the basin that
// takes the liquid, the glass cabinet, and the stone case with its three
// trace boards.
#include "rooms/zoom_view.h"
#include "runtime/clip.h"

namespace velmora {

// `lid` in the close-up of `m1`: frame 1 closed with its tap area `cc`,
// frame 2 open. Tapping `cc` sets `click1` and swings the lid open.
class F1Lid : public rt::Clip {
 public:
  F1Lid();
  VELMORA_CLIP_CLASS(F1Lid)
  double openness = 0;  // 0 closed .. 1 open, animated when the lid is lifted

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `box` of `m2` before the pour: the drop box for item 32. Played from
// frame 2 it pours under the input lock (on at 2, off at 48), then sends
// its hotspot to frame 3.
class F1LiquidBox : public rt::Clip {
 public:
  F1LiquidBox();
  VELMORA_CLIP_CLASS(F1LiquidBox)
  static constexpr int kRelease = 48, kRest = 49;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `box` of `m2` at its frame 3: the liquid reacting (lock on at 2, off at
// 60, rest "a3" at 62). It sets `liquid1_hit` as it starts.
class F1LiquidReaction : public rt::Clip {
 public:
  F1LiquidReaction();
  VELMORA_CLIP_CLASS(F1LiquidReaction)
  static constexpr int kRelease = 60, kRest = 62;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `m1` of F1GlassBox: a glint that runs over the cabinet each time the
// close-up shows it (lock on at 2, off at 52, rest at 53).
class F1GlassBoxIntro : public rt::Clip {
 public:
  F1GlassBoxIntro();
  VELMORA_CLIP_CLASS(F1GlassBoxIntro)
  static constexpr int kRelease = 52, kRest = 53;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `box` of `m3`: the glass cabinet, drop box for the glass (item 2, its
// first use). The glass set on its scale opens a drawer (lock on at 2, off
// at 202, when the glass goes back to the bar); at 203 the drawer offers
// `pasi` (item 5), whose taking records the glass's first use.
class F1GlassBox : public rt::Clip {
 public:
  F1GlassBox();
  VELMORA_CLIP_CLASS(F1GlassBox)
  static constexpr int kRelease = 202, kRest = 203;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `box` of `m4`: the stone case, a zoom view whose frame 2 holds the trace
// boards `t1` .. `t3`. Once all three are solved it opens (lock on at 3,
// off at 13) and rests at "a3" (14) with the symbol piece `injuct1`.
class F1StoneCase : public ZoomView {
 public:
  F1StoneCase();
  VELMORA_CLIP_CLASS(F1StoneCase)
  static constexpr int kRelease = 13, kRest = 14;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// The basin of `m2` in its close-up, liquid at `level` (0 empty .. 1 full).
void drawF1Basin(rt::Drawing& d, double level, rt::Color liquid);

}  // namespace velmora
