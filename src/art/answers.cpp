#include "art/answers.h"

#include <algorithm>

#include "art/art.h"
#include "runtime/runtime.h"

namespace velmora {

using rt::Color;
using rt::Rect;

namespace {
constexpr double kWordW = 200, kWordH = 30;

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
  const double t = std::clamp(age, 0.0, 1.0);
  d.circle({0, 0}, 10 + 26 * t, std::nullopt, rt::Stroke{Color::rgb(0xffffff, 0.7 * (1 - t)), 3});
  d.circle({0, 0}, 6 + 12 * t, Color::rgb(0xffffff, 0.25 * (1 - t)));
}

AnswerWord::AnswerWord()
    : TextField(Rect::of(-kWordW / 2, -kWordH / 2, kWordW, kWordH),
                rt::TextStyle{.size = 17, .color = art::kSnow, .align = rt::TextAlign::Center, .bold = true,
                              .padTop = 4}) {}

void AnswerWord::setAnchoredLeft(bool left) {
  left_ = left;
  setBox(left ? Rect::of(0, -kWordH / 2, kWordW, kWordH) : Rect::of(-kWordW / 2, -kWordH / 2, kWordW, kWordH));
  setStyle(rt::TextStyle{.size = 17, .color = art::kSnow, .align = left ? rt::TextAlign::Left : rt::TextAlign::Center,
                         .bold = true, .padTop = 4});
}

void AnswerWord::drawFrame(int frame, rt::Drawing& d) {
  // The pill hugs the text: about 9.5 pixels a letter at this size.
  const double w = std::min(kWordW, 24 + 9.5 * static_cast<double>(text().size()));
  const Rect pill = left_ ? Rect::of(-8, -kWordH / 2, w, kWordH) : Rect::of(-w / 2, -kWordH / 2, w, kWordH);
  d.roundRect(pill, kWordH / 2, Color::rgb(0x1f1a17, 0.85), rt::Stroke{art::kGold, 1.5});
  TextField::drawFrame(frame, d);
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

void AnswerLayer::word(rt::Point at, const std::string& text) {
  // Above the finger so that it is not hidden under it, and whole in the
  // play area, clear of the bar, the top strip of controls and the banner.
  const Rect& area = art::kPlayArea;
  show({std::clamp(at.x, area.x + kWordW / 2, area.right() - kWordW / 2),
        std::clamp(at.y - 44, area.y + kWordH / 2, area.bottom() - kWordH / 2)},
       text, false);
}

void AnswerLayer::caption(rt::Point at, const std::string& text) { show(at, text, true); }

void AnswerLayer::show(rt::Point at, const std::string& text, bool left) {
  rt::Runtime* rt = runtime();
  auto* w = childAs<AnswerWord>("word");
  if (!rt || !w) return;
  w->setAnchoredLeft(left);
  w->setText(text);
  w->x = at.x;
  w->y = at.y;
  w->alpha = 1;
  w->visible = true;
  wordAt_ = rt->clock.nowSeconds();
  // Over everything else the root shows.
  if (parent()) parent()->bringToFront(this);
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
    rt::Clip* w = child("word");
    const double age = (now - wordAt_) * 1000 / kWordMs;
    if (!w || age >= 1) {
      if (w) w->visible = false;
      wordAt_ = -1;
    } else {
      // Fades over its last quarter.
      w->alpha = age < 0.75 ? 1 : 1 - (age - 0.75) / 0.25;
    }
  }
}

AnswerLayer* answersOf(const rt::Clip& c) {
  return c.treeTop().childAs<AnswerLayer>("answers");
}

}  // namespace velmora
