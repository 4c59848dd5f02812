#pragma once
// The way out of scene "f4": the door (`m4`), its lock and the escape.
//
// The door takes the box (item 30) in a socket once the bot (item 39) has
// been taken; with the box seated the door opens to its close-up, where the
// exit lock takes the green bottle (item 38). The opened lock hands over to
// the escape, which freezes play, walks out into the open and ends on the
// end screen.
#include "rooms/hotspot.h"
#include "runtime/clip.h"

namespace velmora {

// `m4`: frame 1 the door in the room, with the empty socket `ss`, the box
// seated in it (`box`) and the drop area `hit` over the door; frame 2 the
// close-up holding the exit lock as `box`; frame 3 the escape (`escape`).
// Each arrival on frame 1 shows the box once `box_hit` is set, else the
// socket once `bot_taken` is set.
class F4Hotspot4 : public Hotspot {
 public:
  F4Hotspot4();
  VELMORA_CLIP_CLASS(F4Hotspot4)
  static constexpr int kCloseUp = 2, kEscape = 3;

 protected:
  void setup() override;
};

// `box` of `m4`'s close-up: the lock on the door, a drop box for item 38.
// Played from frame 2 the bottle drains into the lock and the bolt slides
// back (lock on at 2, the room frame's back button shown; off at 19); at
// its rest frame "a3" (20) it sends the hotspot on to the escape. Once
// `green_hit` is set it starts at its rest frame.
class F4ExitLock : public rt::Clip {
 public:
  F4ExitLock();
  VELMORA_CLIP_CLASS(F4ExitLock)
  static constexpr int kRelease = 19, kRest = 20;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// The escape, on `m4`'s frame 3: the door swings open onto the morning
// outside and the view walks through it. Frame 1 sets `done5` and plays;
// frame 2 locks input, freezes play (`allremovedfuns`) and hides the back
// button; frame 100 lifts the lock; frame 101 ("a3") sends the root to the
// end screen. With `done5` already set it goes straight to "a3".
class EscapeSequence : public rt::Clip {
 public:
  EscapeSequence();
  VELMORA_CLIP_CLASS(EscapeSequence)
  static constexpr int kRelease = 100, kRest = 101;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
