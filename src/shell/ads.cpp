/*
 * Builds the game's root clip: a timeline that says which child stands on which frames, a script
 * for each kind of frame, and the backgrounds behind the children. The constructor hands the
 * finished timeline to the base, and setup then attaches the frame scripts and prepares the device
 * extensions. Platform handlers are tied to the root and end with it, while its timers are
 * cancelled by the destructor. The saved fields come from macro lists that feed both the field
 * table and the reset.
 */
#include "shell/ads.h"

#include "inventory/bar_layout.h"
#include "inventory/placement.h"
#include "rooms/placement.h"
#include "art/answers.h"
#include "art/art.h"
#include "services/news_line.h"
#include "shell/break_clips.h"
#include "shell/busy_mark.h"
#include "shell/exit_controls.h"
#include "shell/hint_offer.h"
#include "shell/hud.h"
#include "shell/more_games.h"
#include "shell/offline_notice.h"
#include "shell/passage_art.h"
#include "shell/splash.h"
#include "shell/title_backdrop.h"
#include "shell/title_controls.h"
#include "shell/language_choice.h"
#include "shell/mute_button.h"
#include "state/my_var.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Rect;

namespace {

// In frame order: entry i labels frame kFirstScene + i, and the loop in rootTimeline counts on
// exactly seven.
const char* const kSceneLabels[] = {"main", "f1", "f2", "f3", "f4", "f5", "f6"};

rt::Timeline rootTimeline(GameContext& game) {
  rt::Timeline t;
  t.frames = Ads::kEndFrame;
  t.label(Ads::kTitleFrame, "playpage").label(Ads::kInstructionsFrame, "instrcutionpage");
  for (int i = 0; i < 7; ++i) t.label(Ads::kFirstScene + i, kSceneLabels[i]);
  t.label(Ads::kEndFrame, "finalpages");

  t.place<SplashClip>("splash", 1, 1);
  // Made by a function because the snow needs the game's context, which placing by type does not
  // pass on. The lambda holds a reference, so the context must outlive the timeline.
  t.place("snow", [&game] { return makeTitleSnow(game); }, Ads::kTitleFrame, Ads::kTitleFrame);
  t.place<TitleBanner>("title", Ads::kTitleFrame, Ads::kTitleFrame);
  t.place<PlayButton>("play_btn", 2, 2, {.x = 400, .y = 262});
  t.place<LoadButton>("loadbtn", 2, 2, {.x = 400, .y = 352});
  t.place<RateButton>("rateBtn", 2, 3, {.x = 742, .y = 70});
  t.place<MuteButton>("mute_btn", Ads::kTitleFrame, Ads::kTitleFrame, {.x = 74, .y = 70});
  t.place<LanguageButton>("lang_btn", Ads::kTitleFrame, Ads::kTitleFrame, {.x = 74, .y = 170});
  t.place<NextButton>("next_btns", 3, 3, {.x = 400, .y = 424});
  t.place<PrivacyLinkClip>("privacy", Ads::kTitleFrame, Ads::kTitleFrame, {.x = 80, .y = 452});
  t.place<DeveloperPageLinkClip>("developer", Ads::kTitleFrame, Ads::kTitleFrame, {.x = 720, .y = 452});
  t.place<MoreGamesButton>("more_btn", Ads::kTitleFrame, Ads::kTitleFrame, {.x = 400, .y = 452});
  t.place<MoreGamesClip>("more", Ads::kTitleFrame, Ads::kTitleFrame, {.visible = false});
  t.place<LanguageList>("langList", Ads::kTitleFrame, Ads::kTitleFrame, {.visible = false});
  t.place("end_snow", [&game] { return makeEndSnow(game); }, Ads::kEndFrame, Ads::kEndFrame);
  // The frames are plain numbers here and named constants in the lines around, so moving a frame
  // means changing both.
  t.place<ScoreText>("total_txt", 11, 11, {.x = 280, .y = 200});
  t.place<ScoreText>("time_txt", 11, 11, {.x = 520, .y = 200});
  t.place<AgainButton>("again_btn", 11, 11, {.x = 400, .y = 300});
  t.place<SiblingGamesRow>("games", 11, 11, {.x = 400, .y = 364});
  t.place<RateButton>("rateBtn", 11, 11, {.x = 742, .y = 70});
  // The last argument is the x of the inventory bar's right edge, taken from the bar's own
  // constants so that there is no second copy to keep in step.
  addRoomChildren(t, Ads::kFirstScene, bar::kLeft + bar::kWidth);
  // The scene controls live across all seven scenes.
  constexpr int a = Ads::kFirstScene, b = Ads::kLastScene;
  t.place<ExitPanel>("exit_panel", a, b, {.x = 770, .y = 28});
  // The news line and the rate badge share the top strip with the scene
  // controls (y 0..56), which no close-up draws into; the room views keep
  // their hotspots below it.
  t.place<RateButton>("rateBtn", a, a, {.x = 548, .y = 24, .scaleX = 0.66, .scaleY = 0.66});
  // newsParts finds this clip by the name "link", so the two must agree. A title's strip is 262 by
  // 30, so it covers x 98 to 360 and y 8 to 38, inside the top strip.
  t.place<NewsLine>("link", a, a, {.x = 98, .y = 8});
  t.place<RightArrow>("Right_btn", a, b, {.x = 772, .y = 240});
  t.place<LeftArrow>("Left_btn", a, b, {.x = 116, .y = 240});
  t.place<UpArrow>("Up_btn", a, b, {.x = 444, .y = 30});
  t.place<DownArrow>("Down_btn", a, b, {.x = 444, .y = 440, .visible = false});
  // The clock and the score keep to the top strip, above every room's
  // hotspots and the examine panel.
  t.place<ClockText>("timer_txt", a, b, {.x = 630, .y = 3});
  t.place<ScoreBadge>("score_badge", a, b, {.x = 630, .y = 37});
  t.place<PauseButton>("pause_btn", a, b, {.x = 602, .y = 28});
  t.place<HintButton>("walk_btn", a, b, {.x = 494, .y = 22});
  t.place<BreakCountdownText>("txt1", a, b, {.x = 664, .y = 452, .visible = false});
  addInventoryChildren(t, a, b);
  t.place<PauseOverlay>("pauseBg", a, b, {.visible = false});
  t.place<AnswerLayer>("answers", 1, Ads::kEndFrame);
  t.place<FadeOverlay>("BlackTween", a, b);
  t.place<HintPanel>("watch_vid", a, b, {.visible = false});
  t.place<AdBreakHolder>("nMc", a, b);
  t.place<OfflineNotice>("popUp", a, b, {.visible = false});
  t.place<BusyMark>("busy", a, b, {.visible = false});
  return t;
}

}  // namespace

// rootTimeline runs before the base is constructed, which is why it is a free function that takes
// the context and touches no member of the root.
Ads::Ads(GameContext& game) : InventoryRoot(rootTimeline(game), game) {}

Ads::~Ads() {
  // Intervals of this root must not outlive it.
  for (rt::TimerId t : {gid, tInt, resumeDelay}) {
    // An id that is not set means there is no timer to cancel.
    if (t) game_.runtime.clock.cancel(t);
  }
  // The handlers on the platform's and the extensions' signals are
  // guarded by this root (listen) and fall away by themselves.
}

const FieldTable<Ads>& Ads::fields() {
// Inherited fields are named as members of Ads, so that every entry has the
// same member type.
#define VELMORA_FIELD_ENTRY(type, name, start) {#name, static_cast<type Ads::*>(&Ads::name), FieldValue(type(start))},
  // Built once, on the first call, and shared from then on. Each list entry becomes a name, a
  // pointer to the member and its start value, so a field added to a list appears here without
  // further code.
  static const FieldTable<Ads> table(
      {VELMORA_ADS_FIELDS(VELMORA_FIELD_ENTRY) VELMORA_ADS_INVENTORY_FIELDS(VELMORA_FIELD_ENTRY)});
#undef VELMORA_FIELD_ENTRY
  return table;
}

// Expands the same two lists as fields(), with the same type(start) conversion, so a reset gives
// each field the start value the table holds. A member left out of the lists is not reset here.
void Ads::resetFields() {
#define VELMORA_RESET_FIELD(type, name, start) name = type(start);
  VELMORA_ADS_FIELDS(VELMORA_RESET_FIELD)
  VELMORA_ADS_INVENTORY_FIELDS(VELMORA_RESET_FIELD)
#undef VELMORA_RESET_FIELD
}

// The root is found through the topmost clip of the tree, so a clip has to be attached under it
// before it can use this.
Ads* adsOf(const rt::Clip& clip) {
  return clip.treeTopAs<Ads>();
}

void Ads::setup() {
  addFrameScript(kStartFrame, [this] { enterStartFrame(); });
  addFrameScript(kTitleFrame, [this] { enterTitle(); });
  addFrameScript(kInstructionsFrame, [this] { enterInstructions(); });
  // f is captured by value: the script runs long after the loop variable is gone, and each frame
  // needs its own number.
  for (int f = kFirstScene; f <= kLastScene; ++f) addFrameScript(f, [this, f] { enterScene(f); });
  addFrameScript(kEndFrame, [this] { enterEnd(); });
  setUpAdExtension();
  setUpPush();
  setUpRating();
  setUpVideoAds();
}

// Without a lifecycle service nothing is connected. On ARM an activation reaches both onResume and
// handleActivate, which are registered under separate names; on other architectures only onResume
// is connected, and neither deactivation nor keys are handled here.
void Ads::subscribeLifecycle() {
  rt::AppLifecycle* lc = game_.platform.lifecycle;
  if (!lc) return;
  listen(lc->activated, "onResume", [this] { onResume(); });
  if (lc->architecture() == "ARM") {
    listen(lc->activated, "handleActivate", [this] { handleActivate(); });
    listen(lc->deactivated, "handleDeactivate", [this] { handleDeactivate(); });
    listen(lc->keyDown, "handleKeys", [this](int key) { handleKeys(key); });
  }
}

// Draws only what lies behind the children, chosen by frame; a frame with no branch gets no
// background here. Texts are looked up by key at each drawing, so a redraw is enough to show them
// in a newly chosen language.
void Ads::drawFrame(int frame, rt::Drawing& d) {
  const Rect canvas = Rect::of(0, 0, 800, 480);
  if (frame == kTitleFrame) {
    // Night until the snow's first picture has loaded.
    art::gradient(d, canvas, Color::rgb(0x0b1020), art::kDusk);
  } else if (frame == kInstructionsFrame) {
    art::gradient(d, canvas, art::kNight, art::kDusk);
    // The panel ends at y 370 and the body text at 364, which leaves the button centred at y 424
    // clear below.
    art::paperPanel(d, Rect::of(110, 30, 580, 340));
    d.text(rt::tr("instructions.title"), Rect::of(110, 48, 580, 44), 34, art::kInk, rt::TextAlign::Center, true);
    d.text(rt::tr("instructions.body"), Rect::of(150, 104, 500, 260), 19, art::kInk);
  } else if (frame >= kFirstScene && frame <= kLastScene) {
    // Behind the room frames; the two passages have no room frame and show
    // their own place.
    art::gradient(d, canvas, Color::rgb(0x3b3024), Color::rgb(0x1e1812));
    // The lower band reaches the bottom of the canvas: 330 + 150 = 480.
    d.rect(Rect::of(0, 330, 800, 150), Color::rgb(0x4a3a2a));
    // The passages are known only by being the last two scenes, f5 and f6. A scene added after
    // them would need these two tests changed.
    if (frame == kLastScene - 1) art::corridor(d);
    if (frame == kLastScene) art::landing(d);
  } else if (frame == kEndFrame) {
    art::escapedNight(d);
    d.text(rt::tr("end.title"), Rect::of(0, 22, 800, 64), 52, Color::rgb(0xf4ecd8), rt::TextAlign::Center, true);
    d.text(rt::tr("end.body"), Rect::of(0, 86, 800, 26), 19,
           Color::rgb(0xd7dae0), rt::TextAlign::Center);
    // The two plates of the score and the time played.
    for (auto [x, label] : {std::pair{280.0, rt::textKey("end.score")}, std::pair{520.0, rt::textKey("end.time")}}) {
      // x is the plate's centre: 280 gives 168 to 392 and 520 gives 408 to 632, with 16 between
      // them. The same centres place total_txt and time_txt, at y 200 within the plates' 124 to
      // 244, so plates and texts must move together.
      d.roundRect(Rect::of(x - 112, 124, 224, 120), 16, Color::rgb(0x0b1020, 0.72), rt::Stroke{art::kGold, 2});
      // textKey returned the key unchanged; the words are looked up here.
      d.text(rt::tr(label), Rect::of(x - 112, 134, 224, 24), 18, Color::rgb(0xd7dae0), rt::TextAlign::Center, true);
    }
  }
}

}  // namespace velmora
