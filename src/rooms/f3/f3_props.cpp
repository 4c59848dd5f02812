/*
 * Builds the four state props of this room from specs that pair a test on `MyVar` with a drawing
 * function and, for three of them, a list of rewards. The art functions choose their picture by
 * frame number, with frame 2 as the solved look. Two props need more than the spec gives: one hook
 * shows the round pieces placed so far, the other moves on to a third picture. All progress is
 * read from the shared `MyVar` flags, and nothing here writes them.
 */
#include "rooms/f3/f3_props.h"

#include "art/item_art.h"
#include "rooms/f3/f3_contents.h"
#include "rooms/hotspot.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

namespace {

// Where the pieces of the room stand (the room view's furniture).
const Rect kWallBox = Rect::of(80, 100, 130, 120);    // m1
// These four rectangles repeat those of `kSpots` in f3_room.cpp number for number; change both
// together, or the props no longer line up with the furniture.
const Rect kSlotBox = Rect::of(250, 250, 130, 84);    // m2
const Rect kKnifeBox = Rect::of(410, 110, 120, 90);   // m3
const Rect kChest = Rect::of(460, 300, 150, 90);      // m4

void wallBoxArt(rt::Drawing& d, int frame) {
  if (frame == 2) {
    drawOpened(d, kWallBox);
    return;
  }
  // Shut: its four discs, as the close-up sets them on every visit.
  for (int k = 1; k <= 4; ++k) {
    drawF3Disc(d, k, {kWallBox.x + 22 + (k - 1) * 28.0, kWallBox.y + 34}, F3DiscPuzzle::kStart[k - 1], false, 0.22);
  }
}
void openedChest(rt::Drawing& d, int frame) {
  // Frame 1 draws nothing, which leaves the room's own picture of the shut chest in view.
  if (frame == 2) drawOpened(d, kChest);
}

PropSpec hammerBowlSpec() {
  // The flags sit inside lambdas so that they are read whenever a test runs, not once when the
  // spec is built.
  return {.solved = [] { return MyVar::rot; },
          .rewards = {{"hammer", 15, 40, {kWallBox.x + 40, kWallBox.y + 62}, [] { return MyVar::hammer_taken; }},
                      {"bowl", 35, 40, {kWallBox.x + 90, kWallBox.y + 62}, [] { return MyVar::bowl_taken; }}},
          .art = wallBoxArt};
}

PropSpec bottleSpec() {
  // `injuct2` is a number, not a flag: a value other than 1 leaves the piece untaken.
  return {.solved = [] { return MyVar::pot1_hit; },
          .rewards = {{"bottle1", 18, 40, {kChest.x + 48, kChest.y + 46}, [] { return MyVar::bottle1_taken; }},
                      {"injuct2", 10, 30, {kChest.x + 104, kChest.y + 48}, [] { return MyVar::injuct2 == 1; }}},
          .art = openedChest};
}

// ---- m2: three sockets, then open ----
Point socketAt(int k) { return {kSlotBox.x + kSlotBox.w * k / 4, kSlotBox.y + 24}; }

void slotBoxArt(rt::Drawing& d, int frame) {
  if (frame == 2) {
    drawOpened(d, kSlotBox);
    return;
  }
  // Sockets are spaced by quarters of the box width: the second is at x = 250 + 130 * 2 / 4 = 315.
  for (int k = 1; k <= 3; ++k) d.circle(socketAt(k), 11, Color::rgb(0x212529), rt::Stroke{Color::rgb(0xadb5bd), 1.5});
}

void filledSocket(rt::Drawing& d) { art::item(d, 9, 22); }

PropSpec stoneGasSpec() {
  return {.solved = [] { return MyVar::round_hit; },
          .rewards = {{"stone", 16, 34, {kSlotBox.x + 40, kSlotBox.y + 44}, [] { return MyVar::stone_taken; }},
                      {"gas1", 17, 34, {kSlotBox.x + 90, kSlotBox.y + 44}, [] { return MyVar::gas1_taken; }}},
          .art = slotBoxArt,
          .more = [](rt::Timeline& t) {
            for (int k = 1; k <= 3; ++k) {
              const Point at = socketAt(k);
              // Placed on frame 1 only, so the pieces leave with the shut picture. `unsolvedShown`
              // finds them by these names.
              t.place(rt::numberedName("d", k), picture(filledSocket), 1, 1, {.x = at.x, .y = at.y});
            }
          }};
}

// ---- m3: the box the knife cuts open ----
void knifeBoxArt(rt::Drawing& d, int frame) {
  if (frame == 1) {
    // Tied shut with a cord both ways, knotted on the front.
    const Color cord = Color::rgb(0xd9b779);
    const Point knot{kKnifeBox.x + kKnifeBox.w / 2, kKnifeBox.y + kKnifeBox.h / 2};
    d.line({{knot.x, kKnifeBox.y - 3}, {knot.x, kKnifeBox.bottom() + 3}}, rt::Stroke{cord, 4});
    d.line({{kKnifeBox.x - 3, knot.y}, {kKnifeBox.right() + 3, knot.y}}, rt::Stroke{cord, 4});
    d.circle(knot, 7, cord, rt::Stroke{Color::rgb(0x8a6d3b), 1.5});
    return;
  }
  // A slit cut down the front, the flower inside until it is taken.
  d.rect(Rect::of(kKnifeBox.x + 30, kKnifeBox.y + 12, kKnifeBox.w - 60, kKnifeBox.h - 24), Color::rgb(0x1b1410));
  if (frame == 2) art::item(d, 20, 40, {kKnifeBox.x + kKnifeBox.w / 2, kKnifeBox.y + kKnifeBox.h / 2});
}

// There are no rewards here: the art paints the flower itself, so its removal needs a third frame.
PropSpec flowerSpec() { return {.solved = [] { return MyVar::knife_hit; }, .art = knifeBoxArt, .frames = 3}; }

}  // namespace

F3HammerBowlProp::F3HammerBowlProp() : StateProp(hammerBowlSpec()) {}
F3BottleProp::F3BottleProp() : StateProp(bottleSpec()) {}

F3StoneGasProp::F3StoneGasProp() : StateProp(stoneGasSpec()) {}
void F3StoneGasProp::unsolvedShown() {
  const bool placed[3] = {MyVar::round1_hit, MyVar::round2_hit, MyVar::round3_hit};
  // Sockets count from 1 and the array from 0. Each pass sets visibility both ways, so a cleared
  // flag hides its piece again.
  for (int k = 1; k <= 3; ++k) {
    if (rt::Clip* socket = child(rt::numberedName("d", k))) socket->visible = placed[k - 1];
  }
}

F3FlowerProp::F3FlowerProp() : StateProp(flowerSpec()) {}
void F3FlowerProp::solvedShown() {
  if (MyVar::flower_taken) gotoAndStop(3);
}

}  // namespace velmora
