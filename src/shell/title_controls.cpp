#include "shell/title_controls.h"

#include <algorithm>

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
    // The tag hangs under the button, clear of its edge, as wide as its
    // words need and no wider than the button.
    const std::string& words = rt::tr("title.no_save");
    const double w = art::tagWidth(words, 14, false, 8, 124, 220);
    d.roundRect(Rect::of(-w / 2, 38, w, 22), 11, Color::rgb(0x0b1020, 0.8));
    d.text(words, Rect::of(-110, 40, 220, 20), 14, Color::rgb(0xe9ecef), rt::TextAlign::Center, false, true);
  }
}

void RateButton::drawFrame(int, rt::Drawing& d) {
  d.circle({0, 0}, 30, Color::rgb(0x3b2f63), rt::Stroke{art::kGold, 3});
  art::star(d, 0, -3, 19, 8, art::kGold, Color::rgb(0xa87b16));
  // The word on a dark tag of its own, readable over the day sky too; a
  // longer word widens it, up to the room it has in the rooms' top strip
  // (between Hint and Pause, at two thirds of this size).
  const std::string& word = rt::tr("rate.button");
  const double w = art::tagWidth(word, 14, true, 6, 48, 90);
  d.roundRect(Rect::of(-w / 2, 32, w, 19), 9, Color::rgb(0x0b1020, 0.88));
  d.text(word, Rect::of(-std::max(w, 60.0) / 2, 32, std::max(w, 60.0), 18), 14, art::kGold, rt::TextAlign::Center, true,
         true);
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
