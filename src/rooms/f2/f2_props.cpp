/*
 * Draws the room-level looks of the safe, the plaque and the chest of scene "f2" and hands each to
 * `StateProp` as a spec made of a solved test, one reward and an art function. The art functions
 * paint the solved look on frame 2 and the unsolved one on other frames. The tests read the same
 * `MyVar` flags that the lock specs name, so solving a close-up lock also changes the room. The
 * rectangles repeat those of the room view, which paints the shadows and the plaque's stone
 * beneath, so both sets must move together.
 */
#include "rooms/f2/f2_props.h"

#include <cmath>

#include "rooms/room_art.h"
#include "rooms/symbols.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;
using rooms::drawSymbol;
using rooms::drawWood;

namespace {

// ---- m1: the green safe ----
const Rect kSafe = Rect::of(40, 170, 120, 160);

void safeArt(rt::Drawing& d, int frame) {
  const Color green = Color::rgb(0x2f9e44), dark = Color::rgb(0x1b5e2a);
  if (frame == 2) {
    d.roundRect(kSafe, 8, dark, rt::Stroke{Color::rgb(0x0b3d1a), 2});
    d.rect(kSafe.inflated(-10), Color::rgb(0x14281a));
    d.rect(Rect::of(kSafe.x + 10, kSafe.y + 118, kSafe.w - 20, 4), Color::rgb(0x2b8a3e));
    // The open door is a strip of 36 that overlaps the safe's left edge by 2, so it reads as
    // hinged on the left, like the close-up's door.
    d.rect(Rect::of(kSafe.x - 34, kSafe.y, 36, kSafe.h), green, rt::Stroke{dark, 2});
    return;
  }
  d.roundRect(kSafe, 8, green, rt::Stroke{dark, 2});
  d.roundRect(kSafe.inflated(-10), 6, Color::rgb(0x37b24d), rt::Stroke{dark, 1.5});
  for (int i = 0; i < 4; ++i) d.circle({kSafe.x + 24 + i * 24.0, kSafe.y + 60}, 8, Color::rgb(0xf1ead8), rt::Stroke{dark, 1.5});
  d.rect(Rect::of(kSafe.x + 48, kSafe.y + 100, 24, 8), dark);
}

PropSpec bottleSpec() {
  return {.solved = [] { return MyVar::greendone; },
          .rewards = {{"bottle", 7, 46, {kSafe.x + kSafe.w / 2, kSafe.y + 94}, [] { return MyVar::bottle_taken; }}},
          .art = safeArt};
}

// ---- m2: the shape plaque ----
const Rect kPlaque = Rect::of(200, 100, 130, 84);

void plaqueArt(rt::Drawing& d, int frame) {
  const Color dark = Color::rgb(0x495057);
  // Frame 2 shows 3, 2, 3, the `targets` of the shape lock, and must change with them; otherwise
  // each window shows picture 1.
  for (int i = 0; i < 3; ++i) drawSymbol(d, frame == 2 ? (i == 1 ? 2 : 3) : 1, {kPlaque.x + 28 + i * 37.0, kPlaque.y + 32}, 8);
  const double out = frame == 2 ? 14 : 0;
  d.rect(Rect::of(kPlaque.x + 35, kPlaque.y + 56 + out, 60, 18), Color::rgb(0xa9742f), rt::Stroke{dark, 1.5});
}

PropSpec toolSpec() {
  return {.solved = [] { return MyVar::shapedone; },
          .rewards = {{"tool1", 8, 26, {kPlaque.x + 65, kPlaque.y + 62}, [] { return MyVar::tool1_taken; }}},
          .art = plaqueArt};
}

// ---- m5: the snake chest ----
const Rect kChest = Rect::of(96, 344, 170, 70);

void chestArt(rt::Drawing& d, int frame) {
  const Color purple = Color::rgb(0x5f3dc4), lid = Color::rgb(0x7048e8);
  if (frame == 2) {
    drawWood(d, Rect::of(kChest.x - 2, kChest.y - 60, kChest.w + 4, 26), lid);
    d.rect(Rect::of(kChest.x + 6, kChest.y - 30, kChest.w - 12, 34), Color::rgb(0x1e1433));
    // The chest goes over the dark opening to hide its last 4: the opening ends at y 348 and the
    // chest starts at 344.
    drawWood(d, kChest, purple);
    return;
  }
  drawWood(d, kChest, purple);
  drawWood(d, Rect::of(kChest.x - 4, kChest.y - 22, kChest.w + 8, 26), lid);
  std::vector<Point> body;
  for (int i = 0; i <= 12; ++i) body.push_back({kChest.x + 14 + i * 12.0, kChest.y - 9 + 4 * std::sin(i * 1.1)});
  d.line(body, rt::Stroke{Color::rgb(0x82c91e), 5});
  d.circle({body.back().x + 4, body.back().y}, 5, Color::rgb(0x82c91e));
  for (int i = 0; i < 5; ++i) d.circle({kChest.x + 33 + i * 26.0, kChest.y + 34}, 7, Color::rgb(0xf1ead8));
}

PropSpec gameSpec() {
  return {.solved = [] { return MyVar::snakedone; },
          .rewards = {{"game", 14, 36, {kChest.x + kChest.w / 2, kChest.y - 16}, [] { return MyVar::game_taken; }}},
          .art = chestArt};
}

}  // namespace

F2BottleProp::F2BottleProp() : StateProp(bottleSpec()) {}
F2ToolProp::F2ToolProp() : StateProp(toolSpec()) {}
F2GameProp::F2GameProp() : StateProp(gameSpec()) {}

}  // namespace velmora
