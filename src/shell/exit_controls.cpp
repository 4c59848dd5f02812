/*
 * Three clips built alike: the constructor places a button on a timeline, and setup adds a frame
 * script that finds it by name and connects its click. The exit door hands the click to its
 * parent, the notice asks the platform's lifecycle to quit, and the replay clip sends its parent
 * back to play. The names given to place and to child must match, since a button that isn't found
 * gets no listener.
 */
#include "shell/exit_controls.h"

#include <algorithm>

#include "shell/ads.h"
#include "art/art.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::PointerEvent;
using rt::PointerType;
using rt::Rect;

namespace {

// The exit button: a door with an arrow leaving it.
class ExitDoorButton : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(ExitDoorButton)
 protected:
  void drawFrame(int, rt::Drawing& d) override {
    d.roundRect(Rect::of(-22, -20, 44, 40), 8, Color::rgb(0x000000, 0.45), rt::Stroke{art::kSnow, 2});
    d.rect(Rect::of(-12, -13, 14, 26), Color::rgb(0x8b5a2b), rt::Stroke{art::kSnow, 1.5});
    d.line({{2, 0}, {15, 0}}, rt::Stroke{art::kSnow, 3});
    d.polygon({{12, -6}, {19, 0}, {12, 6}}, art::kSnow);
  }
};

class OkButton : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(OkButton)
 protected:
  void drawFrame(int, rt::Drawing& d) override { art::button(d, 140, 52, rt::tr("quit.ok"), art::kDanger, Color::rgb(0x7a1010)); }
};

class ReplayButton : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(ReplayButton)
 protected:
  void drawFrame(int, rt::Drawing& d) override { art::button(d, 180, 56, rt::tr("replay.button"), art::kGo, art::kGoEdge); }
};

rt::Timeline exitTimeline() {
  rt::Timeline t;
  // Placed hidden; the frame script in setup shows the door in the same step that makes it
  // clickable.
  t.place<ExitDoorButton>("dm", 1, 1, {.x = 0, .y = 0, .visible = false});
  return t;
}

}  // namespace

ExitPanel::ExitPanel() : Clip(exitTimeline()) {}

void ExitPanel::setup() {
  addFrameScript(1, [this] {
    Clip* dm = child("dm");
    if (!dm) return;
    dm->visible = true;
    dm->handCursor = true;
    dm->on(PointerType::Click).connect(rt::ListenerKey::named(this, "nExitFun"), [this](const PointerEvent&) {
      // The panel has to sit directly under Ads: with another parent the cast gives null and the
      // click does nothing.
      if (auto* root = dynamic_cast<Ads*>(parent())) root->nExitFun();
    });
  });
}

QuitNotice::QuitNotice()
    : Clip([] {
        rt::Timeline t;
        t.place<OkButton>("okBtn", 1, 1, {.x = 400, .y = 290});
        return t;
      }()) {}

void QuitNotice::setup() {
  addFrameScript(1, [this] {
    Clip* ok = child("okBtn");
    if (!ok) return;
    ok->handCursor = true;
    ok->on(PointerType::Click).connect(rt::ListenerKey::named(this, "quit"), [this](const PointerEvent&) {
      if (Ads* ads = adsOf(*this)) ads->game().platform.lifecycle->quit();
    });
  });
}

void QuitNotice::drawFrame(int, rt::Drawing& d) {
  d.rect(Rect::of(0, 0, 800, 480), Color::rgb(0x000000, 0.55));
  art::paperPanel(d, Rect::of(220, 140, 360, 200));
  d.text(rt::tr("quit.title"), Rect::of(220, 170, 360, 40), 28, art::kInk, rt::TextAlign::Center, true);
  d.text(rt::tr("quit.body"), Rect::of(220, 215, 360, 24), 16, art::kInk,
         rt::TextAlign::Center);
}

ReplayClip::ReplayClip()
    : Clip([] {
        rt::Timeline t;
        t.frames = kFrames;
        // The button is on the last frame alone, so the script that looks it up has to be the one
        // for that frame.
        t.place<ReplayButton>("btn", kFrames, kFrames, {.x = 400, .y = 300});
        return t;
      }()) {}

void ReplayClip::setup() {
  addFrameScript(kFrames, [this] {
    stop();
    Clip* btn = child("btn");
    if (!btn) return;
    btn->handCursor = true;
    btn->on(PointerType::Click).connect(rt::ListenerKey::named(this, "replay"), [this](const PointerEvent&) {
      if (parent()) parent()->gotoAndPlay(2);
    });
  });
}

// A ribbon that unrolls over the animation, then waits for the button.
void ReplayClip::drawFrame(int frame, rt::Drawing& d) {
  // The share unrolled so far, growing both ways from x 400: at frame 33 of 165 it is 0.2 and the
  // ribbon runs from 360 to 440; at the last frame, from 200 to 600.
  double t = std::min(1.0, frame / double(kFrames));
  d.roundRect(Rect::of(400 - 200 * t, 200, 400 * t, 40), 12, art::kGold);
}

}  // namespace velmora
