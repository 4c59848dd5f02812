#pragma once
// The close-up contents of scene "main" besides the tile board.
#include "rooms/dial_lock.h"
#include "runtime/clip.h"

namespace velmora {

// `box` of `m2`: the socket for the puchi (item 13). Frame 1 rests (or goes
// to "a3" once `puchi_hit` is set); played from frame 2 by the drop table
// it seats the puchi under the input lock (on at 2, off at 74) and rests at
// 75 ("a3"). It gives nothing.
class MainPuchiBox : public rt::Clip {
 public:
  MainPuchiBox();
  VELMORA_CLIP_CLASS(MainPuchiBox)
  static constexpr int kRelease = 74, kRest = 75;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// The five-dial lock of `m3`: targets 8, 10, 4, 5, 11; opens once `hint1`
// holds; consumes the first clue paper; gives `gas` (1) and `glass` (2).
const DialLockSpec& mainDialSpec();
class MainDialLock : public DialLock {
 public:
  MainDialLock() : DialLock(mainDialSpec()) {}
};

// `box` of `m4`: one frame with the pick-up `egg` (item 4).
class MainEggHolder : public rt::Clip {
 public:
  MainEggHolder();
  VELMORA_CLIP_CLASS(MainEggHolder)

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
