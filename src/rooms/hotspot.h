#pragma once
// Hotspots: clips in a room view whose frame 1 is their look in the room and
// whose frame 2 is their close-up, drawn over the whole room area so that
// nothing behind it can be pressed. The close-up's contents are children the
// hotspot's timeline places on frame 2 (as a rule one named `box`).
//
// Hotspots stand at the room view's origin and draw in room coordinates, so
// frame 1 draws the object where it stands and frame 2 the whole close-up.
#include "runtime/clip.h"

namespace velmora {

// How one hotspot looks.
struct HotspotLook {
  // Its look in the room view (frame 1), in room coordinates.
  void (*room)(rt::Drawing& d) = nullptr;
  // Its close-up (frames 2 and on), over the whole room area.
  void (*closeUp)(rt::Drawing& d, int frame) = nullptr;
  // Where the sparkle that marks an openable hotspot sits.
  rt::Point mark;
};

class Hotspot : public rt::Clip {
 public:
  // `t` gives the frames (at least 2) and the children; `look` the art.
  Hotspot(HotspotLook look, rt::Timeline t);
  VELMORA_CLIP_CLASS(Hotspot)

  // Frames 1 and 2 stop.
 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;
  const HotspotLook& look() const { return look_; }

 private:
  HotspotLook look_;
};

// A hotspot of two frames whose close-up holds the children of `inside`,
// placed on frame 2 (and on later frames where `inside` says so).
rt::ClipFactory hotspot(HotspotLook look, rt::Timeline inside = {});

// A still picture with no behaviour of its own (overlays such as `ss`).
class StillPicture : public rt::Clip {
 public:
  explicit StillPicture(void (*art)(rt::Drawing&)) : art_(art) {}
  VELMORA_CLIP_CLASS(StillPicture)

 protected:
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  void (*art_)(rt::Drawing&);
};
rt::ClipFactory picture(void (*art)(rt::Drawing&));

// The small four-pointed sparkle that marks something tappable.
void drawSparkle(rt::Drawing& d, rt::Point at, double size);

}  // namespace velmora
