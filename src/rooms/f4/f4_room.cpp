/*
 * Builds the scene's clip tree and the rules that decide which hotspot opens. `m1` is put together
 * here from two plain draw functions, the number lock and its state prop, while the other three
 * hotspots bring their own classes. The view itself draws just the room and its window; what can
 * be pressed comes from the placed children, and their progress is read from `MyVar`.
 */
#include "rooms/f4/f4_room.h"

#include "rooms/content.h"
#include "rooms/f4/f4_contents.h"
#include "rooms/f4/f4_exit.h"
#include "rooms/f4/f4_props.h"
#include "rooms/hotspot.h"
#include "rooms/item_art.h"
#include "rooms/room_art.h"
#include "rooms/zoom_view.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Rect;
using namespace rooms;

namespace {

const RoomColors kColors{Color::rgb(0x3d5872), Color::rgb(0x2a3e52), Color::rgb(0x56493c), Color::rgb(0x1c2a38)};

// The number lock on the wall (m1); the table box (m2), the cabinet (m3)
// and the door (m4) are hotspot classes that draw themselves.
const Rect kLockSpot = Rect::of(90, 110, 110, 110);

void lockInRoom(rt::Drawing& d) { drawFurniture(d, Furniture::Dials, kLockSpot, Color::rgb(0x495057)); }

void lockCloseUp(rt::Drawing& d, int) {
  drawCloseUpBackdrop(d, kColors.wallTop, kColors.trim);
  drawCaption(d, rt::tr("f4.lock.title"));
}

rt::Timeline roomTimeline() {
  rt::Timeline t;
  rt::Timeline lockInside = closeUpWith(make<F4NumberLock>());
  // Frame 1 is the room-level look, so the prop shows there and not over the close-up.
  lockInside.place<F4RoundProp>("prop", 1, 1);
  t.place("m1", hotspot({lockInRoom, lockCloseUp, {kLockSpot.right(), kLockSpot.y}}, std::move(lockInside)), 1, 1);
  t.place<F4Hotspot2>("m2", 1, 1);
  t.place<F4Hotspot3>("m3", 1, 1);
  t.place<F4Hotspot4>("m4", 1, 1);
  t.place("block", itemClip(25, 52), 1, 1, {.x = 320, .y = 390});
  return t;
}

bool boxTaken() { return MyVar::box_taken; }

// Entries stand in the order `m1` to `m4` and carry no name, so a reorder would hand a hotspot
// another's rule. The door has no done test (nullptr) and needs both flags.
std::vector<HotspotRule> roomRules() {
  // done when, otherwise opens when, the answer while shut
  return {{[] { return MyVar::round2 == 1; }, boxTaken, kShutLocked},
          {[] { return MyVar::knife_taken; }, boxTaken, kShutNotYet},
          {[] { return MyVar::bot_taken; }, boxTaken, kShutNotYet},
          {nullptr, [] { return MyVar::box_taken && MyVar::box_hit; }, kShutMissing}};
}

}  // namespace

F4RoomView::F4RoomView() : RoomView(roomTimeline(), roomRules(), {{"block", &MyVar::block_taken, 25}}) {}

void F4RoomView::drawFrame(int, rt::Drawing& d) {
  drawRoom(d, kColors);
  drawWindow(d, Rect::of(230, 100, 110, 86), kColors.trim);
}

}  // namespace velmora
