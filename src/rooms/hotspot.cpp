/*
 * Gives a clip two faces, its look in the room on frame 1 and its close-up after that, and halts
 * on both until something moves it. The factories wrap such clips for placing on a timeline.
 */
#include "rooms/hotspot.h"

#include <algorithm>

#include "art/art.h"

namespace velmora {

using rt::Color;

Hotspot::Hotspot(HotspotLook look, rt::Timeline t) : Clip(std::move(t)), look_(look) {}

void Hotspot::setup() {
  addFrameScript(1, [this] { stop(); });
  addFrameScript(2, [this] { stop(); });
}

void Hotspot::drawFrame(int frame, rt::Drawing& d) {
  if (frame == 1) {
    if (look_.room) look_.room(d);
    // The hand cursor doubles as the sign that the hotspot is armed, so an inactive one gets no
    // sparkle.
    if (handCursor) drawSparkle(d, look_.mark, 14);
  } else if (look_.closeUp) {
    look_.closeUp(d, frame);
  }
}

rt::ClipFactory hotspot(HotspotLook look, rt::Timeline inside) {
  // Raises a shorter timeline to two frames, making room for the close-up.
  inside.frames = std::max(inside.frames, 2);
  return rt::factoryOf<Hotspot>(look, inside);
}

void StillPicture::drawFrame(int, rt::Drawing& d) {
  if (art_) art_(d);
}

rt::ClipFactory picture(void (*art)(rt::Drawing&)) {
  return rt::factoryOf<StillPicture>(art);
}

void drawSparkle(rt::Drawing& d, rt::Point at, double s) {
  d.circle(at, s * 0.9, Color::rgb(0xfff3b0, 0.35));
  d.polygon({{at.x, at.y - s}, {at.x + s * 0.22, at.y - s * 0.22}, {at.x + s, at.y}, {at.x + s * 0.22, at.y + s * 0.22},
             {at.x, at.y + s}, {at.x - s * 0.22, at.y + s * 0.22}, {at.x - s, at.y}, {at.x - s * 0.22, at.y - s * 0.22}},
            Color::rgb(0xfffbe6), rt::Stroke{art::kGold, 1});
}

}  // namespace velmora
