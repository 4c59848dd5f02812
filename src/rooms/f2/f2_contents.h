#pragma once
// The close-up contents of scene "f2": three dial locks (the green safe of
// `m1`, the shape lock of `m2`, the snake chest of `m5`), the water tank of
// `m3` that takes the glass twice, and the pipe of `m4` that takes the tap,
// with the pouch lying beside it.
#include "rooms/dial_lock.h"
#include "runtime/clip.h"

namespace velmora {

// `m1`: four dials, targets 6, 8, 10, 9; opens once `mirror_hit` holds;
// consumes nothing; gives `bottle` (item 7).
const DialLockSpec& f2GreenSpec();
class F2GreenLock : public DialLock {
 public:
  F2GreenLock() : DialLock(f2GreenSpec()) {}
};

// `m2`: three dials, targets 3, 2, 3 (the shapes of the painting in "f1");
// opens once `hint3` and `hint4` hold; consumes the second clue paper
// (item 36); gives `tool1` (item 8).
const DialLockSpec& f2ShapeSpec();
class F2ShapeLock : public DialLock {
 public:
  F2ShapeLock() : DialLock(f2ShapeSpec()) {}
};

// `m5`: five dials, targets 11, 9, 6, 8, 5; opens once `flower_hit` holds;
// consumes the block (item 25); gives `game` (item 14).
const DialLockSpec& f2SnakeSpec();
class F2SnakeLock : public DialLock {
 public:
  F2SnakeLock() : DialLock(f2SnakeSpec()) {}
};

// `m1` of F2GlassBox, played while the tank is still dry (`glass2_hit`
// clear): a glint over the empty tank (lock on at 2, off at 57, rest 58).
class F2GlassBoxIntro : public rt::Clip {
 public:
  F2GlassBoxIntro();
  VELMORA_CLIP_CLASS(F2GlassBoxIntro)
  static constexpr int kRelease = 57, kRest = 58;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `m2` of F2GlassBox, played once the tank is half full: the octopus
// stirs (lock on at 2, off at 59), then bubbles rise for as long as the
// tank is shown, frames "a4" (60) to 119 over and over.
class F2GlassBoxLoop : public rt::Clip {
 public:
  F2GlassBoxLoop();
  VELMORA_CLIP_CLASS(F2GlassBoxLoop)
  static constexpr int kRelease = 59, kLoopFrom = 60, kLoopTo = 119;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `box` of `m3`: the water tank, drop box for the glass (item 2), its
// second and third uses. Frame 1 rests and plays `m1` or `m2`; 2-61 the
// first pour (lock on at 2, off at 61: `glass2_hit`, the glass back to the
// bar); 62 back to frame 1; 63 ("a4") to 188 the second pour (off at 188,
// the glass back again); 189 the octopus (`octobus`, item 11) to take.
class F2GlassBox : public rt::Clip {
 public:
  F2GlassBox();
  VELMORA_CLIP_CLASS(F2GlassBox)
  static constexpr int kPour1End = 61, kBack = 62, kPour2 = 63, kPour2End = 188, kRest = 189;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `box` of `m4`: the dry pipe, drop box for the tap (item 22). Played from
// frame 2 the tap is fitted and the water lifts the pot up its shaft (lock
// on at 2, off at 57); rest "a3" (58) offers `pot1` (item 12). Once
// `pot_hit` is set it starts at its rest frame.
class F2PotBox : public rt::Clip {
 public:
  F2PotBox();
  VELMORA_CLIP_CLASS(F2PotBox)
  static constexpr int kRelease = 57, kRest = 58;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `holder` of `m4`: a small shelf with the pouch `puchi` (item 13), to be
// taken whether or not the pot has come up.
class F2PuchiHolder : public rt::Clip {
 public:
  F2PuchiHolder();
  VELMORA_CLIP_CLASS(F2PuchiHolder)

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
