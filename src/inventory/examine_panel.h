#pragma once
// The examine panel `panel` (class ExaminePanel): frame 1 is the closed
// panel, frames 2 to 15 each show one examinable item large. Its close
// button `btn` stands on every frame; frames 3, 4, 5, 7, 12 and 15 carry
// the content clip `box` whose child `hit` is the drop area for items
// dragged onto the panel. Frames 11, 13 and 14 set the clue flags hint1,
// hint2 and hint3 on arrival.
#include "runtime/clip.h"

namespace velmora {

class ExaminePanel : public rt::Clip {
 public:
  static constexpr int kFrames = 15;
  // Where the open panel stands, and where the closed one is parked.
  static constexpr double kOpenX = 440, kOpenY = 230;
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

// `hit`: a drop area. Only its box counts (the drop table tests bounding
// boxes), so it is drawn as a faint square.
class PanelDropArea : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(PanelDropArea)
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `box` on a panel frame, standing in for the frame's content clip: it
// waits at frame 1 and, sent to frame 2 to play, runs its animation under
// the input lock (on at frame 3, off at frame 5) to its rest frame 6
// ("a3"). On the mirror's frame it hands item 26 back to `usifun` as it
// releases the lock, as the mirror's content does.
class PanelDropBox : public rt::Clip {
 public:
  static constexpr int kFrames = 6;
  explicit PanelDropBox(bool checksUsi);
  VELMORA_CLIP_CLASS(PanelDropBox)

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  bool checksUsi_;
};

}  // namespace velmora
