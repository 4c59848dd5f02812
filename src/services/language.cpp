/*
 * Sets the language at start and on the player's choice. At start, each setLanguage that returns
 * false hands over to the next source.
 */
#include "services/language.h"

#include "runtime/words.h"

namespace velmora {

void startLanguage(GameContext& game) {
  rt::Words& w = rt::words();
  if (game.language && w.setLanguage(*game.language)) return;
  if (rt::KeyValueStore* settings = game.sound.settings()) {
    std::string kept = settings->getText(kLanguageKey, "");
    if (!kept.empty() && w.setLanguage(kept)) return;
  }
  w.setLanguage(w.best(game.platform.languages));
}

bool chooseLanguage(GameContext& game, std::string_view code) {
  if (!rt::words().setLanguage(code)) return false;
  if (rt::KeyValueStore* settings = game.sound.settings()) {
    // Saves the code now in use, not the argument, which may be another spelling of it.
    settings->set(kLanguageKey, rt::words().language());
    settings->flush();
  }
  return true;
}

}  // namespace velmora
