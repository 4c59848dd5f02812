#pragma once
// The room of scene "f2": a green safe (`m1`), a plaque of shapes on the
// wall (`m2`), a water tank on a table (`m3`), a dry pipe over a shaft with
// a shelf beside it (`m4`) and a chest with a snake on its lid (`m5`); the
// first clue paper `paper2` on the floor and the first step of the relay
// chain on the wall. Each piece shows in the room what its close-up did.
#include <vector>

#include "rooms/room_view.h"

namespace velmora {

class F2RoomView : public RoomView {
 public:
  F2RoomView();
  VELMORA_CLIP_CLASS(F2RoomView)

 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
