// The game clock, the score and pause.
#include <cstdint>
#include <limits>
#include <string>

#include "shell/ads.h"
#include "shell/language_choice.h"
#include "state/my_var.h"

namespace velmora {

namespace {
std::string twoDigits(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}
}  // namespace

// One tick of the 1000 ms clock interval: a second counts only while a
// game runs in the foreground, unpaused, online, without the hint offer or
// an ad break on screen.
void Ads::gametimer() {
  rt::Clip* nMc = child("nMc");
  bool breakOn = nMc && nMc->currentLabel() == "adv";
  if (!gametimeStart || timedeactive || gametimePause || MyVar::monVal || MyVar::Hint_clicked || breakOn) return;
  if (timerunss >= kMaxCountedSeconds) return;  // the clock stops rather than overflow
  ++timerunss;
  min = twoDigits(timerunss / 60);
  sec = twoDigits(timerunss % 60);
  // Saturates: a score set from outside (a record, a test) may already be
  // near the int limit.
  score = score > std::numeric_limits<std::int32_t>::max() - 7 ? std::numeric_limits<std::int32_t>::max() : score + 7;
  if (auto* t = childAs<rt::TextField>("timer_txt")) t->setText(min + ":" + sec);
}

void Ads::pauseGame(const rt::PointerEvent&) {
  game_.sound.play(Sfx::Tap);
  Clip* bg = child("pauseBg");
  Clip* btn = child("pause_btn");
  // The banner sits on a layer of its own above the game, where the
  // overlay's dimming cannot reach it: it is taken off while the game is
  // paused and comes back with play.
  if (!gametimePause) {
    if (bg) bg->visible = true;
    // The overlay opens with its language list shut.
    if (auto* list = bg ? bg->childAs<LanguageList>("langList") : nullptr) list->close();
    gametimePause = true;
    if (btn) btn->gotoAndStop(2);
    destroyAd();
  } else {
    gametimePause = false;
    if (btn) btn->gotoAndStop(1);
    if (bg) bg->visible = false;
    banner_new();
  }
}

void Ads::allremovedfuns() {
  if (gid) clock().cancel(gid);
  gid = 0;
  stopCountdownTick();
  gameStatus = true;
  if (Clip* b = child("Right_btn")) b->on(rt::PointerType::Down).disconnect(this, &Ads::Right_btnFun);
  if (Clip* b = child("Left_btn")) b->on(rt::PointerType::Down).disconnect(this, &Ads::Left_btnFun);
  if (Clip* b = child("Up_btn")) b->on(rt::PointerType::Down).disconnect(this, &Ads::Up_btnFun);
  if (Clip* b = child("pause_btn")) b->on(rt::PointerType::Down).disconnect(this, &Ads::pauseGame);
  freezeBar();
}

}  // namespace velmora
