// The block of panel frame 3 (a tap, then a drop) and the fillings of the
// gas can on panel frame 2.
#include <cmath>

#include "art/item_art.h"
#include "inventory/panel_art.h"
#include "inventory/panel_contents.h"
#include "rooms/clues.h"
#include "rooms/item_art.h"
#include "rooms/root_calls.h"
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
  // Both timelines in this file place `cc` on frame 1 only, so arm it from a frame 1 script;
  // without `cc` the call does nothing.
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
  // At 0 the hollow stays empty. At 0.5 the glow has radius 28 and the flower is 69 in size, 20
  // above the hollow; at 1 it is 92 and centred.
  if (fill > 0) {
    d.circle({0, 0}, 56 * fill, Color::rgb(0xfff3bf, 0.5 * fill));
    art::item(d, kFlower, 92 * (0.5 + 0.5 * fill), {0, -40 * (1 - fill)});
  }
}

}  // namespace

// ---- BlockExamineView ----

BlockExamineView::BlockExamineView() : Clip(blockTimeline()) {}

// Two flags decide where a new block stands: `click7` skips the tap, and `flower_hit`, tested on
// frame 2, skips the drop. A solved block thus passes through 1 and 2 to its rest. While
// `flower_hit` is false nothing in this class moves on from frame 2; the drop has to play it.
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
    panelart::waitingForTap(d, kBlock, rt::tr("panel.block.waiting"), frame);
    return;
  }
  d.circle({0, 0}, panelart::kHalf, Color::rgb(0xe8dcc0));
  if (frame == 2) {
    blockFace(d, 0);
    panelart::hint(d, rt::tr("panel.block.hollow"));
    return;
  }
  const double t = rooms::progress(frame, kLock, kRest);
  blockFace(d, t);
  if (frame == kRest) {
    d.circle({0, 0}, panelart::kHalf - 4, std::nullopt, rt::Stroke{art::kGold, 5});
    // With the flower in, the block's face shows the snake chest's code.
    d.roundRect(Rect::of(-80, 40, 160, 40), 10, Color::rgb(0x3b2a14), rt::Stroke{art::kGold, 2});
    rooms::drawCode(d, f2SnakeSpec(), {0, 60}, 14, 30);
    panelart::hint(d, rt::tr("panel.block.fits"));
  }
}

// ---- GasFillHolder ----

namespace {
rt::Timeline holderTimeline() {
  rt::Timeline t;
  t.frames = 2;
  // Both fillings use the name `fill`, one on each frame, so changing the frame swaps one for the
  // other.
  t.place<GasFillFirst>("fill", 1, 1);
  t.place<GasFillSecond>("fill", 2, 2);
  return t;
}
}  // namespace

GasFillHolder::GasFillHolder() : Clip(holderTimeline()) {}

void GasFillHolder::setup() {
  addFrameScript(1, [this] {
    stop();
    // The flag is read when this script runs; the holder does not watch it afterwards.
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

// Keeps pointers, so each test sees the flag's current value. The flags must outlive the clip, as
// the static members of MyVar do.
GasFill::GasFill(bool* glassHit, bool* click, int fill) : Clip(fillTimeline()), glassHit_(glassHit), click_(click), fill_(fill) {}
GasFillFirst::GasFillFirst() : GasFill(&MyVar::glass2_hit, &MyVar::click5, 1) {}
GasFillSecond::GasFillSecond() : GasFill(&MyVar::glass3_hit, &MyVar::click6, 2) {}

void GasFill::setup() {
  addFrameScript(1, [this] {
    stop();
    if (*glassHit_) return;
    armTap(*this, [this] {
      // The filling counts from the tap; the animation only shows it, so
      // the panel closed at any moment after it leaves the glass full.
      wasFull_ = glassIsFull();
      *click_ = true;
      gotoAndPlay(2);
    });
  });
  rooms::addTimedSpan(*this, {.lock = kLock, .sound = Sfx::Fizz, .release = kRelease, .rest = kEnd});
}

// The can beside the glass: each filling tips the can over the glass and
// fills it, which is what lets the glass be poured into the tank of the
// octopus. The glass shows whether it holds water now, so the picture
// reopened tells the state the game is in.
void GasFill::drawFrame(int frame, rt::Drawing& d) {
  const bool armed = frame == 1 && !*glassHit_;
  // At rest the glass is as full as the game says; while it pours it
  // shows the water rising, unless it was full already.
  const bool full = frame == 1 ? glassIsFull() : wasFull_;
  // Poured from the can: it rises over the glass in the first fifth, the
  // water runs until four fifths, then it sets down again.
  const double t = frame == 1 ? 0 : rooms::progress(frame, kLock, kEnd);
  const double lift = std::min(1.0, t / 0.2) * (t > 0.8 ? (1 - t) / 0.2 : 1);
  const double level = frame == 1 ? (full ? 1.0 : 0.0) : (full && frame < kRelease ? 1.0 : std::clamp((t - 0.2) / 0.6, 0.0, 1.0));
  const Point canAt{-36 + 18 * lift, -6 - 26 * lift}, glassAt{60, 30};
  if (armed && !full) {
    panelart::waitingForTap(d, kGas, fill_ == 1 ? rt::tr("panel.gas.fill") : rt::tr("panel.gas.fill_again"), frame,
                            canAt, 130);
  } else {
    d.circle({0, 0}, panelart::kHalf, Color::rgb(0xe8dcc0));
    art::item(d, kGas, 130, canAt);
  }
  // The stream from the can's spout into the glass while it pours.
  if (t > 0.2 && t < 0.8) {
    d.line({{canAt.x + 34, canAt.y - 48}, {glassAt.x - 6, glassAt.y - 40}, {glassAt.x - 2, glassAt.y + 20}},
           rt::Stroke{Color::rgb(0x4dabf7, 0.85), 6});
  }
  art::item(d, rooms::kGlass, 86, glassAt, level >= 1 ? art::Look::Filled : art::Look::Usual);
  if (level > 0 && level < 1) {
    // The water rising in the glass (its picture's inside, 86/64 of the bar's).
    const double s = 86.0 / art::kItemSize, top = 26 - 24 * level;
    d.polygon({{glassAt.x - (12 + 2 * (26 - top) / 24) * s, glassAt.y + top * s},
               {glassAt.x + (12 + 2 * (26 - top) / 24) * s, glassAt.y + top * s},
               {glassAt.x + 12 * s, glassAt.y + 26 * s}, {glassAt.x - 12 * s, glassAt.y + 26 * s}},
              Color::rgb(0x74c0fc, 0.8));
  }
  if (frame == kEnd || (frame == 1 && full)) panelart::hint(d, rt::tr("panel.gas.full"));
  else if (!armed && frame == 1) panelart::hint(d, rt::tr("panel.gas.done"));
}

}  // namespace velmora
