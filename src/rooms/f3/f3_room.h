#pragma once
// `F3RoomView`, the attic of scene "f3": a wall box (`m1`), a slot box on a
// table (`m2`), a red wall box (`m3`) and a chest (`m4`), the tap (item 22)
// on the floor and the remote's receiver `box` on the wall, a drop target
// in the room itself.
#include "rooms/hotspot.h"
#include "rooms/room_view.h"

namespace velmora {

class F3RoomView : public RoomView {
 public:
  F3RoomView();
  VELMORA_CLIP_CLASS(F3RoomView)

 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `m3`: the red box on the wall. Its close-up holds the box itself
// (F3KnifeBox, as `box`) and, on a shelf beside it, the round piece
// `round_3` (item 9), offered until this room's piece is taken.
class F3Hotspot3 : public Hotspot {
 public:
  F3Hotspot3();
  VELMORA_CLIP_CLASS(F3Hotspot3)

 protected:
  void setup() override;
};

// `box` of F3RoomView: the receiver the remote (item 34) is dropped on while
// no close-up is open. Played from frame 2 it takes the signal under the
// input lock (on at 2, off at 78) and rests at "a3" (79); once `remote_hit`
// is set it starts at its rest frame.
class F3RemoteReceiver : public rt::Clip {
 public:
  F3RemoteReceiver();
  VELMORA_CLIP_CLASS(F3RemoteReceiver)
  static constexpr int kRelease = 78, kRest = 79;

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

}  // namespace velmora
