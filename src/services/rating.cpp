// The rating prompt and the rate buttons, and push notifications.
#include "shell/ads.h"

namespace velmora {

void Ads::setUpPush() {
  PushExtension* ext = game_.extensions.push;
  // The null test comes first, since the two calls after it need an extension; one log line covers
  // all three cases.
  if (!ext || !ext->isSupported() || !ext->notificationsAvailable()) {
    log().write("push: notifications are not available on this device");
    return;
  }
  ext->initialise("push-app-id", "000000000000", true);
}

void Ads::setUpRating() {
  RatingExtension* ext = game_.extensions.rating;
  if (!ext || !ext->isSupported()) {
    log().write("rating: the rating prompt is not supported on this device");
    return;
  }
  ext->create("123456", "Rate This App", "If you like this app, please rate it!", "Rate Now", "Ask Me Later",
              "Don't ask again", 0, 3, 0);
  // Each invocation is passed on as appLaunched(). The handler captures `ext` alone and so does
  // not touch this root, but the extension must live as long as the connection.
  if (rt::AppLifecycle* lc = game_.platform.lifecycle) {
    lc->invoked.connect(rt::ListenerKey::named(this, "onInvoke"),
                        [ext](const std::vector<std::string>&) { ext->appLaunched(); });
  }
}

void Ads::openRatingPage(const rt::PointerEvent&) {
  RatingExtension* ext = game_.extensions.rating;
  // Tests for support again, since setUpRating returns early without leaving a record of it.
  if (!ext || !ext->isSupported()) {
    log().write("rating: the rating prompt is not supported on this device");
    return;
  }
  ext->openRatingsPage();
}

}  // namespace velmora
