// The escape through the opened door of "f4": the door swings open onto
// the snowy night outside, and the view walks out through it to the end.
#include <algorithm>
#include <cmath>
#include <vector>

#include "rooms/content.h"
#include "rooms/f4/f4_exit.h"
#include "rooms/room_art.h"
#include "art/art.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;
using namespace rooms;

namespace {

const Rect kDoorway = Rect::of(246, 70, 220, 370);
const Rect kWhole = Rect::of(0, 0, kRoomWidth, kRoomHeight);

Rect lerp(Rect a, Rect b, double t) {
  return Rect::of(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.w + (b.w - a.w) * t, a.h + (b.h - a.h) * t);
}

double frac(double v) { return v - std::floor(v); }

// The snowy night outside, drawn to fill `r` and nothing beyond it; `t`
// 0..1 runs the falling snow, `light` 0..1 is the warm light that the
// opened door throws out onto the snow.
void outside(rt::Drawing& d, Rect r, double t, double light) {
  auto at = [&](double u, double v) { return Point{r.x + u * r.w, r.y + v * r.h}; };
  auto shape = [&](std::initializer_list<std::pair<double, double>> uv, Color c) {
    std::vector<Point> pts;
    for (auto [u, v] : uv) pts.push_back(at(u, v));
    d.polygon(std::move(pts), c);
  };
  const double unit = std::min(r.w, r.h);
  art::gradient(d, Rect::of(r.x, r.y, r.w, r.h * 0.64), Color::rgb(0x060d24), Color::rgb(0x2b4470), 14);
  // Stars and the moon.
  for (int i = 0; i < 24; ++i) {
    const Point s = at(0.04 + 0.92 * frac(i * 0.618), 0.03 + 0.42 * frac(i * 0.377 + 0.1));
    d.circle(s, unit * (i % 4 == 0 ? 0.006 : 0.0035), Color::rgb(0xffffff, 0.55 + 0.4 * frac(i * 0.29 + t * 3)));
  }
  const Point moon = at(0.74, 0.18);
  for (int i = 3; i >= 1; --i) d.circle(moon, unit * 0.05 * (1 + i * 0.45), Color::rgb(0xdbe4ff, 0.08));
  d.circle(moon, unit * 0.05, Color::rgb(0xf8f9fa));
  d.circle({moon.x + unit * 0.018, moon.y - unit * 0.01}, unit * 0.012, Color::rgb(0xdee2e6));
  // Snow-covered hills, bluish under the moon, and the snowfield in front.
  shape({{0, 0.62}, {0.2, 0.55}, {0.42, 0.6}, {0.63, 0.52}, {0.85, 0.58}, {1, 0.55}, {1, 0.72}, {0, 0.72}},
        Color::rgb(0x9fb3d1));
  shape({{0, 0.7}, {0.28, 0.65}, {0.58, 0.7}, {0.82, 0.64}, {1, 0.67}, {1, 1}, {0, 1}}, Color::rgb(0xc5d3e8));
  shape({{0, 0.84}, {0.5, 0.8}, {1, 0.85}, {1, 1}, {0, 1}}, Color::rgb(0xe3ebf5));
  // Pines under snow along the way.
  for (auto [u, v, k] : {std::tuple{0.12, 0.71, 1.0}, std::tuple{0.24, 0.66, 0.7}, std::tuple{0.8, 0.65, 0.8},
                         std::tuple{0.9, 0.78, 1.3}}) {
    art::snowyPine(d, at(u, v), unit * 0.16 * k);
  }
  // The door's warm light lies on the snow, with the footprints that lead
  // away from the doorstep.
  if (light > 0) {
    shape({{0.3, 1}, {0.7, 1}, {0.58, 0.8}, {0.42, 0.8}}, Color::rgb(0xffd8a8, 0.45 * light));
  }
  for (int i = 0; i < 7; ++i) {
    const double v = 0.97 - i * 0.035, u = 0.5 + (i % 2 ? 0.025 : -0.025) * (1 - i * 0.08);
    const Point f = at(u, v);
    d.ellipse(f, unit * 0.012 * (1 - i * 0.08), unit * 0.007 * (1 - i * 0.08), Color::rgb(0x8aa0c2, 0.7));
  }
  // Falling snow.
  for (int i = 0; i < 70; ++i) {
    const double speed = 0.5 + 0.5 * frac(i * 0.711);
    const double v = 0.02 + 0.96 * frac(i * 0.4142 + t * 2.2 * speed);
    const double u = 0.02 + 0.96 * frac(i * 0.7549 + 0.03 * std::sin(v * 9 + i));
    d.circle(at(u, v), unit * (0.003 + 0.004 * speed), Color::rgb(0xffffff, 0.6 + 0.35 * speed));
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

// The room's wall round the doorway, as the room of "f4" shows it, scaled
// by `z` about the doorway so that it gives way as the view walks out.
void wall(rt::Drawing& d, Rect way, double z) {
  const Point c0{kDoorway.x + kDoorway.w / 2, kDoorway.bottom()}, c{way.x + way.w / 2, way.bottom()};
  auto m = [&](double x, double y) { return Point{c.x + (x - c0.x) * z, c.y + (y - c0.y) * z}; };
  auto mr = [&](Rect r) {
    const Point a = m(r.x, r.y), b = m(r.right(), r.bottom());
    return Rect::of(a.x, a.y, b.x - a.x, b.y - a.y);
  };
  const Color top = Color::rgb(0x3d5872), bottom = Color::rgb(0x2a3e52), trim = Color::rgb(0x1c2a38);
  const Color floor = Color::rgb(0x56493c);
  // Up close the wall runs down to the doorstep, where the floor begins.
  const double floorY = kDoorway.bottom();
  const double floorTop = m(0, floorY).y;
  // The wall: everything of the area outside the doorway.
  for (Rect r : {Rect::of(0, 0, kRoomWidth, way.y), Rect::of(0, way.y, way.x, floorTop - way.y),
                 Rect::of(way.right(), way.y, kRoomWidth - way.right(), floorTop - way.y)}) {
    if (r.w > 0 && r.h > 0) art::gradient(d, r, top, bottom, 8);
  }
  for (double x = 24; x < kRoomWidth; x += 48) {
    const Rect stripe = mr(Rect::of(x, 70, 10, floorY - 70));
    if (stripe.right() < way.x || stripe.x > way.right()) d.rect(stripe, Color::rgb(0xffffff, 0.035));
  }
  d.rect(mr(Rect::of(-2000, 62, 4712, 8)), trim);
  // The floor, its planks running to the doorstep.
  art::gradient(d, Rect::of(0, floorTop, kRoomWidth, kRoomHeight - floorTop), floor, mix(floor, Color::rgb(0), 0.45), 8);
  for (double y = floorY + 14; y < kRoomHeight + 400; y += 20) {
    const double py = m(0, y).y;
    if (py > floorTop && py < kRoomHeight) d.line({{0, py}, {kRoomWidth, py}}, rt::Stroke{Color::rgb(0x000000, 0.25), 1.5});
  }
  // The skirting either side of the doorway.
  for (Rect r : {Rect::of(-2000, floorY - 14, 2000 + kDoorway.x, 16), Rect::of(kDoorway.right(), floorY - 14, 2000, 16)}) {
    d.rect(mr(r), trim);
  }
  // Beside the door: a lamp glowing on the wall, a scarf on its hook, and
  // the mat before the doorstep.
  const Point lamp = m(150, 170);
  d.circle(lamp, 70 * z, Color::rgb(0xffc078, 0.16));
  d.circle(lamp, 38 * z, Color::rgb(0xffc078, 0.24));
  d.rect(mr(Rect::of(144, 176, 12, 30)), Color::rgb(0x7a5220));
  d.polygon({m(132, 178), m(168, 178), m(160, 150), m(140, 150)}, Color::rgb(0xfff3bf), rt::Stroke{Color::rgb(0x7a5220), 2 * z});
  d.circle(m(560, 180), 6 * z, Color::rgb(0xc08a3e));
  d.polygon({m(552, 184), m(568, 184), m(578, 300), m(562, 304), m(556, 220), m(548, 296), m(534, 292)},
            Color::rgb(0xc92a2a), rt::Stroke{Color::rgb(0x7d1a1a), 1.5 * z});
  for (double y : {230.0, 262.0}) d.line({m(548, y), m(566, y + 4)}, rt::Stroke{Color::rgb(0xf1f3f5), 4 * z});
  d.roundRect(mr(Rect::of(276, floorY + 6, 160, 22)), 6 * z, Color::rgb(0x8f5b34), rt::Stroke{Color::rgb(0x5c3a1e), 2 * z});
  // The door frame.
  const Rect frame = way.inflated(10 * z);
  d.rect(frame, std::nullopt, rt::Stroke{Color::rgb(0x4a2e14), 14 * z});
  d.rect(frame.inflated(7 * z), std::nullopt, rt::Stroke{Color::rgb(0x2b1a0c), 3 * z});
}

void escapeFrame(rt::Drawing& d, int frame) {
  const double open = smooth(progress(frame, 6, 40));
  const double through = smooth(progress(frame, 46, 88));
  const double t = progress(frame, 1, EscapeSequence::kRest);
  const Rect way = lerp(kDoorway, kWhole, through);
  const double z = way.w / kDoorway.w;
  // Past the doorstep the warm light is behind the player, on the snow.
  outside(d, way, t, open * through);
  // Moonlight falls in over the room's floor as the door swings open.
  wall(d, way, z);
  if (open > 0 && through < 1) {
    const double floorY = way.bottom();
    d.polygon({{way.x, floorY}, {way.right(), floorY}, {way.right() + 200 * z, kRoomHeight}, {way.x - 120 * z, kRoomHeight}},
              Color::rgb(0xbac8ff, 0.28 * open * (1 - through)));
    // A few flakes blow in over the doorstep.
    for (int i = 0; i < 12; ++i) {
      const double k = frac(i * 0.618 + t * 3);
      d.circle({way.x + way.w * frac(i * 0.37) + 60 * k * z, floorY + (kRoomHeight - floorY) * k}, 2.5 * z,
               Color::rgb(0xffffff, 0.7 * open * (1 - k)));
    }
  }
  if (open < 1 || through < 1) leaf(d, way, open);
  // A thin line of cold light round the leaf as it first gives.
  if (open < 0.1) {
    d.line({{way.right() - 2, way.y}, {way.right() - 2, way.bottom()}},
           rt::Stroke{Color::rgb(0xdbe4ff, 0.25 + 0.7 * progress(frame, 1, 6)), 4});
  }
  // Out in the night, the snow closes round: a soft fade to the end.
  const double fade = progress(frame, 90, EscapeSequence::kRest);
  if (fade > 0) d.rect(kWhole, Color::rgb(0x0b1020, 0.5 * fade));
}

rt::Timeline escapeTimeline() {
  rt::Timeline t;
  t.frames = EscapeSequence::kRest;
  t.framesPerTick = 2;
  t.label(EscapeSequence::kRest, kRestLabel);
  return t;
}

// The end of play: clocks stopped, controls dead, no way back.
void freezePlay(rt::Clip& c) {
  if (rooms::RootCalls* root = rooms::rootOf(c)) root->freezePlay();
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
  addTimedSpan(*this, {.lock = 2, .sound = Sfx::Escape,
                       .release = kRelease,
                       .rest = kRest,
                       .onLock = [this] { freezePlay(*this); },
                       .onRest = [this] {
                         if (rooms::rootOf(*this)) treeTop().gotoAndStop("finalpages");
                       }});
}

void EscapeSequence::drawFrame(int frame, rt::Drawing& d) { escapeFrame(d, frame); }

}  // namespace velmora
