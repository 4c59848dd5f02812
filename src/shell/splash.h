#pragma once
// `SplashClip`: the start-up splash on the root's start frame. It holds its
// first frame for 5000 ms (while the first interstitial and video ad load),
// then animates, offers the preloaded interstitial at frame 256, and at
// frame 274 sends the root to the title screen.
#include "runtime/clip.h"

namespace velmora {

class SplashClip : public rt::Clip {
 public:
  static constexpr int kFrames = 274;
  static constexpr double kHoldMs = 5000;
  static constexpr int kInterstitialFrame = 256;

  SplashClip() : Clip(rt::Timeline{.frames = kFrames}) {}
  VELMORA_CLIP_CLASS(SplashClip)

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
