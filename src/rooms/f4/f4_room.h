#pragma once
// `F4RoomView`, the last room, scene "f4": a number lock on the wall
// (`m1`), a tool box on a table (`m2`), a blue cabinet (`m3`) and the door
// out (`m4`), with the block (item 25) on the floor.
#include "rooms/room_view.h"

namespace velmora {

class F4RoomView : public RoomView {
 public:
  F4RoomView();
  VELMORA_CLIP_CLASS(F4RoomView)

 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
