#pragma once
// The ways out of the game: the in-game exit `ExitPanel` (saves, then
// quits), the `QuitNotice` (quits at once, without saving) and the
// `ReplayClip` (an animation that ends on a button that replays its parent).
#include "runtime/clip.h"

namespace velmora {

// A direct child of the root on the scene frames; `dm` is its button.
class ExitPanel : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(ExitPanel)
  ExitPanel();
 protected:
  void setup() override;
};

class QuitNotice : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(QuitNotice)
  QuitNotice();
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

class ReplayClip : public rt::Clip {
 public:
  static constexpr int kFrames = 165;
  VELMORA_CLIP_CLASS(ReplayClip)
  ReplayClip();
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
