#pragma once
// `SplashClip`: the start-up splash on the root's start frame. It holds its
// first frame for 5000 ms (while the first interstitial and video ad load),
// then animates, offers the preloaded interstitial at frame 256, and at
// frame 274 sends the root to the title screen. The animation runs its 273
// frames in kAnimationMs of the clock, several frames a tick, each frame's
// script in order; a tap after the hold runs it to its end at once.
#include "runtime/clip.h"

namespace velmora {

class SplashClip : public rt::Clip {
 public:
  static constexpr int kFrames = 274;
  static constexpr double kHoldMs = 5000;
  static constexpr int kInterstitialFrame = 256;
  static constexpr double kAnimationMs = 2800;

  SplashClip() : Clip(rt::Timeline{.frames = kFrames}) {}
  VELMORA_CLIP_CLASS(SplashClip)

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  void startAnimation();
  // Steps frame by frame, each frame's script in order, up to `frame`;
  // stops once the splash has left the stage.
  void stepTo(int frame);

  double animationStartMs_ = -1;  // on the clock; -1 while the hold lasts
};

}  // namespace velmora
