// The number lock of `m1`: a steel box on the wall with three number
// dials. Set to 296 once the pouch sits in its socket in "main", it opens a
// small door with the round piece behind it.
#include <algorithm>
#include <cmath>
#include <string>

#include "rooms/content.h"
#include "rooms/f4/f4_contents.h"
#include "rooms/f4/f4_parts.h"
#include "rooms/item_art.h"
#include "rooms/room_art.h"
#include "art/art.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

namespace {


const Rect kBox = Rect::of(196, 96, 320, 280);
const Rect kDoor = Rect::of(296, 262, 120, 88);
const Color kSteel = Color::rgb(0x868e96), kSteelDark = Color::rgb(0x343a40), kSteelLight = Color::rgb(0xadb5bd);
const Color kInk = Color::rgb(0x1f1a17);

// Dial frame k shows the digit k - 1.
void digitPicture(rt::Drawing& d, int picture, Point c, double r) {
  d.text(std::to_string(picture - 1), Rect::of(c.x - r * 1.4, c.y - r * 1.05, r * 2.8, r * 2.1), r * 1.75, kInk,
         rt::TextAlign::Center, true);
}

// The box's body with its door `open` (0 shut .. 1 swung fully open).
void body(rt::Drawing& d, double open) {
  rooms::drawShadow(d, kBox);
  d.roundRect(kBox, 12, kSteel, rt::Stroke{kSteelDark, 3});
  d.roundRect(kBox.inflated(-14), 8, kSteelLight, rt::Stroke{kSteelDark, 2});
  for (Point p : {Point{kBox.x + 20, kBox.y + 20}, Point{kBox.right() - 20, kBox.y + 20},
                  Point{kBox.x + 20, kBox.bottom() - 20}, Point{kBox.right() - 20, kBox.bottom() - 20}}) {
    d.circle(p, 5, kSteel, rt::Stroke{kSteelDark, 1.5});
  }
  // The hollow behind the door, then the door on its left hinge.
  d.rect(kDoor, Color::rgb(0x1b1410), rt::Stroke{kSteelDark, 2});
  const double w = kDoor.w * std::cos(open * M_PI * 0.46);
  if (w > 2) {
    const double x = kDoor.x - (kDoor.w - w) * 0.25;
    d.rect(Rect::of(x, kDoor.y, w, kDoor.h), Color::rgb(0x5c636a), rt::Stroke{kSteelDark, 2});
    if (w > 30) d.circle({x + w * 0.82, kDoor.y + kDoor.h / 2}, 6, art::kGold, rt::Stroke{kSteelDark, 1.5});
  }
}

// Three number windows on the box, showing `digits`.
void windows(rt::Drawing& d, const char* digits, Color rim) {
  for (int i = 0; i < 3; ++i) {
    const Rect w = Rect::of(256 + i * 74.0, 148, 54, 70);
    d.roundRect(w, 6, Color::rgb(0xf1ead8), rt::Stroke{rim, 3});
    d.text(std::string(1, digits[i]), Rect::of(w.x, w.y + 8, w.w, 56), 44, kInk, rt::TextAlign::Center, true);
  }
}

void numberArt(rt::Drawing& d, int frame, const DialLockSpec& spec) {
  if (frame == 1) {
    body(d, 0);
    windows(d, "000", kSteelDark);
    rooms::drawHintLine(d, rt::tr("f4.lock.hint"));
    return;
  }
  if (frame == 2) {
    d.roundRect(Rect::of(146, 150, 420, 200), 16, kSteel, rt::Stroke{kSteelDark, 3});
    d.roundRect(Rect::of(160, 162, 392, 176), 10, kSteelLight, rt::Stroke{kSteelDark, 2});
    for (const Point& p : spec.dialAt) d.circle(p, Dial::kWell, Color::rgb(0x6c737a));
    rooms::drawHintLine(d, rt::tr("lock.dials.hint"), 112);
    return;
  }
  // The code holds: the windows light up gold and the little door swings.
  const double t = frame >= spec.release ? 1.0 : rooms::progress(frame, spec.lock, spec.release);
  body(d, std::clamp((t - 0.25) / 0.75, 0.0, 1.0));
  windows(d, "296", t > 0.1 ? art::kGold : kSteelDark);
}

std::vector<DialReward> numberRewards() {
  return {{"round_2", itemClip(rooms::kRoundPiece, 64), {.x = kDoor.x + kDoor.w / 2, .y = kDoor.y + kDoor.h / 2},
           rooms::kRoundPiece, nullptr, &MyVar::round2}};
}

}  // namespace

const DialLockSpec& f4NumberSpec() {
  static const DialLockSpec spec{
      .className = "F4NumberLock",
      .targets = {3, 10, 7},
      .pictures = 10,
      .dialAt = {{264, 250}, {356, 250}, {448, 250}},
      .extra = [] { return MyVar::puchi_hit; },
      .solved = &MyVar::num296,
      .consumes = 0,
      .lock = 3,
      .release = 15,
      .rest = 16,
      .rewards = numberRewards(),
      .tapArea = kBox,
      .art = numberArt,
      .picture = digitPicture,
  };
  return spec;
}

}  // namespace velmora
