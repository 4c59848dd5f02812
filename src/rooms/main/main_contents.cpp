/*
 * Provides what sits inside three close-ups: a socket that takes the puchi, a five-dial safe and a
 * stand with an egg. The socket and the egg are clips whose frame 1 script stops them and checks
 * `MyVar`, so they come back as the player left them. The safe is mostly data: a spec of targets,
 * flags, frames and rewards, which `MainDialLock` hands to the general dial lock together with a
 * function for its art. The socket's last frames also show the code for the lock in "f4".
 */
#include "rooms/main/main_contents.h"

#include <cmath>

#include "art/item_art.h"
#include "rooms/clues.h"
#include "rooms/content.h"
#include "rooms/f4/f4_contents.h"
#include "rooms/item_art.h"
#include "rooms/room_art.h"
#include "rooms/symbols.h"
#include "rooms/zoom_view.h"
#include "art/art.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

// ---- MainPuchiBox ----

namespace {
// The drop area, the lamps, the falling puchi and the code plate are all centred on this point,
// though the plate's height is fixed separately.
constexpr Point kSocket{356, 236};

rt::Timeline puchiBoxTimeline() {
  rt::Timeline t;
  t.frames = MainPuchiBox::kRest;
  t.label(MainPuchiBox::kRest, rooms::kRestLabel);
  placeDropArea(t, Rect::of(kSocket.x - 70, kSocket.y - 70, 140, 140));
  return t;
}
}  // namespace

MainPuchiBox::MainPuchiBox() : Clip(puchiBoxTimeline()) {}

void MainPuchiBox::setup() {
  addFrameScript(1, [this] {
    stop();
    rooms::restIfSolved(*this, MyVar::puchi_hit);
  });
  rooms::addTimedSpan(*this, {.lock = 2, .sound = Sfx::Drawer, .release = kRelease, .rest = kRest});
}

void MainPuchiBox::drawFrame(int frame, rt::Drawing& d) {
  // A round socket in the cabinet door, ringed with a dotted guide while
  // it waits; the puchi drops in, the ring of lamps lights one by one.
  const double t = frame == 1 ? 0 : rooms::progress(frame, 2, kRelease);
  d.circle(kSocket, 78, Color::rgb(0x5c3d1e), rt::Stroke{Color::rgb(0x2b1a0c), 3});
  d.circle(kSocket, 56, Color::rgb(0x1e130a), rt::Stroke{Color::rgb(0xc08a3e), 4});
  for (int i = 0; i < 12; ++i) {
    const double a = -M_PI / 2 + 2 * M_PI * i / 12;
    const Point p{kSocket.x + 68 * std::cos(a), kSocket.y + 68 * std::sin(a)};
    // Lamps start at the top, 30 degrees apart, and begin to light when the puchi lands at t =
    // 0.35. At t = 0.7 the left side is 6.46, so lamps 0 to 6 are lit; the last comes on at about
    // 0.95.
    const bool lit = t > 0.35 && (t - 0.35) / 0.65 * 12 >= i;
    d.circle(p, 4.5, lit ? Color::rgb(0xffe066) : Color::rgb(0x3b2a18));
  }
  if (frame == 1) {
    d.circle(kSocket, 40, std::nullopt, rt::Stroke{Color::rgb(0xffe066, 0.6), 2});
    d.ellipse({kSocket.x, kSocket.y + 2}, 26, 22, Color::rgb(0xffe066, 0.12));
    return;
  }
  // Once every lamp is lit, a plate above the socket shows the number
  // lock's code of "f4" (it opens only once the pouch sits here).
  if (frame >= kRelease) {
    d.roundRect(Rect::of(kSocket.x - 104, 98, 208, 72), 12, Color::rgb(0x2b1a0c), rt::Stroke{art::kGold, 3});
    // The code is read from the lock's own spec, so changing it there changes the plate too.
    rooms::drawCode(d, f4NumberSpec(), {kSocket.x, 134}, 27, 66);
  }
  // The puchi falls in from above, then settles and glows.
  const double fall = std::min(1.0, t / 0.35);
  // The distance left shrinks as a square, so the fall slows towards landing: half way through,
  // the puchi is 30 px above the socket, not 60.
  const Point at{kSocket.x, kSocket.y - 120 * (1 - fall) * (1 - fall)};
  if (t >= 0.35) d.circle(kSocket, 48, Color::rgb(0xffe066, 0.18 + 0.2 * std::sin(t * 20)));
  art::item(d, 13, 84, at);
}

// ---- MainDialLock ----

namespace {

// Frame 1 is the shut safe, frame 2 the dial panel up close, and later frames the door swinging
// open. The dial wells follow `spec.dialAt`, but the panel behind them has fixed bounds.
void mainLockArt(rt::Drawing& d, int frame, const DialLockSpec& spec) {
  const Rect safe = Rect::of(226, 104, 260, 250);
  const Color steel = Color::rgb(0x7d858f), dark = Color::rgb(0x3b4048);
  if (frame == 1) {
    rooms::drawShadow(d, safe);
    d.roundRect(safe, 10, steel, rt::Stroke{dark, 3});
    d.roundRect(safe.inflated(-16), 6, Color::rgb(0x8e969f), rt::Stroke{dark, 2});
    for (int i = 0; i < 5; ++i) {
      const Point c{266 + i * 45.0, 200};
      d.circle(c, 16, Color::rgb(0xf1ead8), rt::Stroke{dark, 2});
      rooms::drawSymbol(d, 1, c, 9);
    }
    d.rect(Rect::of(336, 270, 40, 16), dark);
    rooms::drawHintLine(d, rt::tr("main.safe.hint"));
    return;
  }
  if (frame == 2) {
    d.roundRect(Rect::of(96, 150, 520, 200), 16, steel, rt::Stroke{dark, 3});
    d.roundRect(Rect::of(110, 162, 492, 176), 10, Color::rgb(0x8e969f), rt::Stroke{dark, 2});
    for (const Point& p : spec.dialAt) d.circle(p, Dial::kWell, Color::rgb(0x5a616b));
    return;
  }
  // Opening: the door swings out on its left hinge and shows two shelves.
  const double t = frame >= spec.rest ? 1 : rooms::progress(frame, spec.lock, spec.release);
  rooms::drawShadow(d, safe);
  d.roundRect(safe, 10, dark, rt::Stroke{Color::rgb(0x212529), 3});
  d.rect(safe.inflated(-14), Color::rgb(0x2b2f36));
  d.rect(Rect::of(safe.x + 14, 272, safe.w - 28, 8), Color::rgb(0x868e96));
  d.rect(Rect::of(safe.x + 14, 322, safe.w - 28, 8), Color::rgb(0x868e96));
  // The cosine foreshortens the door: 254 px wide at t = 0, about 185 at 0.5 and 16 at 1. The
  // angle stops at 0.48 pi, short of edge-on, so a strip of the open door stays in view.
  const double w = (safe.w - 6) * std::cos(t * M_PI * 0.48);
  if (w > 2) {
    d.rect(Rect::of(safe.x - (1 - std::cos(t * M_PI * 0.48)) * 40, safe.y, w, safe.h), steel, rt::Stroke{dark, 3});
  }
}

std::vector<DialReward> mainRewards() {
  return {{"gas", itemClip(1, 60), {.x = 306, .y = 236}, 1, &MyVar::gas_taken},
          {"glass", itemClip(2, 60), {.x = 406, .y = 236}, 2, &MyVar::glass_taken}};
}

}  // namespace

// Built once, on the first call, and shared by reference from then on. `tapArea` repeats the
// safe's rectangle in `mainLockArt`; change both together.
const DialLockSpec& mainDialSpec() {
  static const DialLockSpec spec{
      .className = "MainDialLock",
      .targets = {8, 10, 4, 5, 11},
      .pictures = 12,
      .dialAt = {{172, 238}, {264, 238}, {356, 238}, {448, 238}, {540, 238}},
      .extra = [] { return MyVar::hint1; },
      .solved = &MyVar::symboldone,
      .consumes = rooms::kFirstCluePaper,
      .lock = 3,
      .release = 14,
      .rest = 15,
      .rewards = mainRewards(),
      .tapArea = Rect::of(226, 104, 260, 250),
      .art = mainLockArt,
      .picture = rooms::numberedSymbolPicture,
  };
  return spec;
}

// ---- MainEggHolder ----

namespace {
rt::Timeline eggTimeline() {
  rt::Timeline t;
  t.place("egg", itemClip(4, 96), 1, 1, {.x = 356, .y = 228});
  return t;
}
}  // namespace

MainEggHolder::MainEggHolder() : Clip(eggTimeline()) {}

void MainEggHolder::setup() {
  addFrameScript(1, [this] {
    stop();
    rooms::armPickUp(child("egg"), MyVar::egg_taken, 4);
  });
}

void MainEggHolder::drawFrame(int, rt::Drawing& d) {
  // A velvet cushion on a small brass stand.
  d.rect(Rect::of(326, 300, 60, 60), Color::rgb(0xc08a3e), rt::Stroke{Color::rgb(0x7a5220), 2});
  d.rect(Rect::of(296, 356, 120, 14), Color::rgb(0xa9742f), rt::Stroke{Color::rgb(0x7a5220), 2});
  // The cushion's top edge, y = 270, meets the shadow `ItemClip` draws 42 px below the egg's
  // centre at y = 228, so the egg seems to rest on it.
  d.ellipse({356, 292}, 70, 22, Color::rgb(0x862e9c), rt::Stroke{Color::rgb(0x4a1a57), 2});
}

}  // namespace velmora
