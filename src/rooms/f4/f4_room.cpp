#include "rooms/f4/f4_room.h"

#include "rooms/content.h"
#include "rooms/f4/f4_contents.h"
#include "rooms/f4/f4_props.h"
#include "rooms/hotspot.h"
#include "rooms/item_art.h"
#include "rooms/room_art.h"
#include "rooms/zoom_view.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::Rect;
using namespace rooms;

namespace {

const RoomColors kColors{Color::rgb(0x3d5872), Color::rgb(0x2a3e52), Color::rgb(0x56493c), Color::rgb(0x1c2a38)};

// The pieces of furniture that are the hotspots, and where they stand.
struct Spot {
  Rect r;
  Furniture piece;
  std::uint32_t color;
};
const Spot kSpots[4] = {
    {Rect::of(90, 110, 110, 110), Furniture::Dials, 0x495057},
    {Rect::of(250, 250, 150, 84), Furniture::TableBox, 0x8b5a2b},
    {Rect::of(390, 100, 120, 110), Furniture::Cabinet, 0x1864ab},
    {Rect::of(540, 140, 96, 186), Furniture::Door, 0x5c3d1e},
};

template <int K>
void spotInRoom(rt::Drawing& d) {
  drawFurniture(d, kSpots[K].piece, kSpots[K].r, Color::rgb(kSpots[K].color));
}

void emptyCloseUp(rt::Drawing& d, int) { drawEmptyCloseUp(d, kColors.wallTop, kColors.wallBottom); }

void lockCloseUp(rt::Drawing& d, int) {
  drawCloseUpBackdrop(d, kColors.wallTop, kColors.trim);
  drawCaption(d, "The number lock");
}

template <int K>
rt::ClipFactory spot(rt::Timeline inside = {}, void (*closeUp)(rt::Drawing&, int) = emptyCloseUp) {
  const Rect r = kSpots[K].r;
  return hotspot({spotInRoom<K>, closeUp, {r.right(), r.y}}, std::move(inside));
}

// The door takes the box (item 30) on its closed look: its drop area `hit`
// covers the door on frame 1.
rt::Timeline doorInside() {
  rt::Timeline t;
  t.frames = 2;
  t.place("hit", [] { return rt::ClipPtr(rt::Clip::create<DropArea>(kSpots[3].r)); }, 1, 1, {.visible = false});
  return t;
}

rt::Timeline roomTimeline() {
  rt::Timeline t;
  rt::Timeline lockInside = closeUpWith(make<F4NumberLock>());
  lockInside.place<F4RoundProp>("prop", 1, 1);
  t.place("m1", spot<0>(std::move(lockInside), lockCloseUp), 1, 1);
  t.place<F4Hotspot2>("m2", 1, 1);
  t.place<F4Hotspot3>("m3", 1, 1);
  t.place("m4", spot<3>(doorInside()), 1, 1);
  t.place("block", itemClip(25, 52), 1, 1, {.x = 320, .y = 410});
  return t;
}

bool boxTaken() { return MyVar::box_taken; }

std::vector<HotspotRule> roomRules() {
  return {{[] { return MyVar::round2 == 1; }, boxTaken},
          {[] { return MyVar::knife_taken; }, boxTaken},
          {[] { return MyVar::bot_taken; }, boxTaken},
          {nullptr, [] { return MyVar::box_taken && MyVar::box_hit; }}};
}

}  // namespace

F4RoomView::F4RoomView() : RoomView(roomTimeline(), roomRules(), {{"block", &MyVar::block_taken, 25}}) {}

void F4RoomView::drawFrame(int, rt::Drawing& d) {
  drawRoom(d, kColors);
  drawWindow(d, Rect::of(230, 100, 110, 86), kColors.trim);
}

}  // namespace velmora
