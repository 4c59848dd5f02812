#include "rooms/f2/f2_room.h"

#include <cmath>

#include "art/item_art.h"
#include "rooms/f2/f2_contents.h"
#include "rooms/f2/f2_props.h"
#include "rooms/content.h"
#include "rooms/hotspot.h"
#include "rooms/item_art.h"
#include "rooms/relay.h"
#include "rooms/room_art.h"
#include "rooms/symbols.h"
#include "art/art.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;
using namespace rooms;

namespace {

const RoomColors kColors{Color::rgb(0x3e5a4a), Color::rgb(0x2b3f34), Color::rgb(0x5a4632), Color::rgb(0x1f2d25)};


void backdrop(rt::Drawing& d, const std::string& caption) {
  drawCloseUpBackdrop(d, kColors.wallTop, Color::rgb(0x1a2620));
  drawCaption(d, caption);
}

// ---- m1: the green safe ----
const Rect kSafe = Rect::of(40, 170, 120, 160);
void safeInRoom(rt::Drawing& d) {
  // The safe itself, shut or open, is F2BottleProp's.
  drawShadow(d, kSafe);
}
void safeCloseUp(rt::Drawing& d, int) { backdrop(d, rt::tr("f2.safe.title")); }

// ---- m2: the plaque of shapes ----
const Rect kPlaque = Rect::of(200, 100, 130, 84);
void plaqueInRoom(rt::Drawing& d) {
  const Color stone = Color::rgb(0x868e96), dark = Color::rgb(0x495057);
  d.roundRect(kPlaque, 8, stone, rt::Stroke{dark, 2});
  for (int i = 0; i < 3; ++i) d.circle({kPlaque.x + 28 + i * 37.0, kPlaque.y + 32}, 14, Color::rgb(0xf1ead8), rt::Stroke{dark, 1.5});
  // The shapes in the windows and the drawer are F2ToolProp's.
}
void plaqueCloseUp(rt::Drawing& d, int) { backdrop(d, rt::tr("f2.plaque.title")); }

// ---- m3: the water tank on its table ----
const Rect kTank = Rect::of(250, 226, 130, 76);
void tankInRoom(rt::Drawing& d) {
  drawWood(d, Rect::of(kTank.x - 24, kTank.bottom(), kTank.w + 48, 12), Color::rgb(0x6b4226));
  for (double x : {kTank.x - 16, kTank.right() + 6}) d.rect(Rect::of(x, kTank.bottom() + 12, 10, 76), Color::rgb(0x4a2e14));
  d.rect(kTank, Color::rgb(0x1e2a33));
  const double level = MyVar::octobus_taken ? 1 : MyVar::glass2_hit ? 0.5 : 0;
  if (level > 0) {
    const double top = kTank.bottom() - (kTank.h - 8) * level;
    d.rect(Rect::of(kTank.x, top, kTank.w, kTank.bottom() - top), Color::rgb(0x4dabf7, 0.55));
  }
  if (!MyVar::octobus_taken) art::item(d, 11, 34, {kTank.x + kTank.w / 2, kTank.bottom() - 18});
  d.rect(kTank, Color::rgb(0xa5d8ff, 0.08), rt::Stroke{Color::rgb(0xd0ebff, 0.6), 2});
}
void tankCloseUp(rt::Drawing& d, int) { backdrop(d, rt::tr("f2.tank.title")); }

// ---- m4: the dry pipe, the shaft and the shelf ----
const Rect kBoard = Rect::of(440, 64, 150, 196);
void pipeInRoom(rt::Drawing& d) {
  const Color pipe = Color::rgb(0x868e96), dark = Color::rgb(0x343a40);
  // A board on the wall that carries the pipe, the pulley and the shelf.
  d.roundRect(kBoard, 6, Color::rgb(0x6b4f36), rt::Stroke{Color::rgb(0x3b2a18), 2});
  d.line({{466, 64}, {466, 130}, {492, 130}}, rt::Stroke{dark, 12});
  d.line({{466, 64}, {466, 130}, {492, 130}}, rt::Stroke{pipe, 8});
  if (MyVar::pot_hit) d.rect(Rect::of(492, 124, 16, 20), Color::rgb(0xced4da), rt::Stroke{dark, 1});
  // Bucket on its rope, under the pulley.
  d.circle({520, 84}, 8, Color::rgb(0x5c3d1e));
  const double bucket = MyVar::pot_hit ? 200 : 160;
  d.line({{512, 84}, {512, bucket}}, rt::Stroke{Color::rgb(0xc9a66b), 2});
  d.polygon({{494, bucket}, {530, bucket}, {526, bucket + 34}, {498, bucket + 34}}, Color::rgb(0x8b5a2b),
            rt::Stroke{Color::rgb(0x4a2e14), 1.5});
  // The shaft in the floor, with the pot down in it or come up.
  d.ellipse({515, 352}, 44, 12, Color::rgb(0x120c07), rt::Stroke{Color::rgb(0x4a2e14), 2});
  if (MyVar::pot_hit) {
    d.rect(Rect::of(485, 330, 60, 8), Color::rgb(0xa9742f));
    if (!MyVar::pot1_taken) art::item(d, 12, 34, {515, 314});
  }
  // The shelf on the board.
  drawWood(d, Rect::of(540, 236, 46, 8), Color::rgb(0x8b5a2b));
  if (!MyVar::puchi_taken) art::item(d, 13, 32, {563, 220});
}
void pipeCloseUp(rt::Drawing& d, int) { backdrop(d, rt::tr("f2.pipe.title")); }

// ---- m5: the snake chest ----
const Rect kChest = Rect::of(96, 344, 170, 70);
void chestInRoom(rt::Drawing& d) {
  // The chest itself, shut or open, is F2GameProp's.
  drawShadow(d, kChest);
}
void chestCloseUp(rt::Drawing& d, int) { backdrop(d, rt::tr("f2.chest.title")); }

rt::Timeline inside(rt::ClipFactory box) { return closeUpWith(std::move(box)); }
// A close-up holding `box`, with the state prop `P` on the room-level look.
template <class P>
rt::Timeline inside(rt::ClipFactory box) {
  rt::Timeline t = inside(std::move(box));
  t.place<P>("prop", 1, 1);
  return t;
}

rt::Timeline pipeInside() {
  rt::Timeline t = inside(make<F2PotBox>());
  t.place<F2PuchiHolder>("holder", 2, 2);
  return t;
}

bool boxTaken() { return MyVar::box_taken; }

rt::Timeline roomTimeline() {
  rt::Timeline t;
  t.place("m1", hotspot({safeInRoom, safeCloseUp, {kSafe.right(), kSafe.y}}, inside<F2BottleProp>(make<F2GreenLock>())), 1, 1);
  t.place("m2", hotspot({plaqueInRoom, plaqueCloseUp, {kPlaque.right(), kPlaque.y}}, inside<F2ToolProp>(make<F2ShapeLock>())),
          1, 1);
  t.place("m3", hotspot({tankInRoom, tankCloseUp, {kTank.right(), kTank.y}}, inside(make<F2GlassBox>())), 1, 1);
  t.place("m4", hotspot({pipeInRoom, pipeCloseUp, {kBoard.right() - 16, kBoard.y + 26}}, pipeInside()), 1, 1);
  t.place("m5", hotspot({chestInRoom, chestCloseUp, {kChest.right(), kChest.y - 22}}, inside<F2GameProp>(make<F2SnakeLock>())),
          1, 1);
  t.place("paper2", itemClip(37, 52), 1, 1, {.x = 420, .y = 390});
  t.place<F2ReachRelay>("relay", 1, 1, {.x = 630, .y = 140});
  return t;
}

std::vector<HotspotRule> roomRules() {
  // done when, otherwise opens when, the answer while shut
  return {{[] { return MyVar::bottle_taken; }, boxTaken, kShutLocked},
          {[] { return MyVar::tool1_taken; }, boxTaken, kShutLocked},
          {[] { return MyVar::octobus_taken; }, boxTaken, kShutNotYet},
          {[] { return MyVar::pot1_taken && MyVar::puchi_taken; }, boxTaken, kShutNotYet},
          {[] { return MyVar::game_taken; }, boxTaken, kShutLocked}};
}

}  // namespace

F2RoomView::F2RoomView() : RoomView(roomTimeline(), roomRules(), {{"paper2", &MyVar::paper2_taken, 37}}) {}

void F2RoomView::drawFrame(int, rt::Drawing& d) {
  drawRoom(d, kColors);
  drawWindow(d, Rect::of(346, 96, 84, 76), kColors.trim);
}

}  // namespace velmora
