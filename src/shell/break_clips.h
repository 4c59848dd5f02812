#pragma once
// The ad break. `nMc` rests on its frame "ends"; the countdown sends it to
// "adv", where its child `ins` (an `InterstitialBreakClip`) plays a short
// "a word from our studio" card. Inside it a `VideoBreakClip` asks for the
// break's video ad at its frame 97 and at its frame 100 sends its parent to
// the frame "ends" (122), where the interstitial is asked for, the
// countdown restarted and `nMc` put back to rest.
//
// The video clip does not play on its own: the card steps it once per
// frame of its own, so that when the card is frozen in the background the
// video clip is frozen with it.
#include "runtime/clip.h"
#include "runtime/text_field.h"

namespace velmora {

class AdBreakHolder : public rt::Clip {
 public:
  static constexpr int kRestFrame = 1;   // "ends"
  static constexpr int kBreakFrame = 2;  // "adv"
  AdBreakHolder();
  VELMORA_CLIP_CLASS(AdBreakHolder)
 protected:
  void setup() override;
};

class InterstitialBreakClip : public rt::Clip {
 public:
  static constexpr int kFrames = 122;
  InterstitialBreakClip();
  VELMORA_CLIP_CLASS(InterstitialBreakClip)
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

class VideoBreakClip : public rt::Clip {
 public:
  static constexpr int kFrames = 100;
  static constexpr int kShowFrame = 97;
  VideoBreakClip() : Clip(rt::Timeline{.frames = kFrames}) {}
  VELMORA_CLIP_CLASS(VideoBreakClip)
 protected:
  void setup() override;
};

// `txt1`: the seconds of play left before the next break. The countdown
// shows it only as a short notice in the last seconds before a break that
// has an ad to show.
class BreakCountdownText : public rt::TextField {
 public:
  static constexpr int kNoticeSeconds = 10;
  BreakCountdownText();
  VELMORA_CLIP_CLASS(BreakCountdownText)
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
