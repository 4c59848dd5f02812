#pragma once
// `Ads`: the root of the display tree and the game shell. Its timeline has
// eleven frames, one per screen:
//   1 start frame (splash)   2 "playpage"   3 "instrcutionpage"
//   4..10 the scenes "main", "f1" .. "f6"   11 "finalpages"
// Game state lives in its public fields and in `MyVar`; clip scripts call
// its operations by name on the root. The operations are defined in the
// shell; the inventory's fields and operations come from its part of the
// root, InventoryRoot (inventory/inventory_root.h), which Ads is built on.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "inventory/inventory_root.h"
#include "runtime/clip.h"
#include "runtime/guard.h"
#include "runtime/runtime.h"
#include "runtime/scheduler.h"
#include "runtime/services.h"
#include "runtime/text_field.h"
#include "services/game_context.h"
#include "state/fields.h"

namespace velmora {

// Plain-valued fields of `Ads`, one per line: type, name, start value. The
// lists declare the fields, give them their start values on the start
// frame, and let the playtest runner reach them by name; VELMORA_ADS_FIELDS
// is the whole list in its order, the inventory's held list included.
#define VELMORA_ADS_SHELL_FIELDS(X)                             \
  X(bool, once, false)                                          \
  X(bool, gametimeStart, false)                                 \
  X(bool, gametimePause, false)                                 \
  X(bool, gameStatus, false)                                    \
  X(bool, timedeactive, false)                                  \
  X(bool, adStatus, false)                                      \
  X(double, timeCnt, 0)                                         \
  X(std::int32_t, timerunss, 0)                                 \
  X(std::string, min, "0")                                      \
  X(std::string, sec, "0")                                      \
  X(std::int32_t, score, 0)

// Carried in the save slot, never used for anything else.
#define VELMORA_ADS_CARRIED_FIELDS(X)                           \
  X(IntList, backArray, {})                                     \
  X(IntList, puzzlearry, {})                                    \
  X(IntList, arr, {})                                           \
  X(IntList, dummyarry, {})                                     \
  X(std::int32_t, ksk, 0)                                       \
  X(std::int32_t, objectTaken, 0)                               \
  X(std::string, pFrame, "")                                    \
  X(std::int32_t, gesec, 0)                                     \
  X(std::int32_t, sub, 0)                                       \
  X(std::int32_t, mm, 0)

// Advertising and connectivity.
#define VELMORA_ADS_SERVICE_FIELDS(X)                           \
  X(bool, RequestFilled, false)                                 \
  X(std::string, gtle, "")                                      \
  X(std::string, gtlea, "")                                     \
  X(bool, hasWifi, false)

#define VELMORA_ADS_FIELDS(X)        \
  VELMORA_ADS_SHELL_FIELDS(X)        \
  VELMORA_INVENTORY_HELD_FIELDS(X)   \
  VELMORA_ADS_CARRIED_FIELDS(X)      \
  VELMORA_ADS_SERVICE_FIELDS(X)

class Ads : public InventoryRoot {
 public:
  explicit Ads(GameContext& game);
  ~Ads() override;

  // The frame labels of the root timeline.
  static constexpr int kStartFrame = 1;
  static constexpr int kTitleFrame = 2;
  static constexpr int kInstructionsFrame = 3;
  static constexpr int kFirstScene = 4;
  static constexpr int kLastScene = 10;
  static constexpr int kEndFrame = 11;

#define VELMORA_DECLARE_FIELD(type, name, start) type name = start;
  VELMORA_ADS_SHELL_FIELDS(VELMORA_DECLARE_FIELD)
  VELMORA_ADS_CARRIED_FIELDS(VELMORA_DECLARE_FIELD)
  VELMORA_ADS_SERVICE_FIELDS(VELMORA_DECLARE_FIELD)
#undef VELMORA_DECLARE_FIELD

  // Timers are handles of the clock (0: none).
  rt::TimerId gid = 0;         // the game clock's 1000 ms interval
  rt::TimerId tInt = 0;        // the ad-break countdown tick
  rt::TimerId resumeDelay = 0;  // the 200 ms between Load and the saved scene
  rt::TimerId offlineDelay = 0;  // the 2000 ms between going offline and the notice

  // By-name access for the playtest runner.
  static const FieldTable<Ads>& fields();
  // Gives every plain field its start value.
  void resetFields();

  // What the scenes ask of the root beyond the bar (rooms::RootCalls).
  void lockInput() override { DisabledFunc(); }
  void unlockInput() override { EnabledFunc(); }
  void freezePlay() override { allremovedfuns(); }

  // ---- shell: screens (shell/screens.cpp) ----
  void playNow1(const rt::PointerEvent& e);
  void loadbtn_fun(const rt::PointerEvent& e);
  void nxtpage(const rt::PointerEvent& e);
  void playNow(const rt::PointerEvent& e);
  void nExitFun();

  // ---- shell: clock and lifecycle (shell/lifecycle.cpp) ----
  void onResume();
  void handleActivate();
  void handleDeactivate();
  void handleKeys(int key);

  // ---- shell: navigation and the input lock (shell/navigation.cpp) ----
  // The input lock: one on/off state, not a counter. While on, the root and
  // everything under it take no pointer input; the stage still does.
  void DisabledFunc();
  void EnabledFunc();
  bool inputLocked() const { return !mouseEnabled && !mouseChildren; }
  void Right_btnFun(const rt::PointerEvent& e);
  void Left_btnFun(const rt::PointerEvent& e);
  void Up_btnFun(const rt::PointerEvent& e);
  void Down_btnFun(const rt::PointerEvent& e);
  // The one-time set-up of the game screens, on the first scene of a game.
  void coomonfunscalls();

  // ---- shell: clock and pause (shell/game_clock.cpp) ----
  void gametimer();
  void pauseGame(const rt::PointerEvent& e);

  // The end-of-game freeze: clocks stopped, controls and bar deaf, no
  // release resolved (shell/game_clock.cpp).
  void allremovedfuns();

  // ---- the save slot (shell/save_calls.cpp) ----
  void saveFun();
  // Writes the whole saved state of the game as it is now and flushes it;
  // saveFun and the pick-up's immediate save both go through it, so that
  // every record on the device is one moment of one game.
  void writeSlot() override;
  void loadFun();
  void resetvaribl();
  // Counted seconds a game can reach (about three years of play); beyond it
  // the score would overflow.
  static constexpr std::int32_t kMaxCountedSeconds = 100'000'000;
  void keepLoadedValuesPlayable();

  // ---- services: advertising and connectivity (shell/advertising.cpp) ----
  void showSmartBanner();
  void destroyAd();
  void banner_new();
  void preloadInterstitialAd();
  void showPendingInterstitial();
  void showInterstitialAd();
  void requestVideoAd();
  void showBreakVideo();
  void initAds();
  void timerFun();
  // Whether an ad break would have an ad to show: the interstitial
  // extension is supported, or the video one with a video ad at hand.
  bool breakHasAdToShow() const;
  void isConnectionOn();
  void onNetwork_ChangeHandler();
  // Replaces the countdown tick with a fresh one (the end of an ad break).
  void restartCountdownTick() { startCountdownTick(); }
  // ---- services: the hint offer (shell/hint_offer.cpp) ----
  void walk_fun(const rt::PointerEvent& e);
  void vid_BtnFun(const rt::PointerEvent& e);    // yes
  void vidNo_BtnFun(const rt::PointerEvent& e);  // no
  void playVideo();
  // The offer's third choice: the next step the player can take, told in
  // three stages on repeated asks (shell/tip_box.cpp).
  void tip_BtnFun(const rt::PointerEvent& e);
  void tipOk_BtnFun(const rt::PointerEvent& e);
  // Writes the tip last asked for into the tip box, in the language in use.
  void showTip();
  // Every close of a video ad, after the next one was asked for: completes
  // an open offer by opening the video page.
  void hintVideoClosed();
  // ---- services: rating, push (shell/rating.cpp) ----
  void openRatingPage(const rt::PointerEvent& e);
  bool ratingSupported() const;
  // Shows a rate button and subscribes it where rating is supported; hides
  // it elsewhere.
  void armRateButton(Clip* rate);
  void setUpPush();
  void setUpRating();
  void setUpVideoAds();
  void setUpAdExtension();
  // ---- services: the news line (shell/news_calls.cpp) ----
  void coomonenterfun();
  void loadscoree();
  void loadscoreea();
  void exta();

 protected:
  void setup() override;
  void drawFrame(int frame, rt::Drawing& d) override;

 private:
  // Subscribes to a signal that outlives this root (the platform's, an
  // extension's, the network's): the handler is dropped once the root is
  // gone, so a restart leaves nothing behind that could reach it.
  template <class S, class F>
  void listen(S& signal, const char* name, F fn) {
    signal.connectWhile(weak_from_this(), rt::ListenerKey::named(this, name), std::move(fn));
  }
  void enterStartFrame();
  void enterTitle();
  void enterInstructions();
  void enterScene(int frame);
  void enterEnd();
  void subscribeLifecycle();
  void subscribeArrows();
  void moveTo(const char* target, bool replayFade);
  // The inventory's part of the first-entry set-up, in three steps that
  // the set-up runs in its own order (shell/inventory_hooks.cpp).
  enum class InventoryStep { Counts, Layout, Items };
  void inventoryGameSetUp(InventoryStep step);
  void clearDragFlag();
  void requestNewsTitle(int which);
  AdExtension* supportedAds();
  void loadInterstitial(bool showWhenLoaded);
  void startCountdownTick();
  void stopCountdownTick();
  void hideHintOffer();

  std::optional<VideoAd> currentVideo_;
  // The step the last tip told of, and how much of it was told (1..3).
  const void* tipStep_ = nullptr;
  int tipStage_ = 0;
  bool toldNoAds_ = false;  // the missing ad extension has been logged
  // Set once the feed's failure has been logged for this entry to "main":
  // its two requests fail alike, and one line says so.
  std::shared_ptr<bool> newsFailureTold_ = std::make_shared<bool>(false);
};

// The root of the tree a clip is in, as the game shell; null when the clip
// is not under an `Ads`.
Ads* adsOf(const rt::Clip& clip);

}  // namespace velmora
