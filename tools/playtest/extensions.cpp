// The fake device extensions' answers and events: `ads`, `video`, `rating`
// and `push` lines of a playtest script, and `sound device on/off`.
#include "runner.h"

namespace velmora::playtest {

// The word count picks the branch: three words set an answer on a fake that stays until changed,
// two words fire an event once, and another count is a script error. A false return makes step()
// fail and run() stop at that line, so a mistyped name never passes for a quiet no-op.
bool Runner::extension(const Command& c) {
  const auto& w = c.words;
  const std::string& cmd = w[0];
  World& world = *world_;
  // Answers read when the root is made (support) take effect at the next
  // `restart`; the others at once.
  if (w.size() == 3) {
    // The on/off word is checked before the name, so `ads foo maybe` gets the usage message, not
    // "no such answer".
    if (w[2] != "on" && w[2] != "off") return error(c, cmd + " WHAT on/off");
    bool on = w[2] == "on";
    const std::string& what = w[1];
    // Both words have to match: `ads ready on` is accepted, while `video ready on` falls through
    // to the error.
    if (cmd == "ads" && what == "supported") world.ads.supported = on;
    else if (cmd == "ads" && what == "ready") world.ads.ready = on;
    else if (cmd == "ads" && what == "refusing") world.ads.refusing = on;
    else if (cmd == "video" && what == "supported") world.video.supported = on;
    else if (cmd == "video" && what == "filled") world.video.setFilled(on);
    else if (cmd == "rating" && what == "supported") world.rating.supported = on;
    else if (cmd == "push" && what == "supported") world.push.supported = on;
    else if (cmd == "push" && what == "available") world.push.available = on;
    else if (cmd == "sound" && what == "device") world.fakes.sound.setAvailable(on);
    else return error(c, "no such answer: " + cmd + " " + what);
    return true;
  }
  if (w.size() != 2) return error(c, cmd + " WHAT [on/off]");
  const std::string& what = w[1];
  if (cmd == "ads" && what == "dismiss") {
    // With no ad up this ends the script as an ERROR instead of counting a FAIL, since the
    // script's own picture of the game is wrong.
    if (!world.ads.dismiss()) return error(c, "no full-screen ad is on screen");
  } else if (cmd == "ads" && what == "fail") {
    world.ads.failNext = true;
  } else if (cmd == "video" && what == "close") {
    if (!world.video.close()) return error(c, "no video ad is on screen");
  } else if (cmd == "rating" && what == "rated") {
    world.rating.rated.emit();
  } else if (cmd == "rating" && what == "declined") {
    world.rating.declined.emit();
  } else if (cmd == "rating" && what == "never") {
    world.rating.never.emit();
  } else if (cmd == "rating" && what == "offline") {
    world.rating.networkUnavailable.emit();
  } else if (cmd == "rating" && what == "displayed") {
    world.rating.displayed.emit();
  } else if (cmd == "push" && what == "dismissed") {
    world.push.alertDismissed.emit("the test's alert");
  } else if (cmd == "push" && what == "foreground") {
    // Foreground and resumed carry different payloads, {"x":1} and {"x":2}, so a script can tell
    // from the game's reaction which of the two arrived.
    world.push.foregroundNotification.emit("alert", "{\"x\":1}", 3, "New rooms");
  } else if (cmd == "push" && what == "resumed") {
    world.push.resumedFromNotification.emit("alert", "{\"x\":2}", 1, "Come back");
  } else if (cmd == "push" && what == "registered") {
    world.push.registered.emit();
  } else if (cmd == "push" && what == "failed") {
    world.push.registrationFailed.emit("E42", "no service");
  } else {
    return error(c, "no such event: " + cmd + " " + what);
  }
  return true;
}

}  // namespace velmora::playtest
