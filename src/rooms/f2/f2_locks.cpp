// The three dial locks of scene "f2", each one DialLockSpec row with its
// own art: the green safe of `m1`, the shape plaque of `m2` and the snake
// chest of `m5`.
#include <cmath>

#include "rooms/content.h"
#include "rooms/f2/f2_contents.h"
#include "rooms/item_art.h"
#include "rooms/room_art.h"
#include "rooms/symbols.h"
#include "art/art.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

namespace {

// Opening progress of a lock's frame: 0 shut .. 1 open.
double opened(int frame, const DialLockSpec& spec) {
  // Pins the value at 1 from the release frame on, so the rest frame paints the same open picture:
  // with release 15 and rest 16, frames 15 and 16 look alike.
  return frame >= spec.release ? 1.0 : rooms::progress(frame, spec.lock, spec.release);
}

void hintLine(rt::Drawing& d, const std::string& text, double y) { rooms::drawHintLine(d, text, y); }

// A row of small dial faces on a lock's outside, each showing picture 1.
void smallDials(rt::Drawing& d, Point first, double step, int n, Color rim) {
  // The caller has to centre the row itself: four dials from x 287 at step 46 end at 425, whose
  // midpoint 356 is the middle of the safe.
  for (int i = 0; i < n; ++i) {
    const Point c{first.x + i * step, first.y};
    d.circle(c, 15, Color::rgb(0xf1ead8), rt::Stroke{rim, 2});
    rooms::drawSymbol(d, 1, c, 8);
  }
}

// ---- F2GreenLock: a green steel safe ----

const Rect kSafe = Rect::of(216, 104, 280, 272);
const Color kGreen = Color::rgb(0x2f9e44), kGreenDark = Color::rgb(0x1b5e2a);

// The frame picks one of three pictures: 1 is the shut safe from outside, 2 is the enlarged dial
// panel, and every other frame is the opening door. The shape and snake art follow the same
// scheme.
void greenArt(rt::Drawing& d, int frame, const DialLockSpec& spec) {
  if (frame == 1) {
    rooms::drawShadow(d, kSafe);
    d.roundRect(kSafe, 12, kGreen, rt::Stroke{kGreenDark, 3});
    d.roundRect(kSafe.inflated(-18), 8, Color::rgb(0x37b24d), rt::Stroke{kGreenDark, 2});
    smallDials(d, {287, 200}, 46, 4, kGreenDark);
    d.rect(Rect::of(336, 270, 40, 14), kGreenDark);
    hintLine(d, rt::tr("f2.safe.hint"), rooms::kHintY);
    return;
  }
  if (frame == 2) {
    d.roundRect(Rect::of(130, 150, 452, 200), 16, kGreen, rt::Stroke{kGreenDark, 3});
    d.roundRect(Rect::of(144, 162, 424, 176), 10, Color::rgb(0x37b24d), rt::Stroke{kGreenDark, 2});
    // The wells take their centres from the spec, so a dial moved in `dialAt` takes its well
    // along; the panel behind has fixed coordinates and would need moving by hand.
    for (const Point& p : spec.dialAt) d.circle(p, Dial::kWell, Color::rgb(0x2b8a3e));
    hintLine(d, rt::tr("lock.dials.hint"), 112);
    return;
  }
  // The door swings out on its left hinge: a shelf with the bottle.
  const double t = opened(frame, spec);
  rooms::drawShadow(d, kSafe);
  d.roundRect(kSafe, 12, kGreenDark, rt::Stroke{Color::rgb(0x0b3d1a), 3});
  d.rect(kSafe.inflated(-16), Color::rgb(0x14281a));
  d.rect(Rect::of(kSafe.x + 16, 300, kSafe.w - 32, 8), Color::rgb(0x868e96));
  // The cosine foreshortens the door as it turns. The factor 0.48 stops just short of a right
  // angle: at t = 1 the swing is about 0.06, so the door stays visible as a strip some 17 wide,
  // shifted about 37 to the left.
  const double swing = std::cos(t * M_PI * 0.48);
  const double w = (kSafe.w - 6) * swing;
  if (w > 2) {
    d.rect(Rect::of(kSafe.x - (1 - swing) * 40, kSafe.y, w, kSafe.h), kGreen, rt::Stroke{kGreenDark, 3});
  }
}

std::vector<DialReward> greenRewards() {
  // The number 7 goes both to the clip and to the reward, and the two must agree. The position is
  // the safe's middle, 216 + 280 / 2 = 356, above the shelf at y 300.
  return {{"bottle", itemClip(7, 80), {.x = 356, .y = 256}, 7, &MyVar::bottle_taken}};
}

// ---- F2ShapeLock: a stone plaque with a drawer ----

const Rect kPlaque = Rect::of(186, 110, 340, 200);
const Color kStone = Color::rgb(0x868e96), kStoneDark = Color::rgb(0x495057);

void drawer(rt::Drawing& d, double out) {
  // `out` runs from 0 to 1 and moves the front from y 318 to 358. The dark cavity reaches 2 below
  // the front's top edge, so no gap opens between them: at 1 it ends at 360.
  const Rect front = Rect::of(286, 318 + 40 * out, 140, 46);
  if (out > 0) d.rect(Rect::of(286, 312, 140, 40 * out + 8), Color::rgb(0x2b2f36));
  rooms::drawWood(d, front, Color::rgb(0xa9742f));
  d.rect(Rect::of(front.x + 58, front.y + 20, 24, 8), art::kGold);
}

void shapeArt(rt::Drawing& d, int frame, const DialLockSpec& spec) {
  if (frame == 1) {
    rooms::drawShadow(d, kPlaque);
    d.roundRect(kPlaque, 10, kStone, rt::Stroke{kStoneDark, 3});
    d.roundRect(kPlaque.inflated(-14), 6, Color::rgb(0x9aa1a8), rt::Stroke{kStoneDark, 2});
    for (int i = 0; i < 3; ++i) {
      const Point c{266 + i * 90.0, 210};
      d.circle(c, 30, Color::rgb(0xf1ead8), rt::Stroke{kStoneDark, 2});
      rooms::drawSymbol(d, 1, c, 17);
    }
    drawer(d, 0);
    hintLine(d, rt::tr("f2.plaque.hint"), rooms::kHintY);
    return;
  }
  if (frame == 2) {
    d.roundRect(Rect::of(186, 150, 340, 200), 16, kStone, rt::Stroke{kStoneDark, 3});
    d.roundRect(Rect::of(198, 162, 316, 176), 10, Color::rgb(0x9aa1a8), rt::Stroke{kStoneDark, 2});
    for (const Point& p : spec.dialAt) d.circle(p, Dial::kWell, Color::rgb(0x6c737a));
    hintLine(d, rt::tr("f2.plaque.dials_hint"), 112);
    return;
  }
  // The plaque clicks and its drawer slides out with a spanner in it.
  const double t = opened(frame, spec);
  rooms::drawShadow(d, kPlaque);
  d.roundRect(kPlaque, 10, kStone, rt::Stroke{kStoneDark, 3});
  d.roundRect(kPlaque.inflated(-14), 6, Color::rgb(0x9aa1a8), rt::Stroke{kStoneDark, 2});
  // The count must not exceed the length of `targets`, which is indexed here to show the solution
  // in place of picture 1.
  for (int i = 0; i < 3; ++i) {
    const Point c{266 + i * 90.0, 210};
    d.circle(c, 30, Color::rgb(0xf1ead8), rt::Stroke{t > 0.2 ? art::kGold : kStoneDark, 3});
    rooms::drawSymbol(d, spec.targets[static_cast<std::size_t>(i)], c, 17);
  }
  // The drawer waits until t passes 0.2, where the rims turn gold, then uses the remaining 0.8: t
  // = 0.6 gives 0.5, or 20 down. Without the clamp, earlier frames would give a negative `out` and
  // push the front up.
  drawer(d, std::clamp((t - 0.2) / 0.8, 0.0, 1.0));
}

std::vector<DialReward> shapeRewards() {
  return {{"tool1", itemClip(8, 56), {.x = 356, .y = 354}, 8, &MyVar::tool1_taken}};
}

// ---- F2SnakeLock: a purple chest with a snake carved round its lid ----

const Rect kChest = Rect::of(136, 196, 440, 170);
const Color kPurple = Color::rgb(0x5f3dc4), kPurpleDark = Color::rgb(0x36217a);
const Color kSnake = Color::rgb(0x82c91e), kSnakeDark = Color::rgb(0x4c7a12);

// The snake winding along the lid, its head at the right.
void snake(rt::Drawing& d, double y, double lift) {
  std::vector<Point> body;
  for (int i = 0; i <= 24; ++i) {
    const double x = 166 + i * 15.5;
    // The 25 points run from x 166 to 538, 0.9 radian apart, which makes nearly three and a half
    // waves. `lift` is subtracted because y grows downwards; the head hangs on the last point and
    // so rises too.
    body.push_back({x, y - lift + 12 * std::sin(i * 0.9)});
  }
  d.line(body, rt::Stroke{kSnakeDark, 14});
  d.line(body, rt::Stroke{kSnake, 9});
  const Point head = body.back();
  d.ellipse({head.x + 10, head.y}, 16, 11, kSnake, rt::Stroke{kSnakeDark, 2});
  d.circle({head.x + 14, head.y - 4}, 2.5, Color::rgb(0x1f1a17));
  d.line({{head.x + 26, head.y}, {head.x + 36, head.y - 3}, {head.x + 40, head.y + 2}},
         rt::Stroke{Color::rgb(0xe03131), 2});
}

void snakeArt(rt::Drawing& d, int frame, const DialLockSpec& spec) {
  if (frame == 1) {
    rooms::drawShadow(d, kChest);
    rooms::drawWood(d, kChest, kPurple);
    rooms::drawWood(d, Rect::of(kChest.x - 8, kChest.y - 40, kChest.w + 16, 44), Color::rgb(0x7048e8));
    snake(d, kChest.y - 18, 0);
    smallDials(d, {264, 282}, 46, 5, kPurpleDark);
    hintLine(d, rt::tr("f2.chest.hint"), rooms::kHintY);
    return;
  }
  if (frame == 2) {
    d.roundRect(Rect::of(96, 170, 520, 170), 16, kPurple, rt::Stroke{kPurpleDark, 3});
    d.roundRect(Rect::of(108, 180, 496, 150), 10, Color::rgb(0x7048e8), rt::Stroke{kPurpleDark, 2});
    snake(d, 150, 0);
    for (const Point& p : spec.dialAt) d.circle(p, Dial::kWell, Color::rgb(0x4c2f9e));
    hintLine(d, rt::tr("lock.dials.hint"), 100);
    return;
  }
  // The lid swings up on its back hinge, snake and all: the game lies inside.
  const double t = opened(frame, spec);
  // Lid and snake share this value, which keeps the snake on the lid. The lid also grows taller by
  // 0.4 of it: at t = 1 its height is 69.6.
  const double lift = 64 * t;
  rooms::drawShadow(d, kChest);
  rooms::drawWood(d, Rect::of(kChest.x - 8, kChest.y - 40 - lift, kChest.w + 16, 44 + lift * 0.4), Color::rgb(0x7048e8));
  snake(d, kChest.y - 18, lift);
  d.rect(Rect::of(kChest.x + 10, kChest.y - 12, kChest.w - 20, 24), Color::rgb(0x1e1433));
  // Drawn last to cover the lower half of the dark opening, which runs from y 184 to 208 while the
  // chest begins at 196.
  rooms::drawWood(d, kChest, kPurple);
}

std::vector<DialReward> snakeRewards() {
  return {{"game", itemClip(14, 76), {.x = 356, .y = 196}, 14, &MyVar::game_taken}};
}

}  // namespace

// The row is built on the first call and lives until the program ends, so the returned reference
// stays valid. `targets` and `dialAt` pair up by index and need equal lengths. `extra` is a
// function so that the flag is read when asked, not when the row is built.
const DialLockSpec& f2GreenSpec() {
  static const DialLockSpec spec{
      .className = "F2GreenLock",
      .targets = {6, 8, 10, 9},
      .pictures = 12,
      .dialAt = {{218, 250}, {310, 250}, {402, 250}, {494, 250}},
      .extra = [] { return MyVar::mirror_hit; },
      .solved = &MyVar::greendone,
      .consumes = 0,
      .lock = 3,
      .release = 15,
      .rest = 16,
      .rewards = greenRewards(),
      .tapArea = kSafe,
      .art = greenArt,
      .picture = rooms::numberedSymbolPicture,
  };
  return spec;
}

const DialLockSpec& f2ShapeSpec() {
  static const DialLockSpec spec{
      .className = "F2ShapeLock",
      .targets = {3, 2, 3},
      .pictures = 6,
      .dialAt = {{264, 250}, {356, 250}, {448, 250}},
      .extra = [] { return MyVar::hint3 && MyVar::hint4; },
      .solved = &MyVar::shapedone,
      .consumes = rooms::kSecondCluePaper,
      .lock = 3,
      .release = 19,
      .rest = 20,
      .rewards = shapeRewards(),
      .tapArea = kPlaque,
      .art = shapeArt,
      .picture = rooms::symbolPicture,
  };
  return spec;
}

// The tap area starts 56 above the chest, at y 140, to take in the lid, whose top is at 156, and
// still ends at the chest's bottom, 366.
const DialLockSpec& f2SnakeSpec() {
  static const DialLockSpec spec{
      .className = "F2SnakeLock",
      .targets = {11, 9, 6, 8, 5},
      .pictures = 12,
      .dialAt = {{172, 262}, {264, 262}, {356, 262}, {448, 262}, {540, 262}},
      .extra = [] { return MyVar::flower_hit; },
      .solved = &MyVar::snakedone,
      .consumes = rooms::kBlock,
      .lock = 3,
      .release = 14,
      .rest = 15,
      .rewards = snakeRewards(),
      .tapArea = Rect::of(kChest.x - 8, kChest.y - 56, kChest.w + 16, kChest.h + 56),
      .art = snakeArt,
      .picture = rooms::symbolPicture,
  };
  return spec;
}

}  // namespace velmora
