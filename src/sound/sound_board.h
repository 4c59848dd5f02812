#pragma once
// What the game plays, over the platform's mixer: the effects, the ambience
// of the scene the player enters, and the player's mute choice. The choice
// is kept in its own small store, `settings`, beside the save store (never
// in the save record). With no audio device the game is muted for the run
// and the stored choice is left as it was.
#include <memory>
#include <string_view>

#include "runtime/scheduler.h"
#include "runtime/services.h"
#include "runtime/signal.h"
#include "sound/sound_names.h"

namespace velmora {

class SoundBoard {
 public:
  static constexpr const char* kStoreName = "settings";
  static constexpr const char* kMutedKey = "muted";
  // How long one room's ambience takes to give way to the next one's.
  static constexpr double kCrossfadeMs = 1200;

  // Reads the stored choice; any of them may be null. `clock` dates the
  // effects (see lastPlayed).
  void attach(rt::SoundMixer* mixer, rt::StoreProvider* stores, rt::Log* log, const rt::Scheduler* clock = nullptr);

  bool muted() const { return muted_ || !available(); }
  // The settings store the choice is kept in, where the player's other
  // choices (the language) are kept too; null without a store.
  rt::KeyValueStore* settings() const { return settings_.get(); }
  bool available() const { return mixer_ && mixer_->available(); }
  // Keeps the choice in the settings store. Muting stops what plays;
  // unmuting starts nothing (the caller starts the ambience it wants).
  void setMuted(bool on);
  // Emitted after every change of the choice, for the controls that show it.
  rt::Signal<> changed;

  void play(Sfx s);
  // When the last effect was asked for (muted or not), on the clock; -1
  // before the first. A room tells a tap that did nothing by it.
  rt::Micros lastPlayed() const { return lastPlayed_; }
  // The ambience of the scene labelled `scene`, crossfaded in over the one
  // that plays; for a screen without one (the title, the end) the loop
  // fades out.
  void enterScene(std::string_view scene);

 private:
  rt::SoundMixer* mixer_ = nullptr;
  rt::Log* log_ = nullptr;
  const rt::Scheduler* clock_ = nullptr;
  rt::Micros lastPlayed_ = -1;
  std::unique_ptr<rt::KeyValueStore> settings_;
  bool muted_ = false;
};


}  // namespace velmora
