#pragma once
// The language the player reads. At start: the one the command line forces
// (not remembered), else the player's own choice kept in the settings store
// beside mute, else the best of the system's preferred languages, else
// English. A choice made on the title or the pause overlay is kept.
#include <string>
#include <string_view>

#include "services/game_context.h"

namespace velmora {

// The settings store's key for the player's choice.
inline constexpr const char* kLanguageKey = "language";

// Puts the process's words in the language the game starts in.
void startLanguage(GameContext& game);
// The player chose `code` (a language on offer): it is shown at once and
// remembered for the next run. False, and nothing changed, for a code not
// on offer.
bool chooseLanguage(GameContext& game, std::string_view code);

}  // namespace velmora
