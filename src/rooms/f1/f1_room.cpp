/*
 * Draws the room and wires its five hotspots to the game state. The free functions paint the room
 * pictures and close-ups; `roomTimeline()` hands some of them to the generic hotspots `m3` and
 * `m4`, while `m1`, `m2` and `m5` have classes with frame scripts of their own. Progress is kept
 * in the `MyVar` flags, not in the clips: frame scripts read them on entry to pick the frame to
 * show, and `rules()` reads them to tell which hotspots are done or open. Taking the box from the
 * chest is the hinge, since the other four rules wait for `box_taken`.
 */
#include "rooms/f1/f1_room.h"

#include "rooms/clues.h"
#include "rooms/content.h"
#include "rooms/f1/f1_contents.h"
#include "rooms/f1/f1_props.h"
#include "rooms/f2/f2_contents.h"
#include "rooms/item_art.h"
#include "rooms/relay.h"
#include "rooms/room_art.h"
#include "art/art.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;
using namespace rooms;

namespace {

const RoomColors kColors{Color::rgb(0x4a5a6a), Color::rgb(0x33404d), Color::rgb(0x5c4a3a), Color::rgb(0x243038)};
const Color kWood = Color::rgb(0x8b5a2b);
const Color kStone = Color::rgb(0x8d8579), kStoneDark = Color::rgb(0x4a443d);


// ---- m1: the chest ----
const Rect kChest = Rect::of(86, 340, 170, 80);
void chestClosed(rt::Drawing& d) {
  drawShadow(d, kChest);
  drawWood(d, kChest, kWood);
  drawWood(d, Rect::of(kChest.x - 6, kChest.y - 26, kChest.w + 12, 30), mix(kWood, Color::rgb(0xffffff), 0.08));
}
// Painted back to front: the raised lid ends at y 310, where the dark inside starts, and the front
// goes last because the inside runs down to 346, six pixels below the chest's top edge at 340.
void chestOpen(rt::Drawing& d) {
  drawShadow(d, kChest);
  drawWood(d, Rect::of(kChest.x - 2, kChest.y - 70, kChest.w + 4, 40), mix(kWood, Color::rgb(0xffffff), 0.08));
  d.rect(Rect::of(kChest.x + 6, kChest.y - 30, kChest.w - 12, 36), Color::rgb(0x1e130a));
  drawWood(d, kChest, kWood);
}
// Kept apart from `chestClosed()` because it is placed as the clip `ss` on frame 1 alone. It spans
// y 332 to 356, across the seam where the lid (down to 344) meets the body (from 340).
void chestLatch(rt::Drawing& d) {
  d.rect(Rect::of(kChest.x + kChest.w / 2 - 12, kChest.y - 8, 24, 24), art::kGold, rt::Stroke{Color::rgb(0x4a2e14), 2});
  d.circle({kChest.x + kChest.w / 2, kChest.y + 2}, 3.5, Color::rgb(0x4a2e14));
}
void chestCloseUp(rt::Drawing& d, int) {
  drawCloseUpBackdrop(d, Color::rgb(0x4a5a6a), Color::rgb(0x2a333d));
  drawCaption(d, rt::tr("f1.chest.title"));
}

// ---- m2: the basin ----
void basinInRoom(rt::Drawing& d) {
  d.rect(Rect::of(326, 300, 30, 90), kStoneDark);
  d.rect(Rect::of(300, 388, 82, 14), kStone, rt::Stroke{kStoneDark, 2});
  d.polygon({{270, 262}, {410, 262}, {390, 306}, {290, 306}}, kStone, rt::Stroke{kStoneDark, 2});
  d.ellipse({340, 262}, 70, 16, Color::rgb(0x6b645b), rt::Stroke{kStoneDark, 2});
  d.ellipse({340, 264}, 56, 10, Color::rgb(0x3b3631));
}
void basinShine(rt::Drawing& d) {
  d.ellipse({340, 264}, 54, 9, Color::rgb(0x99e9f2, 0.8));
  d.ellipse({322, 262}, 14, 3, Color::rgb(0xffffff, 0.7));
}
void basinCloseUp(rt::Drawing& d, int frame) {
  drawCloseUpBackdrop(d, Color::rgb(0x4a5a6a), Color::rgb(0x2a333d));
  // The basin is painted here on frame 4 alone; frames 2 and 3 have a clip named `box` placed on
  // them instead.
  if (frame == 4) drawF1Basin(d, 0.25, Color::rgb(0x99e9f2, 0.6));
  drawCaption(d, rt::tr("f1.basin.title"));
}

// ---- m3: the glass cabinet on its shelf ----
void cabinetInRoom(rt::Drawing& d) {
  drawWood(d, Rect::of(500, 214, 168, 12), Color::rgb(0x6b4226));
  drawWood(d, Rect::of(520, 104, 130, 110), kWood);
  d.rect(Rect::of(530, 118, 110, 88), Color::rgb(0x1e2a33));
  d.ellipse({560, 186}, 22, 5, Color::rgb(0xced4da));
  d.rect(Rect::of(596, 176, 36, 14), Color::rgb(0xa9742f));
  // The pane comes last so that its faint tint and its frame lie over the things in the cabinet.
  d.rect(Rect::of(530, 118, 110, 88), Color::rgb(0xa5d8ff, 0.12), rt::Stroke{Color::rgb(0xd0ebff, 0.4), 1.5});
}
void cabinetCloseUp(rt::Drawing& d, int) {
  drawCloseUpBackdrop(d, Color::rgb(0x4a5a6a), Color::rgb(0x2a333d));
  drawCaption(d, rt::tr("f1.glass_cabinet.title"));
}

// ---- m4: the stone case on its pedestal ----
void caseInRoom(rt::Drawing& d) {
  d.rect(Rect::of(506, 380, 108, 44), kStoneDark);
  d.rect(Rect::of(496, 418, 128, 12), kStone, rt::Stroke{kStoneDark, 2});
  d.roundRect(Rect::of(480, 300, 160, 82), 8, kStone, rt::Stroke{kStoneDark, 2});
  // Its panels, shut or open, are F1StoneCaseProp's.
}
void caseCloseUp(rt::Drawing& d, int) {
  drawCloseUpBackdrop(d, Color::rgb(0x3d4650), Color::rgb(0x23292f));
  drawCaption(d, rt::tr("f1.case.title"));
}

// ---- m5: the painting ----
void paintingInRoom(rt::Drawing& d) {
  const Rect r = Rect::of(92, 96, 124, 100);
  d.rect(r.inflated(8), art::kGold, rt::Stroke{Color::rgb(0x7a5220), 2});
  art::gradient(d, r, Color::rgb(0x1b2a5e), Color::rgb(0x3f3a6e), 6);
  // Drawn from the same spec that the shape lock in "f2" is built with, so the painting needs no
  // second copy of the code to keep in step.
  drawCode(d, f2ShapeSpec(), {r.x + r.w / 2, r.y + 52}, 15, 38, kPaintingGives, false);
}
void paintingCloseUp(rt::Drawing& d, int) {
  drawCloseUpBackdrop(d, Color::rgb(0x4a5a6a), Color::rgb(0x2a333d));
  const Rect r = Rect::of(136, 86, 440, 300);
  d.rect(r.inflated(16), art::kGold, rt::Stroke{Color::rgb(0x7a5220), 3});
  art::gradient(d, r, Color::rgb(0x1b2a5e), Color::rgb(0x3f3a6e), 12);
  // The shape plaque's three windows in order, the middle one left blank:
  // the second note fills it in.
  drawCode(d, f2ShapeSpec(), {r.x + 220, r.y + 150}, 54, 130, kPaintingGives);
  // The labels repeat the row given to `drawCode()`: r.x is 136, so they are centred on x 226, 356
  // and 486, the middle one at r.x + 220. Change the 130 or the r.y + 150 in both places, or the
  // numbers drift away from their windows.
  for (int i = 0; i < 3; ++i) {
    const Point c{r.x + 90 + i * 130.0, r.y + 150};
    d.text(std::to_string(i + 1), Rect::of(c.x - 20, c.y + 62, 40, 24), 18, art::kPaper, rt::TextAlign::Center, true);
  }
}

rt::Timeline inside(rt::ClipFactory box) { return closeUpWith(std::move(box)); }

// The room is a single frame holding all its clips. The names `m1` to `m5` follow the order of the
// entries in `rules()`, so a hotspot added or moved here needs the same change there.
rt::Timeline roomTimeline() {
  rt::Timeline t;
  t.place<F1Hotspot1>("m1", 1, 1);
  t.place<F1Hotspot2>("m2", 1, 1);
  t.place("m3", hotspot({cabinetInRoom, cabinetCloseUp, {650, 104}}, inside(make<F1GlassBox>())), 1, 1);
  rt::Timeline caseInside = inside(make<F1StoneCase>());
  // Placed on frame 1 alone, the frame with the case in the room, so the panels do not lie over
  // the close-up. It has to be added before `caseInside` is moved from on the next line.
  caseInside.place<F1StoneCaseProp>("prop", 1, 1);
  t.place("m4", hotspot({caseInRoom, caseCloseUp, {640, 300}}, std::move(caseInside)), 1, 1);
  t.place<F1ClueHotspot>("m5", 1, 1);
  t.place<F1ReachRelay>("relay", 1, 1, {.x = 430, .y = 124});
  t.place<F1TimedClip>("clock", 1, 1, {.x = 340, .y = 110});
  return t;
}

// Reads the flag at the time of the call, so rules built once with the view still follow it when
// the box is taken later.
bool boxTaken() { return MyVar::box_taken; }

// The chest has neither an opening condition nor an answer, as it gives the box the others wait
// for. The basin is done when both of its finds are gone: with `round1` at 1 but the paper still
// lying there, its first condition is false.
std::vector<HotspotRule> rules() {
  // done when, otherwise opens when, the answer while shut
  return {
      {[] { return MyVar::click1; }, nullptr},
      {[] { return MyVar::round1 == 1 && MyVar::paper1_taken; }, boxTaken, kShutNotYet},
      {[] { return MyVar::pasi_taken; }, boxTaken, kShutNotYet},
      {[] { return MyVar::injuct1 == 1; }, boxTaken, kShutLocked},
      {[] { return MyVar::shapedone; }, boxTaken, kShutNotYet},
  };
}

rt::Timeline hotspot1Timeline() {
  rt::Timeline t;
  t.frames = 3;
  t.place("ss", picture(chestLatch), 1, 1);
  t.place<F1Lid>("lid", 2, 2);
  // Works out to (171, 318), inside the dark opening that `chestOpen()` paints from y 310 to 346.
  // Both follow `kChest`, so moving the chest moves the box with it.
  t.place("box", itemClip(30, 56), 3, 3, {.x = kChest.x + kChest.w / 2, .y = kChest.y - 22});
  return t;
}

rt::Timeline hotspot2Timeline() {
  rt::Timeline t;
  t.frames = 4;
  t.place("ss", picture(basinShine), 1, 1);
  // This clip and the next share the name `box` but not a frame, so `child("box")` finds the drop
  // box on frame 2 and the reaction on frame 3.
  t.place("box", make<F1LiquidBox>(), 2, 2);
  t.place("box", make<F1LiquidReaction>(), 3, 3);
  t.place("round_1", itemClip(9, 60), 4, 4, {.x = 300, .y = 240});
  t.place("paper1", itemClip(36, 64), 4, 4, {.x = 414, .y = 240});
  return t;
}

}  // namespace

// ---- F1Hotspot1 ----

F1Hotspot1::F1Hotspot1() : Hotspot({chestClosed, chestCloseUp, {kChest.right(), kChest.y - 26}}, hotspot1Timeline()) {}

// Frame 2 gets no script here; the close-up is left to what `Hotspot::setup()` provides.
void F1Hotspot1::setup() {
  Hotspot::setup();
  addFrameScript(1, [this] {
    stop();
    // An opened chest does not rest on frame 1: whenever that frame is entered with `click1` set,
    // it goes on to the open chest. The `stop()` before it keeps a closed one from playing on into
    // the close-up.
    if (MyVar::click1) gotoAndStop(3);
  });
  addFrameScript(3, [this] {
    stop();
    // Taking the box opens the other hotspots of this room at once.
    armPickUp(child("box"), MyVar::box_taken, 30, true, [this] {
      if (RoomView* view = roomViewOf(*this)) view->clipFun1();
    });
  });
}

void F1Hotspot1::drawFrame(int frame, rt::Drawing& d) {
  // Frame 3 is back in the room, not a further close-up, so it replaces the base drawing instead
  // of adding to it.
  if (frame == 3) {
    chestOpen(d);
    return;
  }
  Hotspot::drawFrame(frame, d);
}

// ---- F1Hotspot2 ----

F1Hotspot2::F1Hotspot2() : Hotspot({basinInRoom, basinCloseUp, {410, 250}}, hotspot2Timeline()) {}

// Does not run `Hotspot::setup()`, unlike the other two hotspot classes here, so the scripts of
// all four frames are set below.
void F1Hotspot2::setup() {
  addFrameScript(1, [this] {
    stop();
    // The overlay is set on entry to the frame, so a change of `liquid1_hit` shows when frame 1 is
    // next entered.
    if (rt::Clip* ss = child("ss")) ss->visible = MyVar::liquid1_hit;
  });
  addFrameScript(2, [this] {
    stop();
    // The later stage is tested first. With both flags set the basin goes to frame 4; tested the
    // other way round, it would go back to the reaction. With neither set it stays on the drop
    // box.
    if (MyVar::liquid1_hit) {
      gotoAndStop(4);
    } else if (MyVar::liquid_hit) {
      gotoAndStop(3);
    }
  });
  // Holding the frame keeps the reaction clip in place, since it is placed on frame 3 alone.
  addFrameScript(3, [this] { stop(); });
  addFrameScript(4, [this] {
    stop();
    // Armed in this frame's script because both pieces are placed on frame 4 alone and cannot be
    // looked up by name before it.
    armCountedPiece(child("round_1"), MyVar::round1, kRoundPiece);
    armPickUp(child("paper1"), MyVar::paper1_taken, 36);
  });
}

// ---- F1ClueHotspot ----

F1ClueHotspot::F1ClueHotspot() : Hotspot({paintingInRoom, paintingCloseUp, {224, 88}}, rt::Timeline{.frames = 2}) {}

void F1ClueHotspot::setup() {
  Hotspot::setup();
  addFrameScript(2, [this] {
    stop();
    // Set each time the close-up is shown, which does no harm when repeated. The shape lock in
    // "f2" needs this flag together with `hint3`.
    MyVar::hint4 = true;
  });
}

// ---- F1RoomView ----

F1RoomView::F1RoomView() : RoomView(roomTimeline(), rules()) {}

void F1RoomView::drawFrame(int, rt::Drawing& d) {
  drawRoom(d, kColors);
  // A hanging lamp and a rug.
  d.line({{250, 0}, {250, 40}}, rt::Stroke{Color::rgb(0x212529), 2});
  // The shade spans y 38 to 62 and is drawn after the cord, hiding the cord's end at 40.
  d.ellipse({250, 50}, 26, 12, Color::rgb(0xffe8a3), rt::Stroke{Color::rgb(0x7a5220), 2});
  d.ellipse({360, 440}, 200, 26, Color::rgb(0x1864ab, 0.6), rt::Stroke{Color::rgb(0xf2c14e, 0.6), 3});
}

}  // namespace velmora
