#pragma once
// House ads: the ad extensions of the window app. A desktop window has no
// ad network, so the app shows the studio's own games instead, the way a
// small studio cross-promotes: a banner strip at the bottom centre, an
// interstitial card whose close control appears after a short countdown,
// and a "video", a short animated card that closes by itself.
//
// They are drawn on a layer of their own over the game (`layer()`, its own
// stage), take the pointer where they are on screen (`takesPointer`), and
// answer on the game's thread: every event is sent from the game clock, a
// moment after the call that caused it, never from inside the call.
#include <memory>
#include <optional>
#include <string>

#include "runtime/runtime.h"
#include "runtime/services.h"
#include "services/extensions.h"

namespace velmora {

class HouseAds;

class HouseAdExtension : public AdExtension {
 public:
  explicit HouseAdExtension(HouseAds& ads) : ads_(ads) {}
  bool isSupported() const override;
  void initialise(const std::string& bannerUnit) override;
  void showSmartBannerBottomCentre() override;
  void removeBanner() override;
  // Refused while an interstitial is loading, waiting to be shown or on
  // screen.
  bool loadInterstitial(const std::string& unit, bool showWhenLoaded, std::string& error) override;
  bool interstitialReady() const override;
  void showPendingInterstitial() override;

 private:
  HouseAds& ads_;
};

class HouseVideoExtension : public VideoAdExtension {
 public:
  explicit HouseVideoExtension(HouseAds& ads) : ads_(ads) {}
  bool isSupported() const override;
  void configure(const std::string& appId, const std::string& zone) override;
  // Always filled: there is always one of our own games to show.
  void requestAd(const std::string& zone) override;
  void showAd(const VideoAd& ad) override;

 private:
  HouseAds& ads_;
};

class HouseAds {
 public:
  // How long the house ads take to answer, and how long they stay.
  static constexpr double kAnswerMs = 300;
  static constexpr int kCloseAfterFrames = 90;  // the interstitial's countdown, 3 s
  static constexpr int kVideoFrames = 150;      // the "video", 5 s
  static constexpr AdSize kBannerSize = kSmartBannerSize;
  static constexpr AdSize kFullScreenSize{800, 480};

  // `supported` false: both extensions say so, as on a device without them.
  HouseAds(rt::Runtime& runtime, rt::Log& log, rt::Browser* browser, bool supported);
  ~HouseAds();

  AdExtension& banners() { return banners_; }
  VideoAdExtension& videos() { return videos_; }

  // The layer over the game, drawn after it; pointer events at points
  // where `takesPointer` holds go to it instead of the game.
  rt::Stage& layer() { return layer_; }
  bool takesPointer(rt::Point p) const;

  // What is on screen, for the app and tests.
  bool bannerShown() const;
  bool interstitialShown() const;
  bool videoShown() const;
  // The player closes the full-screen ad on screen (its close control);
  // false when there is none or its close control is not there yet.
  bool closeFullScreen();
  // The player taps the ad's game: its store page opens and the app is
  // left; false when nothing is there to tap.
  bool tapBanner();

 private:
  friend class HouseAdExtension;
  friend class HouseVideoExtension;
  friend class HouseCard;
  void later(std::function<void()> fn);
  void showCard(bool video);
  void cardEnded();
  void openGame(int game);
  int nextGame();

  rt::Runtime& runtime_;
  rt::Log& log_;
  rt::Browser* browser_;
  bool supported_;
  HouseAdExtension banners_{*this};
  HouseVideoExtension videos_{*this};
  rt::Stage layer_;
  std::shared_ptr<rt::Clip> root_;
  int game_ = 0;
  // Interstitials: loading, loaded and waiting, on screen.
  bool loading_ = false;
  bool loaded_ = false;
  bool showWhenLoaded_ = false;
  // A full-screen ad asked for while the other one is on screen waits for
  // it to close.
  bool interstitialWaiting_ = false;
  std::optional<VideoAd> videoWaiting_;
  std::optional<VideoAd> videoOnScreen_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora
