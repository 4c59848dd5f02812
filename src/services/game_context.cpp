/*
 * Finds the game's context by climbing from a clip to the top of its tree, and routes sound and
 * browser requests through it, so that a clip outside a game gets null or no effect.
 */
#include "services/game_context.h"

namespace velmora {

GameContext* gameOf(const rt::Clip& clip) {
  auto* root = clip.treeTopAs<GameRoot>();
  return root ? &root->game() : nullptr;
}

SoundBoard* soundOf(const rt::Clip& clip) {
  GameContext* game = gameOf(clip);
  return game ? &game->sound : nullptr;
}

void playSound(const rt::Clip& clip, Sfx s) {
  if (SoundBoard* board = soundOf(clip)) board->play(s);
}

void openInBrowser(const rt::Clip& from, const std::string& address, std::string_view topic) {
  GameContext* game = gameOf(from);
  if (!game) return;
  if (rt::Browser* b = game->platform.browser) {
    b->open(address);
  } else if (game->platform.log) {
    game->platform.log->warn(std::string(topic) + ": no browser on this device for " + address);
  }
}

}  // namespace velmora
