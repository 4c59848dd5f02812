#pragma once
// The examine panel `panel` (class ExaminePanel): frame 1 is the closed
// panel, frames 2 to 15 each show one examinable item large. Its close
// button `btn` stands on every frame. Each item frame but the still clue
// frames holds its content clip (panel_contents.h): frames 3, 4, 5, 7, 12
// and 15 as `box`, whose child `hit` is the drop area for items dragged
// onto the panel; frames 6, 8, 9 and 10 as `view`; frame 2 as `holder`.
// Frames 11, 13 and 14 show their clue still and set the clue flags hint1,
// hint2 and hint3 on arrival.
#include "runtime/clip.h"

namespace velmora {

class ExaminePanel : public rt::Clip {
 public:
  static constexpr int kFrames = 15;
  // Where the open panel stands, and where the closed one is parked.
  // Its right edge stays left of the clock and the score (x 630).
  static constexpr double kOpenX = 420, kOpenY = 230;
  static constexpr double kClosedX = 1500;

  ExaminePanel();
  VELMORA_CLIP_CLASS(ExaminePanel)

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `btn`: closes the panel.
class PanelCloseButton : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(PanelCloseButton)
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
