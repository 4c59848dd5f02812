// The tool chest of `m2`: a panel held by four screws hides a pane of thick
// glass, and the knife lies behind the glass. The screwdriver takes the
// panel off, the hammer breaks the glass.
#include <algorithm>
#include <cmath>

#include "art/item_art.h"
#include "rooms/content.h"
#include "rooms/f4/f4_contents.h"
#include "rooms/f4/f4_parts.h"
#include "rooms/item_art.h"
#include "rooms/room_art.h"
#include "rooms/zoom_view.h"
#include "art/art.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

namespace {


const Color kWood = Color::rgb(0x8b5a2b), kWoodDark = Color::rgb(0x4a2e14);
const Color kPanel = Color::rgb(0xa9742f);
const Color kGlass = Color::rgb(0xa5d8ff, 0.45), kGlassEdge = Color::rgb(0xd0ebff, 0.9);
const Color kVelvet = Color::rgb(0x862e9c);

// ---- the close-up ----

const Rect kChest = Rect::of(146, 124, 420, 246);
const Rect kPane = Rect::of(226, 160, 260, 160);
const Point kKnifeAt{kPane.x + kPane.w / 2, kPane.y + kPane.h / 2};

// Screw 0 is top left, 1 top right, 2 bottom left and 3 bottom right, each 18 px in from the
// pane's edges: screw 2 is at (244, 302). The animation takes them out in this order.
Point screwAt(int i) {
  return {i % 2 == 0 ? kPane.x + 18 : kPane.right() - 18, i < 2 ? kPane.y + 18 : kPane.bottom() - 18};
}

// The chest and the velvet bed behind the pane, with or without the knife.
void chest(rt::Drawing& d, bool knife) {
  rooms::drawShadow(d, kChest);
  rooms::drawWood(d, kChest, kWood);
  d.rect(Rect::of(kChest.x + 20, kChest.y - 20, kChest.w - 40, 26), kWoodDark);
  d.rect(kPane.inflated(10), kWoodDark);
  d.rect(kPane, kVelvet);
  // Left out at rest, where the `knife` child draws the same picture at the same place and size;
  // drawn here as well, it would still show after being taken.
  if (knife) art::item(d, 31, 170, kKnifeAt);
}

// The panel over the pane, `down` pixels fallen; screw i stands out `out[i]` (0..1).
void panel(rt::Drawing& d, double down, const double out[4], double alpha) {
  const Rect p = Rect::of(kPane.x - 6, kPane.y - 6 + down, kPane.w + 12, kPane.h + 12);
  d.rect(p, Color::rgb(0xa9742f, alpha), rt::Stroke{Color::rgb(0x4a2e14, alpha), 3});
  for (int k = 0; k < 3; ++k) {
    d.line({{p.x + 20, p.y + 44 + k * 40.0}, {p.right() - 20, p.y + 38 + k * 40.0}},
           rt::Stroke{Color::rgb(0x7a5220, alpha * 0.7), 2});
  }
  for (int i = 0; i < 4; ++i) {
    if (out[i] >= 1) continue;
    Point c = screwAt(i);
    c.y += down;
    const double r = 9 + 3 * out[i];
    d.circle(c, r, Color::rgb(0xced4da, alpha), rt::Stroke{Color::rgb(0x343a40, alpha), 2});
    // The slot starts at 45 degrees and makes three full turns (6 pi) as `out` goes from 0 to 1,
    // while the head grows from 9 to 12 px.
    const double a = out[i] * 6 * M_PI + M_PI / 4;
    d.line({{c.x - r * 0.7 * std::cos(a), c.y - r * 0.7 * std::sin(a)}, {c.x + r * 0.7 * std::cos(a), c.y + r * 0.7 * std::sin(a)}},
           rt::Stroke{Color::rgb(0x343a40, alpha), 2.5});
  }
}

// The glass over the velvet, whole.
void pane(rt::Drawing& d) {
  d.rect(kPane, kGlass, rt::Stroke{kGlassEdge, 3});
  d.line({{kPane.x + 20, kPane.y + 70}, {kPane.x + 70, kPane.y + 16}}, rt::Stroke{Color::rgb(0xffffff, 0.6), 5});
  d.line({{kPane.x + 40, kPane.y + 80}, {kPane.x + 92, kPane.y + 24}}, rt::Stroke{Color::rgb(0xffffff, 0.5), 3});
  d.line({{kPane.right() - 60, kPane.bottom() - 20}, {kPane.right() - 24, kPane.bottom() - 56}},
         rt::Stroke{Color::rgb(0xffffff, 0.45), 3});
}

// Cracks from the blow's point, grown to `reach` (0..1).
void cracks(rt::Drawing& d, double reach) {
  const Point c{kPane.x + kPane.w * 0.62, kPane.y + kPane.h * 0.38};
  for (int i = 0; i < 9; ++i) {
    // Nine rays stand 40 degrees apart, with full lengths of 60, 90 and 120 px in turn; the
    // midpoint is turned 0.2 rad further, which gives each crack its bend.
    const double a = i * 2 * M_PI / 9 + 0.3;
    const double len = (60 + 30 * (i % 3)) * reach;
    d.line({c, {c.x + len * 0.5 * std::cos(a + 0.2), c.y + len * 0.5 * std::sin(a + 0.2)},
            {c.x + len * std::cos(a), c.y + len * std::sin(a)}},
           rt::Stroke{Color::rgb(0xffffff, 0.9), 2});
  }
}

// Shards left in the frame's edges once the glass is out.
void shards(rt::Drawing& d) {
  const Color s = Color::rgb(0xa5d8ff, 0.6);
  d.polygon({{kPane.x, kPane.y}, {kPane.x + 40, kPane.y}, {kPane.x, kPane.y + 50}}, s, rt::Stroke{kGlassEdge, 1.5});
  d.polygon({{kPane.right(), kPane.y}, {kPane.right() - 26, kPane.y}, {kPane.right(), kPane.y + 70}}, s,
            rt::Stroke{kGlassEdge, 1.5});
  d.polygon({{kPane.x, kPane.bottom()}, {kPane.x + 60, kPane.bottom()}, {kPane.x, kPane.bottom() - 30}}, s,
            rt::Stroke{kGlassEdge, 1.5});
  d.polygon({{kPane.right(), kPane.bottom()}, {kPane.right() - 34, kPane.bottom()}, {kPane.right(), kPane.bottom() - 40}},
            s, rt::Stroke{kGlassEdge, 1.5});
}

// The knife is a child of the last frame alone, so it cannot be picked up before the glass is out.
// The rest label sits on the end of stage one, not on the last frame: `setup` relies on this to go
// from there to "a5".
rt::Timeline toolBoxTimeline() {
  rt::Timeline t;
  t.frames = F4ToolBox::kRest;
  t.label(F4ToolBox::kStage1Rest, rooms::kRestLabel);
  t.label(F4ToolBox::kStage2, "a4");
  t.label(F4ToolBox::kRest, "a5");
  placeDropArea(t, kPane.inflated(12));
  t.place("knife", itemClip(31, 170), F4ToolBox::kRest, F4ToolBox::kRest, {.x = kKnifeAt.x, .y = kKnifeAt.y});
  return t;
}

}  // namespace

// ---- F4ToolBox ----

F4ToolBox::F4ToolBox() : Clip(toolBoxTimeline()) {}

// A box seen again reaches its state by a chain of jumps: frame 1 goes to the first rest if
// `tool_hit` is set, and that rest's callback goes on to "a5" if `hammer_hit` is set, where the
// knife is armed. With the hammer flag alone set, the clip would stay on frame 1.
void F4ToolBox::setup() {
  addFrameScript(1, [this] {
    stop();
    if (MyVar::tool_hit) gotoAndStop(rooms::kRestLabel);
  });
  rooms::addTimedSpan(*this, {.lock = 2, .sound = Sfx::Drawer, .release = kStage1End, .rest = kStage1Rest, .onRest = [this] {
                                if (MyVar::hammer_hit) gotoAndStop("a5");
                              }});
  rooms::addTimedSpan(*this, {.lock = kStage2, .sound = Sfx::Smash, .release = kStage2End, .rest = kRest, .onRest = [this] {
                                rooms::armPickUp(child("knife"), MyVar::knife_taken, 31);
                              }});
}

// The branches run in timeline order and each but the last returns, so `frame < kRest` further
// down means stage two only. Keep that order when adding a stage.
void F4ToolBox::drawFrame(int frame, rt::Drawing& d) {
  if (frame == 1) {
    chest(d, true);
    const double out[4] = {0, 0, 0, 0};
    panel(d, 0, out, 1);
    for (int i = 0; i < 4; ++i) d.circle(screwAt(i), 16, std::nullopt, rt::Stroke{Color::rgb(0xffe066, 0.7), 2});
    rooms::drawHintLine(d, rt::tr("f4.tool_chest.screws_hint"));
    return;
  }
  if (frame <= kStage1Rest) {
    chest(d, true);
    pane(d);
    if (frame == kStage1Rest) {
      rooms::drawHintLine(d, rt::tr("f4.tool_chest.glass_hint"));
      return;
    }
    // The screwdriver backs out each screw in turn, then the panel drops.
    const double t = rooms::progress(frame, 2, kStage1End);
    double out[4];
    // Each screw takes a fifth of the span: at t = 0.5, t / 0.2 is 2.5, so `out` is 1, 1, 0.5, 0.
    // The last fifth is left for the fall.
    for (int i = 0; i < 4; ++i) out[i] = std::clamp(t / 0.2 - i, 0.0, 1.0);
    const double fall = std::clamp((t - 0.8) / 0.2, 0.0, 1.0);
    // The square makes the panel speed up as it drops and fades: half way through the fall it is
    // 35 px down at alpha 0.5.
    panel(d, 140 * fall * fall, out, 1 - fall);
    if (t < 0.8) {
      // The cap keeps the index within the four screws should the division round up to 4 just
      // below t = 0.8.
      const int i = std::min(3, static_cast<int>(t / 0.2));
      const Point s = screwAt(i);
      art::item(d, 33, 80, {s.x - 26, s.y + 24});  // its tip on the screw
    }
    return;
  }
  if (frame < kRest) {
    // The hammer swings down on the glass, which cracks and falls out.
    const double t = rooms::progress(frame, kStage2, kStage2End);
    chest(d, true);
    // The hammer lands at t = 0.35 and the cracks spread until 0.6, when the hammer goes; from 0.7
    // the whole pane gives way to edge shards and loose pieces.
    if (t < 0.7) {
      pane(d);
      if (t > 0.35) cracks(d, std::min(1.0, (t - 0.35) / 0.25));
    } else {
      shards(d);
      const double fall = (t - 0.7) / 0.3;
      for (int i = 0; i < 5; ++i) {
        // Each piece falls 20 px further than the one to its left, from 120 to 200 px, and fades
        // to nothing by the end, so none is missed on the rest frame.
        const double x = kPane.x + 30 + i * 50.0, y = kPane.y + 60 + fall * (120 + 20 * i);
        d.polygon({{x, y}, {x + 22, y + 6}, {x + 8, y + 26}}, Color::rgb(0xa5d8ff, 0.6 * (1 - fall)),
                  rt::Stroke{Color::rgb(0xd0ebff, 0.8 * (1 - fall)), 1.5});
      }
    }
    const double swing = t < 0.35 ? t / 0.35 : 1;
    // Moves from (526, 120) to (381, 229), close to the crack centre at about (387, 221); if one
    // of the two is moved, the other has to follow.
    const Point hammer{kPane.right() + 40 - 145 * swing, kPane.y - 40 + 109 * swing};  // its head lands on the cracks
    if (t < 0.6) art::item(d, 15, 120, hammer);
    return;
  }
  // At rest the knife is the pick-up itself.
  chest(d, false);
  shards(d);
}

// ---- F4Hotspot2 ----

namespace {

// Where the chest stands in the room.
const Rect kRoomChest = Rect::of(250, 250, 150, 84);
const Rect kRoomPane = Rect::of(kRoomChest.x + 34, kRoomChest.y + 14, 82, 52);

void chestInRoom(rt::Drawing& d) {
  rooms::drawFurniture(d, rooms::Furniture::TableBox, kRoomChest, kWood);
  if (MyVar::hammer_hit) {
    // Broken open: the velvet bed, the knife until it is taken.
    d.rect(kRoomPane.inflated(4), kWoodDark);
    d.rect(kRoomPane, kVelvet);
    if (!MyVar::knife_taken) art::item(d, 31, 46, {kRoomPane.x + kRoomPane.w / 2, kRoomPane.y + kRoomPane.h / 2});
    return;
  }
  // Still drawn when the screws are out but the glass is whole: the `ss` child covers this same
  // rectangle then.
  d.rect(kRoomPane.inflated(4), kPanel, rt::Stroke{kWoodDark, 2});
  for (Point p : {Point{kRoomPane.x + 4, kRoomPane.y + 4}, Point{kRoomPane.right() - 4, kRoomPane.y + 4},
                  Point{kRoomPane.x + 4, kRoomPane.bottom() - 4}, Point{kRoomPane.right() - 4, kRoomPane.bottom() - 4}}) {
    d.circle(p, 3.5, Color::rgb(0xced4da), rt::Stroke{Color::rgb(0x343a40), 1});
  }
}

// `ss`: the panel is off and the knife shows behind the glass.
void paneInRoom(rt::Drawing& d) {
  d.rect(kRoomPane.inflated(4), kWoodDark);
  d.rect(kRoomPane, kVelvet);
  art::item(d, 31, 46, {kRoomPane.x + kRoomPane.w / 2, kRoomPane.y + kRoomPane.h / 2});
  d.rect(kRoomPane, kGlass, rt::Stroke{kGlassEdge, 2});
  d.line({{kRoomPane.x + 8, kRoomPane.y + 8}, {kRoomPane.x + 28, kRoomPane.y + 8}, {kRoomPane.x + 6, kRoomPane.y + 30}},
         rt::Stroke{Color::rgb(0xffffff, 0.6), 2});
}

void chestCloseUp(rt::Drawing& d, int) {
  rooms::drawCloseUpBackdrop(d, Color::rgb(0x3d5872), Color::rgb(0x1c2a38));
  rooms::drawCaption(d, rt::tr("f4.tool_chest.title"));
}

rt::Timeline hotspot2Timeline() {
  rt::Timeline t;
  t.frames = 2;
  t.place("ss", picture(paneInRoom), 1, 1);
  t.place("box", rooms::make<F4ToolBox>(), 2, 2);
  return t;
}

}  // namespace

F4Hotspot2::F4Hotspot2()
    : Hotspot({chestInRoom, chestCloseUp, {kRoomChest.right(), kRoomChest.y}}, hotspot2Timeline()) {}

// `ss` shows just between the two tools, with `tool_hit` set and `hammer_hit` not. The test runs
// when frame 1 is entered, whereas `chestInRoom` reads its flags at each draw, so a changed flag
// reaches `ss` on the next visit to frame 1.
void F4Hotspot2::setup() {
  Hotspot::setup();
  addFrameScript(1, [this] {
    stop();
    if (rt::Clip* ss = child("ss")) ss->visible = MyVar::tool_hit && !MyVar::hammer_hit;
  });
}

}  // namespace velmora
