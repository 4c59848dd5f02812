/*
 * Shows the wall lock's state in the room: opened once num296 is set, with its round piece in the
 * middle.
 */
#include "rooms/f4/f4_props.h"

#include "state/my_var.h"

namespace velmora {

namespace {

// Same numbers as kLockSpot in f4_room.cpp; change both together.
const rt::Rect kLock = rt::Rect::of(90, 110, 110, 110);  // the number lock on the wall

void lockArt(rt::Drawing& d, int frame) {
  if (frame == 2) drawOpened(d, kLock);
}

PropSpec roundSpec() {
  return {.solved = [] { return MyVar::num296; },
          .rewards = {{"round_2", 9, 40, {kLock.x + kLock.w / 2, kLock.y + kLock.h / 2}, [] { return MyVar::round2 == 1; }}},
          .art = lockArt};
}

}  // namespace

F4RoundProp::F4RoundProp() : StateProp(roundSpec()) {}

}  // namespace velmora
