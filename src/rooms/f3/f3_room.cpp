/*
 * Builds the room from tables and small factories, and draws what stands in it. `kSpots` gives the
 * four hotspots their place and look, `roomTimeline` sets them out with a loose pick-up and a wall
 * receiver, and `roomRules` says when each hotspot opens and when it is finished. A hotspot
 * carries its room look and state prop on frame 1 and its close-up with the puzzle on frame 2. The
 * parts share progress through `MyVar`: pieces taken in a close-up count in the rules, and the
 * chest's room picture follows `pot1_hit`.
 */
#include "rooms/f3/f3_room.h"

#include <cmath>

#include "art/item_art.h"
#include "rooms/content.h"
#include "rooms/f3/f3_contents.h"
#include "rooms/f3/f3_props.h"
#include "rooms/hotspot.h"
#include "rooms/item_art.h"
#include "rooms/room_art.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;
using namespace rooms;

namespace {

const RoomColors kColors{Color::rgb(0x4e4458), Color::rgb(0x352e3d), Color::rgb(0x4a3a2a), Color::rgb(0x241f2a)};

// The pieces of furniture that are the hotspots, and where they stand.
struct Spot {
  Rect r;
  Furniture piece;
  std::uint32_t color;
};
// Index K stands for hotspot `m(K+1)`, so the order is fixed by the uses of `kSpots[K]` below. The
// colours repeat the main colours of the close-up boxes; change both together or the room and the
// close-up no longer match.
const Spot kSpots[4] = {
    {Rect::of(80, 100, 130, 120), Furniture::WallBox, 0x8b5a2b},
    {Rect::of(250, 250, 130, 84), Furniture::TableBox, 0x495057},
    {Rect::of(410, 110, 120, 90), Furniture::WallBox, 0xa61e4d},
    {Rect::of(460, 300, 150, 90), Furniture::Chest, 0x6b4226},
};

template <int K>
void spotInRoom(rt::Drawing& d) {
  drawFurniture(d, kSpots[K].piece, kSpots[K].r, Color::rgb(kSpots[K].color));
}

// The chest with the scale pan that hangs beside it on the lid's chain:
// empty and high until the flower pot is set on it, then low.
void chestInRoom(rt::Drawing& d) {
  spotInRoom<3>(d);
  const Rect r = kSpots[3].r;
  // The pan hangs 40 right of the chest, at x = 650. Empty it sits at y = 300, and with the pot at
  // 340; only the last stretch of chain grows, from y = 260 down to 276 or 316.
  const double x = r.right() + 40, panY = MyVar::pot1_hit ? r.y + 40 : r.y;
  d.line({{r.x + r.w / 2, r.y}, {r.x + r.w / 2, r.y - 40}, {x, r.y - 40}, {x, panY - 24}},
         rt::Stroke{Color::rgb(0x868e96), 3});
  d.line({{x - 22, panY}, {x, panY - 24}, {x + 22, panY}}, rt::Stroke{Color::rgb(0x868e96), 1.5});
  d.ellipse({x, panY + 2}, 24, 5, Color::rgb(0xc0a060), rt::Stroke{Color::rgb(0x7a5220), 1.5});
  if (MyVar::pot1_hit) art::item(d, 12, 30, {x, panY - 12});
}

void backdrop(rt::Drawing& d, const std::string& caption) {
  drawCloseUpBackdrop(d, kColors.wallTop, Color::rgb(0x1f1a24));
  drawCaption(d, caption);
}
// The frame number goes unused because the puzzle clip placed over the backdrop draws its own
// states.
void wallBoxCloseUp(rt::Drawing& d, int) { backdrop(d, rt::tr("f3.wall_box.title")); }
void slotBoxCloseUp(rt::Drawing& d, int) { backdrop(d, rt::tr("f3.slot_box.title")); }
void chestCloseUp(rt::Drawing& d, int) { backdrop(d, rt::tr("f3.chest.title")); }

// The close-up of `m3`: the red box, and a small shelf beside it where the
// round piece lies.
constexpr Point kLedge{616, 300};
void redBoxCloseUp(rt::Drawing& d, int) {
  backdrop(d, rt::tr("f3.red_box.title"));
  // The board's top is 30 below the centre of the 64-high piece, so the piece seems to rest on it.
  // Shelf and piece both hang on `kLedge` and move together.
  drawWood(d, Rect::of(kLedge.x - 56, kLedge.y + 30, 112, 12), Color::rgb(0x8b5a2b));
  d.polygon({{kLedge.x - 40, kLedge.y + 42}, {kLedge.x - 40, kLedge.y + 70}, {kLedge.x - 20, kLedge.y + 42}},
            Color::rgb(0x4a2e14));
  d.polygon({{kLedge.x + 40, kLedge.y + 42}, {kLedge.x + 40, kLedge.y + 70}, {kLedge.x + 20, kLedge.y + 42}},
            Color::rgb(0x4a2e14));
}

// Hotspot K whose close-up holds `box`, with the state prop `P` on its
// room-level look.
template <int K, class P>
rt::ClipFactory spot(void (*closeUp)(rt::Drawing&, int), rt::ClipFactory box) {
  // The prop lives on frame 1 only, so it never covers the close-up.
  rt::Timeline inside = closeUpWith(std::move(box));
  inside.place<P>("prop", 1, 1);
  const Rect r = kSpots[K].r;
  return hotspot({K == 3 ? chestInRoom : spotInRoom<K>, closeUp, {r.right(), r.y}}, std::move(inside));
}

rt::Timeline roomTimeline() {
  rt::Timeline t;
  t.place("m1", spot<0, F3HammerBowlProp>(wallBoxCloseUp, make<F3DiscPuzzle>()), 1, 1);
  t.place("m2", spot<1, F3StoneGasProp>(slotBoxCloseUp, make<F3RoundSlotBox>()), 1, 1);
  t.place<F3Hotspot3>("m3", 1, 1);
  t.place("m4", spot<3, F3BottleProp>(chestCloseUp, make<F3PotBox>()), 1, 1);
  // The name and item number must agree with the pick-up entry given to `RoomView` in the
  // `F3RoomView` constructor.
  t.place("tap", itemClip(22, 52), 1, 1, {.x = 330, .y = 390});
  t.place<F3RemoteReceiver>("box", 1, 1);
  return t;
}

rt::Timeline hotspot3Timeline() {
  rt::Timeline t = closeUpWith(make<F3KnifeBox>());
  t.place<F3FlowerProp>("prop", 1, 1);
  t.place("round_3", itemClip(kRoundPiece, 64), 2, 2, {.x = kLedge.x, .y = kLedge.y});
  return t;
}

bool boxTaken() { return MyVar::box_taken; }

// One rule for each hotspot, in the order `m1` to `m4`. Both finds must be taken before a hotspot
// is done: with the hammer taken and the bowl left, `m1` still depends on `box_taken`. `round3`
// and `injuct2` are counters, so they are compared with 1.
std::vector<HotspotRule> roomRules() {
  // done when, otherwise opens when, the answer while shut
  return {{[] { return MyVar::hammer_taken && MyVar::bowl_taken; }, boxTaken, kShutLocked},
          {[] { return MyVar::stone_taken && MyVar::gas1_taken; }, boxTaken, kShutLocked},
          {[] { return MyVar::round3 == 1 && MyVar::flower_taken; }, boxTaken, kShutNotYet},
          {[] { return MyVar::bottle1_taken && MyVar::injuct2 == 1; }, boxTaken, kShutNotYet}};
}

}  // namespace

// ---- F3Hotspot3 ----

F3Hotspot3::F3Hotspot3()
    : Hotspot({spotInRoom<2>, redBoxCloseUp, {kSpots[2].r.right(), kSpots[2].r.y}}, hotspot3Timeline()) {}

// `m3` has its own class because the round piece lies beside the box, outside the puzzle clip. The
// piece exists only on frame 2, so it is looked up and armed in that frame's script.
void F3Hotspot3::setup() {
  Hotspot::setup();
  addFrameScript(2, [this] {
    stop();
    armCountedPiece(child("round_3"), MyVar::round3, kRoundPiece);
  });
}

// ---- F3RoomView ----

F3RoomView::F3RoomView() : RoomView(roomTimeline(), roomRules(), {{"tap", &MyVar::tap_taken, 22}}) {}

void F3RoomView::drawFrame(int, rt::Drawing& d) {
  drawRoom(d, kColors);
  // Sloping attic beams.
  d.polygon({{0, 0}, {140, 0}, {0, 90}}, Color::rgb(0x241f2a));
  // Mirror image of the left beam across a room 712 wide.
  d.polygon({{712, 0}, {572, 0}, {712, 90}}, Color::rgb(0x241f2a));
}

// ---- F3RemoteReceiver ----

namespace {
// In room coordinates, since the receiver is placed without an offset.
constexpr Point kDish{600, 140};

rt::Timeline receiverTimeline() {
  rt::Timeline t;
  t.frames = F3RemoteReceiver::kRest;
  t.framesPerTick = 2;
  t.label(F3RemoteReceiver::kRest, kRestLabel);
  placeDropArea(t, Rect::of(kDish.x - 44, kDish.y - 40, 88, 80));
  return t;
}
}  // namespace

F3RemoteReceiver::F3RemoteReceiver() : Clip(receiverTimeline()) {}

// Frame 1 stops, so the run from frame 2 has to be started from outside this class; `remote_hit`
// is only read here. There is no `onRest` step because the receiver holds nothing to pick up.
void F3RemoteReceiver::setup() {
  addFrameScript(1, [this] {
    stop();
    restIfSolved(*this, MyVar::remote_hit);
  });
  addTimedSpan(*this, {.lock = 2, .sound = Sfx::Signal, .release = kRelease, .rest = kRest});
}

void F3RemoteReceiver::drawFrame(int frame, rt::Drawing& d) {
  // A receiver on the wall with a cradle for a remote; once it has one it
  // lights up and sends its signal on, towards the rooms on the left.
  const double t = frame == 1 ? 0 : frame >= kRelease ? 1 : progress(frame, 2, kRelease);
  d.roundRect(Rect::of(kDish.x - 40, kDish.y - 34, 80, 68), 10, Color::rgb(0x495057), rt::Stroke{Color::rgb(0x212529), 2});
  d.rect(Rect::of(kDish.x - 24, kDish.y - 6, 48, 28), Color::rgb(0x212529));
  if (frame == 1) d.rect(Rect::of(kDish.x - 24, kDish.y - 6, 48, 28), std::nullopt, rt::Stroke{Color::rgb(0xfff3bf, 0.6), 2});
  if (frame > 1) d.rect(Rect::of(kDish.x - 18, kDish.y - 2, 36, 20), Color::rgb(0x343a40), rt::Stroke{Color::rgb(0x868e96), 1.5});
  const Color lamp = t > 0.3 ? Color::rgb(0x51cf66) : Color::rgb(0x862e2e);
  if (t > 0.3) d.circle({kDish.x, kDish.y - 20}, 12, Color::rgb(0x51cf66, 0.35));
  d.circle({kDish.x, kDish.y - 20}, 7, lamp, rt::Stroke{Color::rgb(0x212529), 1.5});
  if (t > 0.3 && t < 1) {
    for (int i = 0; i < 3; ++i) {
      // Each ring grows by 30 and starts again four times over the whole run. At t = 0.625 the
      // fraction is 0.5, giving radii 35, 53 and 71, the outer ones fainter. At rest t is 1, so
      // the rings are gone and the lamp stays green.
      const double r = 20 + 18 * i + 30 * std::fmod(t * 4, 1.0);
      d.ellipse({kDish.x - 40, kDish.y - 20}, r, r * 0.8, std::nullopt, rt::Stroke{Color::rgb(0x74c0fc, 0.7 - 0.2 * i), 2});
    }
  }
}

}  // namespace velmora
