// The door out of "f4": the socket for the box and the exit lock that
// drinks the green bottle (the escape is in f4_escape.cpp).
#include "rooms/f4/f4_exit.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "art/item_art.h"
#include "rooms/content.h"
#include "rooms/room_art.h"
#include "rooms/zoom_view.h"
#include "art/art.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;
using namespace rooms;

namespace {

// ---- the door in the room ----
const Rect kDoor = Rect::of(540, 140, 96, 186);
const Color kDoorWood = Color::rgb(0x5c3d1e);
const Color kBrass = Color::rgb(0xb08d57), kBrassDark = Color::rgb(0x5e4621);
// The socket sits in the door's upper panel.
const Rect kSocket = Rect::of(564, 168, 48, 46);
constexpr Point kSocketCentre{588, 192};

void doorInRoom(rt::Drawing& d) { drawFurniture(d, Furniture::Door, kDoor, kDoorWood); }

void socketRim(rt::Drawing& d) {
  d.roundRect(kSocket.inflated(6), 5, kBrass, rt::Stroke{kBrassDark, 2});
  d.rect(kSocket, Color::rgb(0x120b05));
  // The recess's inner walls, lit from above.
  d.line({{kSocket.x, kSocket.bottom()}, {kSocket.x, kSocket.y}, {kSocket.right(), kSocket.y}},
         rt::Stroke{Color::rgb(0x000000), 3});
}

// `ss`: the empty socket, with the outline of what fits in it.
void emptySocket(rt::Drawing& d) {
  d.circle(kSocketCentre, 40, Color::rgb(0xfff3b0, 0.14));
  socketRim(d);
  const Color hint = Color::rgb(0xf2c14e, 0.55);
  d.rect(Rect::of(kSocketCentre.x - 17, kSocketCentre.y - 4, 34, 22), std::nullopt, rt::Stroke{hint, 1.5});
  d.rect(Rect::of(kSocketCentre.x - 19, kSocketCentre.y - 13, 38, 9), std::nullopt, rt::Stroke{hint, 1.5});
}

// `box`: item 30 seated in the socket.
void seatedBox(rt::Drawing& d) {
  socketRim(d);
  art::item(d, 30, 44, {kSocketCentre.x, kSocketCentre.y + 2});
  d.roundRect(kSocket.inflated(6), 5, std::nullopt, rt::Stroke{Color::rgb(0xffe066, 0.8), 1.5});
}

// ---- the close-up: the door's inside face and its jamb ----
constexpr double kJambX = 600;
void doorCloseUp(rt::Drawing& d, int frame) {
  if (frame != F4Hotspot4::kCloseUp) return;  // the escape draws the whole of frame 3
  art::gradient(d, Rect::of(0, 0, kJambX, kRoomHeight), Color::rgb(0x6b4a2b), Color::rgb(0x3e2814), 16);
  for (double x = 90; x < kJambX; x += 100) d.line({{x, 0}, {x, kRoomHeight}}, rt::Stroke{Color::rgb(0x2b1a0c, 0.6), 2});
  for (double y : {34.0, 410.0}) drawWood(d, Rect::of(0, y, kJambX, 30), Color::rgb(0x74502c));
  // The stone jamb the bolt goes into.
  art::gradient(d, Rect::of(kJambX, 0, kRoomWidth - kJambX, kRoomHeight), Color::rgb(0x868e96), Color::rgb(0x495057), 10);
  d.line({{kJambX, 0}, {kJambX, kRoomHeight}}, rt::Stroke{Color::rgb(0x1c1208), 6});
  drawCaption(d, rt::tr("f4.door.title"));
}

rt::Timeline hotspotTimeline() {
  rt::Timeline t;
  t.frames = F4Hotspot4::kEscape;
  t.place("ss", picture(emptySocket), 1, 1);
  t.place("box", picture(seatedBox), 1, 1);
  t.place("hit", rt::factoryOf<DropArea>(kDoor), 1, 1, {.visible = false});
  t.place("box", make<F4ExitLock>(), F4Hotspot4::kCloseUp, F4Hotspot4::kCloseUp);
  t.place("escape", make<EscapeSequence>(), F4Hotspot4::kEscape, F4Hotspot4::kEscape);
  return t;
}

}  // namespace

// ---- F4Hotspot4 ----

F4Hotspot4::F4Hotspot4() : Hotspot({doorInRoom, doorCloseUp, {kDoor.right(), kDoor.y}}, hotspotTimeline()) {}

void F4Hotspot4::setup() {
  Hotspot::setup();
  addFrameScript(1, [this] {
    stop();
    rt::Clip* socket = child("ss");
    rt::Clip* box = child("box");
    if (box) box->visible = MyVar::box_hit;
    if (socket) socket->visible = !MyVar::box_hit && MyVar::bot_taken;
  });
  addFrameScript(kEscape, [this] { stop(); });
}

// ---- F4ExitLock ----

namespace {

const Color kSteel = Color::rgb(0x868e96), kSteelDark = Color::rgb(0x343a40);
const Color kGreen = Color::rgb(0x2b9348), kGlow = Color::rgb(0x80ed99);
const Rect kPlate = Rect::of(140, 128, 420, 256);
// The cradle the bottle stands in, drawn as item 38 at this size and place.
constexpr double kFlaskScale = 150.0 / 64;
constexpr Point kCradle{250, 262};
const Rect kGauge = Rect::of(360, 168, 40, 170);
constexpr double kBoltY = 236, kBoltH = 40;

Point flaskPoint(double x, double y, Point at = kCradle) { return {at.x + x * kFlaskScale, at.y + y * kFlaskScale}; }

// The conical flask's outline (neck and body) in item 38's own units.
std::vector<Point> flaskOutline(Point at) {
  return {flaskPoint(-6, -26, at), flaskPoint(6, -26, at), flaskPoint(6, -8, at),
          flaskPoint(22, 26, at),  flaskPoint(-22, 26, at), flaskPoint(-6, -8, at)};
}

// The cork in the flask's neck.
Rect corkRect(Point at) { return Rect::of(at.x - 7 * kFlaskScale, at.y - 31 * kFlaskScale, 14 * kFlaskScale, 6 * kFlaskScale); }

// Half the flask's width at height y (item 38's units, -26 at the neck's
// top to 26 at the base).
double flaskHalfWidth(double y) { return y <= -8 ? 6 : 6 + 16 * (y + 8) / 34; }

// The bottle standing at `at`, filled to `level` (1 full .. 0 empty).
void flask(rt::Drawing& d, Point at, double level) {
  d.polygon(flaskOutline(at), Color::rgb(0xd3f9d8, 0.35), rt::Stroke{Color::rgb(0xebfbee, 0.9), 2});
  if (level > 0) {
    const double top = 26 - 52 * level;
    std::vector<Point> liquid;
    if (top < -8) {
      liquid = {flaskPoint(-6, top, at), flaskPoint(6, top, at), flaskPoint(6, -8, at),
                flaskPoint(22, 26, at), flaskPoint(-22, 26, at), flaskPoint(-6, -8, at)};
    } else {
      const double hw = flaskHalfWidth(top);
      liquid = {flaskPoint(-hw, top, at), flaskPoint(hw, top, at), flaskPoint(22, 26, at), flaskPoint(-22, 26, at)};
    }
    d.polygon(liquid, kGreen);
  }
  d.rect(corkRect(at), Color::rgb(0xa9742f), rt::Stroke{Color::rgb(0x5c3d1e), 1.5});
}

// The lock with the bottle `seat` of the way in, `drain` of it drained
// into the gauge and the bolt `bolt` of the way drawn back (each 0..1).
void exitLock(rt::Drawing& d, double seat, double drain, double bolt, bool open) {
  // The steel plate, riveted to the door.
  d.roundRect(kPlate.inflated(4), 16, Color::rgb(0x000000, 0.35));
  d.roundRect(kPlate, 14, kSteel, rt::Stroke{kSteelDark, 3});
  for (Point p : {Point{kPlate.x + 16, kPlate.y + 16}, Point{kPlate.right() - 16, kPlate.y + 16},
                  Point{kPlate.x + 16, kPlate.bottom() - 16}, Point{kPlate.right() - 16, kPlate.bottom() - 16}}) {
    d.circle(p, 5, Color::rgb(0xced4da), rt::Stroke{kSteelDark, 1.5});
  }
  // The cradle: a dark niche shaped like the bottle, glowing green until
  // the bottle stands in it.
  const Rect niche = Rect::of(170, 166, 160, 196);
  d.roundRect(niche, 12, Color::rgb(0x1e2a22), rt::Stroke{kSteelDark, 2});
  if (seat < 1) {
    d.circle({kCradle.x, kCradle.y + 20}, 70, kGlow.withAlpha(0.18 * (1 - seat)));
    const rt::Stroke outline{kGlow.withAlpha(0.85 * (1 - seat)), 3};
    d.polygon(flaskOutline(kCradle), std::nullopt, outline);
    d.rect(corkRect(kCradle), std::nullopt, outline);
  }
  d.rect(Rect::of(niche.x + 14, kCradle.y + 26 * kFlaskScale, niche.w - 28, 10), kSteelDark);
  // The pipe from the cradle's foot to the gauge.
  const double pipeY = kCradle.y + 26 * kFlaskScale + 5;
  d.line({{kCradle.x, pipeY}, {kCradle.x, pipeY + 12}, {kGauge.x + kGauge.w / 2, pipeY + 12}, {kGauge.x + kGauge.w / 2, kGauge.bottom()}},
         rt::Stroke{kSteelDark, 10});
  if (drain > 0 && drain < 1) {
    d.line({{kCradle.x, pipeY}, {kCradle.x, pipeY + 12}, {kGauge.x + kGauge.w / 2, pipeY + 12}, {kGauge.x + kGauge.w / 2, kGauge.bottom()}},
           rt::Stroke{kGlow, 5});
  }
  // The glass gauge, filling as the bottle drains.
  d.roundRect(kGauge, 10, Color::rgb(0x0b1410), rt::Stroke{kSteelDark, 3});
  if (drain > 0) {
    const double h = (kGauge.h - 12) * drain;
    d.roundRect(Rect::of(kGauge.x + 6, kGauge.bottom() - 6 - h, kGauge.w - 12, h), 5, kGreen);
  }
  for (int i = 1; i < 5; ++i) {
    const double y = kGauge.y + kGauge.h * i / 5;
    d.line({{kGauge.x + 4, y}, {kGauge.x + 14, y}}, rt::Stroke{Color::rgb(0xffffff, 0.4), 1.5});
  }
  // The bolt: out across the jamb while shut, drawn back once the gauge is full.
  const double boltEnd = 660 - 190 * bolt;
  d.rect(Rect::of(430, kBoltY, boltEnd - 430, kBoltH), Color::rgb(0xadb5bd), rt::Stroke{kSteelDark, 3});
  d.line({{440, kBoltY + 10}, {boltEnd - 10, kBoltY + 10}}, rt::Stroke{Color::rgb(0xffffff, 0.45), 3});
  d.roundRect(Rect::of(420, kBoltY - 18, 80, kBoltH + 36), 8, Color::rgb(0x495057), rt::Stroke{kSteelDark, 3});
  if (bolt == 0) d.rect(Rect::of(kJambX + 8, kBoltY - 6, 70, kBoltH + 12), std::nullopt, rt::Stroke{Color::rgb(0x000000, 0.4), 2});
  // The lamp over the bolt: red while shut, green once open.
  const Color lamp = open ? Color::rgb(0x51cf66) : Color::rgb(0xfa5252);
  d.circle({460, 176}, 22, lamp.withAlpha(0.3));
  d.circle({460, 176}, 13, lamp, rt::Stroke{kSteelDark, 3});
  // The bottle itself, once it is put in.
  if (seat > 0) flask(d, {kCradle.x, kCradle.y - 60 * (1 - seat)}, 1 - drain);
}


rt::Timeline exitLockTimeline() {
  rt::Timeline t;
  t.frames = F4ExitLock::kRest;
  t.label(F4ExitLock::kRest, kRestLabel);
  placeDropArea(t, Rect::of(170, 150, 160, 220));
  return t;
}

}  // namespace

F4ExitLock::F4ExitLock() : Clip(exitLockTimeline()) {}

void F4ExitLock::setup() {
  addFrameScript(1, [this] {
    stop();
    restIfSolved(*this, MyVar::green_hit);
  });
  addTimedSpan(*this, {.lock = 2, .sound = Sfx::LockOpen,
                       .release = kRelease,
                       .rest = kRest,
                       .onLock = [this] { showRoomBack(*this, true); },
                       .onRest = [this] {
                         if (rt::Clip* spot = parent()) spot->gotoAndStop(F4Hotspot4::kEscape);
                       }});
}

void F4ExitLock::drawFrame(int frame, rt::Drawing& d) {
  if (frame == 1) {
    exitLock(d, 0, 0, 0, false);
    return;
  }
  // The bottle goes in, drains into the gauge, and the bolt draws back.
  const double t = progress(frame, 2, kRelease);
  const double seat = smooth(std::clamp(t / 0.25, 0.0, 1.0));
  const double drain = std::clamp((t - 0.25) / 0.45, 0.0, 1.0);
  const double bolt = smooth(std::clamp((t - 0.6) / 0.4, 0.0, 1.0));
  exitLock(d, seat, drain, bolt, frame >= kRelease);
}

}  // namespace velmora
