/*
 * Passes effects and scene ambience to the mixer unless muted, and keeps the mute choice in its
 * own store. `attach` comes first: until then there is no mixer and everything counts as muted.
 */
#include "sound/sound_board.h"

#include <string>


namespace velmora {

void SoundBoard::attach(rt::SoundMixer* mixer, rt::StoreProvider* stores, rt::Log* log,
                        const rt::Scheduler* clock) {
  mixer_ = mixer;
  log_ = log;
  clock_ = clock;
  lastPlayed_ = -1;
  settings_ = stores ? stores->open(kStoreName) : nullptr;
  // Without a store the choice starts as unmuted.
  muted_ = settings_ && settings_->getBool(kMutedKey, false);
}

void SoundBoard::setMuted(bool on) {
  if (on && mixer_) mixer_->stopAll();
  if (on != muted_) {
    muted_ = on;
    if (settings_) {
      settings_->set(kMutedKey, on);
      settings_->flush();
    }
  }
  changed.emit();
}

void SoundBoard::play(Sfx s) {
  // Noted before the mute test, so muted effects count too.
  if (clock_) lastPlayed_ = clock_->now();
  // Also covers a null mixer, which makes the call below valid.
  if (muted()) return;
  mixer_->play(std::string(nameOf(s)));
}

void SoundBoard::enterScene(std::string_view scene) {
  if (muted()) return;
  std::string ambience;  // none: the loop fades out
  for (int i = 0; i < int(Ambience::kCount); ++i) {
    if (kAmbienceScenes[i] == scene) ambience = kAmbienceNames[i];
  }
  mixer_->loop(ambience, kCrossfadeMs);
}

}  // namespace velmora
