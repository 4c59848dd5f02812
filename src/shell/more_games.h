#pragma once
// The panel of our other games (`more`, a `MoreGamesClip`), opened from the
// title's "More games" button `more_btn`: four tiles `b1`..`b4` that open
// each game's store page, `rateBtn` for this game's ratings page, `yes`
// for the list of all our apps and `no` to close the panel. Every one of
// them shrinks and springs back when pressed.
#include "runtime/clip.h"

namespace velmora {

// A control of the panel, with the scale it had when the panel started.
class MoreGamesControl : public rt::Clip {
 public:
  using Clip::Clip;
  double scalevx = 1;
  double scalevy = 1;
};

// A tile of one sibling game; `aa` is its number 1..4.
class MoreGamesTile : public MoreGamesControl {
 public:
  int aa = 0;
  VELMORA_CLIP_CLASS(MoreGamesTile)
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

class MoreGamesClip : public rt::Clip {
 public:
  static constexpr double kPressShrink = 0.3;
  static constexpr double kSpringSeconds = 0.2;
  MoreGamesClip();
  VELMORA_CLIP_CLASS(MoreGamesClip)
  // The sibling app list as the panel stored it when it started.
  const char* const* siblings() const { return siblings_; }
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
 private:
  void pressed(MoreGamesControl& c);
  const char* const* siblings_ = nullptr;
};

// The end screen's row of our other games (`games`): the same four tiles
// `b1`..`b4`, smaller, under a line that names them.
class SiblingGamesRow : public rt::Clip {
 public:
  SiblingGamesRow();
  VELMORA_CLIP_CLASS(SiblingGamesRow)
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `more_btn` on the title.
class MoreGamesButton : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(MoreGamesButton)
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
