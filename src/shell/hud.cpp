/*
 * Draws the controls above the scenes and connects the ones that act by themselves. The score
 * badge pulls its number from Ads on every frame, while the arrows and the pause button only show
 * a state that others set through setLeads or the current frame. The pause overlay sends its
 * resume button to Ads::pauseGame, the same toggle that opened it. The fade overlay is driven by
 * its playhead alone.
 */
#include "shell/hud.h"

#include "shell/ads.h"
#include "art/art.h"
#include "runtime/words.h"
#include "shell/language_choice.h"
#include "shell/mute_button.h"

namespace velmora {

using rt::Color;
using rt::Point;
using rt::Rect;

void SceneArrow::setLeads(bool leads) {
  // No hand over an arrow that does nothing: a tap there is a tap on nothing.
  handCursor = leads;
  // leads_ starts out true, so a first setLeads(true) returns here without a redraw; the hand
  // cursor has been set by then.
  if (leads == leads_) return;
  leads_ = leads;
  redraw();
}

void SceneArrow::drawArrow(rt::Drawing& d, ArrowDirection dir) const {
  // The arrow points right; the other directions turn it.
  std::vector<Point> arrow = {{-10, -5}, {2, -5}, {2, -13}, {14, 0}, {2, 13}, {2, 5}, {-10, 5}};
  // Y grows downwards, so the tip (14, 0) becomes (-14, 0) for Left, (0, -14) for Up and (0, 14)
  // for Down.
  for (Point& p : arrow) {
    double x = p.x, y = p.y;
    if (dir == ArrowDirection::Left) p = {-x, y};
    if (dir == ArrowDirection::Up) p = {y, -x};
    if (dir == ArrowDirection::Down) p = {y, x};
  }
  if (leads_) {
    d.circle({0, 0}, 24, Color::rgb(0x000000, 0.45), rt::Stroke{art::kSnow, 2.5});
    d.polygon(arrow, art::kSnow);
    return;
  }
  // Nowhere to go this way: a faint grey outline and no light fill.
  d.circle({0, 0}, 22, Color::rgb(0x000000, 0.18), rt::Stroke{Color::rgb(0x9aa0a8, 0.45), 1.5});
  d.polygon(arrow, std::nullopt, rt::Stroke{Color::rgb(0x9aa0a8, 0.55), 1.5});
}

template class ArrowButton<ArrowDirection::Right>;
template class ArrowButton<ArrowDirection::Left>;
template class ArrowButton<ArrowDirection::Up>;
template class ArrowButton<ArrowDirection::Down>;

ClockText::ClockText()
    : TextField(Rect::of(0, 0, 106, 32), rt::TextStyle{.size = 22, .color = art::kSnow,
                                                       .align = rt::TextAlign::Center, .bold = true, .padTop = 2}) {}

void ClockText::drawFrame(int frame, rt::Drawing& d) {
  d.roundRect(box(), 10, Color::rgb(0x000000, 0.45), rt::Stroke{art::kSnow, 1.5});
  // The text goes on after the backing, which would otherwise cover it.
  TextField::drawFrame(frame, d);
}

ScoreBadge::ScoreBadge()
    : TextField(Rect::of(0, 0, 106, 20), rt::TextStyle{.size = 13, .color = art::kGold,
                                                       .align = rt::TextAlign::Center, .bold = true, .padTop = 1}) {}

void ScoreBadge::setup() {
  addFrameScript(1, [this] {
    if (!stage()) return;
    std::weak_ptr<Clip> self = this->self();
    // The weak handle keeps this per-frame listener from owning the badge.
    stage()->enterFrame.connectWhile(self, rt::ListenerKey::named(this, "score"), [this] {
      if (Ads* ads = adsOf(*this)) setKey("hud.score", {{"score", std::to_string(ads->score)}});
    });
    // Sets the text at once, so the badge needn't wait for the next enterFrame to show a score.
    if (Ads* ads = adsOf(*this)) setKey("hud.score", {{"score", std::to_string(ads->score)}});
  });
}

void ScoreBadge::drawFrame(int frame, rt::Drawing& d) {
  d.roundRect(box(), 8, Color::rgb(0x000000, 0.45));
  TextField::drawFrame(frame, d);
}

void PauseButton::drawFrame(int frame, rt::Drawing& d) {
  d.circle({0, 0}, 20, Color::rgb(0x000000, 0.45), rt::Stroke{art::kSnow, 2});
  // Ads::pauseGame moves the button to frame 2 on pausing and back to 1 on resuming.
  if (frame == 2) {
    d.polygon({{-6, -10}, {11, 0}, {-6, 10}}, art::kSnow);
  } else {
    d.rect(Rect::of(-8, -9, 6, 18), art::kSnow);
    d.rect(Rect::of(2, -9, 6, 18), art::kSnow);
  }
}

namespace {
class ResumeButton : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(ResumeButton)
 protected:
  void drawFrame(int, rt::Drawing& d) override {
    art::button(d, 200, 64, rt::tr("pause.resume"), art::kGo, art::kGoEdge);
  }
};

rt::Timeline pauseTimeline() {
  rt::Timeline t;
  t.place<ResumeButton>("pause_btn", 1, 1, {.x = 444, .y = 300});
  t.place<MuteButton>("mute_btn", 1, 1, {.x = 640, .y = 300});
  t.place<LanguageButton>("lang_btn", 1, 1, {.x = 248, .y = 300});
  // Hidden until lang_btn finds it by this name in the same parent and opens it; pauseGame shuts
  // it again whenever the overlay opens.
  t.place<LanguageList>("langList", 1, 1, {.visible = false});
  return t;
}
}  // namespace

PauseOverlay::PauseOverlay() : Clip(pauseTimeline()) {}

void PauseOverlay::setup() {
  addFrameScript(1, [this] {
    Clip* btn = child("pause_btn");
    Ads* ads = adsOf(*this);
    if (!btn || !ads) return;
    btn->handCursor = true;
    // pauseGame toggles on gametimePause, which is true while the overlay is up, so a press here
    // takes its resuming branch.
    btn->on(rt::PointerType::Down).connect(ads, &Ads::pauseGame);
  });
}

// It covers the whole canvas, so nothing under it can be tapped while the
// game is paused.
void PauseOverlay::drawFrame(int, rt::Drawing& d) {
  d.rect(Rect::of(0, 0, 800, 480), Color::rgb(0x0b1020, 0.78));
  // The text box is centred on x 444 (88 + 712 / 2), in line with the resume button.
  d.text(rt::tr("pause.title"), Rect::of(88, 150, 712, 60), 48, art::kSnow, rt::TextAlign::Center, true);
  d.text(rt::tr("pause.body"), Rect::of(88, 220, 712, 30), 20,
         Color::rgb(0xd7dae0), rt::TextAlign::Center);
}

void FadeOverlay::setup() {
  addFrameScript(1, [this] {
    stop();
    mouseEnabled = false;
    mouseChildren = false;
  });
  addFrameScript(kFrames, [this] { stop(); });
}

void FadeOverlay::drawFrame(int frame, rt::Drawing& d) {
  // Frames 1 and 12 are the resting frames and draw nothing, so the scene shows through whenever
  // the clip stands still.
  if (frame == 1 || frame == kFrames) return;
  // Opacity falls by a tenth a frame: 1.0 at frame 2, 0.5 at frame 7 and 0.1 at frame 11, the last
  // one drawn.
  double a = 1.0 - double(frame - 2) / (kFrames - 2);
  d.rect(Rect::of(0, 0, 800, 480), Color::rgb(0x000000, a));
}

}  // namespace velmora
