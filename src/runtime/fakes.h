#pragma once
// In-memory stand-ins for the platform services, for tests and the scripted
// playtest runner. They behave like the real ones where the game can tell
// (answers arrive through the task queue, the browser refuses non-web
// addresses) and record what the game asked of them.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "log.h"
#include "services.h"
#include "store.h"
#include "task_queue.h"

namespace velmora::rt {

// Named byte records, shared by every store opened over it, with faults that
// a test arms per record name.
class MemoryDisk {
 public:
  std::optional<std::string> read(const std::string& name) const;
  void put(const std::string& name, std::string bytes) { files_[name] = std::move(bytes); }
  bool erase(const std::string& name) { return files_.erase(name) > 0; }
  bool has(const std::string& name) const { return files_.count(name) > 0; }
  std::vector<std::string> names() const;

  // The next write of `name` fails and leaves the old record as it was.
  void failNextWrite(const std::string& name) { faults_[name].failWrite = true; }
  // The next write of `name` is cut off by a crash after the new bytes went
  // to "<name>.tmp" but before they replaced the record: the old record
  // stays and the tmp copy is left behind, as on a real disk.
  void crashNextWrite(const std::string& name) { faults_[name].crashWrite = true; }
  // The next removal of `name` fails.
  void failNextRemove(const std::string& name) { faults_[name].failRemove = true; }
  // Stores cannot read `name` (as without permission), though it is there.
  void lock(const std::string& name) { faults_[name].locked = true; }
  // Writes of `name` attempted so far, failed ones included.
  int writeCount(const std::string& name) const;

 private:
  friend class MemoryStoreBackend;
  struct Faults {
    bool failWrite = false;
    bool crashWrite = false;
    bool failRemove = false;
    bool locked = false;
    int writes = 0;
  };
  std::map<std::string, std::string> files_;
  std::map<std::string, Faults> faults_;
};

// The record `name` on a MemoryDisk. An unreadable record is set aside as
// "<name>.bad-1", "<name>.bad-2", ...
class MemoryStoreBackend : public StoreBackend {
 public:
  MemoryStoreBackend(MemoryDisk& disk, std::string name) : disk_(disk), name_(std::move(name)) {}
  StoredRecord read() override;
  bool write(const std::string& bytes, std::string& error) override;
  bool remove(std::string& error) override;
  std::string setAside() override;

 private:
  MemoryDisk& disk_;
  std::string name_;
};

// Opens the store `name` over the record `name` of the disk.
class MemoryStoreProvider : public StoreProvider {
 public:
  MemoryStoreProvider(MemoryDisk& disk, Log& log) : disk_(disk), log_(log) {}
  std::unique_ptr<KeyValueStore> open(const std::string& name) override;

 private:
  MemoryDisk& disk_;
  Log& log_;
};

// Tests emit the lifecycle signals directly.
class FakeLifecycle : public AppLifecycle {
 public:
  void quit() override { ++quitCalls_; }
  void keepAwake(bool on) override { keepAwake_ = on; keepAwakeCalls_.push_back(on); }
  std::string architecture() const override { return architecture_; }

  void setArchitecture(std::string arch) { architecture_ = std::move(arch); }
  int quitCalls() const { return quitCalls_; }
  bool keptAwake() const { return keepAwake_; }
  // Every keepAwake() argument, in order.
  const std::vector<bool>& keepAwakeCalls() const { return keepAwakeCalls_; }

 private:
  std::string architecture_ = "x86_64";
  int quitCalls_ = 0;
  bool keepAwake_ = false;
  std::vector<bool> keepAwakeCalls_;
};

// Records what the game started and stopped. An effect plays for its
// length (setLength) on the clock (setClock); without both it plays until
// stopAll. The loop plays until stopAll or another loop replaces it.
class FakeSoundMixer : public SoundMixer {
 public:
  void play(const std::string& name) override;
  void loop(const std::string& name, double fadeMs) override;
  void stopAll() override;
  bool available() const override { return available_; }
  void setAvailable(bool on) { available_ = on; }

  int stopAllCalls() const { return stopAllCalls_; }
  // Every sound started, in order; a loop asked for while it already
  // played is not started again and not listed again.
  const std::vector<std::string>& started() const { return started_; }
  // How many sounds play now: the loop and the effects not yet over.
  int playing() const;
  // The loop playing now, empty when none.
  const std::string& loopName() const { return loop_; }
  void setClock(std::function<double()> nowMs) { nowMs_ = std::move(nowMs); }
  void setLength(const std::string& name, double ms) { lengths_[name] = ms; }
  // The process died: nothing plays any more (no stopAll call is counted).
  void silence();

 private:
  struct Effect {
    std::string name;
    double endsMs;
  };
  int stopAllCalls_ = 0;
  bool available_ = true;
  std::vector<std::string> started_;
  std::vector<Effect> effects_;
  std::string loop_;
  std::function<double()> nowMs_;
  std::map<std::string, double> lengths_;
};

// Starts online: one active interface "wlan0".
class FakeNetwork : public NetworkMonitor {
 public:
  FakeNetwork();
  std::vector<NetworkInterface> interfaces() const override { return interfaces_; }
  // Replaces the list and emits `changed`.
  void setInterfaces(std::vector<NetworkInterface> list);
  void setOnline(bool online);

 private:
  std::vector<NetworkInterface> interfaces_;
};

class FakeBrowser : public Browser {
 public:
  explicit FakeBrowser(Log& log) : log_(log) {}
  bool open(const std::string& url) override;
  // The addresses actually opened (refused ones are not listed).
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  Log& log_;
  std::vector<std::string> opened_;
};

// Answers from a table of canned responses; an address not in the table
// fails. Answers are posted to the queue, never given inside get().
class FakeWebClient : public WebClient {
 public:
  explicit FakeWebClient(TaskQueue& queue) : queue_(queue) {}
  void get(const std::string& url, std::function<void(const WebResponse&)> done) override;

  void respond(const std::string& url, WebResponse response) { responses_[url] = std::move(response); }
  // Shorthand for a 200 answer with `body`.
  void respondOk(const std::string& url, std::string body);
  const std::vector<std::string>& requested() const { return requested_; }

 private:
  TaskQueue& queue_;
  std::map<std::string, WebResponse> responses_;
  std::vector<std::string> requested_;
};

// Loads from a table of canned images; any other address fails. Results are
// posted to the queue, never given inside load().
class FakeImageLoader : public ImageLoader {
 public:
  explicit FakeImageLoader(TaskQueue& queue) : queue_(queue) {}
  void load(const std::string& address, std::function<void(const ImageResult&)> done) override;

  void add(const std::string& address, PixelDataPtr pixels) { images_[address] = std::move(pixels); }
  const std::vector<std::string>& requested() const { return requested_; }

 private:
  TaskQueue& queue_;
  std::map<std::string, PixelDataPtr> images_;
  std::vector<std::string> requested_;
};

// Every fake wired together. `tasks` is the queue the web client and the
// image loader answer through: the bundle's own, or one passed in. There
// is no rasteriser yet, so services().raster is null.
class FakeServices {
 public:
  FakeServices();
  explicit FakeServices(TaskQueue& queue);
  FakeServices(const FakeServices&) = delete;
  FakeServices& operator=(const FakeServices&) = delete;

  Services services();

 private:
  std::unique_ptr<TaskQueue> ownQueue_;

 public:
  TaskQueue& tasks;
  MemoryLog log;
  MemoryDisk disk;
  MemoryStoreProvider stores{disk, log};
  FakeLifecycle lifecycle;
  FakeSoundMixer sound;
  FakeNetwork network;
  FakeBrowser browser{log};
  FakeWebClient web{tasks};
  FakeImageLoader images{tasks};
};

}  // namespace velmora::rt
