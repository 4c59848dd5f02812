// The app going to the background and coming back, and the back key.
#include "shell/ads.h"
#include "shell/mute_button.h"

namespace velmora {

namespace {
// The ad-break clip's inner animation, when a break is showing.
rt::Clip* breakAnimation(Ads& ads) {
  rt::Clip* nMc = ads.child("nMc");
  if (!nMc || nMc->currentLabel() != "adv") return nullptr;
  return nMc->child("ins");
}
}  // namespace

void Ads::handleActivate() {
  if (game_.platform.lifecycle) game_.platform.lifecycle->keepAwake(true);
}

void Ads::handleDeactivate() {
  if (game_.platform.sound) game_.platform.sound->stopAll();
  if (rt::Clip* ins = breakAnimation(*this)) {
    int f = ins->currentFrame();
    if (f >= 2 && f <= 88) {
      adStatus = true;
      ins->stop();
    }
  }
  if (gametimeStart) timedeactive = true;
  if (once) saveFun();
}

void Ads::onResume() {
  if (rt::Clip* ins = breakAnimation(*this); ins && adStatus) {
    adStatus = false;
    ins->play();
  }
  timedeactive = false;
}

// The back key is left to the platform: it takes the app to the
// background, and the deactivation saves.
// `M` toggles the sound, as the mute buttons do.
void Ads::handleKeys(int key) {
  if (key == 'm' || key == 'M') toggleMute(*this);
}

}  // namespace velmora
