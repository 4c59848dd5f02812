// The basin of `m2` (the pour and the reaction) and the glass cabinet of
// `m3`, with its intro glint.
#include <cmath>

#include "art/item_art.h"
#include "rooms/content.h"
#include "rooms/f1/f1_contents.h"
#include "rooms/item_art.h"
#include "rooms/room_art.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

namespace {

// The basin, its liquid, the lump and the drop area are all placed from this point. The jug and
// its dotted outline use fixed coordinates, so moving the basin means moving those by hand.
constexpr Point kBasin{356, 236};  // centre of the basin's rim

// With y pointing down, positive degrees turn clockwise on screen.
Point turn(Point p, Point about, double degrees) {
  const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
  const double x = p.x - about.x, y = p.y - about.y;
  return {about.x + x * c - y * s, about.y + x * s + y * c};
}

// The stone basin, with liquid at `level` (0 empty .. 1 full) of `liquid`.
void basin(rt::Drawing& d, double level, Color liquid) {
  const Color stone = Color::rgb(0x8d8579), dark = Color::rgb(0x4a443d);
  d.polygon({{kBasin.x - 160, kBasin.y}, {kBasin.x + 160, kBasin.y}, {kBasin.x + 120, kBasin.y + 120},
             {kBasin.x - 120, kBasin.y + 120}},
            stone, rt::Stroke{dark, 3});
  d.ellipse(kBasin, 160, 40, Color::rgb(0x6b645b), rt::Stroke{dark, 3});
  d.ellipse({kBasin.x, kBasin.y + 4}, 140, 30, Color::rgb(0x3b3631));
  if (level > 0) {
    // The surface widens and rises as it fills: level 0.5 gives radii 88 and 18 at 14 below the
    // rim's centre, level 1 gives 136 and 28 at 6 below. Even when full it stays inside the dark
    // hollow of 140 by 30.
    d.ellipse({kBasin.x, kBasin.y + 22 - 16 * level}, 40 + 96 * level, 8 + 20 * level, liquid);
  }
}

}  // namespace

void drawF1Basin(rt::Drawing& d, double level, Color liquid) { basin(d, level, liquid); }

namespace {

// The crusted lump that blocks the basin's drain.
void lump(rt::Drawing& d, double size) {
  // Skips the last specks, so a lump that has shrunk to 0 leaves no outline behind.
  if (size <= 0.02) return;
  d.ellipse({kBasin.x, kBasin.y + 10}, 60 * size, 18 * size, Color::rgb(0x868e96), rt::Stroke{Color::rgb(0x495057), 2});
  d.ellipse({kBasin.x - 14 * size, kBasin.y + 4}, 18 * size, 6 * size, Color::rgb(0xadb5bd));
}

// The jug of item 32, its body's centre at `at`, tipped `tilt` degrees to
// the left; returns where its spout points.
Point jug(rt::Drawing& d, Point at, double tilt) {
  auto place = [&](std::vector<Point> pts) {
    // The angle is negated to tip the jug to the left. The points are given relative to the body's
    // centre, moved to `at` and then turned about it.
    for (Point& p : pts) p = turn({at.x + p.x, at.y + p.y}, at, -tilt);
    return pts;
  };
  const Color blue = Color::rgb(0x4dabf7), edge = Color::rgb(0x1864ab);
  d.line(place({{26, -22}, {44, -18}, {44, 10}, {28, 18}}), rt::Stroke{edge, 6});
  d.polygon(place({{-30, -34}, {-50, -40}, {-24, -22}}), blue, rt::Stroke{edge, 2});
  d.polygon(place({{-24, -34}, {26, -34}, {32, 36}, {-30, 36}}), blue, rt::Stroke{edge, 2.5});
  d.polygon(place({{-26, -6}, {28, -6}, {29, 4}, {-27, 4}}), Color::rgb(0xe7f5ff));
  // The spout's tip goes through the same turn as the body, so the stream stays attached. For a
  // centre at (470, 150) it is (420, 110) upright and about (415, 183) at 70 degrees.
  return place({{-50, -40}})[0];
}

}  // namespace

// ---- F1LiquidBox ----

namespace {
rt::Timeline liquidBoxTimeline() {
  rt::Timeline t;
  t.frames = F1LiquidBox::kRest;
  // The area reaches from 80 above the rim's centre down to the basin's foot, so a jug held over
  // the basin counts as well.
  placeDropArea(t, Rect::of(kBasin.x - 160, kBasin.y - 80, 320, 200));
  return t;
}
}  // namespace

F1LiquidBox::F1LiquidBox() : Clip(liquidBoxTimeline()) {}

void F1LiquidBox::setup() {
  // The clip waits here; none of its own scripts starts the pour.
  addFrameScript(1, [this] { stop(); });
  rooms::addTimedSpan(*this, {.lock = 2, .sound = Sfx::Water, .release = kRelease, .rest = kRest, .onRelease = [this] {
                                // Runs on the release frame after the input lock is lifted, and
                                // moves the parent on to its frame 3. Without a parent nothing
                                // more happens.
                                if (rt::Clip* spot = parent()) spot->gotoAndStop(3);
                              }});
}

void F1LiquidBox::drawFrame(int frame, rt::Drawing& d) {
  if (frame == 1) {
    basin(d, 0, Color{});
    lump(d, 1);
    // A dotted jug outline over the basin: something is to be poured here.
    d.roundRect(Rect::of(440, 112, 64, 76), 10, std::nullopt, rt::Stroke{Color::rgb(0xfff3bf, 0.55), 2});
    d.line({{436, 124}, {410, 200}}, rt::Stroke{Color::rgb(0xfff3bf, 0.4), 2});
    return;
  }
  const double t = rooms::progress(frame, 2, kRelease);
  // The jug tips over in the first fifth, holds 70 degrees and rights itself from 0.85 on. The
  // tilt is 35 at t = 0.1 and again at t = 0.925, and the divisors match the lengths of the two
  // phases so the motion has no jump.
  const double tilt = 70 * std::min(1.0, t / 0.2) * (t > 0.85 ? (1 - t) / 0.15 : 1);
  // The level starts to rise at 0.3, a little after the stream appears at 0.2, and is half full at
  // t = 0.65.
  const double level = std::clamp((t - 0.3) / 0.7, 0.0, 1.0);
  basin(d, level, Color::rgb(0x69db7c, 0.85));
  // The lump ends the pour at size 0.8, which is where F1LiquidReaction starts it. Change both
  // together or it will jump between the two clips.
  lump(d, 1 - 0.2 * level);
  const Point spout = jug(d, {470, 150}, tilt);
  // The stream is drawn only while the jug is held at full tilt.
  if (t > 0.2 && t < 0.85) {
    d.line({spout, {spout.x - 6, kBasin.y + 14}}, rt::Stroke{Color::rgb(0x69db7c, 0.9), 8});
  }
}

// ---- F1LiquidReaction ----

F1LiquidReaction::F1LiquidReaction() : Clip(rt::Timeline{.frames = kRest}.label(kRest, rooms::kRestLabel)) {}

void F1LiquidReaction::setup() {
  addFrameScript(1, [this] {
    stop();
    if (rooms::restIfSolved(*this, MyVar::liquid1_hit)) return;
    // Set before the animation plays, so a return to frame 1 at any later time goes to the rest
    // frame instead of repeating the reaction.
    MyVar::liquid1_hit = true;
    gotoAndPlay(2);
  });
  rooms::addTimedSpan(*this, {.lock = 2, .sound = Sfx::Fizz, .release = kRelease, .rest = kRest});
}

void F1LiquidReaction::drawFrame(int frame, rt::Drawing& d) {
  const double t = frame == 1 ? 0 : frame >= kRelease ? 1 : rooms::progress(frame, 2, kRelease);
  // The green liquid fizzes, eats the lump away and clears.
  const Color liquid = rooms::mix(Color::rgb(0x69db7c, 0.85), Color::rgb(0x99e9f2, 0.7), t);
  basin(d, 1, liquid);
  lump(d, 0.8 * (1 - t));
  if (t < 1) {
    for (int i = 0; i < 14; ++i) {
      const double phase = std::fmod(t * 5 + i * 0.37, 1.0);
      const Point b{kBasin.x - 110 + i * 17, kBasin.y + 16 - phase * 70};
      d.circle(b, 3 + (i % 3) * 2 * (1 - t), Color::rgb(0xffffff, 0.6 * (1 - phase)));
    }
  } else {
    // Settled: two shapes lie deep under the water, blurred by its ripples,
    // part of the basin's picture and not yet within reach; the line says
    // how to get at them.
    d.ellipse({kBasin.x - 40, kBasin.y + 14}, 10, 5, Color::rgb(0xfab005, 0.3));
    d.ellipse({kBasin.x + 39, kBasin.y + 13}, 14, 5, Color::rgb(0xfdf6e3, 0.3));
    for (int i = 0; i < 3; ++i) {
      d.ellipse({kBasin.x, kBasin.y + 12}, 40 + 30 * i, 6 + 4 * i, std::nullopt,
                rt::Stroke{Color::rgb(0xe3fafc, 0.35 - 0.08 * i), 1.5});
    }
    rooms::drawHintLine(d, rt::tr("f1.basin.hint"));
  }
}

// ---- F1GlassBoxIntro ----

F1GlassBoxIntro::F1GlassBoxIntro() : Clip(rt::Timeline{.frames = kRest, .framesPerTick = 2}) {}

void F1GlassBoxIntro::setup() {
  addFrameScript(1, [this] { stop(); });
  rooms::addTimedSpan(*this, {.lock = 2, .sound = Sfx::Glint, .release = kRelease, .rest = kRest});
}

void F1GlassBoxIntro::drawFrame(int frame, rt::Drawing& d) {
  // Nothing is drawn while the clip waits on frame 1 or after the release, so the cabinet below
  // shows unchanged.
  if (frame < 2 || frame >= kRelease) return;
  // A band of light sweeps across the cabinet's glass.
  const double x = 180 + 360 * rooms::progress(frame, 2, kRelease);
  d.polygon({{x - 20, 84}, {x + 10, 84}, {x - 50, 376}, {x - 80, 376}}, Color::rgb(0xffffff, 0.28));
}

// ---- F1GlassBox ----

namespace {
constexpr Point kPlate{286, 262};

rt::Timeline glassBoxTimeline() {
  rt::Timeline t;
  t.frames = F1GlassBox::kRest;
  t.framesPerTick = 3;  // the whole opening holds the input for 2.2 s
  placeDropArea(t, Rect::of(kPlate.x - 70, kPlate.y - 110, 140, 140));
  t.place<F1GlassBoxIntro>("m1", 1, 1);
  t.place("pasi", itemClip(5, 60), F1GlassBox::kRest, F1GlassBox::kRest, {.x = 450, .y = 314});
  return t;
}
}  // namespace

F1GlassBox::F1GlassBox() : Clip(glassBoxTimeline()) {}

void F1GlassBox::setup() {
  addFrameScript(1, [this] {
    stop();
    // The glint is started from here because its own frame 1 stops. It is placed on frame 1 only,
    // so it goes when the cabinet's animation begins.
    if (rt::Clip* intro = child("m1")) intro->gotoAndPlay(2);
  });
  rooms::addTimedSpan(*this, {.lock = 2, .sound = Sfx::Drawer, .release = kRelease, .rest = kRest,
                              .onRelease = [this] {
                                rooms::settleUsedItem(*this, rooms::kGlass);
                              },
                              .onRest = [this] {
                                // Armed at rest because the child does not exist on earlier
                                // frames. The callback sets glass1_hit after pasi_taken but before
                                // the item reaches the bar. If the piece was already taken,
                                // armPickUp just hides it and the callback does not run.
                                rooms::armPickUp(child("pasi"), MyVar::pasi_taken, 5, true, [this] {
                                  MyVar::glass1_hit = true;
                                  rooms::settleUsedItem(*this, rooms::kGlass);
                                });
                              }});
}

void F1GlassBox::drawFrame(int frame, rt::Drawing& d) {
  const double t = frame == 1 ? 0 : frame >= kRelease ? 1 : rooms::progress(frame, 2, kRelease);
  const bool holding = frame >= 2 && frame < kRelease;
  const double drop = holding ? 22 * std::min(1.0, t / 0.2) : 0;
  const double gearTurn = std::clamp((t - 0.2) / 0.5, 0.0, 1.0);
  const double drawer = std::clamp((t - 0.7) / 0.3, 0.0, 1.0);
  // The cabinet: wooden frame, glass front.
  rooms::drawWood(d, Rect::of(166, 96, 380, 290), Color::rgb(0x8b5a2b));
  d.rect(Rect::of(182, 112, 348, 258), Color::rgb(0x1e2a33));
  // The scale: a post with a plate that sinks under the glass.
  d.rect(Rect::of(kPlate.x - 5, kPlate.y + drop, 10, 100 - drop), Color::rgb(0xadb5bd));
  d.ellipse({kPlate.x, kPlate.y + drop}, 60, 12, Color::rgb(0xced4da), rt::Stroke{Color::rgb(0x495057), 2});
  if (frame == 1) {
    d.roundRect(Rect::of(kPlate.x - 26, kPlate.y - 74, 52, 70), 6, std::nullopt,
                rt::Stroke{Color::rgb(0xfff3bf, 0.6), 2});
  }
  if (holding) art::item(d, 2, 70, {kPlate.x, kPlate.y + drop - 36}, itemLook(2));
  // The gear between scale and drawer.
  const Point g{380, 190};
  std::vector<Point> teeth;
  for (int i = 0; i < 16; ++i) {
    const double a = (i * 22.5 + gearTurn * 360) * M_PI / 180;
    const double r = i % 2 == 0 ? 36 : 28;
    teeth.push_back({g.x + r * std::cos(a), g.y + r * std::sin(a)});
  }
  d.polygon(teeth, Color::rgb(0xc08a3e), rt::Stroke{Color::rgb(0x7a5220), 2});
  d.circle(g, 8, Color::rgb(0x7a5220));
  // The drawer slides out to show what it holds.
  const Rect front = Rect::of(396, 300 + 40 * drawer, 110, 44);
  if (drawer > 0) d.rect(Rect::of(396, 292, 110, 40 * drawer + 8), Color::rgb(0x3b2a18));
  rooms::drawWood(d, front, Color::rgb(0xa9742f));
  d.rect(Rect::of(front.x + 45, front.y + 18, 20, 8), Color::rgb(0xf2c14e));
  // The glass front over everything.
  d.rect(Rect::of(182, 112, 348, 258), Color::rgb(0xa5d8ff, 0.08), rt::Stroke{Color::rgb(0xd0ebff, 0.35), 2});
}

}  // namespace velmora
