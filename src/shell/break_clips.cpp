#include "shell/break_clips.h"

#include <algorithm>
#include <string>

#include "shell/ads.h"
#include "art/art.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Rect;

namespace {
rt::Timeline holderTimeline() {
  rt::Timeline t;
  t.frames = 2;
  t.label(AdBreakHolder::kRestFrame, "ends").label(AdBreakHolder::kBreakFrame, "adv");
  t.place<InterstitialBreakClip>("ins", AdBreakHolder::kBreakFrame, AdBreakHolder::kBreakFrame);
  return t;
}

rt::Timeline cardTimeline() {
  rt::Timeline t;
  t.frames = InterstitialBreakClip::kFrames;
  t.label(InterstitialBreakClip::kFrames, "ends");
  t.place<VideoBreakClip>("vid", 1, InterstitialBreakClip::kFrames - 1);
  return t;
}
}  // namespace

AdBreakHolder::AdBreakHolder() : Clip(holderTimeline()) {}

void AdBreakHolder::setup() {
  addFrameScript(kRestFrame, [this] { stop(); });
  addFrameScript(kBreakFrame, [this] { stop(); });
}

InterstitialBreakClip::InterstitialBreakClip() : Clip(cardTimeline()) {}

void InterstitialBreakClip::setup() {
  // Steps the video clip along with this card, one frame for one frame.
  for (int f = 2; f < kFrames; ++f) {
    addFrameScript(f, [this] {
      if (Clip* vid = child("vid")) vid->nextFrame();
    });
  }
  addFrameScript(kFrames, [this] {
    stop();
    Ads* ads = adsOf(*this);
    if (!ads) return;
    ads->showInterstitialAd();
    ads->restartCountdownTick();
    if (Clip* nMc = parent()) nMc->gotoAndStop("ends");
  });
}

// A card over the whole game, so nothing is tapped by mistake while the
// ads come and go: it fades in, says who speaks, and a bar fills while the
// player waits.
void InterstitialBreakClip::drawFrame(int frame, rt::Drawing& d) {
  double in = std::clamp((frame - 1) / 12.0, 0.0, 1.0);
  d.rect(Rect::of(0, 0, 800, 480), Color::rgb(0x0b1020, 0.55 + 0.3 * in));
  art::paperPanel(d, Rect::of(190, 120, 420, 230));
  // The studio's lantern.
  d.roundRect(Rect::of(382, 142, 36, 52), 7, art::kGold, rt::Stroke{Color::rgb(0x3d3d3d), 3});
  d.line({{382, 168}, {418, 168}}, rt::Stroke{Color::rgb(0x3d3d3d), 2});
  d.text(rt::tr("break.title"), Rect::of(190, 204, 420, 36), 28, art::kInk, rt::TextAlign::Center, true);
  d.text(rt::tr("break.body"), Rect::of(190, 246, 420, 24), 18, art::kInk,
         rt::TextAlign::Center);
  double done = std::clamp(double(frame) / kFrames, 0.0, 1.0);
  d.roundRect(Rect::of(250, 300, 300, 14), 7, Color::rgb(0x1f1a17, 0.15));
  d.roundRect(Rect::of(250, 300, 300 * done, 14), 7, art::kResume);
}

void VideoBreakClip::setup() {
  addFrameScript(1, [this] { stop(); });
  addFrameScript(kShowFrame, [this] {
    if (Ads* ads = adsOf(*this)) ads->showBreakVideo();
  });
  addFrameScript(kFrames, [this] {
    stop();
    if (Clip* p = parent()) p->gotoAndStop("ends");
  });
}

BreakCountdownText::BreakCountdownText()
    : TextField(Rect::of(0, 0, 30, 22), rt::TextStyle{.size = 16, .color = art::kSnow,
                                                     .align = rt::TextAlign::Right, .bold = true, .padTop = 2}) {}

// "Ad in 9 s": the field holds the number the game writes; the notice
// shows it inside the words, in one line that a language may order its
// own way.
void BreakCountdownText::drawFrame(int, rt::Drawing& d) {
  if (text().empty()) return;
  // The pill is as wide as the words with the widest count they show, so
  // that it keeps its size while the count goes down; it widens about its
  // middle, clear of the banner on its left.
  const double w = art::tagWidth(rt::tr("break.countdown", {{"n", std::to_string(kNoticeSeconds)}}), 16, true, 8, 116, 160);
  d.roundRect(Rect::of(-2 - w / 2, -2, w, 26), 13, Color::rgb(0x0b1020, 0.85), rt::Stroke{art::kGold, 1.5});
  d.text(rt::tr("break.countdown", {{"n", text()}}), Rect::of(-2 - w / 2, 2, w, 20), 16, art::kSnow,
         rt::TextAlign::Center, true, true);
}

}  // namespace velmora
