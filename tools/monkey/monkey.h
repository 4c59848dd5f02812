#pragma once
// The monkey: plays seeded random input on the game through the playtest
// runner, as script lines, and checks after every step that the game is
// still sound. Each step is one line of a playtest script, so a failing
// seed's lines replay it exactly.
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "runner.h"

namespace velmora::monkey {

// What a run checks after every step, and how long the input lock may stay
// on with nothing in flight that could lift it.
struct Checks {
  double lockLimitMs = 10000;
};

// Keeps the invariants of one running game: watched after each step (and
// within long waits, every 100 ms of game time).
class Watch {
 public:
  explicit Watch(Checks checks = {}) : checks_(checks) {}
  // Empty while all is well; otherwise what went wrong.
  std::string check(playtest::World& world);

 private:
  Checks checks_;
  std::optional<double> quietLockSince_;  // game seconds
};

// Whether something in flight may still lift the input lock: a tween, a
// clip playing through its frames, or a drag the next release resolves.
bool animationPending(playtest::World& world);

// The clips a finger could reach now: on stage, shown, listening to the
// pointer, and hit by a press at the returned point.
struct Target {
  rt::Point at;
  std::string path;
  bool navigation = false;  // a Back button, a scene arrow, a bar arrow or a bar item
};
std::vector<Target> tappable(playtest::World& world, std::mt19937_64& rng);

struct Outcome {
  bool ok = true;
  std::string failure;             // what went wrong, with the step
  std::vector<std::string> lines;  // the script played, one line a step
};

// Plays `events` random steps from `seed` on a fresh game (store in
// `storeDir` when given). Each line is also written to `trace` as it is
// played, so that a crash leaves the steps up to it.
// With `from`, the game first plays those script lines (a saved moment
// deep in the game, say), then the random steps.
Outcome play(std::uint64_t seed, int events, const std::string& storeDir, std::ostream* trace,
             const std::vector<std::string>& from = {});

// The lines of a playtest script up to line `last` (all when 0), without
// comments and blank lines; nullopt when the file cannot be read.
std::optional<std::vector<std::string>> scriptLines(const std::string& file, int last = 0);

// Replays a script's lines with the same checks after each. With
// `targets`, prints what is tappable when the script has run.
Outcome replay(const std::string& file, const std::string& storeDir, std::ostream* targets = nullptr);

}  // namespace velmora::monkey
