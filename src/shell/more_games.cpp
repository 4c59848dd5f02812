/*
 * Draws and wires the panel of other games, the smaller row of the same tiles and the button that
 * opens the panel. The panel and the row get their children from a timeline handed to the
 * constructor and wire them in a script that setup() puts on frame 1. Both arm their tiles through
 * armGameTile(), and a tile draws nothing until it has a number. The panel also records each
 * control's resting scale, which pressed() needs. Opening and closing only switch the panel's
 * visibility, so its wiring stays in place.
 */
#include "shell/more_games.h"

#include <string>

#include "runtime/runtime.h"
#include "runtime/tween.h"
#include "services/config.h"
#include "services/game_context.h"
#include "shell/ads.h"
#include "art/art.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::PointerType;
using rt::Rect;

namespace {

// The games' names, as catalog keys.
const char* const kTileTitles[5] = {"", rt::textKey("game.lantern"), rt::textKey("game.frostbite"),
                                    rt::textKey("game.tidepool"), rt::textKey("game.clockwork")};
// Indexed by tile number, like the titles. Entry 0 only fills the slot, so that numbers 1 to 4
// need no shift.
const Color kTileColours[5] = {Color::rgb(0), Color::rgb(0x8a5a14), Color::rgb(0x1864ab), Color::rgb(0x0b7285),
                               Color::rgb(0x5f3dc4)};

// Derives from MoreGamesControl so that the panel's set-up loop finds it by its cast and can keep
// its resting scale.
class PanelButton : public MoreGamesControl {
 public:
  // `label`: the catalog key of its words.
  PanelButton(const char* label, Color body, Color edge, double w) : label_(label), body_(body), edge_(edge), w_(w) {}
  const char* className() const override { return "PanelButton"; }
 protected:
  void drawFrame(int, rt::Drawing& d) override { art::button(d, w_, 52, rt::tr(label_), body_, edge_, true, 20); }
 private:
  // Only the pointer is kept, so the key's characters must outlive the button. The words are
  // looked up at each drawing.
  const char* label_;
  Color body_, edge_;
  double w_;
};

class PanelRateButton : public MoreGamesControl {
 public:
  const char* className() const override { return "RateButton"; }
 protected:
  void drawFrame(int, rt::Drawing& d) override {
    d.circle({0, 0}, 30, Color::rgb(0x3b2f63), rt::Stroke{art::kGold, 3});
    art::star(d, 0, -3, 19, 8, art::kGold, Color::rgb(0xa87b16));
    d.text(rt::tr("more.rate"), Rect::of(-40, 32, 80, 18), 14, art::kInk, rt::TextAlign::Center, true);
  }
};

rt::Timeline panelTimeline() {
  rt::Timeline t;
  // The centres fall at x = 145, 315, 485 and 655. With tiles 140 wide that leaves gaps of 30 and
  // spans 75 to 725, centred on the 800 wide canvas.
  for (int i = 1; i <= 4; ++i) {
    t.place(rt::numberedName("b", i), rt::factoryOf<MoreGamesTile>(), 1, 1, {.x = 145.0 + (i - 1) * 170, .y = 220});
  }
  t.place("yes", rt::factoryOf<PanelButton>(rt::textKey("more.all_apps"), art::kResume, art::kResumeEdge, 200.0), 1, 1,
          {.x = 300, .y = 378});
  t.place("no", rt::factoryOf<PanelButton>(rt::textKey("more.close"), art::kInactive, art::kInactiveEdge, 140.0), 1, 1, {.x = 500, .y = 378});
  t.place("rateBtn", rt::factoryOf<PanelRateButton>(), 1, 1, {.x = 690, .y = 80});
  return t;
}

// Arms tile `number` (1..4): its picture, the hand cursor, and a press
// that opens that game's page in the store.
void armGameTile(MoreGamesTile& tile, int number) {
  // The number has to be set before the redraw, because drawFrame() returns at once while it is
  // still 0.
  tile.aa = number;
  tile.redraw();
  tile.handCursor = true;
  tile.mouseChildren = false;
  tile.on(PointerType::Down).connect(rt::ListenerKey::named(&tile, "open"), [&tile](const rt::PointerEvent&) {
    // The number is read when the press comes and serves directly as the index: tile 3 opens the
    // page of sibling_apps[3].
    openInBrowser(tile, std::string(config::store_details) + config::package_prefix + config::sibling_apps[tile.aa]);
  });
}

}  // namespace

// A game box with its own sign and name: a tile is tapped as a whole.
void MoreGamesTile::drawFrame(int, rt::Drawing& d) {
  // Covers a tile that is not armed yet, and keeps the lookups in the colour and title tables
  // within their five entries.
  if (aa < 1 || aa > 4) return;
  Color c = kTileColours[aa];
  d.roundRect(Rect::of(-70, -80, 140, 160), 14, art::kPaper, rt::Stroke{c, 3});
  d.roundRect(Rect::of(-58, -68, 116, 96), 10, c);
  switch (aa) {
    case 1:  // a lantern
      d.roundRect(Rect::of(-16, -50, 32, 46), 6, art::kGold, rt::Stroke{Color::rgb(0x3d3d3d), 3});
      d.line({{-16, -27}, {16, -27}}, rt::Stroke{Color::rgb(0x3d3d3d), 2});
      break;
    case 2:  // a snowflake
      // Three strokes cross at (0, -20), each about 60 long and 60 degrees from the next. For k =
      // 1 the stroke runs from (-15, -46) to (15, 6), and k = 2 is its mirror image.
      for (int k = 0; k < 3; ++k) {
        double dx[3] = {30, 15, -15}, dy[3] = {0, 26, 26};
        d.line({{-dx[k], -20 - dy[k]}, {dx[k], -20 + dy[k]}}, rt::Stroke{art::kSnow, 4});
      }
      break;
    case 3:  // a wave
      d.line({{-44, -14}, {-30, -30}, {-15, -14}, {0, -30}, {15, -14}, {30, -30}, {44, -14}},
             rt::Stroke{art::kSnow, 5});
      d.circle({22, -50}, 9, art::kGold);
      break;
    // Only number 4 gets here, since the check at the top has turned away everything outside 1 to
    // 4.
    default:  // a clock
      d.circle({0, -20}, 30, art::kSnow, rt::Stroke{Color::rgb(0x3d3d3d), 3});
      d.line({{0, -20}, {0, -42}}, rt::Stroke{Color::rgb(0x3d3d3d), 3});
      d.line({{0, -20}, {16, -12}}, rt::Stroke{Color::rgb(0x3d3d3d), 3});
      break;
  }
  d.text(rt::tr(kTileTitles[aa]), Rect::of(-70, 34, 140, 22), 18, art::kInk, rt::TextAlign::Center, true);
  d.text(rt::tr("more.get"), Rect::of(-70, 56, 140, 18), 14, c, rt::TextAlign::Center, true);
}

MoreGamesClip::MoreGamesClip() : Clip(panelTimeline()) {}

void MoreGamesClip::setup() {
  addFrameScript(1, [this] {
    stop();
    // Keeps a pointer to the configured list, not a copy of it.
    siblings_ = config::sibling_apps;
    Ads* ads = adsOf(*this);
    // Without the root none of the controls is wired, and the tiles stay unnumbered and so blank.
    if (!ads) return;
    ads->armRateButton(child("rateBtn"));
    int number = 0;
    // The order of the names matters: the counter goes up only for tiles, so b1 to b4 come first
    // to last and get the numbers 1 to 4.
    for (const char* name : {"b1", "b2", "b3", "b4", "yes", "no", "rateBtn"}) {
      auto* c = dynamic_cast<MoreGamesControl*>(child(name));
      if (!c) continue;
      // Taken while the control is at rest, before its press listener exists. A value read in the
      // middle of a spring would become the size it returns to.
      c->scalevx = c->scaleX;
      c->scalevy = c->scaleY;
      c->filters.clear();
      c->handCursor = true;
      c->mouseChildren = false;
      c->on(PointerType::Down).connect(rt::ListenerKey::named(this, "press"),
                                       [this, c](const rt::PointerEvent&) { pressed(*c); });
      if (auto* tile = dynamic_cast<MoreGamesTile*>(c)) armGameTile(*tile, ++number);
    }
    // `yes` and `no` act on the click, which comes with the release, while the shrink starts on
    // the press.
    if (Clip* yes = child("yes")) {
      yes->on(PointerType::Click).connect(rt::ListenerKey::named(this, "all"), [this](const rt::PointerEvent&) {
        openInBrowser(*this, config::developer_page);
      });
    }
    if (Clip* no = child("no")) {
      no->on(PointerType::Click).connect(rt::ListenerKey::named(this, "close"),
                                         [this](const rt::PointerEvent&) { visible = false; });
    }
  });
}

// The press feedback: a shrink that springs back with a short overshoot.
// Every press starts it again from the shrunken scale.
void MoreGamesClip::pressed(MoreGamesControl& c) {
  rt::Runtime* run = runtime();
  // Computed from the stored scale and not from the current one, so quick presses do not add up: a
  // control at rest at 1 goes to 0.7 on the first press and to 0.7 again on the second, not to
  // 0.4.
  c.scaleX = c.scalevx - kPressShrink;
  c.scaleY = c.scalevy - kPressShrink;
  if (!run) return;
  run->tweens.to(c, kSpringSeconds, {.scaleX = c.scalevx, .scaleY = c.scalevy, .ease = rt::Ease::BackOut});
}

void MoreGamesClip::drawFrame(int, rt::Drawing& d) {
  d.rect(Rect::of(0, 0, 800, 480), Color::rgb(0x0b1020, 0.82));
  art::paperPanel(d, Rect::of(40, 40, 720, 400));
  d.text(rt::tr("more.title"), Rect::of(40, 62, 720, 40), 30, art::kInk, rt::TextAlign::Center, true);
  d.text(rt::tr("more.body"), Rect::of(40, 104, 720, 24), 17, art::kInk, rt::TextAlign::Center);
}

namespace {
rt::Timeline rowTimeline() {
  // The tiles (80 tall at half size) start 3 below the words' tag.
  rt::Timeline t;
  for (int i = 1; i <= 4; ++i) {
    // The centres fall at x = -210, -70, 70 and 210, symmetric about the row's origin. At half
    // size a tile is 70 wide, which leaves gaps of 70.
    t.place(rt::numberedName("b", i), rt::factoryOf<MoreGamesTile>(), 1, 1,
            {.x = -210.0 + (i - 1) * 140, .y = 58, .scaleX = 0.5, .scaleY = 0.5});
  }
  return t;
}
}  // namespace

SiblingGamesRow::SiblingGamesRow() : Clip(rowTimeline()) {}

void SiblingGamesRow::setup() {
  addFrameScript(1, [this] {
    stop();
    // The name's own digit is the tile's number here, so a tile that is not found leaves the
    // others' numbers alone. These tiles open their pages but get no press spring.
    for (int i = 1; i <= 4; ++i) {
      if (auto* tile = childAs<MoreGamesTile>(rt::numberedName("b", i))) armGameTile(*tile, i);
    }
  });
}

void SiblingGamesRow::drawFrame(int, rt::Drawing& d) {
  d.roundRect(Rect::of(-150, -14, 300, 26), 13, Color::rgb(0x0b1020, 0.72));
  d.text(rt::tr("end.more_games"), Rect::of(-150, -11, 300, 22), 16, Color::rgb(0xf4ecd8), rt::TextAlign::Center, true);
}

void MoreGamesButton::setup() {
  addFrameScript(1, [this] {
    handCursor = true;
    on(PointerType::Down).connect(rt::ListenerKey::named(this, "open"), [this](const rt::PointerEvent&) {
      // The panel is a child of the root, not of this button, and is looked up at each press. If
      // either is absent the press does nothing.
      Ads* ads = adsOf(*this);
      Clip* more = ads ? ads->child("more") : nullptr;
      if (!more) return;
      more->visible = true;
    });
  });
}

void MoreGamesButton::drawFrame(int, rt::Drawing& d) {
  d.roundRect(Rect::of(-70, -14, 140, 28), 14, Color::rgb(0x0b1020, 0.88), rt::Stroke{art::kGold, 1.5});
  d.text(rt::tr("title.more_games"), Rect::of(-70, -9, 140, 20), 14, art::kGold, rt::TextAlign::Center, true);
}

}  // namespace velmora
