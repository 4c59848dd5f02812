#pragma once
// The controls that the root holds above every scene: the arrows, the
// clock, the pause button and overlay, and the fade overlay.
#include "runtime/clip.h"
#include "runtime/text_field.h"

namespace velmora {

enum class ArrowDirection { Right, Left, Up, Down };

// `Right_btn`, `Left_btn`, `Up_btn`, `Down_btn`: a round button with an
// arrow pointing where it leads. An arrow that leads nowhere from the scene
// on show is drawn dimmed and dashed, as a disabled control.
class SceneArrow : public rt::Clip {
 public:
  const char* className() const override { return "ArrowButton"; }
  bool leads() const { return leads_; }
  void setLeads(bool leads);

 protected:
  void drawArrow(rt::Drawing& d, ArrowDirection dir) const;

 private:
  bool leads_ = true;
};

template <ArrowDirection D>
class ArrowButton : public SceneArrow {
 protected:
  void drawFrame(int, rt::Drawing& d) override { drawArrow(d, D); }
};
using RightArrow = ArrowButton<ArrowDirection::Right>;
using LeftArrow = ArrowButton<ArrowDirection::Left>;
using UpArrow = ArrowButton<ArrowDirection::Up>;
using DownArrow = ArrowButton<ArrowDirection::Down>;

// `timer_txt`: minutes and seconds of play.
class ClockText : public rt::TextField {
 public:
  ClockText();
  VELMORA_CLIP_CLASS(ClockText)
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

// The score under the clock, kept in step with `Ads.score` on every frame.
class ScoreBadge : public rt::TextField {
 public:
  ScoreBadge();
  VELMORA_CLIP_CLASS(ScoreBadge)
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `pause_btn`: frame 1 the running look (two bars), frame 2 the paused
// look (a play triangle).
class PauseButton : public rt::Clip {
 public:
  PauseButton() : Clip(rt::Timeline{.frames = 2}) {}
  VELMORA_CLIP_CLASS(PauseButton)
 protected:
  void setup() override { addFrameScript(1, [this] { stop(); }); }
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `pauseBg`: covers the game while it is paused; its own `pause_btn`
// resumes it, beside the sound (`mute_btn`) and language (`lang_btn`)
// controls.
class PauseOverlay : public rt::Clip {
 public:
  PauseOverlay();
  VELMORA_CLIP_CLASS(PauseOverlay)
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `BlackTween`: 12 frames; at frame 1 it stops and lets pointer input
// through; played from frame 2 it fades out over the scene change and
// stops at frame 12.
class FadeOverlay : public rt::Clip {
 public:
  static constexpr int kFrames = 12;
  FadeOverlay() : Clip(rt::Timeline{.frames = kFrames}) {}
  VELMORA_CLIP_CLASS(FadeOverlay)
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
