#pragma once
// Runs playtest scripts against the game on fake services and a virtual
// clock: taps and drags go through the stage's real hit testing, `wait`
// advances the clock, and `expect` lines check what the player would see.
#include <memory>
#include <optional>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "platform/file_store.h"
#include "platform/software_canvas.h"
#include "runtime/fakes.h"
#include "runtime/runtime.h"
#include "script.h"
#include "services/fake_extensions.h"
#include "shell/host.h"

namespace velmora::playtest {

// The news feed's address in every scripted game: scripts answer it with
// `web ADDRESS "BODY"|fail`.
inline constexpr const char* kScriptNewsFeed = "https://velmora.example/myfile.php";

// One game instance on fakes. With a store folder the save store is the
// app's own file store in that folder instead of the fake in-memory disk.
// The platform reports the architecture "ARM", where the game reacts to
// going to the background.
struct World {
  explicit World(const std::string& storeDir = {});
  ~World();
  // The bytes of the store record `name` as they stand on the device;
  // nullopt when there is none.
  std::optional<std::string> deviceBytes(const std::string& name);

  rt::FakeServices fakes;
  std::unique_ptr<rt::FileStoreProvider> files;  // with a store folder
  rt::SdlRasterizer raster;
  rt::Runtime runtime{fakes.log, &fakes.tasks};
  FakeAdExtension ads{fakes.log, &runtime.clock};
  FakeVideoAdExtension video{fakes.log, &runtime.clock};
  // Rating and push start unsupported, as on a device without them.
  FakeRatingExtension rating{fakes.log};
  FakePushExtension push{fakes.log};
  GameHost host;
};

class Runner {
 public:
  // Shots go to `shotsDir` (none are written when it is empty); the save
  // store is the file store in `storeDir`, or a fresh in-memory one.
  Runner(std::ostream& out, std::string shotsDir, std::string storeDir = {});

  // Runs the commands in order. False when a command was an error (unknown
  // command or path, malformed value): the script stops there.
  bool run(const std::vector<Command>& commands);

  // Shots are compared with the reference pictures of the same names in
  // `dir` (or, with `record`, written there as the new references). With
  // `cached`, they are drawn through the window's picture cache.
  void useReferences(std::string dir, bool record, bool cached) {
    refsDir_ = std::move(dir);
    recordRefs_ = record;
    cachedShots_ = cached;
  }

  int passed() const { return passed_; }
  int failed() const { return failed_; }
  World& world() { return *world_; }

 private:
  bool step(const Command& c);
  bool expect(const Command& c);
  // After `expect winnable always`: whether the game can still be finished,
  // checked after every command; the first one that makes it impossible
  // fails, once.
  void checkWinnableAfter(const Command& c);
  // After `expect fits always`: every text on the stage fits its box,
  // checked after every command; each text that does not fails once.
  void checkFitsAfter(const Command& c);
  std::vector<std::string> fitProblems();
  void check(const Command& c, bool ok, const std::string& expected, const std::string& actual);
  bool error(const Command& c, const std::string& why);
  bool tap(const Command& c, rt::Clip* aimed, const std::string& name);
  bool reveal(const Command& c, const std::string& path);
  bool extension(const Command& c);

  rt::Clip* resolve(const std::string& path) const;
  bool centreOf(const Command& c, const std::string& path, rt::Point& at);
  bool pointArg(const Command& c, std::size_t from, rt::Point& at);
  void frame();
  bool shot(const Command& c, const std::string& name);

  std::ostream& out_;
  std::string shotsDir_;
  std::string refsDir_;
  bool recordRefs_ = false;
  bool cachedShots_ = false;
  std::unique_ptr<World> world_;
  std::size_t playedSeen_ = 0;  // sounds started before the last `expect played`
  bool winnableAlways_ = false;
  bool winnableLost_ = false;
  bool fitsAlways_ = false;
  std::set<std::string> fitsReported_;
  // Lays texts out as the window would, for `expect fits`.
  std::unique_ptr<rt::SoftwareCanvas> measure_;
  int passed_ = 0;
  int failed_ = 0;
};

}  // namespace velmora::playtest
