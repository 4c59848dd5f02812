#pragma once
// The relay chain: three clips that carry the remote's use in scene "f3"
// back towards scene "main", one scene per visit. Each waits at frame 1 for
// the flag of the step before it; the first time its scene is shown after
// that, it sets its own flag and plays its animation under the input lock
// to its release frame, then rests at "a3". Later entries go straight to
// the rest frame.
#include "runtime/clip.h"

namespace velmora {

struct RelayStep {
  const char* className;
  bool* waitsFor;          // the flag of the step before
  bool* own;               // set when this step starts
  int release;             // input lock off
  int rest;                // rest frame "a3"
  bool rearmsRoom;         // at release, the room view re-arms its hotspots
  void (*art)(rt::Drawing& d, int frame, const RelayStep& step);
};

class ReachRelay : public rt::Clip {
 public:
  explicit ReachRelay(const RelayStep& step);
  const char* className() const override { return step_.className; }

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  const RelayStep& step_;
};

// Scene "f2": waits for `remote_hit`, sets `reach1`.
class F2ReachRelay : public ReachRelay {
 public:
  F2ReachRelay();
};
// Scene "f1": waits for `reach1`, sets `reach2`.
class F1ReachRelay : public ReachRelay {
 public:
  F1ReachRelay();
};
// Scene "main": waits for `reach2`, sets `reach3`, and at its release frame
// has the room view re-arm its hotspots, which opens the egg niche `m4`.
class MainReachRelay : public ReachRelay {
 public:
  MainReachRelay();
};

}  // namespace velmora
