/*
 * Fits the design canvas into the window and feeds mouse and finger events through that fit to the
 * stage as one pointer. setWindowSize stores the fit that stagePoint and handle both convert with,
 * so it has to run again when the window's size changes. handle gives each step to the stage
 * first, then to the observer.
 */
#include "window_input.h"

#include <algorithm>
#include <cmath>

namespace velmora::app {

Letterbox fitCanvas(int w, int h, double canvasW, double canvasH) {
  Letterbox box;
  // An empty area or canvas gets the default box, whose scale of 1 keeps toCanvas from dividing by
  // zero.
  if (w <= 0 || h <= 0 || canvasW <= 0 || canvasH <= 0) return box;
  // The smaller ratio fits both axes: 1000 x 480 around an 800 x 480 canvas gives min(1.25, 1) =
  // 1, so x becomes 100.
  box.scale = std::min(w / canvasW, h / canvasH);
  box.width = std::min(w, static_cast<int>(std::lround(canvasW * box.scale)));
  box.height = std::min(h, static_cast<int>(std::lround(canvasH * box.scale)));
  box.x = (w - box.width) / 2;
  box.y = (h - box.height) / 2;
  return box;
}

void PointerMapper::setWindowSize(int w, int h) {
  width_ = w > 0 ? w : 1;
  height_ = h > 0 ? h : 1;
  box_ = fitCanvas(width_, height_, stage_.width(), stage_.height());
}

std::optional<rt::Point> PointerMapper::stagePoint(const SDL_Event& e) const {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      return toCanvas(e.motion.x, e.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return toCanvas(e.button.x, e.button.y);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // Finger positions are fractions of the window.
      return toCanvas(e.tfinger.x * width_, e.tfinger.y * height_);
    default:
      return std::nullopt;
  }
}

bool PointerMapper::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      // SDL can repeat a touch as a mouse event; the finger cases already cover it.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      rt::Point p = toCanvas(e.motion.x, e.motion.y);
      stage_.pointerMove(p);
      tell(PointerStep::Move, p);
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      rt::Point p = toCanvas(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        stage_.pointerDown(p);
        tell(PointerStep::Press, p);
      } else {
        stage_.pointerUp(p);
        tell(PointerStep::Release, p);
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      rt::Point p = *stagePoint(e);
      if (e.type == SDL_FINGERDOWN) {
        if (fingerDown_) return true;
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        stage_.pointerMove(p);
        stage_.pointerDown(p);
        tell(PointerStep::Press, p);
      } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
        if (e.type == SDL_FINGERMOTION) {
          stage_.pointerMove(p);
          tell(PointerStep::Move, p);
        } else {
          // Another finger still resting on the window stays ignored after this, since only a new
          // SDL_FINGERDOWN sets finger_.
          fingerDown_ = false;
          stage_.pointerUp(p);
          tell(PointerStep::Release, p);
        }
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace velmora::app
