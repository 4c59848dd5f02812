/*
 * Runs the start-up splash from frame scripts and the game clock. Frame 1 stops, requests the ads
 * and schedules `startAnimation`, which turns elapsed time into a target frame on each stage tick.
 * `stepTo` walks there one frame at a time, so the interstitial and last-frame scripts still run
 * when a late tick or a tap skips far ahead.
 */
#include "shell/splash.h"

#include <algorithm>
#include <cmath>

#include "shell/ads.h"
#include "art/art.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Rect;

void SplashClip::setup() {
  addFrameScript(1, [this] {
    stop();
    Ads* ads = adsOf(*this);
    if (!ads) return;
    ads->preloadInterstitialAd();
    ads->requestVideoAd();
    // The hold ends into nothing if the splash is gone by then.
    ads->clock().after(kHoldMs, rt::guardedBy(*this, [this] { startAnimation(); }));
    // A tap once the hold is over skips the rest of the animation.
    on(rt::PointerType::Down).connect(rt::ListenerKey::named(this, "skip"), [this](const rt::PointerEvent&) {
      // The start time is still -1 during the hold, so a tap then does nothing.
      if (animationStartMs_ >= 0) stepTo(kFrames);
    });
  });
  addFrameScript(kInterstitialFrame, [this] {
    if (Ads* ads = adsOf(*this)) ads->showPendingInterstitial();
  });
  addFrameScript(kFrames, [this] {
    stop();
    if (Ads* ads = adsOf(*this)) ads->gotoAndStop("playpage");
  });
}

void SplashClip::startAnimation() {
  Ads* ads = adsOf(*this);
  if (!ads || !stage()) return;
  animationStartMs_ = ads->clock().now() / 1000.0;
  std::weak_ptr<Clip> self = this->self();
  stage()->enterFrame.connectWhile(self, rt::ListenerKey::named(this, "animate"), [this, ads] {
    const double t = (ads->clock().now() / 1000.0 - animationStartMs_) / kAnimationMs;
    // Halfway through, t is 0.5 and the target is 2 + floor(0.5 * 272) = 138; the clamp holds a
    // late tick at frame 274.
    stepTo(2 + static_cast<int>(std::floor(std::clamp(t, 0.0, 1.0) * (kFrames - 2))));
  });
  stepTo(2);
}

void SplashClip::stepTo(int frame) {
  // The last frame's script sends the root to another screen, which can release the splash
  // mid-loop; `keep` holds it alive while the loop tests `stage()` again. A target at or behind
  // the current frame does nothing, so the playhead is not moved back.
  rt::ClipPtr keep = self();
  while (stage() && currentFrame() < std::min(frame, kFrames)) {
    if (currentFrame() == 1) {
      gotoAndStop(2);
    } else {
      nextFrame();
    }
  }
}

// A lantern that lights up, the name rising under it, and a fade to the
// title's night blue at the end.
void SplashClip::drawFrame(int frame, rt::Drawing& d) {
  auto ramp = [frame](int from, int to) { return std::clamp(double(frame - from) / (to - from), 0.0, 1.0); };
  art::gradient(d, Rect::of(0, 0, 800, 480), Color::rgb(0x0b1020), art::kNight);
  double glow = frame == 1 ? 0.35 : 0.35 + 0.65 * ramp(2, 80);
  for (int i = 5; i >= 1; --i) {
    d.circle({400, 190}, 40.0 + i * 22, Color::rgb(0xf2c14e, 0.05 * glow * (6 - i)));
  }
  // The lantern.
  d.rect(Rect::of(396, 110, 8, 30), Color::rgb(0x3d3d3d));
  d.roundRect(Rect::of(370, 140, 60, 90), 10, Color::rgb(0xf2c14e, 0.4 + 0.6 * glow),
              rt::Stroke{Color::rgb(0x3d3d3d), 5});
  d.line({{370, 185}, {430, 185}}, rt::Stroke{Color::rgb(0x3d3d3d), 3});
  d.line({{400, 140}, {400, 230}}, rt::Stroke{Color::rgb(0x3d3d3d), 3});
  double rise = 30 * (1 - ramp(40, 120));
  // Frame 1 shows its text fully opaque; from frame 2 it drops to 0.2 and brightens only after
  // frame 56, where the ramp reaches 16/80.
  double textAlpha = frame == 1 ? 1.0 : std::max(0.2, ramp(40, 120));
  d.text("velmora", Rect::of(0, 270 + rise, 800, 80), 64, Color::rgb(0xf4ecd8, textAlpha), rt::TextAlign::Center,
         true);
  d.text(frame == 1 ? rt::tr("splash.loading") : rt::tr("splash.tagline"), Rect::of(0, 350 + rise, 800, 30), 20,
         Color::rgb(0xaab2c0, textAlpha), rt::TextAlign::Center);
  // Drawn last to cover lantern and text: absent up to frame 230, half at 252, solid at 274.
  double fade = ramp(230, kFrames);
  if (fade > 0) d.rect(Rect::of(0, 0, 800, 480), art::kNight.withAlpha(fade));
}

}  // namespace velmora
