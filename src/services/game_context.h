#pragma once
// What the game runs on, and how any clip of the game reaches it: the
// display runtime, the platform services, the optional device extensions
// and the sound board, carried by the game's root.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/clip.h"
#include "runtime/runtime.h"
#include "runtime/services.h"
#include "services/config.h"
#include "services/extensions.h"
#include "sound/sound_board.h"

namespace velmora {

// What the game runs on: the display runtime, the platform services and the
// optional device extensions (any of which may be absent).
struct GameContext {
  rt::Runtime& runtime;
  rt::Services platform;
  Extensions extensions;
  // Where the files that ship with the game are (the title's pictures).
  std::string dataDir;
  // Seconds of play between two ad breaks (shorter only for a demo).
  int adBreakSeconds = 600;
  // The title snow's seed; a fresh one every run when not set. Scripted
  // playthroughs set it, so that their pictures are the same on every run.
  std::optional<std::uint64_t> snowSeed;
  // The news feed's address (the build's, empty when it has none); the
  // playtest runner and the tests point it at their fake web.
  std::string newsFeed = config::news_feed;
  // A language the command line forces for this run ("de"); unset, the
  // player's kept choice or the system's languages decide.
  std::optional<std::string> language;
  // What plays, and the player's mute choice.
  SoundBoard sound;
};

// A root that carries the game's context (the game's root does).
class GameRoot {
 public:
  virtual GameContext& game() = 0;

 protected:
  ~GameRoot() = default;
};

// The context of the game `clip` is in; null for a clip outside a game.
GameContext* gameOf(const rt::Clip& clip);
// The board of the game `clip` is in; null outside a game.
SoundBoard* soundOf(const rt::Clip& clip);
// Plays `s` in the game `clip` is in (nothing outside one).
void playSound(const rt::Clip& clip, Sfx s);

// Opens `address` in the browser of the game `from` is in, or writes why it
// cannot, under `topic` in the log.
void openInBrowser(const rt::Clip& from, const std::string& address, std::string_view topic = "links");

}  // namespace velmora
