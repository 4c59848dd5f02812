#include "shell/language_choice.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "runtime/text_field.h"
#include "runtime/line_break.h"
#include "runtime/words.h"
#include "services/game_context.h"
#include "services/language.h"

namespace velmora {

using rt::Color;
using rt::PointerType;
using rt::Rect;

namespace {

// The rows: one column up to this many languages, two beyond.
constexpr int kOneColumnMost = 6;
// The most letters a language's name has at the button's full size.
constexpr std::size_t kShortNameMost = 10;
constexpr double kRowW = 220, kRowH = 44, kGapX = 12, kGapY = 8, kPad = 20;

rt::Timeline buttonTimeline() {
  rt::Timeline t;
  t.place("label", [] {
    auto label = rt::Clip::create<rt::TextField>(
        Rect::of(-75, 31, 150, 20),
        rt::TextStyle{.size = 16, .color = art::kSnow, .align = rt::TextAlign::Center, .bold = true});
    label->setKey("lang.name");
    return label;
  }, 1, 1);
  return t;
}

// Everything around the rows: a tap there closes the list.
class ListShade : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(ListShade)
 protected:
  void drawFrame(int, rt::Drawing& d) override { d.rect(Rect::of(0, 0, 800, 480), Color::rgb(0x0b1020, 0.6)); }
};

// The sheet the rows lie on; a tap on it between the rows does nothing.
class ListSheet : public rt::Clip {
 public:
  VELMORA_CLIP_CLASS(ListSheet)
  void setArea(Rect r) {
    area_ = r;
    redraw();
  }
 protected:
  void drawFrame(int, rt::Drawing& d) override {
    if (!area_.empty) art::paperPanel(d, area_);
  }
 private:
  Rect area_;
};

// One language, named in itself; the one in use stands out in green with
// a gold ring.
class LanguageRow : public rt::Clip {
 public:
  explicit LanguageRow(std::string code) : code_(std::move(code)) {}
  VELMORA_CLIP_CLASS(LanguageRow)
 protected:
  void drawFrame(int, rt::Drawing& d) override {
    const rt::Catalog* cat = rt::words().catalog(code_);
    const std::string* name = cat ? cat->find("lang.name") : nullptr;
    const bool inUse = rt::words().language() == code_;
    if (inUse) d.roundRect(Rect::of(-kRowW / 2 - 3, -kRowH / 2 - 3, kRowW + 6, kRowH + 8), 14, std::nullopt,
                           rt::Stroke{art::kGold, 3});
    art::button(d, kRowW, kRowH, name ? *name : code_, inUse ? art::kGo : art::kResume,
                inUse ? art::kGoEdge : art::kResumeEdge, true, 18);
  }
 private:
  std::string code_;
};

rt::Timeline listTimeline() {
  rt::Timeline t;
  t.place<ListShade>("shade", 1, 1);
  t.place<ListSheet>("sheet", 1, 1);
  return t;
}

}  // namespace

// ---- the button ----

LanguageButton::LanguageButton() : Clip(buttonTimeline()) {}

// A long name ("Português (Brasil)") is set smaller on a wider tag, as the
// sound button does with its longest words.
void LanguageButton::showName() {
  const std::string& name = rt::tr("lang.name");
  const bool longName = rt::codePoints(name).size() > kShortNameMost;
  tagWidth_ = longName ? 148 : 120;
  if (auto* label = childAs<rt::TextField>("label")) {
    rt::TextStyle style = label->style();
    style.size = longName ? 13 : 16;
    label->setStyle(style);
  }
  redraw();
}

void LanguageButton::setup() {
  addFrameScript(1, [this] {
    stop();
    handCursor = true;
    rt::words().changed.connectWhile(weak_from_this(), rt::ListenerKey::named(this, "name"), [this] { showName(); });
    showName();
    on(PointerType::Click).connect(rt::ListenerKey::named(this, "languages"), [this](const rt::PointerEvent&) {
      auto* list = parent() ? parent()->childAs<LanguageList>("langList") : nullptr;
      if (!list) return;
      playSound(*this, Sfx::Tap);
      list->open();
    });
  });
}

void LanguageButton::drawFrame(int, rt::Drawing& d) {
  d.circle({0, 0}, 26, Color::rgb(0x000000, 0.5), rt::Stroke{art::kSnow, 2.5});
  // A globe: its rim, a meridian, the equator and two parallels.
  const rt::Stroke wire{art::kSnow, 2};
  d.circle({0, 0}, 14, std::nullopt, wire);
  d.ellipse({0, 0}, 6, 14, std::nullopt, wire);
  d.line({{-14, 0}, {14, 0}}, wire);
  const double half = std::sqrt(14.0 * 14.0 - 7.0 * 7.0);
  d.line({{-half, -7}, {half, -7}}, wire);
  d.line({{-half, 7}, {half, 7}}, wire);
  // A dark tag under the name.
  d.roundRect(Rect::of(-tagWidth_ / 2, 30, tagWidth_, 22), 8, Color::rgb(0x0b1020, 0.7));
}

// ---- the list ----

LanguageList::LanguageList() : Clip(listTimeline()) {}

std::string LanguageList::rowName(const std::string& code) {
  std::string name = "lang_" + code;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

void LanguageList::setup() {
  addFrameScript(1, [this] {
    stop();
    if (Clip* shade = child("shade")) {
      shade->on(PointerType::Click).connect(rt::ListenerKey::named(this, "close"),
                                            [this](const rt::PointerEvent&) { close(); });
    }
  });
}

void LanguageList::open() {
  // The rows of an earlier opening go: the languages on offer are read anew.
  std::vector<Clip*> old;
  for (const rt::ClipPtr& c : children()) {
    if (dynamic_cast<LanguageRow*>(c.get())) old.push_back(c.get());
  }
  for (Clip* c : old) removeChild(c);

  const std::vector<std::string> codes = rt::words().languages();
  const int n = static_cast<int>(codes.size());
  const int columns = n > kOneColumnMost ? 2 : 1;
  const int rows = (n + columns - 1) / columns;
  const double w = columns * kRowW + (columns - 1) * kGapX + 2 * kPad;
  const double h = rows * kRowH + (rows - 1) * kGapY + 2 * kPad;
  // Over the middle of the screen, clear of the banner's band at the bottom.
  const Rect area = Rect::of(400 - w / 2, 232 - h / 2, w, h);
  if (auto* sheet = childAs<ListSheet>("sheet")) sheet->setArea(area);
  for (int i = 0; i < n; ++i) {
    auto row = rt::Clip::create<LanguageRow>(codes[i]);
    row->setName(rowName(codes[i]));
    // Down each column, then the next one.
    row->x = area.x + kPad + kRowW / 2 + (i / rows) * (kRowW + kGapX);
    row->y = area.y + kPad + kRowH / 2 + (i % rows) * (kRowH + kGapY);
    row->handCursor = true;
    row->mouseChildren = false;
    const std::string code = codes[i];
    row->on(PointerType::Click).connect(rt::ListenerKey::named(this, "choose"), [this, code](const rt::PointerEvent&) {
      if (GameContext* game = gameOf(*this)) chooseLanguage(*game, code);
      playSound(*this, Sfx::Tap);
      close();
    });
    addChild(row);
  }
  visible = true;
}

}  // namespace velmora
