#pragma once
// The room views of scenes "f2", "f3" and "f4". Their hotspots open and
// close by the rules of every room view. The room of "f2" and what its
// close-ups hold are in rooms/f2/; the close-ups of "f3" and "f4" get their
// contents with each scene's, and until then show an empty cupboard. Each
// view also has its room-level pick-up (`paper2`, `tap`, `block`), "f2" the
// first step of the relay chain and "f3" the remote's receiver `box`, a
// drop target in the room itself.
#include "rooms/room_view.h"

namespace velmora {

class F2RoomView : public RoomView {
 public:
  F2RoomView();
  VELMORA_CLIP_CLASS(F2RoomView)

 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

class F3RoomView : public RoomView {
 public:
  F3RoomView();
  VELMORA_CLIP_CLASS(F3RoomView)

 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

class F4RoomView : public RoomView {
 public:
  F4RoomView();
  VELMORA_CLIP_CLASS(F4RoomView)

 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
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
