/*
 * Brings the game up on a runtime and takes it down again. The constructor does the set-up that
 * outlasts a restart, start builds one instance from the store upwards, and stopInstance clears
 * it; restart is the two in turn on the same context_.
 */
#include "shell/host.h"

#include "art/languages.h"
#include "services/language.h"

#include "shell/exit_controls.h"
#include "shell/hud.h"
#include "shell/splash.h"
#include "state/my_var.h"
#include "state/save_slot.h"

namespace velmora {

GameHost::GameHost(rt::Runtime& runtime, rt::Services platform, Extensions extensions, std::string dataDir)
    : context_{runtime, platform, extensions, std::move(dataDir)} {
  art::installLanguages(platform.log);
  // The shell's classes that code may make by name.
  rt::ClassRegistry& classes = runtime.classes;
  classes.add<QuitNotice>("QuitNotice");
  classes.add<ReplayClip>("ReplayClip");
  classes.add<ExitPanel>("ExitPanel");
  classes.add<SplashClip>("SplashClip");
  classes.add<FadeOverlay>("FadeOverlay");
  classes.add<PauseOverlay>("PauseOverlay");
}

GameHost::~GameHost() { stopInstance(); }

void GameHost::start() {
  if (context_.platform.stores && !MyVar::open(*context_.platform.stores)) {
    context_.platform.log->write("store: the save store could not be opened; nothing will be saved");
  }
  // MyVar::so is null when no store was opened. The slot is upgraded first, so the report judges
  // it in its upgraded form.
  if (MyVar::so) {
    upgradeSlot(*MyVar::so);
    reportUnresumableSlot(*MyVar::so, *context_.platform.log);
  }
  context_.sound.attach(context_.platform.sound, context_.platform.stores, context_.platform.log,
                        &context_.runtime.clock);
  startLanguage(context_);
  ads_ = rt::Clip::create<Ads>(context_);
  // Comes last because it runs the start frame: store, sound and language are set up by then.
  context_.runtime.stage.setRoot(ads_);
}

void GameHost::stopInstance() {
  rt::Runtime& rt = context_.runtime;
  // The stage, pending delays and tweens are emptied while ads_ still holds the root; only then is
  // that reference dropped.
  rt.stage.reset();
  rt.clock.cancelAll();
  rt.tweens.clear();
  ads_.reset();
  // Every field back to how a fresh process has it, the store let go
  // without a flush.
  MyVar::resetForLaunch();
}

void GameHost::restart() {
  stopInstance();
  start();
}

}  // namespace velmora
