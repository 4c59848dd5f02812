#pragma once
// The device extensions the game talks to: banner-and-interstitial ads,
// video ads, push notifications and the app-rating prompt. On a device
// without them the pointer in `Extensions` is null and the game writes a
// diagnostic line wherever it would have used one. Events arrive on the
// game thread.
#include <string>

#include "runtime/geom.h"
#include "runtime/signal.h"

namespace velmora {

// The size of an ad as the extension laid it out, in design-canvas units.
struct AdSize {
  int width = 0;
  int height = 0;
};

// The smart banner at the bottom centre of the design canvas (800 x 480),
// as the extensions lay it out. The game keeps every control out of it.
inline constexpr AdSize kSmartBannerSize{320, 50};
inline rt::Rect bannerArea() {
  return rt::Rect::of(400 - kSmartBannerSize.width / 2.0, 480 - kSmartBannerSize.height, kSmartBannerSize.width,
                      kSmartBannerSize.height);
}

class AdExtension {
 public:
  virtual ~AdExtension() = default;
  virtual bool isSupported() const = 0;
  virtual void initialise(const std::string& bannerUnit) = 0;
  virtual void showSmartBannerBottomCentre() = 0;
  virtual void removeBanner() = 0;
  // May refuse while an earlier interstitial is still in use: returns false
  // with `error` set.
  virtual bool loadInterstitial(const std::string& unit, bool showWhenLoaded, std::string& error) = 0;
  virtual bool interstitialReady() const = 0;
  virtual void showPendingInterstitial() = 0;

  rt::Signal<const std::string&, bool> failedToReceive;  // error text, is interstitial
  rt::Signal<bool, AdSize> received;                      // is interstitial, size
  rt::Signal<> screenPresented;
  rt::Signal<> screenDismissed;
  rt::Signal<> leaveApplication;
};

enum class VideoEventKind { Click, Close, Expiring, Purchase, LeftApp, Open, RequestFilled, RequestNotFilled };

struct VideoAd {
  std::string zone;
};

struct VideoEvent {
  VideoEventKind kind = VideoEventKind::Open;
  bool hasAd = false;
  VideoAd ad;        // when hasAd
  std::string zone;  // the zone the event is about
};

class VideoAdExtension {
 public:
  virtual ~VideoAdExtension() = default;
  virtual bool isSupported() const = 0;
  virtual void configure(const std::string& appId, const std::string& zone) = 0;
  virtual void requestAd(const std::string& zone) = 0;
  virtual void showAd(const VideoAd& ad) = 0;
  rt::Signal<const VideoEvent&> event;
};

class PushExtension {
 public:
  virtual ~PushExtension() = default;
  virtual bool isSupported() const = 0;
  virtual bool notificationsAvailable() const = 0;
  virtual void initialise(const std::string& appId, const std::string& sender, bool flag) = 0;

  rt::Signal<const std::string&> alertDismissed;
  // type, raw payload, badge, title
  rt::Signal<const std::string&, const std::string&, int, const std::string&> foregroundNotification;
  rt::Signal<const std::string&, const std::string&, int, const std::string&> resumedFromNotification;
  rt::Signal<> registered;
  rt::Signal<const std::string&, const std::string&> registrationFailed;  // error id, message
};

class RatingExtension {
 public:
  virtual ~RatingExtension() = default;
  virtual bool isSupported() const = 0;
  virtual void create(const std::string& storeAppId, const std::string& title, const std::string& message,
                      const std::string& rateNow, const std::string& later, const std::string& never, int a, int b,
                      int c) = 0;
  virtual void openRatingsPage() = 0;
  virtual void appLaunched() = 0;

  rt::Signal<> rated;
  rt::Signal<> declined;
  rt::Signal<> never;
  rt::Signal<> networkUnavailable;
  rt::Signal<> displayed;
};

// Any of these may be null: the extension is absent on this device.
struct Extensions {
  AdExtension* ads = nullptr;
  VideoAdExtension* video = nullptr;
  PushExtension* push = nullptr;
  RatingExtension* rating = nullptr;
};

}  // namespace velmora
