// The block of panel frame 3 (a tap, then a drop) and the fillings of the
// gas can on panel frame 2.
#include <cmath>

#include "art/item_art.h"
#include "inventory/panel_art.h"
#include "inventory/panel_contents.h"
#include "rooms/clues.h"
#include "rooms/content.h"
#include "rooms/f2/f2_contents.h"
#include "rooms/zoom_view.h"
#include "art/art.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

namespace {

const rt::ListenerKey kTapKey = rt::ListenerKey::named(nullptr, "panel.tap");
const Rect kPictureArea = Rect::of(-panelart::kHalf, -panelart::kHalf, 2 * panelart::kHalf, 2 * panelart::kHalf);
constexpr int kBlock = 25, kFlower = 20, kGas = 1;

rt::ClipPtr makeTapArea() { return rt::Clip::create<TapArea>(kPictureArea, false); }

// Arms `cc` of `c` for a click that runs `fn`.
void armTap(rt::Clip& c, std::function<void()> fn) {
  rt::Clip* cc = c.child("cc");
  if (!cc) return;
  cc->handCursor = true;
  cc->on(rt::PointerType::Click).connect(kTapKey, [fn = std::move(fn)](const rt::PointerEvent&) { fn(); });
}

rt::Timeline blockTimeline() {
  rt::Timeline t;
  t.frames = BlockExamineView::kRest;
  t.label(BlockExamineView::kRest, rooms::kRestLabel);
  t.place("cc", makeTapArea, 1, 1);
  placeDropArea(t, kPictureArea);
  return t;
}

// The block turned over: its face with a flower-shaped hollow, filled by
// `fill` 0..1.
void blockFace(rt::Drawing& d, double fill) {
  const Rect face = Rect::of(-78, -78, 156, 156);
  d.roundRect(face, 12, Color::rgb(0xc9a66b), rt::Stroke{Color::rgb(0x6f4e21), 4});
  d.roundRect(face.inflated(-12), 8, Color::rgb(0xd9b77e), rt::Stroke{Color::rgb(0x8a6a36), 2});
  for (int i = 0; i < 6; ++i) {
    const double a = 2 * M_PI * i / 6;
    d.ellipse({22 * std::cos(a), 22 * std::sin(a)}, 16, 16, Color::rgb(0x5c4022), rt::Stroke{Color::rgb(0x3b2a14), 2});
  }
  d.circle({0, 0}, 16, Color::rgb(0x3b2a14));
  if (fill > 0) {
    d.circle({0, 0}, 56 * fill, Color::rgb(0xfff3bf, 0.5 * fill));
    art::item(d, kFlower, 92 * (0.5 + 0.5 * fill), {0, -40 * (1 - fill)});
  }
}

}  // namespace

// ---- BlockExamineView ----

BlockExamineView::BlockExamineView() : Clip(blockTimeline()) {}

void BlockExamineView::setup() {
  addFrameScript(1, [this] {
    stop();
    if (MyVar::click7) {
      gotoAndStop(2);
      return;
    }
    armTap(*this, [this] {
      gotoAndStop(2);
      MyVar::click7 = true;
    });
  });
  addFrameScript(2, [this] {
    stop();
    rooms::restIfSolved(*this, MyVar::flower_hit);
  });
  rooms::addTimedSpan(*this, {.lock = kLock, .sound = Sfx::Lid, .release = kRelease, .rest = kRest});
}

void BlockExamineView::drawFrame(int frame, rt::Drawing& d) {
  if (frame == 1) {
    panelart::waitingForTap(d, kBlock, "Tap the block to turn it over", frame);
    return;
  }
  d.circle({0, 0}, panelart::kHalf, Color::rgb(0xe8dcc0));
  if (frame == 2) {
    blockFace(d, 0);
    panelart::hint(d, "A hollow in the shape of a flower");
    return;
  }
  const double t = rooms::progress(frame, kLock, kRest);
  blockFace(d, t);
  if (frame == kRest) {
    d.circle({0, 0}, panelart::kHalf - 4, std::nullopt, rt::Stroke{art::kGold, 5});
    // With the flower in, the block's face shows the snake chest's code.
    d.roundRect(Rect::of(-80, 40, 160, 40), 10, Color::rgb(0x3b2a14), rt::Stroke{art::kGold, 2});
    rooms::drawCode(d, f2SnakeSpec(), {0, 60}, 14, 30);
    panelart::hint(d, "The flower fits: five signs appear");
  }
}

// ---- GasFillHolder ----

namespace {
rt::Timeline holderTimeline() {
  rt::Timeline t;
  t.frames = 2;
  t.place<GasFillFirst>("fill", 1, 1);
  t.place<GasFillSecond>("fill", 2, 2);
  return t;
}
}  // namespace

GasFillHolder::GasFillHolder() : Clip(holderTimeline()) {}

void GasFillHolder::setup() {
  addFrameScript(1, [this] {
    stop();
    if (MyVar::glass2_hit) gotoAndStop(2);
  });
  addFrameScript(2, [this] { stop(); });
}

// ---- GasFill ----

namespace {
rt::Timeline fillTimeline() {
  rt::Timeline t;
  t.frames = GasFill::kEnd;
  t.place("cc", makeTapArea, 1, 1);
  return t;
}
}  // namespace

GasFill::GasFill(bool* glassHit, bool* click, int fill) : Clip(fillTimeline()), glassHit_(glassHit), click_(click), fill_(fill) {}
GasFillFirst::GasFillFirst() : GasFill(&MyVar::glass2_hit, &MyVar::click5, 1) {}
GasFillSecond::GasFillSecond() : GasFill(&MyVar::glass3_hit, &MyVar::click6, 2) {}

void GasFill::setup() {
  addFrameScript(1, [this] {
    stop();
    if (*glassHit_) return;
    armTap(*this, [this] { gotoAndPlay(2); });
  });
  rooms::addTimedSpan(*this, {.lock = kLock, .sound = Sfx::Fizz, .release = kRelease, .rest = kEnd, .onRest = [this] { *click_ = true; }});
}

// The can beside a gauge of two marks: each filling pumps the gauge up to
// its own mark, the first to half, the second to full.
void GasFill::drawFrame(int frame, rt::Drawing& d) {
  const double from = fill_ == 1 ? 0.0 : 0.5, to = fill_ == 1 ? 0.5 : 1.0;
  // The gauge tops out on the last frame, the one that records the filling.
  const double t = frame == 1 ? 0 : rooms::progress(frame, kLock, kEnd);
  const bool armed = frame == 1 && !*glassHit_;
  const double level = frame == 1 && !armed ? to : from + (to - from) * t;
  if (armed) {
    panelart::waitingForTap(d, kGas, fill_ == 1 ? "Tap the can to fill it" : "Tap the can to fill it again", frame,
                            {-26, 0}, 140);
  } else {
    d.circle({0, 0}, panelart::kHalf, Color::rgb(0xe8dcc0));
    const double wobble = frame > 1 && frame < kRelease ? std::sin(frame * 0.9) * 4 : 0;
    art::item(d, kGas, 140, {-26 + wobble, 0});
  }
  // The gauge at the right.
  const Rect tube = Rect::of(56, -66, 24, 132);
  d.roundRect(tube, 10, Color::rgb(0xffffff, 0.85), rt::Stroke{Color::rgb(0x495057), 3});
  const double h = (tube.h - 8) * level;
  if (h > 0) d.roundRect(Rect::of(tube.x + 4, tube.bottom() - 4 - h, tube.w - 8, h), 6, Color::rgb(0xf08c00));
  for (double mark : {0.5, 1.0}) {
    const double y = tube.bottom() - 4 - (tube.h - 8) * mark;
    d.line({{tube.x - 6, y}, {tube.x + 4, y}}, rt::Stroke{Color::rgb(0x495057), 3});
  }
  if (frame == kEnd) panelart::hint(d, fill_ == 1 ? "Filled! Now try the glass" : "Filled again!");
  else if (!armed && frame == 1) panelart::hint(d, "The can has done its work");
}

}  // namespace velmora
