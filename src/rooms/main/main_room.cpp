/*
 * Draws the main room and builds its four hotspots, each from a room-level draw function, a
 * close-up draw function and the contents placed inside. State that changes during play is kept
 * apart from the fixed art: for `m1` to `m3` a prop on frame 1 shows it, while the niche reads its
 * flag itself. The constructor hands the timeline and the opening rules to `RoomView`, and
 * `drawFrame` paints just the backdrop.
 */
#include "rooms/main/main_room.h"

#include "rooms/content.h"
#include "rooms/hotspot.h"
#include "art/item_art.h"
#include "rooms/main/main_contents.h"
#include "rooms/main/main_props.h"
#include "rooms/main/tile_board.h"
#include "rooms/main/tile_logic.h"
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

const RoomColors kColors{Color::rgb(0x6b4f3a), Color::rgb(0x4e3829), Color::rgb(0x7a5230), Color::rgb(0x3b2a1c)};

// ---- m1: the framed tile puzzle ----
void tilesInRoom(rt::Drawing& d) {
  const Rect r = Rect::of(96, 104, 120, 120);
  d.rect(r.inflated(10), Color::rgb(0x8b5a2b), rt::Stroke{Color::rgb(0x4a2e14), 2});
  d.rect(r.inflated(4), Color::rgb(0xc08a3e));
  // The tiles themselves are MainTubesProp's.
}
void tilesCloseUp(rt::Drawing& d, int) {
  drawCloseUpBackdrop(d, Color::rgb(0x7a5a42), Color::rgb(0x4e3829));
  drawCaption(d, rt::tr("main.tiles.title"));
}

// ---- m2: the cabinet with a round socket ----
void cabinetInRoom(rt::Drawing& d) {
  const Rect r = Rect::of(96, 262, 140, 140);
  drawShadow(d, r);
  drawWood(d, r, Color::rgb(0x8b5a2b));
  d.rect(Rect::of(r.x + 10, r.y + 18, r.w - 20, r.h - 28), std::nullopt, rt::Stroke{Color::rgb(0x4a2e14), 2});
  // Drawn empty whatever the state; the seated puchi is left to MainPuchiProp.
  d.circle({r.x + r.w / 2, r.y + 70}, 22, Color::rgb(0x1e130a), rt::Stroke{Color::rgb(0xc08a3e), 3});
}
void cabinetCloseUp(rt::Drawing& d, int) {
  drawCloseUpBackdrop(d, Color::rgb(0x6b4f3a), Color::rgb(0x4e3829));
  drawWood(d, Rect::of(150, 70, 412, 340), Color::rgb(0x8b5a2b));
  d.rect(Rect::of(170, 96, 372, 296), std::nullopt, rt::Stroke{Color::rgb(0x4a2e14), 3});
  drawCaption(d, rt::tr("main.cabinet.title"));
}

// ---- m3: the dial safe ----
void safeInRoom(rt::Drawing& d) {
  drawWood(d, Rect::of(306, 330, 170, 18), Color::rgb(0x6b4226));
  d.rect(Rect::of(318, 346, 12, 56), Color::rgb(0x4a2e14));
  d.rect(Rect::of(452, 346, 12, 56), Color::rgb(0x4a2e14));
  const Rect safe = Rect::of(330, 236, 122, 94);
  d.roundRect(safe, 6, Color::rgb(0x7d858f), rt::Stroke{Color::rgb(0x3b4048), 2});
  // Its dials, or its open inside, are MainGasGlassProp's.
}
void safeCloseUp(rt::Drawing& d, int) {
  drawCloseUpBackdrop(d, Color::rgb(0x5e4a3a), Color::rgb(0x3b2a1c));
  drawWood(d, Rect::of(60, 360, 592, 60), Color::rgb(0x6b4226));
  drawCaption(d, rt::tr("main.safe.title"));
}

// ---- m4: the wall niche with the egg ----
void nicheInRoom(rt::Drawing& d) {
  const Rect niche = Rect::of(556, 96, 98, 108);
  d.rect(niche.inflated(6), Color::rgb(0x3b2a1c));
  d.rect(niche, Color::rgb(0x241a12));
  d.ellipse({605, 186}, 30, 9, Color::rgb(0x862e9c));
  // `m4` has no prop, so the egg is drawn here and drops out at the first draw after it is taken.
  if (!MyVar::egg_taken) art::item(d, 4, 46, {605, 158});
}
void nicheCloseUp(rt::Drawing& d, int) {
  drawCloseUpBackdrop(d, Color::rgb(0x3b2a1c), Color::rgb(0x1e150e));
  d.rect(Rect::of(196, 100, 320, 290), Color::rgb(0x241a12), rt::Stroke{Color::rgb(0x5c3d1e), 8});
  drawCaption(d, rt::tr("main.niche.title"));
}

// A close-up holding `box`, with the state prop `P` on the room-level look.
template <class P>
rt::Timeline inside(rt::ClipFactory box) {
  // The prop goes on frame 1 only, so it does not lie over the close-up's contents on frame 2. `P`
  // cannot be deduced from the argument, so a call that names no prop picks the plain overload
  // below.
  rt::Timeline t = closeUpWith(std::move(box));
  t.place<P>("prop", 1, 1);
  return t;
}
rt::Timeline inside(rt::ClipFactory box) { return closeUpWith(std::move(box)); }


// The point in each look places the sparkle at or near the object's upper right corner: the safe
// starts at x = 330 and is 122 wide, which gives 452. These points are written out by hand, so
// move them along with the rectangles in the draw functions.
rt::Timeline roomTimeline() {
  rt::Timeline t;
  t.place("m1", hotspot({tilesInRoom, tilesCloseUp, {216, 104}}, inside<MainTubesProp>(make<MainTileBoard>())), 1, 1);
  t.place("m2", hotspot({cabinetInRoom, cabinetCloseUp, {236, 262}}, inside<MainPuchiProp>(make<MainPuchiBox>())), 1, 1);
  t.place("m3", hotspot({safeInRoom, safeCloseUp, {452, 236}}, inside<MainGasGlassProp>(make<MainDialLock>())), 1, 1);
  t.place("m4", hotspot({nicheInRoom, nicheCloseUp, {654, 104}}, inside(make<MainEggHolder>())), 1, 1);
  t.place<MainReachRelay>("relay", 1, 1);
  return t;
}

bool boxTaken() { return MyVar::box_taken; }

// Entries stand in the order `m1` to `m4`. `m2` is done at `num296`, not at `puchi_hit`: the
// cabinet shows the number code once the puchi is seated, and that is needed until the lock in
// "f4" is open. The egg also waits for `reach3`.
std::vector<HotspotRule> rules() {
  // done when, otherwise opens when, the answer while shut
  return {
      {[] { return MyVar::tupe_taken && MyVar::tupe1_taken; }, boxTaken, kShutNotYet},
      {[] { return MyVar::num296; }, boxTaken, kShutNotYet},
      {[] { return MyVar::glass_taken && MyVar::gas_taken; }, boxTaken, kShutLocked},
      {[] { return MyVar::egg_taken; }, [] { return MyVar::box_taken && MyVar::reach3; }, kShutNotYet},
  };
}

}  // namespace

MainRoomView::MainRoomView() : RoomView(roomTimeline(), rules()) {}

void MainRoomView::drawFrame(int, rt::Drawing& d) {
  drawRoom(d, kColors);
  drawWindow(d, Rect::of(392, 100, 110, 86), Color::rgb(0x3b2a1c));
  // A rug and a standing lamp.
  d.ellipse({390, 430}, 230, 34, Color::rgb(0x862e2e, 0.8), rt::Stroke{Color::rgb(0xc08a3e), 3});
  // Pole, shade and foot share the centre line x = 265, and the pole starts at y = 190, where the
  // shade ends.
  d.rect(Rect::of(262, 190, 6, 200), Color::rgb(0x343a40));
  d.polygon({{240, 190}, {290, 190}, {280, 150}, {250, 150}}, Color::rgb(0xffe8a3), rt::Stroke{Color::rgb(0x8b5a2b), 2});
  d.ellipse({265, 392}, 24, 6, Color::rgb(0x343a40));
}

}  // namespace velmora
