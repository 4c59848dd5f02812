// The rating prompt and the rate buttons, and push notifications.
#include "services/config.h"
#include "runtime/words.h"
#include "shell/ads.h"

namespace velmora {

// Connects nothing unless the extension exists, is supported and has notifications available; a
// failed check is logged and ends the call before `initialise`. An extension that is supported but
// has no notifications gets its own log line, while a missing or unsupported one gets the other.
void Ads::setUpPush() {
  PushExtension* ext = game_.extensions.push;
  if (!ext || !ext->isSupported() || !ext->notificationsAvailable()) {
    if (ext && ext->isSupported()) {
      log().write("Notifications are not available!");
    } else {
      log().write("push: notifications are not available on this device");
    }
    return;
  }
  ext->initialise(config::push_app_id, config::push_sender, true);
  // The game takes no action on push events beyond noting them.
  listen(ext->alertDismissed, "push", [this](const std::string& alert) { log().write("push: alert dismissed: " + alert); });
  // The second string is taken only to match the signal and is not written to the log; the same
  // holds for the resumed signal below.
  listen(ext->foregroundNotification, "push", [this](const std::string& type, const std::string&, int badge, const std::string& title) {
        log().write("push: notification in the foreground: " + type + " \"" + title + "\" badge " +
                    std::to_string(badge));
      });
  listen(ext->resumedFromNotification, "push", [this](const std::string& type, const std::string&, int badge, const std::string& title) {
        log().write("push: resumed from a notification: " + type + " \"" + title + "\" badge " +
                    std::to_string(badge));
      });
  listen(ext->registered, "push", [this] { log().write("push: registered"); });
  listen(ext->registrationFailed, "push", [this](const std::string& id, const std::string& message) {
                                    log().warn("push: registration failed: " + id + " " + message);
                                  });
}

// Returns before `create` when the extension is missing or unsupported, so the listeners below are
// connected only after a prompt was made. The five on the prompt just write to the log; the
// player's answer changes no game state here.
void Ads::setUpRating() {
  RatingExtension* ext = game_.extensions.rating;
  if (!ext || !ext->isSupported()) {
    log().write("rating: the rating prompt is not supported on this device");
    return;
  }
  // The prompt is made once, in the language the game starts in.
  ext->create("123456", rt::tr("rating.title"), rt::tr("rating.message"), rt::tr("rating.rate_now"),
              rt::tr("rating.later"), rt::tr("rating.never"), 0, 3, 0);
  listen(ext->rated, "rating", [this] { log().write("User did rate!"); });
  listen(ext->declined, "rating", [this] { log().write("user declined to rate."); });
  listen(ext->never, "rating", [this] { log().write("user will never rate!"); });
  listen(ext->networkUnavailable, "rating", [this] { log().write("Prompt could not be shown (internet connection?)"); });
  listen(ext->displayed, "rating", [this] { log().write("Prompt is showing"); });
  if (rt::AppLifecycle* lc = game_.platform.lifecycle) {
    // Each `invoked` event is passed on as `appLaunched`, its arguments ignored. The handler holds
    // the bare `ext` pointer, so the extension has to outlive this connection.
    listen(lc->invoked, "onInvoke",
                        [ext](const std::vector<std::string>&) { ext->appLaunched(); });
  }
}

bool Ads::ratingSupported() const {
  const RatingExtension* ext = game_.extensions.rating;
  return ext && ext->isSupported();
}

// A rate button where the rating prompt can answer it; hidden where
// nothing could, so that no control sits on screen that does nothing.
void Ads::armRateButton(Clip* rate) {
  // The screens pass the result of `child("rateBtn")` unchecked, so null means there is no button
  // to arm.
  if (!rate) return;
  rate->visible = ratingSupported();
  if (rate->visible) rate->on(rt::PointerType::Down).connect(this, &Ads::openRatingPage);
}

// Checks the extension again, so the handler does not rely on `armRateButton` having hidden the
// button.
void Ads::openRatingPage(const rt::PointerEvent&) {
  RatingExtension* ext = game_.extensions.rating;
  if (!ext || !ext->isSupported()) {
    log().write("rating: the rating prompt is not supported on this device");
    return;
  }
  ext->openRatingsPage();
}

}  // namespace velmora
