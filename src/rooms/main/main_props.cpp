/*
 * Describes three room-level props as specs handed to StateProp: a solved test read from MyVar, an
 * art function and, for the tiles and the safe, a list of rewards with their own taken tests. The
 * art functions draw from the frame number, 1 for the unsolved look and 2 for the solved one. The
 * rectangles here repeat the positions painted in the room art, so both have to move together.
 */
#include "rooms/main/main_props.h"

#include "art/item_art.h"
#include "rooms/main/tile_board.h"
#include "rooms/main/tile_logic.h"
#include "art/art.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

namespace {

// ---- m1: the framed tile picture ----
const Rect kBoard = Rect::of(96, 104, 120, 120);

void tubesArt(rt::Drawing& d, int frame) {
  for (int k = 1; k <= tiles::kCount; ++k) {
    const int picture = frame == 1 ? tiles::kStart[k - 1] : k;
    // Position 6 has column 1 and row 1, so its centre is (141, 149). The pitch of 30 fills the
    // 120 wide board, and 28 wide pictures leave gaps of 2.
    const Point c{kBoard.x + 15 + ((k - 1) % 4) * 30.0, kBoard.y + 15 + ((k - 1) / 4) * 30.0};
    d.bitmap(tilePicture(picture), Rect::of(c.x - 14, c.y - 14, 28, 28));
  }
  // Solved, the picture's lower edge has come away into a tray for the tubes.
  if (frame == 2) d.rect(Rect::of(kBoard.x + 6, kBoard.y + 84, kBoard.w - 12, 32), Color::rgb(0x2b1a0c, 0.85));
}

PropSpec tubesSpec() {
  // Both tubes are centred at y 204, the middle of the tray that tubesArt draws from y 188 to 220.
  return {.solved = [] { return MyVar::puzzle; },
          .rewards = {{"tupe1", 29, 30, {kBoard.x + 86, kBoard.y + 100}, [] { return MyVar::tupe1_taken; }},
                      {"tupe", 3, 30, {kBoard.x + 34, kBoard.y + 100}, [] { return MyVar::tupe_taken; }}},
          .art = tubesArt};
}

// ---- m2: the cabinet's socket ----
const Point kSocket{166, 332};

void puchiArt(rt::Drawing& d, int frame) {
  // Frame 1 draws nothing, which leaves the room art's empty socket showing.
  if (frame == 2) {
    d.circle(kSocket, 26, Color::rgb(0xffe066, 0.25));
    art::item(d, 13, 34, kSocket);
  }
}

PropSpec puchiSpec() { return {.solved = [] { return MyVar::puchi_hit; }, .art = puchiArt}; }

// ---- m3: the dial safe ----
const Rect kSafe = Rect::of(330, 236, 122, 94);

void safeArt(rt::Drawing& d, int frame) {
  const Color dark = Color::rgb(0x3b4048);
  if (frame == 1) {
    for (int i = 0; i < 5; ++i) d.circle({346 + i * 22.5, 270}, 8, Color::rgb(0xf1ead8), rt::Stroke{dark, 1.5});
    d.rect(Rect::of(378, 298, 26, 8), dark);
    return;
  }
  // Open: a dark inside, the door swung out to the right.
  d.rect(kSafe.inflated(-8), Color::rgb(0x1f2328));
  d.rect(Rect::of(kSafe.x + 8, kSafe.bottom() - 22, kSafe.w - 16, 4), Color::rgb(0x495057));
  d.polygon({{kSafe.right() - 2, kSafe.y + 4}, {kSafe.right() + 22, kSafe.y + 14}, {kSafe.right() + 22, kSafe.bottom() - 14},
             {kSafe.right() - 2, kSafe.bottom() - 4}},
            Color::rgb(0x7d858f), rt::Stroke{dark, 2});
}

PropSpec gasGlassSpec() {
  return {.solved = [] { return MyVar::symboldone; },
          .rewards = {{"glass", 2, 34, {kSafe.x + 84, kSafe.y + 52}, [] { return MyVar::glass_taken; }},
                      {"gas", 1, 38, {kSafe.x + 38, kSafe.y + 50}, [] { return MyVar::gas_taken; }}},
          .art = safeArt};
}

}  // namespace

MainTubesProp::MainTubesProp() : StateProp(tubesSpec()) {}
MainPuchiProp::MainPuchiProp() : StateProp(puchiSpec()) {}
MainGasGlassProp::MainGasGlassProp() : StateProp(gasGlassSpec()) {}

}  // namespace velmora
