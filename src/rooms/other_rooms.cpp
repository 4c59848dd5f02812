/*
 * Defines the room views of three scenes and the remote receiver in one of them. The F2 view takes
 * its timeline, rules and drawing from the f2 functions, while F3 and F4 are put together here
 * from tables of furniture and colours. A table entry supplies a hotspot's room drawing and its
 * anchor point, and the scene's colours supply its close-up backdrop; state props and a drop area
 * are added through the inner timeline. The rules read MyVar flags, as in the other rooms, and the
 * receiver is a separate clip with its own timed span.
 */
#include "rooms/other_rooms.h"

#include "rooms/content.h"
#include "rooms/f3/f3_props.h"
#include "rooms/f4/f4_props.h"
#include "rooms/f2/f2_room.h"
#include "rooms/hotspot.h"
#include "rooms/item_art.h"
#include "rooms/room_art.h"
#include "rooms/zoom_view.h"
#include "shell/art.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;
using namespace rooms;

namespace {

enum class Piece { Cabinet, Chest, TableBox, WallBox, Door, Dials };

// One piece of furniture: where it stands, which shape drawSpot gives it and its base colour, from
// which the darker outlines are mixed.
struct Spot {
  Rect r;
  Piece piece;
  std::uint32_t color;
};

// Usable in a constant expression, which the constexpr table below requires.
constexpr Rect box(double x, double y, double w, double h) { return Rect{x, y, w, h, false}; }

// Scenes "f2", "f3", "f4": the pieces of furniture that are their hotspots.
constexpr Spot kSpots[3][5] = {
    {{box(80, 96, 110, 140), Piece::Cabinet, 0x2f9e44},
     {box(220, 110, 120, 86), Piece::Dials, 0x868e96},
     {box(290, 250, 140, 80), Piece::TableBox, 0x1c7ed6},
     {box(470, 250, 120, 80), Piece::TableBox, 0xc2410c},
     {box(100, 344, 160, 80), Piece::Chest, 0x5f3dc4}},
    {{box(80, 100, 130, 120), Piece::WallBox, 0x8b5a2b},
     {box(250, 250, 130, 84), Piece::TableBox, 0x495057},
     {box(410, 110, 120, 90), Piece::WallBox, 0xa61e4d},
     {box(460, 300, 150, 90), Piece::Chest, 0x6b4226},
     {}},
    {{box(90, 110, 110, 110), Piece::Dials, 0x495057},
     {box(250, 250, 150, 84), Piece::TableBox, 0x8b5a2b},
     {box(390, 100, 120, 110), Piece::Cabinet, 0x1864ab},
     {box(540, 140, 96, 186), Piece::Door, 0x5c3d1e},
     {}},
};

const RoomColors kColors[3] = {
    {Color::rgb(0x3e5a4a), Color::rgb(0x2b3f34), Color::rgb(0x5a4632), Color::rgb(0x1f2d25)},
    {Color::rgb(0x4e4458), Color::rgb(0x352e3d), Color::rgb(0x4a3a2a), Color::rgb(0x241f2a)},
    {Color::rgb(0x3d5872), Color::rgb(0x2a3e52), Color::rgb(0x56493c), Color::rgb(0x1c2a38)},
};

// Draws the furniture alone, without regard to progress. What changes as the game goes on comes
// from the props placed over it.
void drawSpot(rt::Drawing& d, const Spot& s) {
  const Rect r = s.r;
  const Color c = Color::rgb(s.color), dark = mix(c, Color::rgb(0), 0.5);
  switch (s.piece) {
    case Piece::Cabinet:
      drawShadow(d, r);
      drawWood(d, r, c);
      d.line({{r.x + r.w / 2, r.y + 12}, {r.x + r.w / 2, r.bottom() - 6}}, rt::Stroke{dark, 2});
      d.circle({r.x + r.w / 2 - 8, r.y + r.h / 2}, 4, art::kGold);
      d.circle({r.x + r.w / 2 + 8, r.y + r.h / 2}, 4, art::kGold);
      break;
    case Piece::Chest:
      drawShadow(d, r);
      drawWood(d, r, c);
      d.rect(Rect::of(r.x + r.w / 2 - 10, r.y + 8, 20, 18), art::kGold, rt::Stroke{dark, 2});
      break;
    case Piece::TableBox:
      // The box needs something to stand on: a table top 16 wider on both sides, starting at the
      // box's lower edge.
      drawWood(d, Rect::of(r.x - 16, r.bottom(), r.w + 32, 12), Color::rgb(0x6b4226));
      // Leg length is worked out from the box's bottom, so the feet end at kFloorY + 72 however
      // high the box is placed.
      d.rect(Rect::of(r.x - 6, r.bottom() + 12, 10, kFloorY + 60 - r.bottom()), Color::rgb(0x4a2e14));
      d.rect(Rect::of(r.right() - 4, r.bottom() + 12, 10, kFloorY + 60 - r.bottom()), Color::rgb(0x4a2e14));
      d.roundRect(r, 8, c, rt::Stroke{dark, 2});
      d.rect(Rect::of(r.x + 10, r.y + r.h / 2 - 4, r.w - 20, 8), dark);
      break;
    case Piece::WallBox:
      d.roundRect(r, 6, c, rt::Stroke{dark, 2});
      d.roundRect(r.inflated(-12), 4, mix(c, Color::rgb(0xffffff), 0.12), rt::Stroke{dark, 1.5});
      d.circle({r.right() - 24, r.y + r.h / 2}, 8, art::kGold);
      break;
    case Piece::Door:
      d.rect(r.inflated(8), Color::rgb(0x2b1a0c));
      drawWood(d, r, c);
      d.rect(Rect::of(r.x + 12, r.y + 20, r.w - 24, 60), std::nullopt, rt::Stroke{dark, 2});
      d.rect(Rect::of(r.x + 12, r.y + 100, r.w - 24, 70), std::nullopt, rt::Stroke{dark, 2});
      d.circle({r.right() - 16, r.y + r.h / 2}, 6, art::kGold);
      break;
    case Piece::Dials:
      d.roundRect(r, 8, c, rt::Stroke{dark, 2});
      for (int i = 0; i < 3; ++i) {
        // Dial centres sit at a quarter, a half and three quarters of the width. For the 110 wide
        // piece at x 90 that is 117.5, 145 and 172.5, with a radius of 14.3.
        d.circle({r.x + r.w * (i + 1) / 4, r.y + r.h / 2}, std::min(r.w, r.h) * 0.13, Color::rgb(0xf1ead8),
                 rt::Stroke{dark, 1.5});
      }
      break;
  }
}

// Row and column are template arguments, so an instance needs nothing but the Drawing and can be
// handed to hotspot() as it is.
template <int R, int K>
void spotInRoom(rt::Drawing& d) {
  drawSpot(d, kSpots[R][K]);
}

// An opened cupboard with nothing in it yet.
template <int R>
void emptyCloseUp(rt::Drawing& d, int) {
  // Takes the wall colours of row R, so the close-up matches the room it opens from.
  drawCloseUpBackdrop(d, kColors[R].wallTop, kColors[R].wallBottom);
  const Rect r = Rect::of(176, 96, 360, 280);
  drawWood(d, r.inflated(12), Color::rgb(0x6b4226));
  d.rect(r, Color::rgb(0x1e150e));
  d.rect(Rect::of(r.x, r.y + r.h / 2 - 4, r.w, 8), Color::rgb(0x5c3d1e));
  d.text("empty", Rect::of(r.x, r.y + r.h / 2 + 50, r.w, 30), 22, Color::rgb(0xffffff, 0.25), rt::TextAlign::Center,
         true);
}

// R picks the scene's row and K the place in it, counted from 0, so m1 is K = 0. The anchor is the
// top right corner of the piece: (210, 100) for R = 1, K = 0. A caller's inner timeline is moved
// into the hotspot; by default it is empty.
template <int R, int K>
rt::ClipFactory emptySpot(rt::Timeline inside = {}) {
  const Spot& s = kSpots[R][K];
  return hotspot({spotInRoom<R, K>, emptyCloseUp<R>, {s.r.right(), s.r.y}}, std::move(inside));
}

// `inside` with the state prop `P` on the hotspot's room-level look.
template <class P>
rt::Timeline withProp(rt::Timeline inside = {}) {
  // Limited to frame 1, the prop goes away with the room-level look.
  inside.place<P>("prop", 1, 1);
  return inside;
}

// The door of "f4" takes the box (item 30) on its closed look: its drop
// area `hit` covers the door on frame 1.
rt::Timeline doorInside() {
  rt::Timeline t;
  t.frames = 2;
  // The area is read from the door's own table entry, so it follows the door if that rectangle
  // changes. It must stay in step with m4 in f4Timeline, which uses the same entry. The second
  // frame has no drop area.
  t.place("hit", [] { return rt::ClipPtr(rt::Clip::create<DropArea>(kSpots[2][3].r)); }, 1, 1, {.visible = false});
  return t;
}

// Shared second test of the hotspot rules; the door of "f4" adds a condition of its own.
bool boxTaken() { return MyVar::box_taken; }

// ---- "f3" ----
rt::Timeline f3Timeline() {
  // The second template argument is one less than the number in the name: m1 uses entry 0 and m4
  // entry 3. The fifth entry of this row is blank and must not be used for a hotspot.
  rt::Timeline t;
  t.place("m1", emptySpot<1, 0>(withProp<F3HammerBowlProp>()), 1, 1);
  t.place("m2", emptySpot<1, 1>(withProp<F3StoneGasProp>()), 1, 1);
  t.place("m3", emptySpot<1, 2>(withProp<F3FlowerProp>()), 1, 1);
  t.place("m4", emptySpot<1, 3>(withProp<F3BottleProp>()), 1, 1);
  // The name and item number must match the pick-up entry in the F3RoomView constructor.
  t.place("tap", itemClip(22, 52), 1, 1, {.x = 330, .y = 404});
  t.place<F3RemoteReceiver>("box", 1, 1);
  return t;
}

// Listed in the order m1 to m4. The first test of an entry holds when both its flags are set;
// round3 and injuct2 are compared with 1, so another value does not count.
std::vector<HotspotRule> f3Rules() {
  return {{[] { return MyVar::hammer_taken && MyVar::bowl_taken; }, boxTaken},
          {[] { return MyVar::stone_taken && MyVar::gas1_taken; }, boxTaken},
          {[] { return MyVar::round3 == 1 && MyVar::flower_taken; }, boxTaken},
          {[] { return MyVar::bottle1_taken && MyVar::injuct2 == 1; }, boxTaken}};
}

// ---- "f4" ----
rt::Timeline f4Timeline() {
  rt::Timeline t;
  t.place("m1", emptySpot<2, 0>(withProp<F4RoundProp>()), 1, 1);
  // This spot and m3 have no prop, so their room-level look stays the same; the flags still reach
  // them through f4Rules.
  t.place("m2", emptySpot<2, 1>(), 1, 1);
  t.place("m3", emptySpot<2, 2>(), 1, 1);
  t.place("m4", emptySpot<2, 3>(doorInside()), 1, 1);
  t.place("block", itemClip(25, 52), 1, 1, {.x = 320, .y = 410});
  return t;
}

// The door has no first test, hence the null entry. Its second test wants box_hit as well as
// box_taken, so having taken the box is not enough.
std::vector<HotspotRule> f4Rules() {
  return {{[] { return MyVar::round2 == 1; }, boxTaken},
          {[] { return MyVar::knife_taken; }, boxTaken},
          {[] { return MyVar::bot_taken; }, boxTaken},
          {nullptr, [] { return MyVar::box_taken && MyVar::box_hit; }}};
}

}  // namespace

// The last argument lists loose pick-ups lying in the room: the clip's name, the flag for having
// taken it and the item number.
F2RoomView::F2RoomView() : RoomView(f2::roomTimeline(), f2::roomRules(), {{"paper2", &MyVar::paper2_taken, 37}}) {}
void F2RoomView::drawFrame(int, rt::Drawing& d) { f2::drawRoom(d); }

F3RoomView::F3RoomView() : RoomView(f3Timeline(), f3Rules(), {{"tap", &MyVar::tap_taken, 22}}) {}
void F3RoomView::drawFrame(int, rt::Drawing& d) {
  drawRoom(d, kColors[1]);
  // Sloping attic beams.
  d.polygon({{0, 0}, {140, 0}, {0, 90}}, Color::rgb(0x241f2a));
  // Mirror image of the left beam in a 712 wide room: 712 - 140 = 572.
  d.polygon({{712, 0}, {572, 0}, {712, 90}}, Color::rgb(0x241f2a));
}

F4RoomView::F4RoomView() : RoomView(f4Timeline(), f4Rules(), {{"block", &MyVar::block_taken, 25}}) {}
void F4RoomView::drawFrame(int, rt::Drawing& d) {
  drawRoom(d, kColors[2]);
  drawWindow(d, Rect::of(230, 100, 110, 86), kColors[2].trim);
}

// ---- F3RemoteReceiver ----

namespace {
// Centre of the receiver; the drawing and the drop area are both measured from it, so moving this
// point moves them together.
constexpr Point kDish{600, 140};

rt::Timeline receiverTimeline() {
  rt::Timeline t;
  t.frames = F3RemoteReceiver::kRest;
  t.label(F3RemoteReceiver::kRest, kRestLabel);
  // Slightly larger than the 80 by 68 casing, by 4 at the sides and 6 above and below, so a drop
  // just off its edge still lands.
  placeDropArea(t, Rect::of(kDish.x - 44, kDish.y - 40, 88, 80));
  return t;
}
}  // namespace

F3RemoteReceiver::F3RemoteReceiver() : Clip(receiverTimeline()) {}

void F3RemoteReceiver::setup() {
  // Frame 1 waits for the remote. If remote_hit is already set on entry, the clip goes to its rest
  // instead of waiting again.
  addFrameScript(1, [this] {
    stop();
    restIfSolved(*this, MyVar::remote_hit);
  });
  // Input is locked from frame 2 and released at kRelease, the same span over which drawFrame runs
  // its progress.
  addTimedSpan(*this, {.lock = 2, .release = kRelease, .rest = kRest});
}

void F3RemoteReceiver::drawFrame(int frame, rt::Drawing& d) {
  // A receiver on the wall with a cradle for a remote; once it has one it
  // lights up and sends its signal on, towards the rooms on the left.
  const double t = frame == 1 ? 0 : frame >= kRelease ? 1 : progress(frame, 2, kRelease);
  d.roundRect(Rect::of(kDish.x - 40, kDish.y - 34, 80, 68), 10, Color::rgb(0x495057), rt::Stroke{Color::rgb(0x212529), 2});
  d.rect(Rect::of(kDish.x - 24, kDish.y - 6, 48, 28), Color::rgb(0x212529));
  // The pale outline marks the empty cradle; from frame 2 the remote is drawn in its place.
  if (frame == 1) d.rect(Rect::of(kDish.x - 24, kDish.y - 6, 48, 28), std::nullopt, rt::Stroke{Color::rgb(0xfff3bf, 0.6), 2});
  if (frame > 1) d.rect(Rect::of(kDish.x - 18, kDish.y - 2, 36, 20), Color::rgb(0x343a40), rt::Stroke{Color::rgb(0x868e96), 1.5});
  // The lamp switches from red to green once progress passes 0.3, and stays green at rest, where t
  // is 1.
  const Color lamp = t > 0.3 ? Color::rgb(0x51cf66) : Color::rgb(0x862e2e);
  if (t > 0.3) d.circle({kDish.x, kDish.y - 20}, 12, Color::rgb(0x51cf66, 0.35));
  d.circle({kDish.x, kDish.y - 20}, 7, lamp, rt::Stroke{Color::rgb(0x212529), 1.5});
  // The waves need t below 1, so they stop at release while the lamp stays lit.
  if (t > 0.3 && t < 1) {
    for (int i = 0; i < 3; ++i) {
      // Three rings 18 apart grow by up to 30 and start over four times across the span. At t =
      // 0.6 the fraction is 0.4, which adds 12 and gives radii of 32, 50 and 68.
      const double r = 20 + 18 * i + 30 * std::fmod(t * 4, 1.0);
      // Centred on the casing's left edge, with outer rings fainter: opacity 0.7, 0.5 and 0.3.
      d.ellipse({kDish.x - 40, kDish.y - 20}, r, r * 0.8, std::nullopt, rt::Stroke{Color::rgb(0x74c0fc, 0.7 - 0.2 * i), 2});
    }
  }
}

}  // namespace velmora
