// Banner, interstitial and video ads, the ad-break countdown and the
// connectivity gate.
#include <string>
#include <utility>

#include "services/config.h"
#include "shell/break_clips.h"
#include "shell/ads.h"
#include "state/my_var.h"

namespace velmora {

namespace {
const char* const kNoAds = "ads: the banner-and-interstitial extension is not supported on this device";
}

// The ad extension when this device supports it; otherwise null, with a
// diagnostic line the first time a banner or interstitial call meets that.
AdExtension* Ads::supportedAds() {
  AdExtension* ext = game_.extensions.ads;
  if (!ext || !ext->isSupported()) {
    if (!std::exchange(toldNoAds_, true)) log().write(kNoAds);
    return nullptr;
  }
  return ext;
}

// An interstitial for `ita`; the extension may refuse while an earlier one
// is still in use, and that load is dropped.
void Ads::loadInterstitial(bool showWhenLoaded) {
  AdExtension* ext = supportedAds();
  if (!ext) return;
  std::string error;
  if (!ext->loadInterstitial(config::ita, showWhenLoaded, error)) {
    log().write("Can't load right now- did you wait for the old interstitial to finish?");
  }
}

// A failed interstitial is asked for again at once, while a failed banner is just logged. A
// dismissed ad screen also starts a preload, so that showPendingInterstitial can find one ready
// later.
void Ads::setUpAdExtension() {
  AdExtension* ext = supportedAds();
  if (!ext) return;
  ext->initialise(config::bta);
  listen(ext->failedToReceive, "adFailed", [this](const std::string& error, bool isInterstitial) {
    log().warn("ERROR receiving ad, reason: '" + error + "'");
    if (isInterstitial) preloadInterstitialAd();
  });
  listen(ext->received, "adReceived", [this](bool isInterstitial, AdSize size) {
    log().write(std::string("ads: received ") + (isInterstitial ? "an interstitial " : "a banner ") +
                std::to_string(size.width) + "x" + std::to_string(size.height));
  });
  listen(ext->screenPresented, "adPresented", [this] { log().write("ads: screen presented"); });
  listen(ext->screenDismissed, "adDismissed", [this] { preloadInterstitialAd(); });
  listen(ext->leaveApplication, "adLeave", [this] { log().write("ads: leaving the application"); });
}

void Ads::setUpVideoAds() {
  VideoAdExtension* ext = game_.extensions.video;
  if (!ext || !ext->isSupported()) {
    log().write("video ads: the video ad extension is not supported on this device");
    return;
  }
  listen(ext->event, "video", [this](const VideoEvent& e) {
    // Runs before the switch, whatever the event's kind, so that a RequestFilled event carrying
    // its ad has already set currentVideo_ when the case below tests it. Ads of other zones are
    // ignored.
    if (e.hasAd && e.ad.zone == config::android_video_zone) currentVideo_ = e.ad;
    switch (e.kind) {
      case VideoEventKind::RequestFilled:
        if (currentVideo_) RequestFilled = true;
        break;
      case VideoEventKind::RequestNotFilled:
        RequestFilled = false;
        log().write("video ads: request not filled for zone " + e.zone);
        requestVideoAd();
        break;
      case VideoEventKind::Close:
        log().write("video ads: closed, zone " + e.zone);
        // The flag drops before the new request, so a fill reported during that call is not
        // overwritten. hintVideoClosed does nothing unless the hint offer is open, so closing a
        // break video opens no page.
        RequestFilled = false;
        requestVideoAd();
        hintVideoClosed();
        break;
      default:
        log().write("video ads: event for zone " + e.zone);
        break;
    }
  });
  // Comes after listen, so events raised while configuring already have a handler.
  ext->configure(config::android_app_id, config::android_video_zone);
}

void Ads::showSmartBanner() {
  AdExtension* ext = supportedAds();
  if (!ext) return;
  ext->removeBanner();
  ext->showSmartBannerBottomCentre();
}

void Ads::destroyAd() {
  AdExtension* ext = supportedAds();
  if (!ext) return;
  ext->removeBanner();
}

void Ads::banner_new() {
  if (gametimeStart) showSmartBanner();
}

void Ads::preloadInterstitialAd() { loadInterstitial(false); }

void Ads::showPendingInterstitial() {
  AdExtension* ext = supportedAds();
  if (!ext) return;
  if (ext->interstitialReady()) {
    ext->showPendingInterstitial();
  } else {
    log().write("The interstitial is not yet preloaded!");
  }
}

void Ads::showInterstitialAd() { loadInterstitial(true); }

void Ads::requestVideoAd() {
  VideoAdExtension* ext = game_.extensions.video;
  if (!ext || !ext->isSupported()) {
    log().write("video ads: no video ad extension; no video requested");
    return;
  }
  ext->requestAd(config::android_video_zone);
}

// Being offline (monVal) or having no ad yet skips the video quietly; the break card runs on to
// its end either way.
void Ads::showBreakVideo() {
  VideoAdExtension* ext = game_.extensions.video;
  if (MyVar::monVal || !ext || !ext->isSupported() || !currentVideo_) return;
  ext->showAd(*currentVideo_);
}

void Ads::startCountdownTick() {
  // tInt is 0 when no interval runs. Cancelling the old one first keeps a restart from leaving two
  // running, which would take two seconds off per second.
  if (tInt) clock().cancel(tInt);
  tInt = clock().every(1000, rt::guardedBy(*this, [this] { timerFun(); }));
}

void Ads::stopCountdownTick() {
  if (tInt) clock().cancel(tInt);
  tInt = 0;
}

void Ads::initAds() {
  if (!gameStatus) {
    timeCnt = game_.adBreakSeconds;
    startCountdownTick();
  } else {
    stopCountdownTick();
  }
}

bool Ads::breakHasAdToShow() const {
  const AdExtension* ads = game_.extensions.ads;
  const VideoAdExtension* video = game_.extensions.video;
  return (ads && ads->isSupported()) || (video && video->isSupported() && currentVideo_);
}

void Ads::timerFun() {
  rt::Clip* nMc = child("nMc");
  bool breakOn = nMc && nMc->currentLabel() == "adv";
  if (!gametimeStart || timedeactive || gametimePause || MyVar::monVal || MyVar::Hint_clicked || gameStatus ||
      breakOn) {
    return;
  }
  timeCnt -= 1;
  const bool adComing = breakHasAdToShow();
  if (auto* txt1 = childAs<rt::TextField>("txt1")) {
    txt1->setText(std::to_string(static_cast<long long>(timeCnt)));
    // A short notice before a break that will show an ad, and nothing on a
    // device where no ad can be shown.
    txt1->visible = adComing && timeCnt > 0 && timeCnt <= BreakCountdownText::kNoticeSeconds;
  }
  if (timeCnt <= 0) {
    timeCnt = game_.adBreakSeconds;
    if (!adComing) {
      // Nothing to show: the break is skipped and the countdown runs on.
      log().write("ads: no ad to show; the ad break is skipped");
    } else if (nMc) {
      nMc->gotoAndStop("adv");
    }
    startCountdownTick();
  }
}

void Ads::isConnectionOn() {
  bool online = false;
  if (rt::NetworkMonitor* net = game_.platform.network) {
    for (const auto& itf : net->interfaces()) online = online || itf.active;
  }
  hasWifi = online;
  bool armed = once || MyVar::monopen;
  if (online) {
    // The notice belongs to the spell offline it was started for: back
    // online, it never shows, even if the connection goes again before
    // its 2000 ms are up.
    clock().cancel(offlineDelay);
    offlineDelay = 0;
    if (Clip* popUp = child("popUp")) popUp->visible = false;
    if (armed && MyVar::monVal) {
      MyVar::monVal = false;
      if (gametimeStart) showSmartBanner();
    }
  } else if (armed) {
    // A new offline result while the notice is on its way changes nothing;
    // a delay left from before the hold was cleared (a new game) is dropped.
    if (MyVar::monVal && clock().active(offlineDelay)) return;
    clock().cancel(offlineDelay);
    MyVar::monVal = true;
    offlineDelay = clock().after(2000, rt::guardedBy(*this, [this] {
      offlineDelay = 0;
      if (!MyVar::monVal) return;
      if (game_.platform.sound) game_.platform.sound->stopAll();
      if (Clip* popUp = child("popUp")) popUp->visible = true;
    }));
  }
}

void Ads::onNetwork_ChangeHandler() { isConnectionOn(); }

}  // namespace velmora
