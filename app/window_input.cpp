#include "window_input.h"

namespace velmora::app {

bool PointerMapper::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      stage_.pointerMove(toCanvas(e.motion.x, e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      rt::Point p = toCanvas(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        stage_.pointerDown(p);
      } else {
        stage_.pointerUp(p);
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window, so they map straight
      // onto the canvas.
      rt::Point p{e.tfinger.x * stage_.width(), e.tfinger.y * stage_.height()};
      if (e.type == SDL_FINGERDOWN) {
        if (fingerDown_) return true;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        stage_.pointerMove(p);
        stage_.pointerDown(p);
      } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
        if (e.type == SDL_FINGERMOTION) {
          stage_.pointerMove(p);
        } else {
          fingerDown_ = false;
          stage_.pointerUp(p);
        }
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace velmora::app
