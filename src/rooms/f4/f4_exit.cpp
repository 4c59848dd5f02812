// The door out of "f4": the socket for the box, the exit lock that drinks
// the green bottle, and the escape through the opened door into the morning.
#include "rooms/f4/f4_exit.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "inventory/item_art.h"
#include "rooms/content.h"
#include "rooms/room_art.h"
#include "rooms/zoom_view.h"
#include "shell/ads.h"
#include "shell/art.h"
#include "state/my_var.h"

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
  drawCaption(d, "The door out");
}

rt::Timeline hotspotTimeline() {
  rt::Timeline t;
  t.frames = F4Hotspot4::kEscape;
  t.place("ss", picture(emptySocket), 1, 1);
  t.place("box", picture(seatedBox), 1, 1);
  t.place("hit", [] { return rt::ClipPtr(rt::Clip::create<DropArea>(kDoor)); }, 1, 1, {.visible = false});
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

double smooth(double t) { return t * t * (3 - 2 * t); }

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
  addTimedSpan(*this, {.lock = 2,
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

// ---- EscapeSequence ----

namespace {

const Rect kDoorway = Rect::of(246, 70, 220, 370);
const Rect kWhole = Rect::of(0, 0, kRoomWidth, kRoomHeight);

Rect lerp(Rect a, Rect b, double t) {
  return Rect::of(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.w + (b.w - a.w) * t, a.h + (b.h - a.h) * t);
}

// The morning outside, drawn to fill `r` and nothing beyond it; `rise`
// 0..1 lifts the sun.
void outside(rt::Drawing& d, Rect r, double rise) {
  auto at = [&](double u, double v) { return Point{r.x + u * r.w, r.y + v * r.h}; };
  auto shape = [&](std::initializer_list<std::pair<double, double>> uv, Color c) {
    std::vector<Point> pts;
    for (auto [u, v] : uv) pts.push_back(at(u, v));
    d.polygon(std::move(pts), c);
  };
  art::gradient(d, Rect::of(r.x, r.y, r.w, r.h * 0.62), Color::rgb(0x74b3e8), Color::rgb(0xffd8a8), 14);
  d.rect(Rect::of(r.x, r.y + r.h * 0.62, r.w, r.h * 0.38), Color::rgb(0x5c9e4f));
  // The sun, rising behind the far hills.
  const double unit = std::min(r.w, r.h);
  const Point sun = at(0.7, 0.6 - 0.16 * rise);
  for (int i = 3; i >= 1; --i) d.circle(sun, unit * 0.06 * (1 + i * 0.5), Color::rgb(0xfff3bf, 0.16));
  d.circle(sun, unit * 0.06, Color::rgb(0xfff9db));
  shape({{0, 0.6}, {0.15, 0.53}, {0.35, 0.58}, {0.55, 0.5}, {0.8, 0.57}, {1, 0.53}, {1, 0.72}, {0, 0.72}},
        Color::rgb(0x8fb9a8));
  shape({{0, 0.7}, {0.3, 0.64}, {0.6, 0.7}, {0.85, 0.63}, {1, 0.66}, {1, 1}, {0, 1}}, Color::rgb(0x66a85a));
  shape({{0, 0.84}, {0.5, 0.79}, {1, 0.85}, {1, 1}, {0, 1}}, Color::rgb(0x4f9443));
  // The path, winding from the doorstep up to the hills.
  shape({{0.3, 1}, {0.4, 0.88}, {0.47, 0.79}, {0.45, 0.73}, {0.5, 0.665}, {0.53, 0.665}, {0.52, 0.73}, {0.56, 0.79},
         {0.6, 0.88}, {0.74, 1}},
        Color::rgb(0xead9a9));
  // Trees along the way.
  for (auto [u, v, s] : {std::tuple{0.14, 0.68, 1.0}, std::tuple{0.86, 0.64, 0.8}, std::tuple{0.9, 0.76, 1.3}}) {
    const Point foot = at(u, v);
    const double h = unit * 0.09 * s;
    d.rect(Rect::of(foot.x - h * 0.08, foot.y - h * 0.5, h * 0.16, h * 0.5), Color::rgb(0x5c3d1e));
    d.circle({foot.x, foot.y - h * 0.7}, h * 0.36, Color::rgb(0x2f7d32));
  }
  // Birds crossing the sky.
  for (int i = 0; i < 3; ++i) {
    const Point b = at(0.18 + 0.12 * i + 0.25 * rise, 0.16 + 0.05 * (i % 2));
    const double s = unit * 0.02;
    d.line({{b.x - s, b.y - s * 0.6}, b, {b.x + s, b.y - s * 0.6}}, rt::Stroke{Color::rgb(0x2b3a67), 2});
  }
}

// The door leaf, hinged on the doorway's left edge, `open` 0 shut .. 1
// swung wide towards the viewer.
void leaf(rt::Drawing& d, Rect way, double open) {
  const double angle = open * 1.45;  // just short of square to the wall
  const double w = way.w * std::cos(angle);
  const double grow = way.h * 0.12 * std::sin(angle);
  const double x0 = way.x, x1 = way.x + w;
  const Color wood = mix(Color::rgb(0x6b4a2b), Color::rgb(0x2b1a0c), open * 0.6);
  d.polygon({{x0, way.y}, {x1, way.y - grow}, {x1, way.bottom() + grow}, {x0, way.bottom()}}, wood,
            rt::Stroke{Color::rgb(0x1c1208), 2});
  // Its two panels, turning with it.
  for (auto [top, bottom] : {std::pair{0.08, 0.42}, std::pair{0.52, 0.92}}) {
    auto p = [&](double u, double v) {
      const double g = grow * u;
      return Point{x0 + w * u, way.y - g + (way.h + 2 * g) * v};
    };
    d.polygon({p(0.14, top), p(0.86, top), p(0.86, bottom), p(0.14, bottom)}, std::nullopt,
              rt::Stroke{Color::rgb(0x2b1a0c), 2});
  }
  if (open < 0.9) d.circle({x0 + w * 0.88, way.y + way.h * 0.5}, 7, art::kGold);
}

void escapeFrame(rt::Drawing& d, int frame) {
  const double open = smooth(progress(frame, 6, 40));
  const double through = smooth(progress(frame, 46, 88));
  const double rise = progress(frame, 1, EscapeSequence::kRest);
  const Rect way = lerp(kDoorway, kWhole, through);
  outside(d, way, rise);
  // The room around the doorway, giving way as the view walks through.
  const Color wall = Color::rgb(0x2a3e52), floor = Color::rgb(0x3f352b);
  const double floorY = way.bottom();
  d.rect(Rect::of(0, 0, kRoomWidth, way.y), wall);
  d.rect(Rect::of(0, way.y, way.x, floorY - way.y), wall);
  d.rect(Rect::of(way.right(), way.y, kRoomWidth - way.right(), floorY - way.y), wall);
  d.rect(Rect::of(0, floorY, kRoomWidth, kRoomHeight - floorY), floor);
  // Morning light pours in over the floor and round the frame.
  if (open > 0 && through < 1) {
    const double light = open * (1 - through);
    d.polygon({{way.x, floorY}, {way.right(), floorY}, {way.right() + 180, kRoomHeight}, {way.x - 180, kRoomHeight}},
              Color::rgb(0xffe8a3, 0.45 * light));
    for (int i = 1; i <= 3; ++i) d.rect(way.inflated(i * 16), Color::rgb(0xffe8a3, 0.07 * light));
  }
  d.rect(way.inflated(6), std::nullopt, rt::Stroke{Color::rgb(0x2b1a0c), 12 * (1 - through)});
  if (open < 1 || through < 1) leaf(d, way, open);
  // A thin line of light round the leaf as it first gives.
  if (open < 0.1) {
    d.line({{way.right() - 2, way.y}, {way.right() - 2, way.bottom()}},
           rt::Stroke{Color::rgb(0xfff3bf, 0.25 + 0.7 * progress(frame, 1, 6)), 4});
  }
  // Out in the open, the morning brightens.
  const double bright = progress(frame, 84, EscapeSequence::kRest);
  if (bright > 0) d.rect(kWhole, Color::rgb(0xfff9db, 0.3 * bright));
}

rt::Timeline escapeTimeline() {
  rt::Timeline t;
  t.frames = EscapeSequence::kRest;
  t.label(EscapeSequence::kRest, kRestLabel);
  return t;
}

// The end of play: clocks stopped, controls dead, no way back.
void freezePlay(rt::Clip& c) {
  if (Ads* ads = adsOf(c)) ads->allremovedfuns();
  showRoomBack(c, false);
}

}  // namespace

EscapeSequence::EscapeSequence() : Clip(escapeTimeline()) {}

void EscapeSequence::setup() {
  addFrameScript(1, [this] {
    stop();
    if (MyVar::done5) {
      // The escape ran before (a resumed game): on to the end at once.
      freezePlay(*this);
      gotoAndStop(kRestLabel);
      return;
    }
    MyVar::done5 = true;
    gotoAndPlay(2);
  });
  addTimedSpan(*this, {.lock = 2,
                       .release = kRelease,
                       .rest = kRest,
                       .onLock = [this] { freezePlay(*this); },
                       .onRest = [this] {
                         if (Ads* ads = adsOf(*this)) ads->gotoAndStop("finalpages");
                       }});
}

void EscapeSequence::drawFrame(int frame, rt::Drawing& d) { escapeFrame(d, frame); }

}  // namespace velmora
