#pragma once
// Turns SDL's mouse and touch events into the stage's single pointer. The
// window shows the design canvas stretched to its size in both directions,
// anchored top-left, so a window position maps back by the two scale
// factors. Only the left mouse button and the first finger down count; a
// second finger is ignored until the first one lifts.
#include <SDL.h>

#include "runtime/stage.h"

namespace velmora::app {

class PointerMapper {
 public:
  explicit PointerMapper(rt::Stage& stage) : stage_(stage) {}

  void setWindowSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
  }
  // Design-canvas point of a window position in window coordinates.
  rt::Point toCanvas(double wx, double wy) const {
    return {wx * stage_.width() / width_, wy * stage_.height() / height_};
  }
  // Returns true when the event was a pointer event (used or ignored).
  bool handle(const SDL_Event& e);

 private:
  rt::Stage& stage_;
  int width_ = 800;
  int height_ = 480;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
};

}  // namespace velmora::app
