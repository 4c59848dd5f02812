#pragma once
// `answers`: the root's layer of short answers to actions that did nothing,
// so that a player who reads only the screen is told so: a soft ripple
// where a tap met nothing tappable (it widens, then stays a moment so that
// it is seen), and a short word ("Doesn't fit", an item's name) near where
// it happened. A tap on something shut gets a larger answer that says what
// holds it ("Locked."), kept until the next tap or 2.5 s. Its marks fade by
// themselves, take no pointer input and change no state of the game.
#include <cstdint>
#include <string>

#include "runtime/clip.h"
#include "runtime/line_break.h"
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

// How a word is shown: a short word centred above the finger, a caption
// starting at its point, or the larger answer to a tap on something shut.
enum class WordLook { Word, Caption, Shut };
// Which side of its point an answer stands on: above the finger, or
// below a thing that must stay in sight with text above it.
enum class AnswerSide { Above, Below };

// `word`: a short text on a dark pill, its box centred on the clip's origin
// (a caption's starts at it). A text too long for one line of its pill is
// broken between words.
class AnswerWord : public rt::TextField {
 public:
  AnswerWord();
  VELMORA_CLIP_CLASS(AnswerWord)
  void setLook(WordLook look);
  WordLook look() const { return look_; }
  // `text` broken between words into lines no wider than `maxWidth` by
  // `measure`; a text that needs more than one line starts a new one after
  // each sentence.
  static std::string wrapped(const std::string& text, double maxWidth, const rt::MeasureText& measure);
  // The height of its pill for the text and look it has now.
  double pillHeight() const;
 protected:
  void drawFrame(int frame, rt::Drawing& d) override;
 private:
  WordLook look_ = WordLook::Word;
};

class AnswerLayer : public rt::Clip {
 public:
  static constexpr double kRippleMs = 1400;
  static constexpr double kWordMs = 1300;
  static constexpr double kShutMs = 2500;

  AnswerLayer();
  VELMORA_CLIP_CLASS(AnswerLayer)

  // A ripple at `at` (stage coordinates).
  void ripple(rt::Point at);
  // The answers show catalog texts by key, looked up as they draw, so an
  // answer on show follows a change of language.
  // The text `key` centred just above `at`, kept on the canvas.
  void word(rt::Point at, const std::string& key);
  // The text `key` starting at `at`, left-aligned: an item's name beside
  // the bar.
  void caption(rt::Point at, const std::string& key);
  // The answer to a tap at `at` on something shut: larger, above the
  // finger (or with its top at `at`, below it), kept until the next tap
  // (not the one that asked) or 2.5 s.
  void shut(rt::Point at, const std::string& key, AnswerSide side = AnswerSide::Above);

 protected:
  void setup() override;

 private:
  void show(rt::Point at, const std::string& key, WordLook look, AnswerSide side = AnswerSide::Above);
  void pressed();
  void tick();
  double rippleAt_ = -1, wordAt_ = -1;  // clock seconds each was shown at; -1: not on show
  std::uint64_t wordPress_ = 0;         // the stage's press count when the word came
};

// The root's answer layer; null off the root or before it exists.
AnswerLayer* answersOf(const rt::Clip& c);

}  // namespace velmora
