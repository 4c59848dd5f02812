/*
 * Draws the hint panel and runs the offer's flow as methods of Ads. A click on the hint button
 * reaches walk_fun, which opens the panel and sets MyVar::Hint_clicked; the yes and no buttons
 * each set a flag of their own and leave the decision to playVideo. That either shows a loaded ad,
 * opens the video page or just closes the offer. After an ad, hintVideoClosed finishes the yes
 * path. The flags are shared state in MyVar, so each path that closes the offer also has to clear
 * them.
 */
#include "shell/hint_offer.h"

#include <algorithm>

#include "services/config.h"
#include "services/game_context.h"
#include "shell/ads.h"
#include "art/art.h"
#include "runtime/words.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::PointerType;
using rt::Rect;

namespace {

rt::Timeline panelTimeline() {
  rt::Timeline t;
  t.place<HintOfferClip>("offer", 1, 1, {.x = 400, .y = 240});
  // The tip box has the same centre as the offer, so the two take turns: it starts hidden, and
  // walk_fun restores that pairing at each opening.
  t.place<TipBox>("tipBox", 1, 1, {.x = 400, .y = 240, .visible = false});
  return t;
}

rt::Timeline offerTimeline() {
  rt::Timeline t;
  // clang-format off
  t.place("tip_Btn",   rt::factoryOf<PanelButton>(PanelButton::Look{rt::textKey("hint.offer.tip"), 260, 56, art::kResume, art::kResumeEdge, 22}),    1, 1, {.x = 0, .y = 22});
  t.place("vid_Btn",   rt::factoryOf<PanelButton>(PanelButton::Look{rt::textKey("hint.offer.video"), 210, 60, art::kGo, art::kGoEdge, 20}),         1, 1, {.x = 95, .y = 98});
  t.place("vidNo_Btn", rt::factoryOf<PanelButton>(PanelButton::Look{rt::textKey("hint.offer.no"), 170, 60, art::kInactive, art::kInactiveEdge, 22}), 1, 1, {.x = -125, .y = 98});
  // clang-format on
  return t;
}

// All sizes scale with the radius: at r 8 the base is 7.2 wide and starts 6.4 below the centre.
void drawBulb(rt::Drawing& d, double cx, double cy, double r) {
  d.circle({cx, cy}, r, art::kGold, rt::Stroke{Color::rgb(0xa87b16), 2});
  d.rect(Rect::of(cx - r * 0.45, cy + r * 0.8, r * 0.9, r * 0.55), Color::rgb(0x8a8f98));
  d.line({{cx - r * 0.3, cy + r * 0.2}, {cx, cy - r * 0.35}, {cx + r * 0.3, cy + r * 0.2}},
         rt::Stroke{Color::rgb(0xa87b16), 2});
}

}  // namespace

// The label is a catalog key looked up at each draw, so a redraw after a change of language picks
// up the new words.
void PanelButton::drawFrame(int, rt::Drawing& d) {
  art::button(d, look_.w, look_.h, rt::tr(look_.label), look_.body, look_.edge, true, look_.textSize);
}

void HintButton::setup() {
  addFrameScript(1, [this] {
    handCursor = true;
    mouseChildren = false;
    if (Ads* ads = adsOf(*this)) on(PointerType::Click).connect(ads, &Ads::walk_fun);
  });
}

void HintButton::drawFrame(int, rt::Drawing& d) {
  // Small enough, label included, to stay inside the top strip of
  // controls, above the close-ups' titles.
  d.circle({0, 0}, 19, Color::rgb(0x000000, 0.45), rt::Stroke{art::kGold, 2.5});
  drawBulb(d, 0, -3, 8);
  // The word on a dark tag of its own, readable over any wall; a longer
  // word widens it, up to the room between the up arrow and Rate.
  const std::string& word = rt::tr("hint.button");
  const double w = art::tagWidth(word, 11, true, 3, 34, 48);
  d.roundRect(Rect::of(-w / 2, 17, w, 15), 7, Color::rgb(0x0b1020, 0.85));
  // The text box is at least 60 wide even when the tag is narrower: under a tag of 48 it runs from
  // -30 to 30, still centred on the tag's -24 to 24.
  d.text(word, Rect::of(-std::max(w, 60.0) / 2, 17, std::max(w, 60.0), 14), 11, art::kGold, rt::TextAlign::Center,
         true, true);
}

HintPanel::HintPanel() : Clip(panelTimeline()) {}

// Over the whole canvas: while the offer is open nothing behind it reacts.
void HintPanel::drawFrame(int, rt::Drawing& d) { d.rect(Rect::of(0, 0, 800, 480), Color::rgb(0x0b1020, 0.7)); }

HintOfferClip::HintOfferClip() : Clip(offerTimeline()) {}

void HintOfferClip::setup() {
  addFrameScript(1, [this] {
    stop();
    Ads* ads = adsOf(*this);
    // Without an Ads above it the offer is still drawn, but its buttons get neither a hand cursor
    // nor a listener.
    if (!ads) return;
    if (Clip* tip = child("tip_Btn")) {
      tip->handCursor = true;
      tip->on(PointerType::Click).connect(ads, &Ads::tip_BtnFun);
    }
    if (Clip* yes = child("vid_Btn")) {
      yes->handCursor = true;
      yes->on(PointerType::Click).connect(ads, &Ads::vid_BtnFun);
    }
    if (Clip* no = child("vidNo_Btn")) {
      no->handCursor = true;
      no->on(PointerType::Click).connect(ads, &Ads::vidNo_BtnFun);
    }
  });
}

void HintOfferClip::drawFrame(int, rt::Drawing& d) {
  // Coordinates are relative to the clip's origin, which panelTimeline puts at (400, 240), so the
  // paper covers x 140 to 660 and y 90 to 390 of the panel.
  art::paperPanel(d, Rect::of(-260, -150, 520, 300));
  drawBulb(d, 0, -120, 14);
  d.text(rt::tr("hint.offer.title"), Rect::of(-260, -102, 520, 36), 30, art::kInk, rt::TextAlign::Center, true);
  d.text(rt::tr("hint.offer.body"), Rect::of(-240, -64, 480, 60), 16, art::kInk, rt::TextAlign::Center);
}

// ---- the offer's operations ----

namespace {
void openVideoPage(Ads& ads) { openInBrowser(ads, config::my_VIDEO_ID, "hint"); }
}  // namespace

// Hides the panel only. Callers clear Hint_clicked themselves; while it is set, gametimer counts
// no seconds and the score stands still.
void Ads::hideHintOffer() {
  if (Clip* v = child("watch_vid")) v->visible = false;
}

void Ads::walk_fun(const rt::PointerEvent&) {
  if (Clip* v = child("watch_vid")) {
    v->visible = true;
    if (Clip* offer = v->child("offer")) offer->visible = true;
    if (Clip* tip = v->child("tipBox")) tip->visible = false;
  }
  MyVar::Hint_clicked = true;
  if (game_.platform.sound) game_.platform.sound->stopAll();
}

void Ads::vid_BtnFun(const rt::PointerEvent&) {
  MyVar::yes_Clicked = true;
  playVideo();
}

void Ads::vidNo_BtnFun(const rt::PointerEvent&) {
  MyVar::no_Clicked = true;
  playVideo();
}

// Acts on the flag that the yes or no button has just set and consumes it, so one click is
// answered once.
void Ads::playVideo() {
  if (MyVar::yes_Clicked) {
    MyVar::yes_Clicked = false;
    VideoAdExtension* ext = game_.extensions.video;
    const bool supported = ext && ext->isSupported();
    if (supported && !MyVar::screenDismiss && RequestFilled) {
      // The offer stays open until the ad closes (hintVideoClosed).
      if (!MyVar::monVal && currentVideo_) ext->showAd(*currentVideo_);
    } else if (!MyVar::screenDismiss && MyVar::Hint_clicked && !RequestFilled) {
      // No ad is ready, so the offer closes and the page opens at once. Clearing no_Clicked here
      // also keeps the block for "no" below from running.
      MyVar::Hint_clicked = MyVar::yes_Clicked = MyVar::no_Clicked = false;
      hideHintOffer();
      openVideoPage(*this);
    } else if (MyVar::screenDismiss) {
      // An ad has already been closed while screenDismiss is set, so a further yes goes straight
      // to the page without another ad.
      MyVar::no_Clicked = false;
      hideHintOffer();
      MyVar::Hint_clicked = false;
      openVideoPage(*this);
    }
  }
  if (MyVar::no_Clicked) {
    MyVar::no_Clicked = false;
    hideHintOffer();
    MyVar::Hint_clicked = false;
  }
}

void Ads::hintVideoClosed() {
  // Acts only for an ad shown from an open offer. Setting screenDismiss below makes a repeated
  // call return here, so the page opens once.
  if (!MyVar::Hint_clicked || MyVar::screenDismiss) return;
  MyVar::screenDismiss = true;
  MyVar::no_Clicked = false;
  hideHintOffer();
  MyVar::Hint_clicked = false;
  openVideoPage(*this);
}

}  // namespace velmora
