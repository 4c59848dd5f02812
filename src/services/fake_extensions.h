#pragma once
// Stand-ins for the device extensions, for tests and the playtest runner:
// each call is written to the diagnostic log as "fake <extension>: <call>",
// and the answers (supported, ready, refusing, filled) are set by the test.
// With a clock the fakes answer the way a device does, a moment later on
// the game's thread; without one they never answer by themselves.
#include <optional>
#include <string>

#include "runtime/log.h"
#include "runtime/scheduler.h"
#include "services/extensions.h"

namespace velmora {

class FakeAdExtension : public AdExtension {
 public:
  static constexpr double kAnswerMs = 100;
  static constexpr AdSize kBannerSize = kSmartBannerSize;
  static constexpr AdSize kFullScreenSize{800, 480};

  explicit FakeAdExtension(rt::Log& log, rt::Scheduler* clock = nullptr) : log_(log), clock_(clock) {}
  bool supported = true;
  bool ready = false;      // a preloaded interstitial can be shown
  bool refusing = false;   // loads are refused (an interstitial still in use)
  bool failNext = false;   // the next load fails with an error text

  bool isSupported() const override { return supported; }
  void initialise(const std::string& unit) override { say("initialise " + unit); }
  void showSmartBannerBottomCentre() override;
  void removeBanner() override {
    say("remove banner");
    bannerShown_ = false;
  }
  bool loadInterstitial(const std::string& unit, bool showWhenLoaded, std::string& error) override;
  bool interstitialReady() const override { return ready; }
  void showPendingInterstitial() override;

  // Whether the banner is on screen, over bannerArea().
  bool bannerShown() const { return bannerShown_; }
  // Whether an interstitial is on screen (shown and not yet dismissed).
  bool onScreen() const { return onScreen_; }
  // The player dismisses the interstitial on screen; false when none is.
  bool dismiss();

 private:
  void say(const std::string& what) { log_.write("fake ads: " + what); }
  void later(std::function<void()> fn);
  rt::Log& log_;
  rt::Scheduler* clock_;
  bool onScreen_ = false;
  bool bannerShown_ = false;
};

class FakeVideoAdExtension : public VideoAdExtension {
 public:
  static constexpr double kAnswerMs = 100;

  explicit FakeVideoAdExtension(rt::Log& log, rt::Scheduler* clock = nullptr) : log_(log), clock_(clock) {}
  bool supported = true;
  bool isSupported() const override { return supported; }
  void configure(const std::string& appId, const std::string& zone) override {
    log_.write("fake video: configure " + appId + " " + zone);
  }
  void requestAd(const std::string& zone) override;
  void showAd(const VideoAd& ad) override;

  // Whether requests are filled; until this is set they are not answered.
  void setFilled(bool filled);
  // The ad on screen closes and sends its close event; false when none is.
  bool close();
  bool showing() const { return showing_.has_value(); }

 private:
  void answerSoon();
  rt::Log& log_;
  rt::Scheduler* clock_;
  std::optional<bool> filled_;
  std::optional<std::string> pending_;  // the zone of the request not yet answered
  bool answerDue_ = false;
  std::optional<VideoAd> showing_;
};

class FakeRatingExtension : public RatingExtension {
 public:
  explicit FakeRatingExtension(rt::Log& log) : log_(log) {}
  bool supported = true;
  bool isSupported() const override { return supported; }
  void create(const std::string& storeAppId, const std::string& title, const std::string& message,
              const std::string& rateNow, const std::string& later, const std::string& never, int a, int b,
              int c) override;
  void openRatingsPage() override { log_.write("fake rating: open the ratings page"); }
  void appLaunched() override { log_.write("fake rating: app launched"); }

 private:
  rt::Log& log_;
};

class FakePushExtension : public PushExtension {
 public:
  explicit FakePushExtension(rt::Log& log) : log_(log) {}
  bool supported = true;
  bool available = true;  // notifications are available on the device
  bool isSupported() const override { return supported; }
  bool notificationsAvailable() const override { return available; }
  void initialise(const std::string& appId, const std::string& sender, bool flag) override {
    log_.write("fake push: initialise " + appId + " " + sender + (flag ? " true" : " false"));
  }

 private:
  rt::Log& log_;
};

}  // namespace velmora
