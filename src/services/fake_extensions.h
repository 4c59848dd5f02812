#pragma once
// Stand-ins for the device extensions, for tests and the playtest runner:
// each call is written to the diagnostic log as "fake <extension>: <call>",
// and the answers (supported, ready, refusing) are set by the test.
#include <string>

#include "runtime/log.h"
#include "services/extensions.h"

namespace velmora {

class FakeAdExtension : public AdExtension {
 public:
  explicit FakeAdExtension(rt::Log& log) : log_(log) {}
  bool supported = true;
  bool ready = false;      // a preloaded interstitial can be shown
  bool refusing = false;   // loads are refused (an interstitial still in use)

  bool isSupported() const override { return supported; }
  void initialise(const std::string& unit) override { say("initialise " + unit); }
  void showSmartBannerBottomCentre() override { say("show banner"); }
  void removeBanner() override { say("remove banner"); }
  bool loadInterstitial(const std::string& unit, bool showWhenLoaded, std::string& error) override;
  bool interstitialReady() const override { return ready; }
  void showPendingInterstitial() override { say("show pending interstitial"); }

 private:
  void say(const std::string& what) { log_.write("fake ads: " + what); }
  rt::Log& log_;
};

class FakeVideoAdExtension : public VideoAdExtension {
 public:
  explicit FakeVideoAdExtension(rt::Log& log) : log_(log) {}
  bool supported = true;
  bool isSupported() const override { return supported; }
  void configure(const std::string& appId, const std::string& zone) override {
    log_.write("fake video: configure " + appId + " " + zone);
  }
  void requestAd(const std::string& zone) override { log_.write("fake video: request " + zone); }
  void showAd(const VideoAd& ad) override { log_.write("fake video: show " + ad.zone); }

 private:
  rt::Log& log_;
};

}  // namespace velmora
