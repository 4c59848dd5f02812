/*
 * Requests are logged as they arrive and answered kAnswerMs later from the clock, so the game's
 * handlers run after its own call has returned. What the test has set decides the answer. An
 * interstitial or a video stays on screen until the test calls dismiss or close, which emit their
 * event at once and need no clock.
 */
#include "services/fake_extensions.h"

namespace velmora {

void FakeAdExtension::later(std::function<void()> fn) {
  // The queued functions capture the fake and are not cancelled here, so it must still exist when
  // the clock runs them.
  if (clock_) clock_->after(kAnswerMs, std::move(fn));
}

void FakeAdExtension::showSmartBannerBottomCentre() {
  say("show banner");
  bannerShown_ = true;
  later([this] { received.emit(false, kBannerSize); });
}

bool FakeAdExtension::loadInterstitial(const std::string& unit, bool showWhenLoaded, std::string& error) {
  if (refusing) {
    error = "an interstitial is still in use";
    say("refused to load " + unit);
    return false;
  }
  say(std::string(showWhenLoaded ? "load and show " : "preload ") + unit);
  // Cleared at once, so only one load fails. The call still returns true, since the failure is
  // reported by the signal.
  if (failNext) {
    failNext = false;
    later([this] { failedToReceive.emit("no ad to show (the test made it fail)", true); });
    return true;
  }
  later([this, showWhenLoaded] {
    received.emit(true, kFullScreenSize);
    if (showWhenLoaded) {
      onScreen_ = true;
      screenPresented.emit();
    }
  });
  return true;
}

void FakeAdExtension::showPendingInterstitial() {
  say("show pending interstitial");
  if (!ready) return;
  onScreen_ = true;
  later([this] { screenPresented.emit(); });
}

bool FakeAdExtension::dismiss() {
  if (!onScreen_) return false;
  onScreen_ = false;
  say("dismissed");
  screenDismissed.emit();
  return true;
}

void FakeVideoAdExtension::requestAd(const std::string& zone) {
  log_.write("fake video: request " + zone);
  pending_ = zone;
  answerSoon();
}

void FakeVideoAdExtension::showAd(const VideoAd& ad) {
  log_.write("fake video: show " + ad.zone);
  showing_ = ad;
}

void FakeVideoAdExtension::setFilled(bool filled) {
  filled_ = filled;
  answerSoon();
}

void FakeVideoAdExtension::answerSoon() {
  // One timer serves both orders, a request before setFilled or after it. A second request within
  // the 100 ms only replaces pending_, so one answer goes out, for the latest zone.
  if (!clock_ || !filled_ || !pending_ || answerDue_) return;
  answerDue_ = true;
  clock_->after(kAnswerMs, [this] {
    answerDue_ = false;
    if (!pending_ || !filled_) return;
    VideoEvent e;
    e.zone = *pending_;
    // Cleared before the event goes out, so that a request made by a handler is not wiped.
    pending_.reset();
    if (*filled_) {
      e.kind = VideoEventKind::RequestFilled;
      e.hasAd = true;
      e.ad = VideoAd{e.zone};
    } else {
      e.kind = VideoEventKind::RequestNotFilled;
    }
    event.emit(e);
  });
}

bool FakeVideoAdExtension::close() {
  if (!showing_) return false;
  VideoEvent e;
  e.kind = VideoEventKind::Close;
  e.hasAd = true;
  e.ad = *showing_;
  e.zone = showing_->zone;
  showing_.reset();
  log_.write("fake video: closed " + e.zone);
  event.emit(e);
  return true;
}

void FakeRatingExtension::create(const std::string& storeAppId, const std::string& title, const std::string& message,
                                 const std::string& rateNow, const std::string& later, const std::string& never, int a,
                                 int b, int c) {
  log_.write("fake rating: create " + storeAppId + " | " + title + " | " + message + " | " + rateNow + " | " + later +
             " | " + never + " | " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
}

}  // namespace velmora
