#include "shell/busy_mark.h"

#include <cmath>
#include <numbers>

#include "runtime/guard.h"
#include "runtime/stage.h"
#include "shell/ads.h"

namespace velmora {

using rt::Color;
using rt::Point;

namespace {
constexpr int kDots = 8;
}  // namespace

BusyMark::BusyMark() : Clip(rt::Timeline{.frames = kFrames}) {
  mouseEnabled = false;
  mouseChildren = false;
  visible = false;
}

void BusyMark::setup() {
  addFrameScript(1, [this] {
    // Hidden and still until a refused tap shows it; shown, it turns.
    if (!shown_) {
      visible = false;
      stop();
    }
    rt::Stage* on = stage();
    if (!on) return;
    // A press that the lock kept from every clip reaches the stage alone
    // (no target); one that a clip took and that engaged the lock itself
    // (a drag's start) has its target and is no busy tap.
    on->on(rt::PointerType::Down).connectWhile(weak_from_this(), rt::ListenerKey::named(this, "busy"),
                                               [this](const rt::PointerEvent& e) {
                                                 const Ads* ads = adsOf(*this);
                                                 if (ads && ads->inputLocked() && !e.target) showAt(e.stage);
                                               });
  });
}

void BusyMark::showAt(Point p) {
  Ads* ads = adsOf(*this);
  if (!ads) return;
  // Just above the fingertip, which would hide it, and inside the canvas.
  p.y = p.y - kLift < kRadius + 8 ? p.y + kLift : p.y - kLift;
  const Point at = parent() ? parent()->stageToLocal(p) : p;
  x = at.x;
  y = at.y;
  visible = true;
  shown_ = true;
  if (parent()) parent()->bringToFront(this);
  gotoAndPlay(1);
  const int mine = ++showing_;
  ads->clock().after(kShowMs, rt::guardedBy(*this, [this, mine] {
    if (mine == showing_) hide();
  }));
}

void BusyMark::hide() {
  ++showing_;
  shown_ = false;
  visible = false;
  stop();
}

void BusyMark::drawFrame(int frame, rt::Drawing& d) {
  // A ring of dots, the brightest one going round: the game is at work.
  d.circle({0, 0}, kRadius + 8, Color::rgb(0x1b1e24, 0.9), rt::Stroke{Color::rgb(0xffd43b, 0.9), 2});
  const double turn = double(frame - 1) / kFrames;
  for (int i = 0; i < kDots; ++i) {
    const double a = 2 * std::numbers::pi * (double(i) / kDots + turn);
    const double age = double((kDots - i) % kDots) / kDots;  // 0 for the leading dot
    d.circle({kRadius * std::cos(a), kRadius * std::sin(a)}, 3.8 - 1.8 * age, Color::rgb(0xffe066, 1 - 0.75 * age));
  }
}

}  // namespace velmora
