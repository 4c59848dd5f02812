#include "shell/title_controls.h"

#include "art/art.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Rect;

void PlayButton::drawFrame(int, rt::Drawing& d) { art::button(d, 220, 70, rt::tr("title.play"), art::kGo, art::kGoEdge); }

void LoadButton::drawFrame(int frame, rt::Drawing& d) {
  if (frame == 2) {
    art::button(d, 220, 60, rt::tr("title.resume"), art::kResume, art::kResumeEdge);
  } else {
    art::button(d, 220, 60, rt::tr("title.resume"), art::kInactive, art::kInactiveEdge, false);
    // The tag hangs under the button, clear of its edge.
    d.roundRect(Rect::of(-62, 38, 124, 22), 11, Color::rgb(0x0b1020, 0.8));
    d.text(rt::tr("title.no_save"), Rect::of(-110, 40, 220, 20), 14, Color::rgb(0xe9ecef), rt::TextAlign::Center);
  }
}

void RateButton::drawFrame(int, rt::Drawing& d) {
  d.circle({0, 0}, 30, Color::rgb(0x3b2f63), rt::Stroke{art::kGold, 3});
  art::star(d, 0, -3, 19, 8, art::kGold, Color::rgb(0xa87b16));
  // The word on a dark tag of its own, readable over the day sky too.
  d.roundRect(Rect::of(-24, 32, 48, 19), 9, Color::rgb(0x0b1020, 0.88));
  d.text(rt::tr("rate.button"), Rect::of(-30, 32, 60, 18), 14, art::kGold, rt::TextAlign::Center, true);
}

void NextButton::drawFrame(int, rt::Drawing& d) {
  art::button(d, 200, 64, rt::tr("instructions.start"), art::kGo, art::kGoEdge);
  d.polygon({{70, -10}, {84, 0}, {70, 10}}, art::kSnow);
}

void AgainButton::drawFrame(int, rt::Drawing& d) { art::button(d, 240, 68, rt::tr("end.again"), art::kGo, art::kGoEdge); }

ScoreText::ScoreText()
    : TextField(Rect::of(-110, -34, 220, 68), rt::TextStyle{.size = 56, .color = art::kGold,
                                                              .align = rt::TextAlign::Center, .bold = true}) {}

}  // namespace velmora
