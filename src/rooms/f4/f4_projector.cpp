// The upper shelf inside the blue cabinet of `m3`: a projector lamp whose
// lens holder is empty, the wall it throws on, and the hatch down to the
// workbench. With the lens in, the lamp throws the green safe's code.
#include <algorithm>
#include <string>

#include "art/item_art.h"
#include "rooms/content.h"
#include "rooms/f2/f2_contents.h"
#include "rooms/f4/f4_contents.h"
#include "rooms/f4/f4_parts.h"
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

const Color kBrass = Color::rgb(0xc08a3e), kBrassDark = Color::rgb(0x7a5220);

// Deeper view 1: the lamp, the lens holder and the wall it throws on.
const Point kLamp{170, 200};
const Point kHolder{330, 200};
const Rect kScreen = Rect::of(420, 110, 220, 180);
const Rect kHatch = Rect::of(236, 316, 240, 58);
const Rect kLampArea = Rect::of(90, 120, 300, 170);

void lamp(rt::Drawing& d, Point at, double s, double glow) {
  d.rect(Rect::of(at.x - 8 * s, at.y + 20 * s, 16 * s, 70 * s), kBrassDark);
  d.rect(Rect::of(at.x - 40 * s, at.y + 86 * s, 80 * s, 12 * s), kBrassDark);
  d.roundRect(Rect::of(at.x - 50 * s, at.y - 36 * s, 100 * s, 72 * s), 14 * s, kBrass, rt::Stroke{kBrassDark, 3});
  d.circle({at.x + 54 * s, at.y}, 24 * s, glow > 0 ? Color::rgb(0xfff3bf) : Color::rgb(0x495057),
           rt::Stroke{kBrassDark, 3});
  if (glow > 0) d.circle({at.x + 54 * s, at.y}, 34 * s, Color::rgb(0xfff3bf, 0.3 * glow));
}

// The holder ring on its post; `lens` 0 empty .. 1 the lens seated.
void holder(rt::Drawing& d, Point at, double s, double lens) {
  d.rect(Rect::of(at.x - 5 * s, at.y + 30 * s, 10 * s, 60 * s), kBrassDark);
  if (lens > 0) art::item(d, 40, 64 * s, {at.x, at.y - 90 * s * (1 - lens)});
  d.circle(at, 30 * s, std::nullopt, rt::Stroke{kBrass, 6 * s});
}

// The code the lens throws on the wall: the green safe's four numbers.
void projection(rt::Drawing& d, Rect screen, double strength) {
  d.rect(screen, Color::rgb(0xe9ecef, 0.15 + 0.2 * strength), rt::Stroke{Color::rgb(0x868e96), 2});
  if (strength <= 0) return;
  const std::vector<int>& code = f2GreenSpec().targets;
  const double step = screen.w / static_cast<double>(code.size());
  for (std::size_t i = 0; i < code.size(); ++i) {
    const Point c{screen.x + step * (static_cast<double>(i) + 0.5), screen.y + screen.h / 2};
    const double r = step * 0.4;
    d.circle(c, r * 1.05, Color::rgb(0xfff9db, 0.9 * strength));
    // As the safe's dials show them: the symbol over its number.
    rooms::drawSymbol(d, code[i], {c.x, c.y - r * 0.55}, r * 0.32);
    d.text(std::to_string(code[i]), Rect::of(c.x - r, c.y - r * 0.25, r * 2, r * 1.2), r * 0.95,
           Color::rgb(0x1f1a17, strength), rt::TextAlign::Center, true);
  }
}

void beam(rt::Drawing& d, Point from, Rect to, double strength) {
  if (strength <= 0) return;
  d.polygon({{from.x, from.y - 14}, {to.x, to.y + 10}, {to.x, to.bottom() - 10}, {from.x, from.y + 14}},
            Color::rgb(0xfff3bf, 0.22 * strength));
}

rt::Timeline mirrorTimeline() {
  rt::Timeline t;
  t.frames = F4MirrorTarget::kRest;
  t.label(F4MirrorTarget::kRest, rooms::kRestLabel);
  t.place("cc1", rooms::make<TapArea>(kLampArea, true), 1, 1);
  t.place("cc2", rooms::make<TapArea>(kHatch, true), 1, 1);
  t.place("hit", rt::factoryOf<DropArea>(Rect::of(kHolder.x - 70, kHolder.y - 70, 140, 140)),
          2, 2, {.visible = false});
  t.place<BackButton>("Down_btn2", 2, 2, kBackAt);
  t.place<BackButton>("Down_btn3", F4MirrorTarget::kRest, F4MirrorTarget::kRest, kBackAt);
  return t;
}

// The hotspot's own back button, beside this clip in deeper view 1.
void showSpotBack(rt::Clip& target, bool shown) {
  if (rt::Clip* spot = target.parent()) {
    if (rt::Clip* back = spot->child("Down_btn")) back->visible = shown;
  }
}

}  // namespace

F4MirrorTarget::F4MirrorTarget() : Clip(mirrorTimeline()) {}

void F4MirrorTarget::setup() {
  addFrameScript(1, [this] {
    stop();
    // What can no longer be used is not offered: the zoom once the safe
    // it gives the code of is open, the hatch once the bot is made.
    rt::Clip* zoom = child("cc1");
    if (zoom) zoom->visible = !MyVar::greendone;
    if (!MyVar::greendone) armClick(zoom, "mirror.cc1", [this] { gotoAndStop(2); });
    rt::Clip* hatch = child("cc2");
    if (hatch) hatch->visible = !MyVar::bot_taken;
    if (!MyVar::bot_taken) {
      armClick(hatch, "mirror.cc2", [this] {
        showSpotBack(*this, false);
        if (rt::Clip* spot = parent()) spot->gotoAndStop(4);
      });
    }
  });
  addFrameScript(2, [this] {
    showSpotBack(*this, false);
    armClick(child("Down_btn2"), "mirror.back", [this] {
      showSpotBack(*this, true);
      gotoAndStop(1);
    });
    stop();
    rooms::restIfSolved(*this, MyVar::mirror_hit);
  });
  rooms::addTimedSpan(*this, {.lock = 3, .sound = Sfx::Glint, .release = kRelease, .rest = kRest, .onRest = [this] {
                                showSpotBack(*this, false);
                                armClick(child("Down_btn3"), "mirror.back", [this] {
                                  showSpotBack(*this, true);
                                  gotoAndStop(1);
                                });
                              }});
}

void F4MirrorTarget::drawFrame(int frame, rt::Drawing& d) {
  if (frame == 1) {
    // The upper shelf: lamp, holder and wall; below, the hatch.
    const bool lit = MyVar::mirror_hit;
    d.rect(Rect::of(60, 300, 592, 12), Color::rgb(0x5c3d1e));
    beam(d, {kLamp.x + 40, kLamp.y}, kScreen, lit ? 1 : 0);
    lamp(d, kLamp, 0.8, lit ? 1 : 0);
    holder(d, kHolder, 0.8, lit ? 1 : 0);
    projection(d, kScreen, lit ? 1 : 0);
    d.rect(kHatch, Color::rgb(0x6b4226), rt::Stroke{Color::rgb(0x2b1a0c), 3});
    d.circle({kHatch.x + kHatch.w / 2, kHatch.y + kHatch.h / 2}, 12, std::nullopt, rt::Stroke{kBrass, 4});
    if (!MyVar::bot_taken) {
      d.text(rt::tr("f4.projector.hatch_label"), Rect::of(kHatch.x, kHatch.bottom() + 4, kHatch.w, 20), 14, art::kPaper,
             rt::TextAlign::Center);
    }
    return;
  }
  // The zoom on the lamp and its holder; from frame 3 the lens goes in.
  const double t = frame <= 2 ? 0 : frame >= kRelease ? 1 : rooms::progress(frame, 3, kRelease);
  const Point bigLamp{150, 210}, bigHolder{360, 210};
  const Rect bigScreen = Rect::of(440, 110, 230, 200);
  const double glow = std::clamp((t - 0.6) / 0.4, 0.0, 1.0);
  beam(d, {bigLamp.x + 60, bigLamp.y}, bigScreen, glow);
  lamp(d, bigLamp, 1.1, glow);
  holder(d, bigHolder, 1.3, std::min(1.0, t / 0.6));
  projection(d, bigScreen, glow);
  if (frame == 2) {
    d.circle(bigHolder, 52, std::nullopt, rt::Stroke{Color::rgb(0xffe066, 0.6), 2});
    rooms::drawHintLine(d, rt::tr("f4.projector.hint"), 112);
  }
}

}  // namespace velmora
