#pragma once
// Starts the game on a runtime and the platform's services, and restarts
// it the way a killed app comes back: memory lost, only what the store
// flushed to the device survives. The window app and the playtest runner
// both run the game through this.
#include <memory>

#include "shell/ads.h"

namespace velmora {

class GameHost {
 public:
  GameHost(rt::Runtime& runtime, rt::Services platform, Extensions extensions = {}, std::string dataDir = {});
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Opens the save store, makes the root and puts it on the stage, which
  // runs the start frame.
  void start();
  // The app dies without saving and a new instance starts on the same store.
  void restart();

  Ads& ads() { return *ads_; }
  GameContext& context() { return context_; }

 private:
  void stopInstance();

  GameContext context_;
  std::shared_ptr<Ads> ads_;
};

}  // namespace velmora
