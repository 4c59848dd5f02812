#pragma once
// `busy`: the answer to a tap that the input lock keeps from the game. While
// an animation holds the lock, a press shows a small spinning ring at the
// pointer for a moment, so a tap is never met with silence; it changes
// nothing else, and it goes as soon as the lock is released.
#include "runtime/clip.h"
#include "runtime/scheduler.h"

namespace velmora {

class BusyMark : public rt::Clip {
 public:
  static constexpr int kFrames = 12;      // one turn of the ring
  static constexpr double kShowMs = 600;  // how long one tap's answer shows
  static constexpr double kRadius = 12;
  static constexpr double kLift = 34;  // drawn this far above the press

  BusyMark();
  const char* className() const override { return "BusyMark"; }
  // Shows the ring over `p` (stage coordinates) for kShowMs.
  void showAt(rt::Point p);
  void hide();

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  // Each showing is numbered: the delay that ends one does nothing once a
  // later tap has shown the ring again.
  int showing_ = 0;
  bool shown_ = false;
};

}  // namespace velmora
