/*
 * Holds sound back until arrived() is called: a single play before then is dropped, while the
 * latest loop asked for is kept and started on arrival.
 */
#include "platform/browser.h"

namespace velmora::rt {

void PageSoundMixer::play(const std::string& name) {
  if (in_) mixer_.play(name);
}

void PageSoundMixer::loop(const std::string& name, double fadeMs) {
  if (in_) {
    mixer_.loop(name, fadeMs);
    return;
  }
  waitingLoop_ = name;
  waitingFade_ = fadeMs;
}

void PageSoundMixer::stopAll() {
  // Otherwise a loop stopped while waiting would still start in arrived().
  waitingLoop_.clear();
  mixer_.stopAll();
}

void PageSoundMixer::arrived() {
  if (in_) return;
  in_ = true;
  if (!waitingLoop_.empty()) mixer_.loop(waitingLoop_, waitingFade_);
  waitingLoop_.clear();
}

}  // namespace velmora::rt
