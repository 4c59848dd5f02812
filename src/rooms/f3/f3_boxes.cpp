// The drop boxes of scene "f3": the slot box of `m2`, the red box of `m3`
// and the chest of `m4`.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/item_art.h"
#include "rooms/content.h"
#include "rooms/f3/f3_contents.h"
#include "rooms/hotspot.h"
#include "rooms/item_art.h"
#include "rooms/room_art.h"
#include "art/art.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

namespace {
// A dashed outline where something is to go.
void dashedCircle(rt::Drawing& d, Point c, double r, Color color) {
  for (int i = 0; i < 16; i += 2) {
    std::vector<Point> arc;
    for (int j = 0; j <= 4; ++j) {
      const double a = (i + j / 4.0) * M_PI / 8;
      arc.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    d.line(arc, rt::Stroke{color, 2.5});
  }
}
}  // namespace

// ---- F3RoundSlotBox ----

namespace {

const Rect kSlotBox = Rect::of(156, 116, 400, 250);
const Rect kHollow = Rect::of(186, 262, 340, 86);
const Color kMetal = Color::rgb(0x495057), kMetalDark = Color::rgb(0x212529);
constexpr double kSocketY = 190, kSocketR = 38;
Point socketAt(int k) { return {kSlotBox.x + kSlotBox.w * k / 4, kSocketY}; }

void filledSocket(rt::Drawing& d) { art::item(d, rooms::kRoundPiece, 70); }

rt::Timeline slotBoxTimeline() {
  rt::Timeline t;
  t.frames = F3RoundSlotBox::kRest;
  t.label(F3RoundSlotBox::kRest, rooms::kRestLabel);
  placeDropArea(t, Rect::of(kSlotBox.x, kSlotBox.y, kSlotBox.w, 150));
  for (int k = 1; k <= 3; ++k) {
    const Point at = socketAt(k);
    t.place(rt::numberedName("d", k), picture(filledSocket), 1, F3RoundSlotBox::kRest, {.x = at.x, .y = at.y});
  }
  t.place("gas1", itemClip(17, 76), F3RoundSlotBox::kRest, F3RoundSlotBox::kRest, {.x = 290, .y = 302});
  t.place("stone", itemClip(16, 76), F3RoundSlotBox::kRest, F3RoundSlotBox::kRest, {.x = 420, .y = 302});
  return t;
}

}  // namespace

F3RoundSlotBox::F3RoundSlotBox() : Clip(slotBoxTimeline()) {}

void F3RoundSlotBox::setup() {
  addFrameScript(1, [this] {
    stop();
    if (rooms::restIfSolved(*this, MyVar::round_hit)) return;
    const bool placed[3] = {MyVar::round1_hit, MyVar::round2_hit, MyVar::round3_hit};
    for (int k = 1; k <= 3; ++k) {
      if (rt::Clip* socket = child(rt::numberedName("d", k))) socket->visible = placed[k - 1];
    }
    // All three pieces in but the box never opened: the game was saved in
    // the moment between the third piece and the opening. No piece is left
    // to drop, so the box finishes its opening now rather than wait forever.
    if (placed[0] && placed[1] && placed[2]) {
      MyVar::round_hit = true;
      gotoAndPlay(2);
    }
  });
  rooms::addTimedSpan(*this, {.lock = 2, .sound = Sfx::Lid, .release = kRelease, .rest = kRest, .onRest = [this] {
                                rooms::armPickUp(child("gas1"), MyVar::gas1_taken, 17);
                                rooms::armPickUp(child("stone"), MyVar::stone_taken, 16);
                              }});
}

void F3RoundSlotBox::drawFrame(int frame, rt::Drawing& d) {
  // The table and the box on it.
  rooms::drawWood(d, Rect::of(kSlotBox.x - 50, kSlotBox.bottom(), kSlotBox.w + 100, 18), Color::rgb(0x6b4226));
  d.roundRect(kSlotBox, 12, kMetal, rt::Stroke{kMetalDark, 3});
  d.roundRect(Rect::of(kSlotBox.x + 14, kSlotBox.y + 14, kSlotBox.w - 28, 130), 8, Color::rgb(0x5c636a),
              rt::Stroke{kMetalDark, 2});
  for (int k = 1; k <= 3; ++k) {
    const Point c = socketAt(k);
    d.circle(c, kSocketR, Color::rgb(0x16181b), rt::Stroke{Color::rgb(0xadb5bd), 2.5});
    // An empty socket says what goes in it: a faint ring the size of the piece.
    if (frame == 1) dashedCircle(d, c, 26, Color::rgb(0xf2c14e, 0.45));
  }
  // The drawer below the sockets: shut, then sliding away to the right.
  const double t = frame == 1 ? 0 : frame >= kRelease ? 1 : rooms::progress(frame, 2, kRelease);
  const double slide = std::clamp((t - 0.25) / 0.75, 0.0, 1.0);
  d.rect(kHollow, Color::rgb(0x0f1113), rt::Stroke{kMetalDark, 2});
  if (t > 0 && t < 0.3) {
    // The three pieces light up before the drawer moves.
    for (int k = 1; k <= 3; ++k) d.circle(socketAt(k), kSocketR + 8, Color::rgb(0xffe066, 0.4));
  }
  if (slide < 1) {
    const Rect drawer = Rect::of(kHollow.x + kHollow.w * slide, kHollow.y, kHollow.w * (1 - slide), kHollow.h);
    d.rect(drawer, Color::rgb(0x6c757d), rt::Stroke{kMetalDark, 2});
    if (drawer.w > 60) {
      d.roundRect(Rect::of(drawer.x + drawer.w / 2 - 30, drawer.y + drawer.h / 2 - 6, 60, 12), 6, Color::rgb(0xced4da),
                  rt::Stroke{kMetalDark, 1.5});
    }
  }
}

// ---- F3KnifeBox ----

namespace {

const Rect kRedBox = Rect::of(216, 116, 280, 240);
const Color kRed = Color::rgb(0xa61e4d), kRedDark = Color::rgb(0x5c0f2a);
const Color kCord = Color::rgb(0xd9b779), kCordDark = Color::rgb(0x8a6d3b);

rt::Timeline knifeBoxTimeline() {
  rt::Timeline t;
  t.frames = F3KnifeBox::kRest;
  t.label(F3KnifeBox::kRest, rooms::kRestLabel);
  placeDropArea(t, kRedBox);
  t.place("flower", itemClip(20, 96), F3KnifeBox::kRest, F3KnifeBox::kRest,
          {.x = kRedBox.x + kRedBox.w / 2, .y = kRedBox.y + kRedBox.h / 2});
  return t;
}

void cord(rt::Drawing& d, Point a, Point b) {
  d.line({a, b}, rt::Stroke{kCordDark, 9});
  d.line({a, b}, rt::Stroke{kCord, 6});
}

}  // namespace

F3KnifeBox::F3KnifeBox() : Clip(knifeBoxTimeline()) {}

void F3KnifeBox::setup() {
  addFrameScript(1, [this] {
    stop();
    rooms::restIfSolved(*this, MyVar::knife_hit);
  });
  rooms::addTimedSpan(*this, {.lock = 2, .sound = Sfx::Lid, .release = kRelease, .rest = kRest, .onRest = [this] {
                                rooms::armPickUp(child("flower"), MyVar::flower_taken, 20);
                              }});
}

void F3KnifeBox::drawFrame(int frame, rt::Drawing& d) {
  const double t = frame == 1 ? 0 : frame >= kRelease ? 1 : rooms::progress(frame, 2, kRelease);
  const Point knot{kRedBox.x + kRedBox.w / 2, kRedBox.y + kRedBox.h / 2};
  rooms::drawShadow(d, kRedBox);
  // The inside, seen once the doors part.
  d.rect(kRedBox, Color::rgb(0x1b1410), rt::Stroke{kRedDark, 3});
  d.rect(Rect::of(kRedBox.x + 10, kRedBox.bottom() - 40, kRedBox.w - 20, 30), Color::rgb(0x2b1a12));
  // Two doors meeting in the middle, swinging outwards once the cord is cut.
  const double swing = std::clamp((t - 0.3) / 0.7, 0.0, 1.0);
  const double half = kRedBox.w / 2;
  const double w = half * (1 - 0.8 * swing), lean = 20 * swing;
  d.polygon({{kRedBox.x, kRedBox.y}, {kRedBox.x + w, kRedBox.y + lean}, {kRedBox.x + w, kRedBox.bottom() - lean},
             {kRedBox.x, kRedBox.bottom()}},
            rooms::mix(kRed, Color::rgb(0), 0.3 * swing), rt::Stroke{kRedDark, 3});
  d.polygon({{kRedBox.right(), kRedBox.y}, {kRedBox.right() - w, kRedBox.y + lean},
             {kRedBox.right() - w, kRedBox.bottom() - lean}, {kRedBox.right(), kRedBox.bottom()}},
            rooms::mix(kRed, Color::rgb(0), 0.3 * swing), rt::Stroke{kRedDark, 3});
  if (t == 0) {
    // Tied shut: a cord round it both ways, knotted on the front.
    cord(d, {knot.x, kRedBox.y - 6}, {knot.x, kRedBox.bottom() + 6});
    cord(d, {kRedBox.x - 6, knot.y}, {kRedBox.right() + 6, knot.y});
    d.circle(knot, 14, kCord, rt::Stroke{kCordDark, 3});
    d.line({{knot.x - 4, knot.y + 12}, {knot.x - 14, knot.y + 40}}, rt::Stroke{kCord, 6});
    d.line({{knot.x + 4, knot.y + 12}, {knot.x + 16, knot.y + 38}}, rt::Stroke{kCord, 6});
    return;
  }
  if (t < 0.3) {
    // Cut at the knot: a flash, and the cut ends drop away.
    const double fall = t / 0.3;
    d.circle(knot, 30 * (1 - fall) + 6, Color::rgb(0xffffff, 0.7 * (1 - fall)));
    cord(d, {knot.x, kRedBox.y - 6}, {knot.x, knot.y - 20 - 60 * fall});
    cord(d, {knot.x, knot.y + 20 + 60 * fall}, {knot.x, kRedBox.bottom() + 6});
    cord(d, {kRedBox.x - 6, knot.y + 80 * fall}, {knot.x - 24 - 40 * fall, knot.y + 100 * fall});
    cord(d, {knot.x + 24 + 40 * fall, knot.y + 100 * fall}, {kRedBox.right() + 6, knot.y + 80 * fall});
  }
}

// ---- F3PotBox ----

namespace {

const Rect kChestBody = Rect::of(100, 236, 320, 140);
const Color kChestWood = Color::rgb(0x6b4226), kChestDark = Color::rgb(0x2b1a0c);
const Color kChain = Color::rgb(0xadb5bd), kChainDark = Color::rgb(0x495057);
constexpr double kPulleyY = 120, kLidPulleyX = 260, kPanX = 570;
// The lid's front edge and the pan hang on one chain: as far as the pan
// sinks, the edge rises.
constexpr double kLift = 106;
constexpr double kPanUp = 250, kPanDown = kPanUp + kLift;  // the pan's rim

rt::Timeline potBoxTimeline() {
  rt::Timeline t;
  t.frames = F3PotBox::kRest;
  t.framesPerTick = 4;  // the machine's run holds the input for 1.9 s
  t.label(F3PotBox::kRest, rooms::kRestLabel);
  placeDropArea(t, Rect::of(kPanX + 14 - 90, kPanUp - 100, 180, 150));
  t.place("bottle1", itemClip(18, 80), F3PotBox::kRest, F3PotBox::kRest, {.x = 200, .y = 214});
  t.place("injuct2", itemClip(10, 64), F3PotBox::kRest, F3PotBox::kRest, {.x = 320, .y = 222});
  return t;
}

// The whole set-up at `open` (0 shut, pan up; 1 open, pan down).
void potScene(rt::Drawing& d, double open, bool pot, bool hint) {
  const double hinge = kChestBody.y - 60;
  const double edge = kChestBody.y - kLift * open;  // the lid's front edge
  const double panY = kPanUp + (kPanDown - kPanUp) * open;
  // The chest.
  rooms::drawShadow(d, kChestBody);
  if (open > 0) {
    d.rect(Rect::of(kChestBody.x + 8, hinge, kChestBody.w - 16, kChestBody.y - hinge + 4), Color::rgb(0x1e130a));
  }
  rooms::drawWood(d, kChestBody, kChestWood);
  d.rect(Rect::of(kChestBody.x, kChestBody.y + 64, kChestBody.w, 14), Color::rgb(0x4a2e14));
  const double narrow = 24 * open;
  d.polygon({{kChestBody.x - 10, hinge}, {kChestBody.right() + 10, hinge}, {kChestBody.right() + 10 - narrow, edge},
             {kChestBody.x - 10 + narrow, edge}},
            rooms::mix(kChestWood, Color::rgb(open > 0.3 ? 0x000000 : 0xffffff), open > 0.3 ? 0.3 : 0.08),
            rt::Stroke{kChestDark, 2.5});
  // Chain: from the lid's front edge up over two pulleys and down to the pan.
  d.line({{kLidPulleyX, edge}, {kLidPulleyX, kPulleyY}}, rt::Stroke{kChainDark, 5});
  d.line({{kLidPulleyX, kPulleyY - 14}, {kPanX, kPulleyY - 14}}, rt::Stroke{kChainDark, 5});
  d.line({{kPanX + 14, kPulleyY}, {kPanX + 14, panY - 70}}, rt::Stroke{kChainDark, 5});
  for (double y = kPulleyY + 8; y < edge - 4; y += 12) d.circle({kLidPulleyX, y}, 2.5, kChain);
  for (double y = kPulleyY + 8; y < panY - 74; y += 12) d.circle({kPanX + 14, y}, 2.5, kChain);
  d.circle({kLidPulleyX, edge}, 6, kChain, rt::Stroke{kChainDark, 2});
  for (double x : {kLidPulleyX, kPanX}) {
    d.circle({x + (x == kPanX ? 14 : 0), kPulleyY}, 16, Color::rgb(0x5c3d1e), rt::Stroke{kChestDark, 2});
    d.circle({x + (x == kPanX ? 14 : 0), kPulleyY}, 4, kChestDark);
  }
  d.rect(Rect::of(kLidPulleyX - 20, kPulleyY - 26, kPanX - kLidPulleyX + 54, 10), Color::rgb(0x4a2e14));
  // The scale pan on its three strings.
  const Point hook{kPanX + 14, panY - 70};
  d.line({hook, {kPanX - 50, panY}}, rt::Stroke{kChainDark, 2});
  d.line({hook, {kPanX + 78, panY}}, rt::Stroke{kChainDark, 2});
  d.ellipse({kPanX + 14, panY + 4}, 66, 12, Color::rgb(0xc0a060), rt::Stroke{Color::rgb(0x7a5220), 2.5});
  if (pot) art::item(d, 12, 78, {kPanX + 14, panY - 30});
  if (hint) {
    // A faint outline of what belongs on the pan: a flower pot.
    const Color faint = Color::rgb(0xfff3bf, 0.55);
    const double x = kPanX + 14;
    d.polygon({{x - 19, panY - 44}, {x + 19, panY - 44}, {x + 13, panY - 4}, {x - 13, panY - 4}},
              Color::rgb(0xffffff, 0.05), rt::Stroke{faint, 2});
    d.rect(Rect::of(x - 24, panY - 56, 48, 12), Color::rgb(0xffffff, 0.05), rt::Stroke{faint, 2});
  }
}

}  // namespace

F3PotBox::F3PotBox() : Clip(potBoxTimeline()) {}

void F3PotBox::setup() {
  addFrameScript(1, [this] {
    stop();
    rooms::restIfSolved(*this, MyVar::pot1_hit);
  });
  rooms::addTimedSpan(*this, {.lock = 2, .sound = Sfx::Machine, .release = kRelease, .rest = kRest, .onRest = [this] {
                                rooms::armPickUp(child("bottle1"), MyVar::bottle1_taken, 18);
                                rooms::armCountedPiece(child("injuct2"), MyVar::injuct2, rooms::kSymbolPiece);
                              }});
}

void F3PotBox::drawFrame(int frame, rt::Drawing& d) {
  if (frame == 1) {
    potScene(d, 0, false, true);
    return;
  }
  // The pot set down, a moment's wait, then the pan sinks slowly and draws
  // the lid up; at the end a gleam inside.
  const double t = frame >= kRelease ? 1 : rooms::progress(frame, 2, kRelease);
  const double sink = std::clamp((t - 0.15) / 0.75, 0.0, 1.0);
  const double open = rooms::smooth(sink);
  potScene(d, open, true, false);
  if (t > 0.9 && t < 1) {
    d.ellipse({kChestBody.x + kChestBody.w / 2, kChestBody.y - 10}, 120, 24,
              Color::rgb(0xffe066, 0.5 * (1 - (t - 0.9) / 0.1)));
  }
}

}  // namespace velmora
