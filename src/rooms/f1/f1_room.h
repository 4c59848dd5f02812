#pragma once
// `F1RoomView`, the room of scene "f1": a chest (`m1`, the game's opening
// move), a stone basin (`m2`), a glass cabinet on a shelf (`m3`), a stone
// case on a pedestal (`m4`) and a painting (`m5`), with the middle step of
// the relay chain on the wall.
#include "rooms/hotspot.h"
#include "rooms/room_view.h"

namespace velmora {

class F1RoomView : public RoomView {
 public:
  F1RoomView();
  VELMORA_CLIP_CLASS(F1RoomView)

 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `m1`: frame 1 the closed chest, 2 the close-up with the lid, 3 the chest
// standing open in the room with the box (item 30) to take.
class F1Hotspot1 : public Hotspot {
 public:
  F1Hotspot1();
  VELMORA_CLIP_CLASS(F1Hotspot1)

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `m2`: frame 1 the basin in the room (its overlay `ss` shows the liquid
// once it has reacted), 2 the close-up with the drop box, 3 the reaction,
// 4 the drained basin with the round piece and the second clue paper.
class F1Hotspot2 : public Hotspot {
 public:
  F1Hotspot2();
  VELMORA_CLIP_CLASS(F1Hotspot2)

 protected:
  void setup() override;
};

// `m5`: the painting whose close-up is the fourth clue; showing it sets `hint4`.
class F1ClueHotspot : public Hotspot {
 public:
  F1ClueHotspot();
  VELMORA_CLIP_CLASS(F1ClueHotspot)

 protected:
  void setup() override;
};

}  // namespace velmora
