#pragma once
// `MainRoomView`, the room of scene "main": a sitting room with a framed
// tile puzzle (`m1`), a cabinet with a round socket (`m2`), a dial safe
// (`m3`) and a shuttered wall niche with an egg (`m4`), plus the last step
// of the relay chain, which opens the niche.
#include "rooms/room_view.h"

namespace velmora {

class MainRoomView : public RoomView {
 public:
  MainRoomView();
  VELMORA_CLIP_CLASS(MainRoomView)

 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
