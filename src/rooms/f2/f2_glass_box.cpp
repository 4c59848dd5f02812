// The water tank of `m3`: a sleeping octopus in a dry tank. Each of two
// pours from the glass raises the water; once the tank is full the octopus
// floats up to be taken.
#include <cmath>
#include <optional>

#include "art/item_art.h"
#include "rooms/content.h"
#include "services/game_context.h"
#include "rooms/f2/f2_contents.h"
#include "rooms/item_art.h"
#include "rooms/room_art.h"
#include "runtime/watch.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

namespace {

const Rect kTank = Rect::of(206, 130, 300, 220);
const Color kWater = Color::rgb(0x4dabf7, 0.55);

Point turn(Point p, Point about, double degrees) {
  const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
  const double x = p.x - about.x, y = p.y - about.y;
  return {about.x + x * c - y * s, about.y + x * s + y * c};
}

// The glass of item 2 with its body's centre at `at`, tipped `tilt` degrees
// towards the tank (to the left); returns its rim's lower corner, where the
// water leaves it.
Point tippedGlass(rt::Drawing& d, Point at, double tilt, double fill) {
  auto place = [&](std::vector<Point> pts) {
    for (Point& p : pts) p = turn({at.x + p.x, at.y + p.y}, at, -tilt);
    return pts;
  };
  d.polygon(place({{-26, -40}, {26, -40}, {18, 42}, {-18, 42}}), Color::rgb(0xd0ebff, 0.6),
            rt::Stroke{Color::rgb(0x74c0fc), 2.5});
  if (fill > 0.02) {
    const double top = 40 - 78 * fill;
    d.polygon(place({{-18 - 8 * (40 - top) / 82, top}, {18 + 8 * (40 - top) / 82, top}, {17, 40}, {-17, 40}}),
              Color::rgb(0x339af0, 0.8));
  }
  return place({{-26, -40}})[0];
}

// The tank with water at `level` (0 dry, 0.5 half, 1 full), the octopus
// `octopusAt` (or none), awake or asleep.
void drawF2Tank(rt::Drawing& d, double level, std::optional<Point> octopusAt, bool awake, double size) {
  const Rect r = kTank;
  rooms::drawWood(d, Rect::of(r.x - 30, r.bottom(), r.w + 60, 18), Color::rgb(0x6b4226));
  d.rect(r, Color::rgb(0x1e2a33));
  // Sand on the bottom, a shell and some weed.
  d.ellipse({r.x + r.w / 2, r.bottom() - 14}, r.w / 2 - 4, 12, Color::rgb(0xd9b77a));
  d.line({{r.x + 40, r.bottom() - 8}, {r.x + 34, r.bottom() - 50}, {r.x + 44, r.bottom() - 90}},
         rt::Stroke{Color::rgb(0x2f9e44), 5});
  d.line({{r.right() - 50, r.bottom() - 8}, {r.right() - 58, r.bottom() - 60}}, rt::Stroke{Color::rgb(0x37b24d), 5});
  if (level > 0) {
    const double top = r.bottom() - (r.h - 16) * level;
    d.rect(Rect::of(r.x, top, r.w, r.bottom() - top), kWater);
    d.line({{r.x, top}, {r.right(), top}}, rt::Stroke{Color::rgb(0xd0ebff, 0.8), 2});
  }
  if (octopusAt) {
    art::item(d, 11, size, *octopusAt);
    if (!awake) {
      // Asleep: eyes shut, and a few z's.
      d.rect(Rect::of(octopusAt->x - size * 0.25, octopusAt->y - size * 0.22, size * 0.5, size * 0.1),
             Color::rgb(0xc2569b));
      d.text("z z", Rect::of(octopusAt->x + 10, octopusAt->y - size - 6, 60, 24), 18, Color::rgb(0xffffff, 0.7),
             rt::TextAlign::Left, true);
    }
  }
  // The glass walls over everything.
  d.rect(r, Color::rgb(0xa5d8ff, 0.08), rt::Stroke{Color::rgb(0xd0ebff, 0.6), 3});
  d.line({{r.x + 14, r.y + 14}, {r.x + 14, r.y + 80}}, rt::Stroke{Color::rgb(0xffffff, 0.35), 4});
}

const Point kOctopusLow{356, 306};
const Point kOctopusHigh{356, 168};

// The glass poured over the tank through `t` (0..1): tipping, pouring,
// then gone; the water rises from `from` to `to`.
void pour(rt::Drawing& d, double t, double from, double to, bool awake, Point octopus) {
  const double tilt = 100 * std::min(1.0, t / 0.2) * (t > 0.85 ? (1 - t) / 0.15 : 1);
  const double flow = std::clamp((t - 0.2) / 0.65, 0.0, 1.0);
  drawF2Tank(d, from + (to - from) * flow, octopus, awake, 64);
  const Point lip = tippedGlass(d, {560, 120}, tilt, 1 - flow);
  if (t > 0.2 && t < 0.85) {
    const double surface = kTank.bottom() - (kTank.h - 16) * (from + (to - from) * flow);
    d.line({lip, {lip.x - 10, lip.y + 20}, {lip.x - 14, surface}}, rt::Stroke{Color::rgb(0x339af0, 0.85), 8});
  }
}

}  // namespace

// ---- F2GlassBoxIntro ----

F2GlassBoxIntro::F2GlassBoxIntro() : Clip(rt::Timeline{.frames = kRest, .framesPerTick = 2}) {}

void F2GlassBoxIntro::setup() {
  addFrameScript(1, [this] { stop(); });
  rooms::addTimedSpan(*this, {.lock = 2, .sound = Sfx::Glint, .release = kRelease, .rest = kRest});
}

void F2GlassBoxIntro::drawFrame(int frame, rt::Drawing& d) {
  if (frame < 2 || frame >= kRelease) return;
  // A band of light sweeps across the dry glass.
  const double x = kTank.x + (kTank.w + 60) * rooms::progress(frame, 2, kRelease);
  d.polygon({{x - 10, kTank.y}, {x + 16, kTank.y}, {x - 40, kTank.bottom()}, {x - 66, kTank.bottom()}},
            Color::rgb(0xffffff, 0.25));
}

// ---- F2GlassBoxLoop ----

F2GlassBoxLoop::F2GlassBoxLoop() : Clip(rt::Timeline{.frames = kLoopTo, .framesPerTick = 2}.label(kLoopFrom, "a4")) {}

void F2GlassBoxLoop::setup() {
  addFrameScript(1, [this] { stop(); });
  // The lock is held on every frame up to the release: the glass coming
  // back to the bar after the first pour lifts the one input lock just as
  // this starts, which must not cut the stirring short.
  for (int f = 2; f < kRelease; ++f) addFrameScript(f, [this] { rooms::lockInput(*this); });
  addFrameScript(2, [this] {
    rooms::lockInput(*this);
    playSound(*this, Sfx::Water);  // the octopus stirs
  });
  addFrameScript(kRelease, [this] { rooms::unlockInput(*this); });
  addFrameScript(kLoopTo, [this] { gotoAndPlay("a4"); });
}

void F2GlassBoxLoop::drawFrame(int frame, rt::Drawing& d) {
  if (frame < 2) return;
  const double surface = kTank.bottom() - (kTank.h - 16) * 0.5;
  if (frame < kRelease) {
    // The octopus wakes: rings spread over the water where it stirs.
    const double t = rooms::progress(frame, 2, kRelease);
    for (int i = 0; i < 3; ++i) {
      const double r = 20 + 60 * std::fmod(t * 2 + i / 3.0, 1.0);
      d.ellipse({kOctopusLow.x, surface}, r, r * 0.18, std::nullopt, rt::Stroke{Color::rgb(0xffffff, 0.5), 2});
    }
    return;
  }
  // Bubbles rise from the octopus to the surface, over and over.
  const double t = rooms::progress(frame, kLoopFrom, kLoopTo);
  for (int i = 0; i < 5; ++i) {
    const double phase = std::fmod(t + i * 0.2, 1.0);
    const double y = kOctopusLow.y - 30 - phase * (kOctopusLow.y - 30 - surface);
    d.circle({kOctopusLow.x - 16 + i * 8 + 6 * std::sin(phase * 9), y}, 3 + i % 3, std::nullopt,
             rt::Stroke{Color::rgb(0xffffff, 0.7), 1.5});
  }
}

// ---- F2GlassBox ----

namespace {
rt::Timeline glassBoxTimeline() {
  rt::Timeline t;
  t.frames = F2GlassBox::kRest;
  t.framesPerTick = 2;  // the long second pour holds the input for 2.1 s
  t.label(F2GlassBox::kPour2, "a4");
  placeDropArea(t, Rect::of(kTank.x - 20, kTank.y - 80, kTank.w + 40, kTank.h + 80));
  t.place<F2GlassBoxIntro>("m1", 1, 1);
  t.place<F2GlassBoxLoop>("m2", 1, 1);
  t.place("octobus", itemClip(11, 76), F2GlassBox::kRest, F2GlassBox::kRest,
          {.x = kOctopusHigh.x, .y = kOctopusHigh.y});
  return t;
}

void settle(rt::Clip& c) {
  rooms::settleUsedItem(c, rooms::kGlass);
}
}  // namespace

F2GlassBox::F2GlassBox() : Clip(glassBoxTimeline()) {}

void F2GlassBox::setup() {
  addFrameScript(1, [this] {
    stop();
    rt::Clip* intro = child("m1");
    rt::Clip* loop = child("m2");
    // Once the first pour is in, the awake octopus is shown; before it, the
    // glint over the dry tank. Either holds the input while it runs.
    rt::Clip* shown = MyVar::glass2_hit ? loop : intro;
    rt::Clip* hidden = MyVar::glass2_hit ? intro : loop;
    if (hidden) hidden->visible = false;
    if (shown) {
      shown->visible = true;
      shown->gotoAndPlay(2);
    }
    redraw();
    // The glass can be filled in the examine panel while the tank is shown.
    rt::redrawOnChange(*this, [] { return glassIsFull(); });
  });
  // First pour.
  addFrameScript(2, [this] { rooms::lockInput(*this); });
  addFrameScript(kPour1End, [this] {
    rooms::unlockInput(*this);
    MyVar::glass2_hit = true;
    settle(*this);
  });
  addFrameScript(kBack, [this] { gotoAndStop(1); });
  // Second pour; the clip that allowed it is used up as it starts.
  rooms::addTimedSpan(*this, {.lock = kPour2, .sound = Sfx::Water, .release = kPour2End, .rest = kRest,
                              .onLock = [] { MyVar::click6 = false; },
                              .onRelease = [this] { settle(*this); },
                              .onRest = [this] {
                                rooms::armPickUp(child("octobus"), MyVar::octobus_taken, 11, true, [this] {
                                  MyVar::glass3_hit = true;
                                  rooms::consumeItem(*this, rooms::kGasCan);
                                  rooms::settleUsedItem(*this, rooms::kGlass);
                                });
                              }});
}

void F2GlassBox::drawFrame(int frame, rt::Drawing& d) {
  if (frame == 1) {
    if (MyVar::octobus_taken) {
      drawF2Tank(d, 1, std::nullopt, true, 64);
      return;
    }
    drawF2Tank(d, MyVar::glass2_hit ? 0.5 : 0, kOctopusLow, MyVar::glass2_hit, 64);
    if (glassIsFull()) {
      // A dotted glass over the tank: the full glass is to be poured in.
      d.roundRect(Rect::of(530, 74, 56, 86), 8, std::nullopt, rt::Stroke{Color::rgb(0xfff3bf, 0.55), 2});
      d.line({{526, 92}, {470, 140}}, rt::Stroke{Color::rgb(0xfff3bf, 0.4), 2});
    } else {
      rooms::drawHintLine(d, MyVar::glass2_hit ? rt::tr("f2.tank.half_hint") : rt::tr("f2.tank.dry_hint"));
    }
    return;
  }
  if (frame <= kPour1End) {
    pour(d, rooms::progress(frame, 2, kPour1End), 0, 0.5, false, kOctopusLow);
    return;
  }
  if (frame == kBack) {
    drawF2Tank(d, 0.5, kOctopusLow, true, 64);
    return;
  }
  if (frame >= kRest) {
    drawF2Tank(d, 1, std::nullopt, true, 64);
    return;
  }
  // Second pour, then the octopus floats up to the surface.
  const double t = rooms::progress(frame, kPour2, kPour2End);
  if (t < 0.55) {
    pour(d, t / 0.55, 0.5, 1, true, kOctopusLow);
    return;
  }
  const double up = std::clamp((t - 0.6) / 0.4, 0.0, 1.0);
  const Point at{kOctopusLow.x, kOctopusLow.y + (kOctopusHigh.y - kOctopusLow.y) * up};
  drawF2Tank(d, 1, at, true, 64 + 12 * up);
}

}  // namespace velmora
