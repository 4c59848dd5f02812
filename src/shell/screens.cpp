// The root's screens: the start frame, the title, the instructions and the
// end screen, and the operations their controls run.
#include <string>

#include "shell/ads.h"
#include "state/my_var.h"

namespace velmora {

using rt::PointerType;

namespace {

// The counted seconds as the end screen shows the time played: minutes
// (as many as there are), a colon, two-digit seconds ("3:04", "62:05").
std::string playedTime(int seconds) {
  if (seconds < 0) seconds = 0;
  const int s = seconds % 60;
  return std::to_string(seconds / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace

void Ads::enterStartFrame() {
  // Every field starts from its start value before the connectivity check
  // below records its result.
  resetFields();
  if (rt::NetworkMonitor* net = game_.platform.network) {
    net->interfaces();
    if (Clip* popUp = child("popUp")) popUp->visible = false;
    isConnectionOn();
    listen(net->changed, "onNetwork_ChangeHandler", [this] { onNetwork_ChangeHandler(); });
  } else {
    log().write("network: no network monitor on this device");
  }
  stop();
  // The app fits the design canvas into the window, its aspect kept, and
  // turns touches into single-point pointer events.
  gametimePause = gameStatus = timedeactive = gametimeStart = false;
  timeCnt = 0;
  subscribeLifecycle();
}

void Ads::enterTitle() {
  stop();
  game_.sound.enterScene(currentLabel());
  armRateButton(child("rateBtn"));
  if (Clip* play = child("play_btn")) {
    play->handCursor = true;
    play->on(PointerType::Down).connect(this, &Ads::playNow1);
  }
  Clip* load = child("loadbtn");
  if (!load) return;
  rt::KeyValueStore* so = MyVar::so;
  if (!so || so->size() == 0) {
    load->gotoAndStop(1);
  } else if (so->getInt("lastFrame", 0) >= 1) {
    load->visible = true;
    load->gotoAndStop(2);
    load->handCursor = true;
    load->on(PointerType::Click).connect(this, &Ads::loadbtn_fun);
  }
}

void Ads::enterInstructions() {
  stop();
  armRateButton(child("rateBtn"));
  if (Clip* next = child("next_btns")) {
    next->handCursor = true;
    next->on(PointerType::Down).connect(this, &Ads::nxtpage);
  }
}

void Ads::enterEnd() {
  stop();
  game_.sound.enterScene(currentLabel());
  game_.sound.play(Sfx::EndScreen);
  armRateButton(child("rateBtn"));
  gametimeStart = false;
  gameStatus = true;
  runtime().stage.setPointerVisible(true);
  destroyAd();
  if (auto* total = childAs<rt::TextField>("total_txt")) total->setText(std::to_string(score));
  if (auto* played = childAs<rt::TextField>("time_txt")) played->setText(playedTime(timerunss));
  if (Clip* again = child("again_btn")) {
    again->handCursor = true;
    again->on(PointerType::Down).connect(this, &Ads::playNow);
  }
}

void Ads::playNow1(const rt::PointerEvent&) {
  game_.sound.play(Sfx::Tap);
  // A Load pressed just before (its 200 ms delay still running) is dropped:
  // the new game starts from nothing, with no game counted as running.
  if (resumeDelay) {
    clock().cancel(resumeDelay);
    resumeDelay = 0;
    gametimeStart = false;
    stopCountdownTick();
    MyVar::reset_fun();
    resetvaribl();
  }
  if (MyVar::so) MyVar::so->clear();
  gotoAndStop("instrcutionpage");
}

void Ads::loadbtn_fun(const rt::PointerEvent&) {
  game_.sound.play(Sfx::Tap);
  gametimeStart = true;
  startCountdownTick();
  showSmartBanner();
  loadFun();
  if (resumeDelay) clock().cancel(resumeDelay);
  resumeDelay = clock().after(200, rt::guardedBy(*this, [this] {
    resumeDelay = 0;
    // Play pressed meanwhile took the player elsewhere; the resume is off.
    if (currentFrame() != kTitleFrame) return;
    // A game saved once its escape had begun is over: it resumes on the end
    // screen with the score saved at the freeze, and no clock or countdown
    // runs again to add to it.
    if (MyVar::done5) {
      stopCountdownTick();
      gotoAndStop(kEndFrame);
      return;
    }
    int frame = MyVar::lastFrame;
    if (frame < kFirstScene || frame > kLastScene) {
      // Only scene entries write lastFrame; anything else is a damaged
      // record, and the game resumes from the first scene.
      log().warn("load: saved lastFrame " + std::to_string(frame) + " is not a scene; resuming on \"main\"");
      frame = kFirstScene;
    }
    gotoAndStop(frame);
  }));
}

void Ads::nxtpage(const rt::PointerEvent&) {
  game_.sound.play(Sfx::Tap);
  gametimeStart = true;
  MyVar::monopen = true;
  initAds();
  showSmartBanner();
  gotoAndStop("main");
}

void Ads::playNow(const rt::PointerEvent&) {
  game_.sound.play(Sfx::Tap);
  gametimeStart = false;
  gameStatus = false;
  stopCountdownTick();
  destroyAd();
  if (MyVar::so) MyVar::so->clear();
  MyVar::reset_fun();
  resetvaribl();
  gotoAndStop("playpage");
}

void Ads::nExitFun() {
  saveFun();
  if (game_.platform.lifecycle) game_.platform.lifecycle->quit();
}

}  // namespace velmora
