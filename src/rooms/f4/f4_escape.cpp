// The escape through the opened door of "f4": the door swings open onto
// the morning outside, and the view walks out through it to the end.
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
