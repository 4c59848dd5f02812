#pragma once
// Turns SDL's mouse and touch events into the stage's single pointer. The
// window shows the design canvas at one scale on both axes, as large as
// fits, centred, with bars on the two sides left over (letterboxed), so a
// window position maps back through the same scale and offset. Only the
// left mouse button and the first finger down count; a second finger is
// ignored until the first one lifts.
#include <SDL.h>

#include <functional>
#include <optional>

#include "runtime/stage.h"

namespace velmora::app {

// Where a canvas of `canvasW` x `canvasH` sits in an area of `w` x `h`:
// scaled by `scale` and moved by (x, y). The scale keeps the canvas's
// aspect; the offset centres it, on whole units so that drawing starts on a
// pixel.
struct Letterbox {
  double scale = 1;
  int x = 0, y = 0;
  int width = 0, height = 0;  // the picture's size in the area
};
Letterbox fitCanvas(int w, int h, double canvasW, double canvasH);

// What the stage got, for a recorder: a press, a move or a release and
// where on the stage. A finger going down is one press (the stage also
// gets a move to that point first, as the playtest runner's press does).
enum class PointerStep { Press, Move, Release };

class PointerMapper {
 public:
  explicit PointerMapper(rt::Stage& stage) : stage_(stage) {}

  // The window's size in the coordinates its events come in.
  void setWindowSize(int w, int h);
  // Design-canvas point of a window position in window coordinates.
  rt::Point toCanvas(double wx, double wy) const {
    return {(wx - box_.x) / box_.scale, (wy - box_.y) / box_.scale};
  }
  // The stage point of a pointer event; none for other events.
  std::optional<rt::Point> stagePoint(const SDL_Event& e) const;
  // Returns true when the event was a pointer event (used or ignored).
  bool handle(const SDL_Event& e);
  // Called with every step given to the stage.
  void observe(std::function<void(PointerStep, rt::Point)> fn) { observer_ = std::move(fn); }

 private:
  void tell(PointerStep step, rt::Point at) {
    if (observer_) observer_(step, at);
  }

  rt::Stage& stage_;
  int width_ = 800;
  int height_ = 480;
  Letterbox box_;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  std::function<void(PointerStep, rt::Point)> observer_;
};

}  // namespace velmora::app
