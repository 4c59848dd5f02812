#pragma once
// Platform services the game uses, each behind an interface with a real
// implementation (src/platform) and a fake one (fakes.h) for tests and the
// playtest runner. Nothing in the game reaches the OS except through these.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "log.h"
#include "pixels.h"
#include "renderer.h"
#include "signal.h"
#include "store.h"

namespace velmora::rt {

// Activation, deactivation, invoke, key presses, quit, keep-awake and the
// processor architecture.
class AppLifecycle {
 public:
  virtual ~AppLifecycle() = default;
  Signal<> activated;
  Signal<> deactivated;
  Signal<const std::vector<std::string>&> invoked;  // arguments of the invoke event
  Signal<int> keyDown;                               // platform key code

  virtual void quit() = 0;
  virtual void keepAwake(bool on) = 0;
  // "ARM" on ARM processors, otherwise the platform's own name ("x86_64").
  virtual std::string architecture() const = 0;
};

// Sound effects and one background loop, named after the files the game
// ships (sounds/NAME.wav in its data folder). Called on the game thread.
class SoundMixer {
 public:
  virtual ~SoundMixer() = default;
  // Starts the effect `name` once, over whatever else plays.
  virtual void play(const std::string& name) = 0;
  // Makes `name` the background loop. The loop already playing under that
  // name goes on undisturbed; another one fades out over `fadeMs` while
  // `name` fades in. An empty name fades the loop out.
  virtual void loop(const std::string& name, double fadeMs) = 0;
  // Stops every playing sound, the loop with them. Nothing starts again
  // until it is asked for.
  virtual void stopAll() = 0;
  // False when the platform has no audio device to play on; the game then
  // shows itself muted.
  virtual bool available() const { return true; }
};

struct NetworkInterface {
  std::string name;
  bool active = false;
  std::vector<std::string> addresses;
};

class NetworkMonitor {
 public:
  virtual ~NetworkMonitor() = default;
  Signal<> changed;
  virtual std::vector<NetworkInterface> interfaces() const = 0;
};

// True for an absolute http:// or https:// address with a host and without
// spaces or control characters: the only addresses the browser, the web
// client and the image loader's web path accept.
bool isWebAddress(std::string_view url);

// Opens an address in the external browser. Only http and https addresses
// are opened; anything else is refused with a diagnostic line.
class Browser {
 public:
  virtual ~Browser() = default;
  virtual bool open(const std::string& url) = 0;
};

struct WebResponse {
  bool ok = false;      // transport succeeded and the status was 2xx
  int status = 0;       // HTTP status, 0 when no answer came
  std::string body;
  std::string error;    // why it failed, for the diagnostic line
};

// Web GET. The answer is always delivered later, on the game thread,
// never from inside `get`.
class WebClient {
 public:
  virtual ~WebClient() = default;
  virtual void get(const std::string& url, std::function<void(const WebResponse&)> done) = 0;
  // As get, for a caller that needs little: an answer body longer than
  // `maxBodyBytes` fails the request. This version judges the answer once it
  // is in; a client that can stop the transfer early does so instead.
  virtual void getAtMost(const std::string& url, std::size_t maxBodyBytes,
                         std::function<void(const WebResponse&)> done) {
    get(url, [maxBodyBytes, done = std::move(done)](const WebResponse& r) {
      if (!r.ok || r.body.size() <= maxBodyBytes) return done(r);
      done(WebResponse{false, r.status, {}, bodyOverLimit(maxBodyBytes)});
    });
  }
  static std::string bodyOverLimit(std::size_t maxBodyBytes) {
    return "response body larger than the limit of " + std::to_string(maxBodyBytes) + " bytes";
  }
};

struct ImageResult {
  PixelDataPtr pixels;  // null on failure
  std::string error;
};

// Loads an image from an address: a file path, or an http/https URL. The
// result is always delivered later, on the game thread.
class ImageLoader {
 public:
  virtual ~ImageLoader() = default;
  virtual void load(const std::string& address, std::function<void(const ImageResult&)> done) = 0;
};

// Draws into pixel data: `paint` issues draw commands (no beginFrame) that
// are composited over the target's current content.
class Rasterizer {
 public:
  virtual ~Rasterizer() = default;
  virtual void render(PixelData& target, const std::function<void(Renderer&)>& paint) = 0;
};

// The set handed to the game. Every pointer is set; none is owned here.
// (Until the rasteriser exists, `raster` may be null.)
struct Services {
  Log* log = nullptr;
  StoreProvider* stores = nullptr;
  AppLifecycle* lifecycle = nullptr;
  SoundMixer* sound = nullptr;
  NetworkMonitor* network = nullptr;
  Browser* browser = nullptr;
  WebClient* web = nullptr;
  ImageLoader* images = nullptr;
  Rasterizer* raster = nullptr;
  // The languages the system's reader prefers, most wanted first, as the
  // platform spells them ("de-DE", "pt_BR"); empty when it says none.
  std::vector<std::string> languages;
};

}  // namespace velmora::rt
