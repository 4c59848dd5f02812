#pragma once
// The title screen's backdrop: falling snow over a slideshow of the winter
// pictures that ship with the game, and the game's name above it.
#include "runtime/clip.h"

namespace velmora {

struct GameContext;

// The snow layer for the title, or, where the device cannot draw into
// pixel data or load images, an empty clip (with a diagnostic line).
rt::ClipPtr makeTitleSnow(GameContext& game);
// The end screen's snow: flakes alone, falling over the night it draws.
rt::ClipPtr makeEndSnow(GameContext& game);

// The name of the game and its tagline, drawn over the snow.
class TitleBanner : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(TitleBanner)
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
