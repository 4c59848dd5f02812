// The blue cabinet of `m3`, its hotspot with the views deeper inside, and
// the cabinet itself, which opens by its latch once and for all.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "art/item_art.h"
#include "rooms/content.h"
#include "rooms/f4/f4_contents.h"
#include "rooms/f4/f4_parts.h"
#include "rooms/item_art.h"
#include "rooms/room_art.h"
#include "rooms/room_frame.h"
#include "rooms/room_view.h"
#include "rooms/symbols.h"
#include "rooms/zoom_view.h"
#include "art/art.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

namespace {

using f4::armClick;
using f4::kBackAt;

const Color kBlue = Color::rgb(0x1864ab), kBlueDark = Color::rgb(0x0b3d6e), kBlueLight = Color::rgb(0x339af0);
const Color kInside = Color::rgb(0x10233a);
const Color kBrass = Color::rgb(0xc08a3e), kBrassDark = Color::rgb(0x7a5220);

// ---- the cabinet seen from outside ----

const Rect kCabinet = Rect::of(216, 100, 280, 270);
const Rect kHollow = kCabinet.inflated(-14);
const Rect kCabinetFar = Rect::of(255, 138, 202, 194);

// The projector lamp on the upper shelf and the hatch in the lower one,
// drawn into `r` (the inside of the cabinet), the lamp lit when `lit`.
void insideShelves(rt::Drawing& d, Rect r, bool lit) {
  d.rect(r, kInside);
  const double s = r.w / 252;
  d.rect(Rect::of(r.x, r.y + r.h * 0.55, r.w, 6 * s), Color::rgb(0x5c3d1e));
  // Lamp: a brass drum on a foot, pointing right.
  const Point lamp{r.x + 60 * s, r.y + r.h * 0.3};
  d.rect(Rect::of(lamp.x - 6 * s, lamp.y, 12 * s, r.h * 0.25), kBrassDark);
  d.roundRect(Rect::of(lamp.x - 30 * s, lamp.y - 22 * s, 60 * s, 44 * s), 10 * s, kBrass, rt::Stroke{kBrassDark, 2});
  d.circle({lamp.x + 32 * s, lamp.y}, 14 * s, lit ? Color::rgb(0xfff3bf) : Color::rgb(0x495057), rt::Stroke{kBrassDark, 2});
  if (lit) {
    d.polygon({{lamp.x + 40 * s, lamp.y - 10 * s}, {r.right() - 8 * s, lamp.y - 40 * s}, {r.right() - 8 * s, lamp.y + 40 * s},
               {lamp.x + 40 * s, lamp.y + 10 * s}},
              Color::rgb(0xfff3bf, 0.25));
  }
  // The hatch in the lower shelf, with its ring.
  const Rect hatch = Rect::of(r.x + r.w * 0.25, r.y + r.h * 0.68, r.w * 0.5, r.h * 0.22);
  d.rect(hatch, Color::rgb(0x6b4226), rt::Stroke{Color::rgb(0x2b1a0c), 2});
  d.circle({hatch.x + hatch.w / 2, hatch.y + hatch.h / 2}, 8 * s, std::nullopt, rt::Stroke{kBrass, 3 * s});
}

// The two doors of the hollow `h`, opened by `t` (0 shut .. 1 wide).
void doors(rt::Drawing& d, Rect h, double t) {
  const double s = h.w / kHollow.w;
  const double half = h.w / 2;
  const double w = half * std::cos(t * M_PI * 0.45);
  if (w < 2) return;
  d.rect(Rect::of(h.x, h.y, w, h.h), kBlue, rt::Stroke{kBlueDark, 2});
  d.rect(Rect::of(h.right() - w, h.y, w, h.h), kBlue, rt::Stroke{kBlueDark, 2});
  for (double x : {h.x + 14 * s, h.right() - w + 14 * s}) {
    d.rect(Rect::of(x, h.y + 16 * s, w - 28 * s, h.h - 32 * s), std::nullopt, rt::Stroke{kBlueLight, 2});
  }
  if (t == 0) {
    // The latch across the gap.
    d.rect(Rect::of(h.x + half - 26 * s, h.y + h.h / 2 - 10 * s, 52 * s, 20 * s), kBrass, rt::Stroke{kBrassDark, 2});
    d.circle({h.x + half, h.y + h.h / 2}, 8 * s, kBrassDark);
  }
}

// The cabinet filling `body`: up close (kCabinet) once the player has
// stepped up to it, smaller (kCabinetFar) as it first stands in the view,
// so that every step in and out of the close-up shows a different picture.
void cabinet(rt::Drawing& d, double open, Rect body) {
  const Rect hollow = body.inflated(-14 * body.w / kCabinet.w);
  rooms::drawShadow(d, body);
  rooms::drawWood(d, body, kBlueDark);
  insideShelves(d, hollow, MyVar::mirror_hit);
  doors(d, hollow, open);
}

// The latch seen up close: a brass hasp over the gap and its turning knob.
const Rect kLatch = Rect::of(256, 170, 200, 140);
void latch(rt::Drawing& d) {
  d.rect(Rect::of(146, 110, 210, 260), kBlue, rt::Stroke{kBlueDark, 3});
  d.rect(Rect::of(356, 110, 210, 260), kBlue, rt::Stroke{kBlueDark, 3});
  d.roundRect(Rect::of(236, 206, 240, 68), 14, kBrass, rt::Stroke{kBrassDark, 3});
  d.circle({356, 240}, 44, Color::rgb(0xe0a458), rt::Stroke{kBrassDark, 3});
  d.rect(Rect::of(350, 204, 12, 72), kBrassDark);
  d.polygon({{398, 200}, {420, 214}, {398, 228}}, Color::rgb(0xffe066));
}

rt::Timeline caseTimeline() {
  rt::Timeline t;
  t.frames = F4OuterCase::kRest;
  t.label(F4OuterCase::kRest, rooms::kRestLabel);
  ZoomView::placeControls(t, kCabinetFar);
  t.place("cc1", rooms::make<TapArea>(kLatch, false), 2, 2);
  t.place("cc2", rooms::make<TapArea>(kHollow, true), F4OuterCase::kRest, F4OuterCase::kRest);
  t.place<BackButton>("Down_btn1", F4OuterCase::kRest, F4OuterCase::kRest, kBackAt);
  return t;
}

}  // namespace

// ---- F4OuterCase ----

F4OuterCase::F4OuterCase() : ZoomView(caseTimeline()) {}

void F4OuterCase::setup() {
  addFrameScript(1, [this] {
    stop();
    if (MyVar::face1) {
      // Coming back out of the cabinet: it stands open as it was left.
      MyVar::face1 = false;
      gotoAndStop(rooms::kRestLabel);
      return;
    }
    armClick(child("cc"), "case.cc", [] { MyVar::click2 = true; });
    armTapArea();
  });
  addFrameScript(2, [this] {
    armBackButton();
    stop();
    if (MyVar::click3) {
      gotoAndStop(rooms::kRestLabel);
      return;
    }
    armClick(child("cc1"), "case.cc1", [this] {
      MyVar::click3 = true;
      gotoAndPlay(3);
    });
  });
  rooms::addTimedSpan(*this, {.lock = 3, .sound = Sfx::SafeDoor, .release = kRelease, .rest = kRest, .onRest = [this] {
                                rooms::showRoomBack(*this, false);
                                armClick(child("Down_btn1"), "case.back", [this] {
                                  rooms::showRoomBack(*this, true);
                                  gotoAndStop(1);
                                });
                                armClick(child("cc2"), "case.cc2", [this] {
                                  MyVar::click4 = true;
                                  if (rt::Clip* spot = parent()) spot->gotoAndStop(3);
                                });
                              }});
}

void F4OuterCase::drawFrame(int frame, rt::Drawing& d) {
  if (frame == 1) {
    cabinet(d, MyVar::click3 ? 1 : 0, kCabinetFar);
    rooms::drawHintLine(d, MyVar::click3 ? rt::tr("f4.cabinet.open_hint") : rt::tr("f4.cabinet.hint"));
    return;
  }
  if (frame == 2) {
    latch(d);
    rooms::drawHintLine(d, rt::tr("f4.cabinet.latch_hint"), 112);
    return;
  }
  cabinet(d, frame >= kRelease ? 1 : rooms::progress(frame, 3, kRelease), kCabinet);
  if (frame == kRest) rooms::drawHintLine(d, rt::tr("f4.cabinet.inside_hint"));
}

// ---- F4Hotspot3 ----

namespace {

// Where the cabinet stands in the room.
const Rect kRoomCabinet = Rect::of(390, 100, 120, 110);

void cabinetInRoom(rt::Drawing& d) {
  rooms::drawFurniture(d, rooms::Furniture::Cabinet, kRoomCabinet, kBlue);
  // Once its latch has been opened the cabinet stands open in the room too.
  if (!MyVar::click3) return;
  const Rect r = kRoomCabinet;
  d.rect(r.inflated(-8), kInside, rt::Stroke{kBlueDark, 2});
  d.rect(Rect::of(r.x + 8, r.y + r.h * 0.55, r.w - 16, 4), Color::rgb(0x5c3d1e));
  d.polygon({{r.x + 4, r.y + 4}, {r.x - 16, r.y + 14}, {r.x - 16, r.bottom() - 14}, {r.x + 4, r.bottom() - 4}}, kBlue,
            rt::Stroke{kBlueDark, 2});
  d.polygon({{r.right() - 4, r.y + 4}, {r.right() + 16, r.y + 14}, {r.right() + 16, r.bottom() - 14}, {r.right() - 4, r.bottom() - 4}},
            kBlue, rt::Stroke{kBlueDark, 2});
}

void cabinetCloseUp(rt::Drawing& d, int frame) {
  if (frame == 2) {
    rooms::drawCloseUpBackdrop(d, Color::rgb(0x3d5872), Color::rgb(0x1c2a38));
    rooms::drawCaption(d, rt::tr("f4.cabinet.title"));
    return;
  }
  if (frame == 3) {
    rooms::drawCloseUpBackdrop(d, Color::rgb(0x163250), kInside);
    rooms::drawCaption(d, rt::tr("f4.cabinet_inside.title"));
    return;
  }
  rooms::drawCloseUpBackdrop(d, Color::rgb(0x4a3b2e), Color::rgb(0x241b14));
  rooms::drawCaption(d, rt::tr("f4.workbench.title"));
}

rt::Timeline hotspot3Timeline() {
  rt::Timeline t;
  t.frames = 4;
  t.place("box", rooms::make<F4OuterCase>(), 2, 2);
  t.place("box", rooms::make<F4MirrorTarget>(), 3, 3);
  t.place<BackButton>("Down_btn", 3, 3, kBackAt);
  t.place("box", rooms::make<F4Assembly>(), 4, 4);
  t.place("mirror", itemClip(41, 64), 4, 4, {.x = 640, .y = 150});
  t.place<BackButton>("Down_btn4", 4, 4, kBackAt);
  return t;
}

}  // namespace

F4Hotspot3::F4Hotspot3()
    : Hotspot({cabinetInRoom, cabinetCloseUp, {kRoomCabinet.right(), kRoomCabinet.y}}, hotspot3Timeline()) {}

void F4Hotspot3::setup() {
  Hotspot::setup();
  addFrameScript(3, [this] {
    stop();
    rooms::showRoomBack(*this, false);
    armClick(child("Down_btn"), "spot3.back", [this] {
      MyVar::face1 = true;
      // The door's picture is redrawn only when it next shows its room
      // look, so the bot's way out is shown on it from here.
      if (MyVar::bot_taken) {
        RoomView* view = roomViewOf(*this);
        rt::Clip* door = view ? view->hotspot(4) : nullptr;
        if (rt::Clip* ss = door ? door->child("ss") : nullptr) ss->visible = true;
      }
      rooms::showRoomBack(*this, true);
      gotoAndStop(2);
    });
  });
  addFrameScript(4, [this] {
    stop();
    rooms::showRoomBack(*this, false);
    armClick(child("Down_btn4"), "spot3.back4", [this] { gotoAndStop(3); });
    rooms::armPickUp(child("mirror"), MyVar::mirror_taken, 41);
  });
}

}  // namespace velmora
