#pragma once
// The platform services of the browser build (Emscripten): the save store
// in the browser's IndexedDB, the page's visibility and online state, the
// browser's fetch, images decoded on the page's one thread, the audio let
// run on the player's first gesture. Only the browser build compiles these.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_store.h"
#include "platform/image_loader.h"
#include "platform/sdl_services.h"
#include "runtime/log.h"
#include "runtime/services.h"
#include "runtime/store.h"
#include "runtime/task_queue.h"

namespace velmora::rt {

// The folder the browser keeps: mounted on IndexedDB (IDBFS), its contents
// read back from the browser before the game starts.
class BrowserStorage {
 public:
  // Mounts `folder` and starts reading it back from IndexedDB.
  explicit BrowserStorage(std::string folder);
  // True once the folder holds what the browser kept (or the read failed:
  // then the game starts with nothing saved, and the log says why).
  bool ready() const;
  // Copies the folder to IndexedDB. A sync asked for while one is running
  // runs once that one is done, so the last write always reaches it.
  static void sync();
  const std::string& folder() const { return folder_; }

 private:
  std::string folder_;
};

// Stores as JSON files in the kept folder, each write synced to IndexedDB
// right after it is in place, so a closed tab keeps the game.
class BrowserStoreProvider : public StoreProvider {
 public:
  BrowserStoreProvider(const BrowserStorage& storage, Log& log);
  std::unique_ptr<KeyValueStore> open(const std::string& name) override;

 private:
  FileStoreProvider files_;
  Log& log_;
};

// The app's lifecycle in a tab. Reports "ARM", the architecture of the
// phones whose lifecycle a browser tab has: hidden is in the background.
// keepAwake asks for the screen wake lock where the browser has one.
class BrowserLifecycle : public SdlLifecycle {
 public:
  void keepAwake(bool on) override;
  std::string architecture() const override { return "ARM"; }
};

// Online or not, from the browser's online and offline events: one
// interface, "browser", active while the browser says it is online.
class BrowserNetworkMonitor : public NetworkMonitor {
 public:
  // `changed` is emitted on the game thread, through `queue`.
  explicit BrowserNetworkMonitor(TaskQueue& queue);
  ~BrowserNetworkMonitor() override;
  BrowserNetworkMonitor(const BrowserNetworkMonitor&) = delete;
  BrowserNetworkMonitor& operator=(const BrowserNetworkMonitor&) = delete;

  std::vector<NetworkInterface> interfaces() const override;
  // Called by the page's event handler.
  void onlineChanged();

 private:
  TaskQueue& queue_;
  std::shared_ptr<bool> alive_;
};

// Browsers start a page's audio suspended and let it run only from a
// gesture of the player's. SDL's own hook tries once per kind of event (a
// key, a mouse button, a touch's start), and browsers do not take a touch's
// start for a gesture: on a phone, whose taps come as touches only, the
// game would stay silent. This resumes the audio SdlSoundMixer opened on
// every touch's end, click and key while it is not running (a browser may
// stop it again, as Safari does when a call interrupts it).
void resumeAudioOnGesture();

// The page's sounds come in a data file loaded after the first frame (the
// splash needs none of them). Until they are in, the loop
// last asked for waits and starts as they arrive; an effect asked for
// meanwhile is dropped, since played late it would answer nothing.
class PageSoundMixer : public SoundMixer {
 public:
  explicit PageSoundMixer(SdlSoundMixer& mixer) : mixer_(mixer) {}
  void play(const std::string& name) override;
  void loop(const std::string& name, double fadeMs) override;
  void stopAll() override;
  bool available() const override { return mixer_.available(); }
  // The sounds are in the page's file system: from now on every call goes
  // to the mixer, the waiting loop first.
  void arrived();
  bool soundsIn() const { return in_; }

 private:
  SdlSoundMixer& mixer_;
  bool in_ = false;
  std::string waitingLoop_;
  double waitingFade_ = 0;
};

struct FetchOptions {
  long timeoutMs = 10000;              // whole request, answer included
  std::size_t maxBodyBytes = 1u << 20; // a longer body fails the request
};

// Web GET through the browser's fetch(): only http and https addresses,
// redirects followed by the browser, the body capped as it streams in (and
// refused up front when its declared length is over the cap), the whole
// request aborted at the timeout. The server must allow the page's origin
// (CORS), as for any fetch from a page.
class FetchWebClient : public WebClient {
 public:
  explicit FetchWebClient(TaskQueue& queue, FetchOptions options = {});
  // Answers still to come are dropped; their callbacks never run.
  ~FetchWebClient() override;
  FetchWebClient(const FetchWebClient&) = delete;
  FetchWebClient& operator=(const FetchWebClient&) = delete;

  void get(const std::string& url, std::function<void(const WebResponse&)> done) override;

 private:
  TaskQueue& queue_;
  FetchOptions options_;
  std::shared_ptr<bool> alive_;
};

// Images read and decoded on the page's thread (a browser build has no
// worker threads), each delivered through the task queue like the desktop
// loader's. http and https addresses are fetched through `web`. A file
// NAME.png the page does not carry is read from NAME.jpg beside it.
// The page's files arrive after its first frame: a file asked for before
// then is read once they are in (filesArrived).
class BrowserImageLoader : public ImageLoader {
 public:
  BrowserImageLoader(TaskQueue& queue, WebClient& web, ImageOptions options = {});
  ~BrowserImageLoader() override;
  BrowserImageLoader(const BrowserImageLoader&) = delete;
  BrowserImageLoader& operator=(const BrowserImageLoader&) = delete;

  void load(const std::string& address, std::function<void(const ImageResult&)> done) override;
  // The page's files are in: the reads held until now are made, in the
  // order they were asked for.
  void filesArrived();

 private:
  void readFile(const std::string& address, std::function<void(const ImageResult&)> done);

  TaskQueue& queue_;
  WebClient& web_;
  ImageOptions options_;
  std::shared_ptr<bool> alive_;
  bool filesIn_ = false;
  std::vector<std::pair<std::string, std::function<void(const ImageResult&)>>> held_;
};

}  // namespace velmora::rt
