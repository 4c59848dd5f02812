// The chest lid of `m1` and the stone case of `m4`.
#include <algorithm>
#include <cmath>

#include "art/item_art.h"
#include "rooms/content.h"
#include "rooms/hotspot.h"
#include "services/game_context.h"
#include "rooms/f1/f1_contents.h"
#include "rooms/f1/trace_board.h"
#include "rooms/item_art.h"
#include "rooms/room_art.h"
#include "runtime/runtime.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

// ---- F1Lid ----

namespace {
// Low enough that the open lid stays below the close-up's title.
const Rect kChest = Rect::of(166, 236, 380, 170);
constexpr double kLidSwing = 130;

rt::Timeline lidTimeline() {
  rt::Timeline t;
  t.frames = 2;
  t.place("cc", rt::factoryOf<TapArea>(Rect::of(150, 146, 412, 150), false), 1, 1);
  return t;
}
}  // namespace

F1Lid::F1Lid() : Clip(lidTimeline()) {}

void F1Lid::setup() {
  addFrameScript(1, [this] {
    stop();
    // A chest opened earlier skips the tap and the swing: frame 2's script sets `openness` to 1
    // and the lid is drawn fully open.
    if (MyVar::click1) {
      gotoAndStop(2);
      return;
    }
    rt::Clip* cc = child("cc");
    if (!cc) return;
    cc->handCursor = true;
    cc->on(rt::PointerType::Click).connect(rt::ListenerKey::named(this, "lid"), [this](const rt::PointerEvent&) {
      MyVar::click1 = true;
      playSound(*this, Sfx::Lid);
      // Frame 2's script sets `openness` to 1, so the reset to 0 has to follow this jump. Done
      // before it, the reset could be overwritten and the swing would have no closed start.
      gotoAndStop(2);
      // From closed, swinging open.
      openness = 0;
      redraw();
      if (rt::Runtime* run = runtime()) {
        // Each tween step writes `openness` and redraws, because the whole picture is computed
        // from that one number.
        run->tweens.to(*this, 0.6, {.numbers = {{"openness", 1, [this] { return openness; }, [this](double v) {
                                                   openness = v;
                                                   redraw();
                                                 }}}});
      }
    });
  });
  addFrameScript(2, [this] {
    stop();
    openness = 1;
    redraw();
  });
}

void F1Lid::drawFrame(int frame, rt::Drawing& d) {
  const Color wood = Color::rgb(0x8b5a2b), dark = Color::rgb(0x4a2e14), brass = Color::rgb(0xf2c14e);
  rooms::drawShadow(d, kChest);
  const double o = frame == 1 ? 0 : openness;
  const double hinge = kChest.y - 64;
  // Inside, once the lid lifts: a dark hollow with a warm glow.
  if (o > 0) {
    d.rect(Rect::of(kChest.x + 8, hinge, kChest.w - 16, kChest.y - hinge), Color::rgb(0x1e130a));
    const Point glow{kChest.x + kChest.w / 2, kChest.y - 10};
    d.ellipse(glow, 150 * o, 28 * o, Color::rgb(0x5c3d1e));
    d.ellipse(glow, 100 * o, 18 * o, Color::rgb(0xa9742f));
    d.ellipse(glow, 50 * o, 9 * o, Color::rgb(0xffe066));
    // What lies inside rises into view with the lid: the box, taken from
    // the room once the close-up is left.
    if (o > 0.5) art::item(d, 30, 56 * std::min(1.0, (o - 0.5) * 2), {glow.x, kChest.y - 22});
  }
  rooms::drawWood(d, kChest, wood);
  d.rect(Rect::of(kChest.x, kChest.y + 60, kChest.w, 14), Color::rgb(0x5c3d1e));
  // The lid, a plate hinged at the back: closed its front edge rests on the
  // chest; opening swings that edge up past the hinge.
  const double edge = kChest.y - kLidSwing * o;
  const double narrow = 26 * o;
  const Color face = o > 0.35 ? rooms::mix(wood, Color::rgb(0), 0.35) : rooms::mix(wood, Color::rgb(0xffffff), 0.08);
  d.polygon({{kChest.x - 10, hinge}, {kChest.right() + 10, hinge}, {kChest.right() + 10 - narrow, edge},
             {kChest.x - 10 + narrow, edge}},
            face, rt::Stroke{dark, 2.5});
  if (o > 0.35) {
    d.line({{kChest.x + 20, (hinge + edge) / 2}, {kChest.right() - 20, (hinge + edge) / 2}}, rt::Stroke{dark, 2});
  }
  if (o >= 1) {
    drawSparkle(d, {kChest.x + kChest.w / 2 + 34, kChest.y - 44}, 12);
    rooms::drawHintLine(d, rt::tr("f1.chest.hint"));
  }
  if (frame == 1) {
    d.rect(Rect::of(336, 196, 40, 40), brass, rt::Stroke{dark, 2});
    d.circle({356, 212}, 6, dark);
    d.rect(Rect::of(353, 214, 6, 12), dark);
  }
}

// ---- F1StoneCase ----

namespace {
const Rect kCase = Rect::of(196, 150, 320, 200);

rt::Timeline caseTimeline() {
  rt::Timeline t;
  t.frames = F1StoneCase::kRest;
  t.label(F1StoneCase::kRest, rooms::kRestLabel);
  ZoomView::placeControls(t, kCase.inflated(10));
  // The three slabs, below the close-up's title.
  t.place<TraceBoard1>("t1", 2, 2, {.x = 156, .y = 106});
  t.place<TraceBoard2>("t2", 2, 2, {.x = 356, .y = 106});
  t.place<TraceBoard3>("t3", 2, 2, {.x = 556, .y = 106});
  t.place("injuct1", itemClip(10, 64), F1StoneCase::kRest, F1StoneCase::kRest, {.x = 356, .y = 236});
  return t;
}

void stone(rt::Drawing& d, Rect r) {
  d.roundRect(r, 10, Color::rgb(0x8d8579), rt::Stroke{Color::rgb(0x4a443d), 3});
  d.roundRect(r.inflated(-10), 6, Color::rgb(0x9e968a));
}
}  // namespace

F1StoneCase::F1StoneCase() : ZoomView(caseTimeline()) {}

void F1StoneCase::setup() {
  addFrameScript(1, [this] {
    stop();
    // With `done` set the case goes to its rest state, and the tap area must not be armed after
    // that, hence the early return.
    if (rooms::restIfSolved(*this, MyVar::done)) return;
    armTapArea();
  });
  addFrameScript(2, [this] {
    armBackButton();
    stop();
    // This covers a case that reaches frame 2 already solved. No arming follows, so the result
    // isn't needed.
    rooms::restIfSolved(*this, MyVar::done);
  });
  // The span starts when the last solved board plays its parent from frame 3, past the stop on
  // frame 2. The piece is armed in `onRest` because it isn't on the timeline any earlier.
  rooms::addTimedSpan(*this, {.lock = 3, .sound = Sfx::Lid, .release = kRelease, .rest = kRest,
                              .onLock = [this] { rooms::showRoomBack(*this, true); },
                              .onRest = [this] { rooms::armCountedPiece(child("injuct1"), MyVar::injuct1, 10); }});
}

void F1StoneCase::drawFrame(int frame, rt::Drawing& d) {
  if (frame == 1) {
    // The case with its three slabs on top, seen from a step away.
    rooms::drawShadow(d, kCase);
    stone(d, kCase);
    for (int i = 0; i < 3; ++i) {
      const Rect slab = Rect::of(kCase.x + 22 + i * 96, kCase.y + 30, 84, 110);
      d.roundRect(slab, 6, Color::rgb(0x7d766b), rt::Stroke{Color::rgb(0x4a443d), 2});
      drawTracePattern(d, 0, {slab.x + 42, slab.y + 4}, 0.36);
      const bool solved = i == 0 ? MyVar::done1 : i == 1 ? MyVar::done2 : MyVar::done3;
      d.circle({slab.right() - 10, slab.y + 10}, 4, solved ? Color::rgb(0x51cf66) : Color::rgb(0x4a443d));
    }
    return;
  }
  if (frame == 2) {
    d.roundRect(Rect::of(56, 96, 600, 246), 16, Color::rgb(0x5f5a54, 0.9), rt::Stroke{Color::rgb(0x2b2723), 3});
    return;
  }
  // Opening: the top slab slides back and shows a hollow with the piece.
  const double t = frame >= kRest ? 1 : rooms::progress(frame, 3, kRelease);
  rooms::drawShadow(d, kCase);
  stone(d, kCase);
  d.ellipse({356, 246}, 90, 46, Color::rgb(0x2b2723));
  if (t < 1) stone(d, Rect::of(kCase.x + 10, kCase.y + 10 - 120 * t, kCase.w - 20, 150 * (1 - t) + 10));
  if (t < 0.4) d.roundRect(kCase.inflated(6), 14, std::nullopt, rt::Stroke{Color::rgb(0x8ce99a, 0.8 - 2 * t), 6});
}

}  // namespace velmora
