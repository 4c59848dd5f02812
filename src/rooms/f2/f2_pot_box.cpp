// The dry pipe of `m4`: a pipe without its tap over a bucket on a rope. The
// rope runs over two pulleys down a shaft in the floor, where a platform
// holds a flower pot out of reach. Fitting the tap fills the bucket, which
// sinks and lifts the pot up. Beside it, a shelf with a pouch.
#include <cmath>

#include "art/item_art.h"
#include "rooms/content.h"
#include "rooms/f2/f2_contents.h"
#include "rooms/item_art.h"
#include "rooms/room_art.h"
#include "art/art.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

namespace {

const Color kPipe = Color::rgb(0x868e96), kPipeDark = Color::rgb(0x343a40);
const Color kRope = Color::rgb(0xc9a66b);
constexpr double kBucketX = 292, kPlatformX = 480, kPulleyY = 124;
constexpr double kBucketUp = 214, kBucketDown = 290;  // top of the bucket
constexpr double kPlatformDown = 420, kPlatformUp = 300;  // platform's top
const Rect kShaft = Rect::of(430, 330, 100, 150);

// The faucet of item 22 fitted on the pipe's end.
void tap(rt::Drawing& d) {
  d.rect(Rect::of(240, 142, 34, 16), Color::rgb(0xced4da), rt::Stroke{kPipeDark, 1.5});
  d.rect(Rect::of(262, 142, 12, 34), Color::rgb(0xced4da), rt::Stroke{kPipeDark, 1.5});
  d.rect(Rect::of(250, 130, 10, 12), Color::rgb(0xe03131));
}

// Everything at `t` (0: dry, pot down; 1: bucket full, pot up).
void scene(rt::Drawing& d, double t, bool fitted, bool running, bool potShown) {
  // The pipe along the wall to its open end.
  d.line({{150, 100}, {150, 150}, {238, 150}}, rt::Stroke{kPipeDark, 22});
  d.line({{150, 100}, {150, 150}, {238, 150}}, rt::Stroke{kPipe, 16});
  d.rect(Rect::of(232, 136, 10, 28), kPipe, rt::Stroke{kPipeDark, 2});
  if (fitted) {
    tap(d);
  } else {
    // A dotted tap where one is missing.
    d.roundRect(Rect::of(244, 134, 36, 48), 6, std::nullopt, rt::Stroke{Color::rgb(0xfff3bf, 0.6), 2});
  }
  // Pulleys and rope.
  const double bucketTop = kBucketUp + (kBucketDown - kBucketUp) * t;
  const double platformTop = kPlatformDown + (kPlatformUp - kPlatformDown) * t;
  d.line({{kBucketX - 16, kPulleyY}, {kBucketX - 16, bucketTop - 22}}, rt::Stroke{kRope, 3});
  d.line({{kBucketX, kPulleyY - 16}, {kPlatformX, kPulleyY - 16}}, rt::Stroke{kRope, 3});
  d.line({{kPlatformX + 16, kPulleyY}, {kPlatformX + 16, platformTop - 40}}, rt::Stroke{kRope, 3});
  for (double x : {kBucketX, kPlatformX}) {
    d.circle({x, kPulleyY}, 16, Color::rgb(0x5c3d1e), rt::Stroke{Color::rgb(0x2b1a0c), 2});
    d.circle({x, kPulleyY}, 4, Color::rgb(0x2b1a0c));
  }
  // The bucket, filling.
  d.line({{kBucketX - 30, bucketTop}, {kBucketX - 16, bucketTop - 22}, {kBucketX + 30, bucketTop}},
         rt::Stroke{kPipeDark, 2.5});
  d.polygon({{kBucketX - 34, bucketTop}, {kBucketX + 34, bucketTop}, {kBucketX + 26, bucketTop + 62},
             {kBucketX - 26, bucketTop + 62}},
            Color::rgb(0x8b5a2b), rt::Stroke{Color::rgb(0x4a2e14), 2});
  if (t > 0) {
    const double fill = std::min(1.0, t * 1.2);
    d.ellipse({kBucketX, bucketTop + 60 - 50 * fill}, 24 + 8 * fill, 6, Color::rgb(0x4dabf7, 0.85));
  }
  if (running) d.line({{268, 176}, {268, bucketTop + 20}}, rt::Stroke{Color::rgb(0x74c0fc, 0.85), 6});
  // The shaft in the floor and the platform on its rope.
  d.rect(kShaft, Color::rgb(0x120c07));
  d.rect(Rect::of(kShaft.x - 10, kShaft.y - 6, kShaft.w + 20, 8), Color::rgb(0x4a2e14));
  d.line({{kPlatformX - 30, platformTop - 40}, {kPlatformX + 16, platformTop - 40}}, rt::Stroke{kRope, 3});
  d.line({{kPlatformX - 30, platformTop - 40}, {kPlatformX - 40, platformTop}}, rt::Stroke{kRope, 2});
  d.line({{kPlatformX + 16, platformTop - 40}, {kPlatformX + 40, platformTop}}, rt::Stroke{kRope, 2});
  d.rect(Rect::of(kPlatformX - 44, platformTop, 88, 10), Color::rgb(0xa9742f), rt::Stroke{Color::rgb(0x4a2e14), 2});
  if (potShown) {
    art::item(d, 12, 56, {kPlatformX, platformTop - 26});
  }
}

rt::Timeline potBoxTimeline() {
  rt::Timeline t;
  t.frames = F2PotBox::kRest;
  t.label(F2PotBox::kRest, rooms::kRestLabel);
  placeDropArea(t, Rect::of(170, 100, 170, 130));
  t.place("pot1", itemClip(12, 56), F2PotBox::kRest, F2PotBox::kRest,
          {.x = kPlatformX, .y = kPlatformUp - 26});
  return t;
}

}  // namespace

// ---- F2PotBox ----

F2PotBox::F2PotBox() : Clip(potBoxTimeline()) {}

void F2PotBox::setup() {
  addFrameScript(1, [this] {
    stop();
    rooms::restIfSolved(*this, MyVar::pot_hit);
  });
  rooms::addTimedSpan(*this, {.lock = 2, .sound = Sfx::Water, .release = kRelease, .rest = kRest, .onRest = [this] {
                                rooms::armPickUp(child("pot1"), MyVar::pot1_taken, 12);
                              }});
}

void F2PotBox::drawFrame(int frame, rt::Drawing& d) {
  if (frame == 1) {
    scene(d, 0, false, false, true);
    return;
  }
  if (frame == kRest) {
    // At rest the pot is the pick-up itself, which lies on this frame only.
    scene(d, 1, true, false, false);
    return;
  }
  // The tap goes on, water runs, the bucket sinks and the pot comes up.
  const double t = rooms::progress(frame, 2, kRelease);
  const double lift = std::clamp((t - 0.2) / 0.75, 0.0, 1.0);
  scene(d, lift, true, t > 0.15 && t < 0.9, true);
}

// ---- F2PuchiHolder ----

namespace {
constexpr Point kShelf{612, 210};

rt::Timeline puchiTimeline() {
  rt::Timeline t;
  t.place("puchi", itemClip(13, 64), 1, 1, {.x = kShelf.x, .y = kShelf.y - 30});
  return t;
}
}  // namespace

F2PuchiHolder::F2PuchiHolder() : Clip(puchiTimeline()) {}

void F2PuchiHolder::setup() {
  addFrameScript(1, [this] {
    stop();
    rooms::armPickUp(child("puchi"), MyVar::puchi_taken, 13);
  });
}

void F2PuchiHolder::drawFrame(int, rt::Drawing& d) {
  // A small wall shelf on two brackets.
  rooms::drawWood(d, Rect::of(kShelf.x - 54, kShelf.y, 108, 12), Color::rgb(0x8b5a2b));
  d.polygon({{kShelf.x - 40, kShelf.y + 12}, {kShelf.x - 40, kShelf.y + 40}, {kShelf.x - 20, kShelf.y + 12}},
            Color::rgb(0x4a2e14));
  d.polygon({{kShelf.x + 40, kShelf.y + 12}, {kShelf.x + 40, kShelf.y + 40}, {kShelf.x + 20, kShelf.y + 12}},
            Color::rgb(0x4a2e14));
}

}  // namespace velmora
