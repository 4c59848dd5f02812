#pragma once
// `answers`: the root's layer of short answers to actions that did nothing,
// so that a player who reads only the screen is told so: a soft ripple
// where a tap met nothing tappable, and a short word ("Doesn't fit", an
// item's name, "Not yet") near where it happened. Its marks fade by
// themselves, take no pointer input and change no state of the game.
#include <string>

#include "runtime/clip.h"
#include "runtime/text_field.h"

namespace velmora {

// `ripple`: a ring that widens and fades where the finger went down.
class RippleMark : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(RippleMark)
  double age = 0;  // 0..1 through its life
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
};

// `word`: a short word on a dark pill, its box centred on the clip's origin.
class AnswerWord : public rt::TextField {
 public:
  AnswerWord();
  VELMORA_CLIP_CLASS(AnswerWord)
  // Left-aligned to the origin instead of centred on it (captions beside
  // the bar).
  void setAnchoredLeft(bool left);
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
 private:
  bool left_ = false;
};

class AnswerLayer : public rt::Clip {
 public:
  static constexpr double kRippleMs = 450;
  static constexpr double kWordMs = 1300;

  AnswerLayer();
  VELMORA_CLIP_CLASS(AnswerLayer)

  // A ripple at `at` (stage coordinates).
  void ripple(rt::Point at);
  // `text` centred just above `at`, kept on the canvas.
  void word(rt::Point at, const std::string& text);
  // `text` starting at `at`, left-aligned: an item's name beside the bar.
  void caption(rt::Point at, const std::string& text);

 protected:
  void setup() override;

 private:
  void show(rt::Point at, const std::string& text, bool left);
  void tick();
  double rippleAt_ = -1, wordAt_ = -1;  // clock seconds each was shown at; -1: not on show
};

// The root's answer layer; null off the root or before it exists.
AnswerLayer* answersOf(const rt::Clip& c);

}  // namespace velmora
