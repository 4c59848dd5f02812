#include "art/answers.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "art/art.h"
#include "runtime/runtime.h"
#include "runtime/stage.h"
#include "runtime/text_measure.h"

namespace velmora {

using rt::Color;
using rt::Rect;

namespace {
constexpr double kWordW = 200, kWordH = 30, kShutW = 460;

// Whether a pointer down met something that takes taps: a clip on its way
// to the root with the hand cursor, or one its own handler has just taken
// away (a piece picked up on pointer down hides itself).
bool metSomething(const rt::PointerEvent& e) {
  for (const rt::Clip* c = e.target; c; c = c->parent()) {
    if (c->handCursor || !c->visible) return true;
  }
  return false;
}

rt::Timeline layerTimeline() {
  rt::Timeline t;
  t.place<RippleMark>("ripple", 1, 1, {.visible = false});
  t.place<AnswerWord>("word", 1, 1, {.visible = false});
  return t;
}
}  // namespace

void RippleMark::drawFrame(int, rt::Drawing& d) {
  // The ring widens over the first part of its life, stays, and fades over
  // the last part, so that it is still there to be seen a second after the
  // tap; a light ring on a dark edge shows on pale and dark walls alike.
  const double t = std::clamp(age, 0.0, 1.0);
  const double early = 1 - std::min(1.0, t / 0.3);
  const double grow = 1 - early * early;
  const double shown = t < 0.6 ? 1.0 : 1 - (t - 0.6) / 0.4;
  const double r = 10 + 26 * grow;
  d.circle({0, 0}, r, std::nullopt, rt::Stroke{Color::rgb(0x000000, 0.45 * shown), 6});
  d.circle({0, 0}, r, std::nullopt, rt::Stroke{Color::rgb(0xfff3d6, 0.9 * shown), 3});
  d.circle({0, 0}, 6 + 12 * grow, Color::rgb(0xffffff, 0.25 * shown * (1 - 0.5 * grow)));
}

AnswerWord::AnswerWord()
    : TextField(Rect::of(-kWordW / 2, -kWordH / 2, kWordW, kWordH),
                rt::TextStyle{.size = 17, .color = art::kSnow, .align = rt::TextAlign::Center, .bold = true,
                              .padTop = 4}) {}

void AnswerWord::setLook(WordLook look) {
  look_ = look;
  redraw();
}

std::string AnswerWord::wrapped(const std::string& text, double maxWidth, const rt::MeasureText& measure) {
  // A text that needs more than one line starts a new one after each
  // sentence, so that no sentence is broken where a shorter one would fit.
  const bool sentences = measure(text) > maxWidth;
  std::string out, line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    if (!line.empty() && (measure(line + " " + word) > maxWidth || (sentences && line.back() == '.'))) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = end + 1;
  }
  return out + line;
}

namespace {

constexpr double kWordSize = 17, kShutSize = 21;
// Room between a pill's edge and its words.
constexpr double kPillPad = 12;

// A pill's lines and size for a text in a look.
struct Pill {
  std::string lines;
  double w, h;
};

// The pill takes the words as they are drawn: as wide as the widest line,
// as tall as the lines the renderer breaks them into.
Pill pillOf(const std::string& text, WordLook look) {
  const bool shut = look == WordLook::Shut;
  // A shut answer may take several lines of its wider pill.
  const double size = shut ? kShutSize : kWordSize, lineH = shut ? 27 : kWordH - 4;
  const double maxW = shut ? kShutW : kWordW;
  auto measure = [size](std::string_view piece) { return rt::textWidth(piece, size, true); };
  std::string lines = shut ? AnswerWord::wrapped(text, maxW - 2 * kPillPad - 4, measure) : text;
  double widest = 0;
  std::size_t count = 0;
  for (const std::string& line : rt::breakLines(lines, maxW, measure)) {
    widest = std::max(widest, measure(line));
    ++count;
  }
  const double w = std::min(maxW, 2 * kPillPad + std::ceil(widest));
  const double h = shut ? 14 + lineH * static_cast<double>(std::max<std::size_t>(count, 1)) : kWordH;
  return {std::move(lines), w, h};
}

}  // namespace

double AnswerWord::pillHeight() const { return pillOf(text(), look_).h; }

void AnswerWord::drawFrame(int, rt::Drawing& d) {
  const bool shut = look_ == WordLook::Shut;
  const double size = shut ? kShutSize : kWordSize, maxW = shut ? kShutW : kWordW;
  const Pill shape = pillOf(text(), look_);
  const std::string& lines = shape.lines;
  const double w = shape.w, h = shape.h;
  const bool left = look_ == WordLook::Caption;
  const Rect pill = left ? Rect::of(-8, -h / 2, w, h) : Rect::of(-w / 2, -h / 2, w, h);
  d.roundRect(pill, std::min(h / 2, 18.0), Color::rgb(0x1f1a17, shut ? 0.94 : 0.85),
              rt::Stroke{art::kGold, shut ? 2.5 : 1.5});
  const Rect box = left ? Rect::of(0, -h / 2 + 4, maxW, h - 4) : Rect::of(-maxW / 2, -h / 2 + (shut ? 7 : 4), maxW, h);
  d.text(lines, box, size, art::kSnow, left ? rt::TextAlign::Left : rt::TextAlign::Center, true);
}

AnswerLayer::AnswerLayer() : Clip(layerTimeline()) {}

void AnswerLayer::setup() {
  addFrameScript(1, [this] {
    stop();
    pointerThrough = true;
    if (!stage()) return;
    // The root hears every pointer down last, after the handlers of what
    // was hit; a down that met nothing tappable gets its ripple.
    if (rt::Clip* root = parent()) {
      root->on(rt::PointerType::Down).connectWhile(self(), rt::ListenerKey::named(this, "answers.down"),
                                                   [this](const rt::PointerEvent& e) {
                                                     if (!metSomething(e)) ripple(e.stage);
                                                   });
    }
    // The stage hears every press last, under the input lock too: the next
    // press after a shut answer takes it away.
    stage()->on(rt::PointerType::Down).connectWhile(self(), rt::ListenerKey::named(this, "answers.next"),
                                                   [this](const rt::PointerEvent&) { pressed(); });
    stage()->enterFrame.connectWhile(self(), rt::ListenerKey::named(this, "answers"), [this] { tick(); });
  });
}

void AnswerLayer::ripple(rt::Point at) {
  rt::Runtime* rt = runtime();
  auto* mark = childAs<RippleMark>("ripple");
  if (!rt || !mark) return;
  mark->x = at.x;
  mark->y = at.y;
  mark->age = 0;
  mark->visible = true;
  mark->redraw();
  rippleAt_ = rt->clock.nowSeconds();
}

void AnswerLayer::word(rt::Point at, const std::string& key) { show(at, key, WordLook::Word); }

void AnswerLayer::caption(rt::Point at, const std::string& key) { show(at, key, WordLook::Caption); }

void AnswerLayer::shut(rt::Point at, const std::string& key, AnswerSide side) { show(at, key, WordLook::Shut, side); }

void AnswerLayer::show(rt::Point at, const std::string& key, WordLook look, AnswerSide side) {
  rt::Runtime* rt = runtime();
  auto* w = childAs<AnswerWord>("word");
  if (!rt || !w) return;
  w->setLook(look);
  w->setKey(key);
  if (look != WordLook::Caption) {
    // Above the finger so that it is not hidden under it (or just below
    // what it answers), and whole in the play area, clear of the bar, the
    // top strip of controls and the banner.
    const Rect& area = art::kPlayArea;
    const double halfW = (look == WordLook::Shut ? kShutW : kWordW) / 2;
    if (side == AnswerSide::Below) {
      const double halfH = w->pillHeight() / 2;
      at = {std::clamp(at.x, area.x + halfW, area.right() - halfW),
            std::clamp(at.y + halfH, area.y + halfH, area.bottom() - halfH)};
    } else {
      const double halfH = look == WordLook::Shut ? 36 : kWordH / 2;
      at = {std::clamp(at.x, area.x + halfW, area.right() - halfW),
            std::clamp(at.y - 44 - (halfH - kWordH / 2), area.y + halfH, area.bottom() - halfH)};
    }
  }
  w->x = at.x;
  w->y = at.y;
  w->alpha = 1;
  w->visible = true;
  wordAt_ = rt->clock.nowSeconds();
  wordPress_ = stage() ? stage()->downCount() : 0;
  // Over everything else the root shows.
  if (parent()) parent()->bringToFront(this);
}

void AnswerLayer::pressed() {
  auto* w = childAs<AnswerWord>("word");
  if (wordAt_ < 0 || !w || w->look() != WordLook::Shut || !stage() || stage()->downCount() == wordPress_) return;
  w->visible = false;
  wordAt_ = -1;
}

void AnswerLayer::tick() {
  rt::Runtime* rt = runtime();
  if (!rt) return;
  const double now = rt->clock.nowSeconds();
  if (rippleAt_ >= 0) {
    auto* mark = childAs<RippleMark>("ripple");
    const double age = (now - rippleAt_) * 1000 / kRippleMs;
    if (!mark || age >= 1) {
      if (mark) mark->visible = false;
      rippleAt_ = -1;
    } else {
      mark->age = age;
      mark->redraw();
    }
  }
  if (wordAt_ >= 0) {
    auto* w = childAs<AnswerWord>("word");
    const bool shut = w && w->look() == WordLook::Shut;
    const double age = (now - wordAt_) * 1000 / (shut ? kShutMs : kWordMs);
    if (!w || age >= 1) {
      if (w) w->visible = false;
      wordAt_ = -1;
    } else {
      // Fades over its last quarter (a shut answer over its last tenth).
      const double hold = shut ? 0.9 : 0.75;
      w->alpha = age < hold ? 1 : 1 - (age - hold) / (1 - hold);
    }
  }
}

AnswerLayer* answersOf(const rt::Clip& c) {
  return c.treeTop().childAs<AnswerLayer>("answers");
}

}  // namespace velmora
