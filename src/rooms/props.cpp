/*
 * Turns a PropSpec into a clip whose look follows the game's flags. The spec first shapes the
 * timeline; the frame scripts then call its tests to choose the solved look and to hide rewards.
 */
#include "rooms/props.h"

#include "rooms/item_art.h"

namespace velmora {

namespace {

rt::Timeline propTimeline(const PropSpec& spec) {
  rt::Timeline t;
  t.frames = spec.frames;
  // Rewards span frame 2 to the last frame, so frame 1 has no such children.
  for (const PropReward& r : spec.rewards) t.place(r.name, itemClip(r.item, r.size), 2, spec.frames, {.x = r.at.x, .y = r.at.y});
  if (spec.more) spec.more(t);
  return t;
}

}  // namespace

void drawOpened(rt::Drawing& d, rt::Rect r) {
  const rt::Color dark = rt::Color::rgb(0x1b1410);
  d.rect(r.inflated(-8), dark, rt::Stroke{rt::Color::rgb(0x000000, 0.5), 2});
  d.polygon({{r.right() - 4, r.y + 4}, {r.right() + 18, r.y + 14}, {r.right() + 18, r.bottom() - 14}, {r.right() - 4, r.bottom() - 4}},
            rt::Color::rgb(0x5c3d1e), rt::Stroke{rt::Color::rgb(0x2b1a0c), 2});
}

// The base is built first, so propTimeline reads the spec before it is moved from.
StateProp::StateProp(PropSpec spec) : Clip(propTimeline(spec)), spec_(std::move(spec)) {
  // The hotspot under it takes the presses.
  mouseEnabled = false;
  mouseChildren = false;
}

void StateProp::setup() {
  addFrameScript(1, [this] {
    stop();
    if (spec_.solved && spec_.solved()) {
      gotoAndStop(2);
    } else {
      unsolvedShown();
    }
  });
  addFrameScript(2, [this] {
    stop();
    for (const PropReward& r : spec_.rewards) {
      rt::Clip* piece = child(r.name);
      if (piece && r.gone && r.gone()) piece->visible = false;
    }
    solvedShown();
  });
  // Extra frames stop too, so a jump to one holds there.
  for (int f = 3; f <= spec_.frames; ++f) addFrameScript(f, [this] { stop(); });
}

void StateProp::drawFrame(int frame, rt::Drawing& d) {
  if (spec_.art) spec_.art(d, frame);
}

}  // namespace velmora
