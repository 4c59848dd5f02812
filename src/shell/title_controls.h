#pragma once
// The controls of the title, instructions and end screens. Each is drawn
// around its origin, so that press feedback that scales it stays centred.
#include "runtime/clip.h"
#include "runtime/text_field.h"

namespace velmora {

// `play_btn`: starts a new game.
class PlayButton : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(PlayButton)
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `loadbtn`: frame 1 is the inactive look (nothing to resume), frame 2 the
// active one.
class LoadButton : public rt::Clip {
 public:
  LoadButton() : Clip(rt::Timeline{.frames = 2}) {}
  VELMORA_CLIP_CLASS(LoadButton)
 protected:
  // Two looks, never an animation: it rests until the title picks one.
  void setup() override { addFrameScript(1, [this] { stop(); }); }
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `rateBtn`: a star that opens the store's rating page.
class RateButton : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(RateButton)
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `next_btns`: leaves the instructions for the first scene.
class NextButton : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(NextButton)
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `again_btn`: back to the title for a new game.
class AgainButton : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(AgainButton)
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `total_txt` and `time_txt`: the final score and the time played, large,
// each on its plate of the end screen.
class ScoreText : public rt::TextField {
 public:
  ScoreText();
  VELMORA_CLIP_CLASS(ScoreText)
};

}  // namespace velmora
