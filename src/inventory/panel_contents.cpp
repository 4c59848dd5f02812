// The opening contents of the examine panel, one spec each, and the clip
// that plays a spec.
#include "inventory/panel_contents.h"

#include "inventory/panel_art.h"
#include "rooms/content.h"
#include "rooms/item_art.h"
#include "rooms/zoom_view.h"
#include "inventory/inventory_root.h"
#include "runtime/words.h"
#include "state/my_var.h"

namespace velmora {

using rt::Color;
using rt::Rect;
using M = MyVar;

namespace {

const rt::ListenerKey kOpenKey = rt::ListenerKey::named(nullptr, "panel.open");
// A square of 190 around the origin, used for both the tap area and the drop area, so either way
// of opening reacts over the same picture.
const Rect kPictureArea = Rect::of(-panelart::kHalf, -panelart::kHalf, 2 * panelart::kHalf, 2 * panelart::kHalf);

// Where the offered items lie at rest: to the right of the opened item.
constexpr rt::Point kOne{58, -6};
// The two places are 92 apart, which leaves a gap of 8 between offers of size 84.
constexpr rt::Point kUpper{58, -46}, kLower{58, 46};

// Builds the frames from the spec. The tap area exists on frame 1 only, so it is gone once the
// opening plays and a second tap cannot restart it.
rt::Timeline contentTimeline(const PanelContentSpec& s) {
  rt::Timeline t;
  t.frames = s.rest;
  t.label(s.rest, rooms::kRestLabel);
  if (s.opener == 0) {
    t.place("cc", rt::factoryOf<TapArea>(kPictureArea, false), 1, 1);
  } else {
    placeDropArea(t, kPictureArea);
  }
  for (const PanelOffer& o : s.offers) {
    // Offers are real clips on the rest frame only; before that they are just painted by
    // panelart::opening. Place and size here must match where that animation ends, or the offers
    // would jump.
    t.place(o.name, itemClip(o.item, panelart::kOffer), s.rest, s.rest, {.x = o.at.x, .y = o.at.y});
  }
  return t;
}

// Reads the lasting flags, not this clip's own history, so an offer taken on an earlier visit to
// the panel counts too.
bool allTaken(const PanelContentSpec& s) {
  for (const PanelOffer& o : s.offers) {
    if (!*o.taken) return false;
  }
  return true;
}

}  // namespace

// clang-format off
// Tap-to-open contents.
const PanelContentSpec& gameViewSpec() {
  // Built on the first call and kept for good, which PanelContent needs because it stores only a
  // reference. The values go by position: afterRelease sits between consume and glow, so its
  // nullptr must be written out.
  static const PanelContentSpec s{"GameExamineView", 14, 0, &M::click11, 2, 4, 5,
      {{"game1", 34, &M::game1_taken, kOne}}, [](InventoryRoot& a) { a.gamefun(); }, nullptr,
      Color::rgb(0x74c0fc), rt::textKey("panel.game.waiting"), rt::textKey("panel.game.rest")};
  return s;
}
const PanelContentSpec& bottleViewSpec() {
  // Two offers: item 7 is consumed by bottlefun only after both are taken, in either order.
  static const PanelContentSpec s{"BottleExamineView", 7, 0, &M::click8, 2, 13, 14,
      {{"pots", 28, &M::pots_taken, kUpper}, {"top", 43, &M::top_taken, kLower}}, [](InventoryRoot& a) { a.bottlefun(); }, nullptr,
      Color::rgb(0xb2f2bb), rt::textKey("panel.bottle.waiting"), rt::textKey("panel.bottle.rest")};
  return s;
}
const PanelContentSpec& bottle1ViewSpec() {
  static const PanelContentSpec s{"Bottle1ExamineView", 18, 0, &M::click9, 2, 21, 22,
      {{"juck", 32, &M::juck_taken, kOne}}, [](InventoryRoot& a) { a.juckfun(); }, nullptr,
      Color::rgb(0xffd8a8), rt::textKey("panel.flask.waiting"), rt::textKey("panel.flask.rest")};
  return s;
}
const PanelContentSpec& tool1ViewSpec() {
  static const PanelContentSpec s{"Tool1ExamineView", 8, 0, &M::click10, 2, 3, 4,
      {{"tool1", 33, &M::tool2_taken, kOne}}, [](InventoryRoot& a) { a.toolfun(); }, nullptr,
      Color::rgb(0xdee2e6), rt::textKey("panel.wrench.waiting"), rt::textKey("panel.wrench.rest")};
  return s;
}
// Drop-to-open contents.
const PanelContentSpec& octobusViewSpec() {
  // Item 10 opens this content and the egg's as well; each has its own opened flag, so opening one
  // leaves the other waiting.
  static const PanelContentSpec s{"OctobusExamineView", 11, 10, &M::injuct1_hit, 2, 16, 17,
      {{"usi1", 26, &M::usi1_taken, kOne}}, [](InventoryRoot& a) { a.octobusfun(); }, nullptr,
      Color::rgb(0x91a7ff), rt::textKey("panel.octopus.waiting"), rt::textKey("panel.octopus.rest")};
  return s;
}
const PanelContentSpec& eggViewSpec() {
  static const PanelContentSpec s{"EggExamineView", 4, 10, &M::injuct2_hit, 2, 19, 20,
      {{"usi2", 27, &M::usi2_taken, kOne}}, [](InventoryRoot& a) { a.eggfun(); }, nullptr,
      Color::rgb(0xffa8a8), rt::textKey("panel.egg.waiting"), rt::textKey("panel.egg.rest")};
  return s;
}
const PanelContentSpec& botViewSpec() {
  // The lock starts at frame 3 here, not 2 as in the other specs, so frame 2 is drawn as an
  // opening at progress 0.
  static const PanelContentSpec s{"BotExamineView", 39, 43, &M::top_hit, 3, 4, 5,
      {{"greenbottle", 38, &M::greenbottle_taken, kOne}}, [](InventoryRoot& a) { a.greenbottlefun(); }, nullptr,
      Color::rgb(0x8ce99a), rt::textKey("panel.bot.waiting"), rt::textKey("panel.bot.rest")};
  return s;
}
const PanelContentSpec& bowlViewSpec() {
  static const PanelContentSpec s{"BowlExamineView", 35, 5, &M::pasi_hit, 2, 4, 5,
      {{"pasi1", 42, &M::pasi1_taken, kOne}}, [](InventoryRoot& a) { a.bowlfun(); }, nullptr,
      Color::rgb(0xffe066), rt::textKey("panel.bowl.waiting"), rt::textKey("panel.bowl.rest")};
  return s;
}
// The mirror hands item 26 back to `usifun` as its lock is released:
// consumed once its scene use is done too, else back to the bar.
const PanelContentSpec& mirrorViewSpec() {
  static const PanelContentSpec s{"MirrorExamineView", 41, 26, &M::blue_hit, 2, 9, 10,
      {{"glass2", 40, &M::glass2_taken, kOne}}, [](InventoryRoot& a) { a.glassfun1(); }, [](InventoryRoot& a) { a.usifun(); },
      Color::rgb(0x99e9f2), rt::textKey("panel.mirror.waiting"), rt::textKey("panel.mirror.rest")};
  return s;
}
// clang-format on

PanelContent::PanelContent(const PanelContentSpec& spec) : Clip(contentTimeline(spec)), spec_(spec) {}

// Frame 1 waits for the tap or the drop, the timed span runs the opening, and the rest frame arms
// the offers.
void PanelContent::setup() {
  addFrameScript(1, [this] {
    stop();
    // A content opened before goes straight to rest; returning here keeps its tap from being
    // armed.
    if (rooms::restIfSolved(*this, *spec_.opened)) return;
    if (spec_.opener != 0) return;  // waits for the drop table to play it
    rt::Clip* cc = child("cc");
    if (!cc) return;
    cc->handCursor = true;
    // The flag is set at the tap, before the animation, so a panel closed halfway through reopens
    // at rest with its offers.
    cc->on(rt::PointerType::Click).connect(kOpenKey, [this](const rt::PointerEvent&) {
      *spec_.opened = true;
      gotoAndPlay(2);
    });
  });
  rooms::TimedSpan span{.lock = spec_.lock, .sound = Sfx::Lid, .release = spec_.release, .rest = spec_.rest};
  if (spec_.afterRelease) {
    // The root is looked up when the lock is released, not during setup, and the call is skipped
    // if there is none.
    span.onRelease = [this] {
      if (InventoryRoot* ads = inventoryOf(*this)) spec_.afterRelease(*ads);
    };
  }
  // Arming has to wait for the rest frame, since the offers' clips are placed on no other.
  span.onRest = [this] { armOffers(); };
  rooms::addTimedSpan(*this, span);
}

void PanelContent::armOffers() {
  for (const PanelOffer& o : spec_.offers) {
    // Both the redraw and allTaken read the taken flags, so the flag of the offer must already be
    // set when this callback runs.
    rooms::armPickUp(child(o.name), *o.taken, o.item, true, [this] {
      redraw();
      // With the bottle, taking the pots first stops here and item 7 stays; taking the top then
      // passes and consumes it. If the panel is closed in between, the flags still remember the
      // first find.
      if (!allTaken(spec_)) return;
      if (InventoryRoot* ads = inventoryOf(*this)) spec_.consume(*ads);
    });
  }
}

// Picks the picture by frame. For the bottle (lock 2, rest 14), frame 1 waits, 2 to 13 show the
// opening and 14 is at rest.
void PanelContent::drawFrame(int frame, rt::Drawing& d) {
  std::vector<int> offers;
  std::vector<rt::Point> at;
  for (const PanelOffer& o : spec_.offers) {
    offers.push_back(o.item);
    at.push_back(o.at);
  }
  if (frame == spec_.rest) {
    // The bottle shows its own hint with two finds left, the last-find line with one and the
    // nothing-more line with none. A content with a single offer skips the middle line.
    int left = 0;
    for (const PanelOffer& o : spec_.offers) left += *o.taken ? 0 : 1;
    // With one of several finds taken, the line asks for the last one.
    const std::string& line = left == 0                              ? rt::tr("panel.nothing_more")
                              : left == 1 && spec_.offers.size() > 1 ? rt::tr("panel.last_find")
                                                                     : rt::tr(spec_.restHint);
    panelart::rested(d, spec_.examined, spec_.glow, line, itemLook(spec_.examined));
    return;
  }
  if (frame < spec_.lock) {
    if (spec_.opener == 0) {
      panelart::waitingForTap(d, spec_.examined, rt::tr(spec_.waitingHint), frame);
    } else if (frame == 1) {
      panelart::waitingForItem(d, spec_.examined, rt::tr(spec_.waitingHint));
    } else {
      // Reached only when a dropped item opens the content and its lock starts after frame 2. At
      // progress 0 the opener is still at the upper right and no offer is visible yet.
      panelart::opening(d, spec_.examined, spec_.opener, spec_.glow, offers, at, 0);
    }
    return;
  }
  const double t = rooms::progress(frame, spec_.lock, spec_.rest);
  // The look passed here shows only from the middle of the burst; until then the item keeps its
  // usual picture.
  panelart::opening(d, spec_.examined, spec_.opener, spec_.glow, offers, at, t, itemLook(spec_.examined));
}

}  // namespace velmora
