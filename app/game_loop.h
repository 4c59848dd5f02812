#pragma once
// One pass of the game's frame loop over an SDL window: reads the events,
// advances game time by the real time since the last pass, and draws when a
// new frame has been run. The desktop calls step() in a loop of its own; the
// browser calls it on every animation frame.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/sdl_renderer.h"
#include "runtime/frame_list.h"
#include "runtime/picture_cache.h"
#include "runtime/runtime.h"
#include "runtime/services.h"
#include "shell/host.h"
#include "recorder.h"
#include "window_input.h"

namespace velmora::app {

// Remembers that the game itself asked to quit, so that a quit from the
// window (its close button, a signal) can save first the way the in-game
// exit does.
template <class Lifecycle>
class QuitTracking : public Lifecycle {
 public:
  using Lifecycle::Lifecycle;
  void quit() override {
    gameAskedToQuit = true;
    Lifecycle::quit();
  }
  bool gameAskedToQuit = false;
};

struct LoopOptions {
  // What sends the app to the background and back: the window losing and
  // regaining focus, being minimised and restored (a desktop), or the page
  // being hidden and shown again (a browser tab).
  bool focusMeansActive = true;
  bool visibilityMeansActive = false;
  // Run every two seconds of game time (the desktop polls its network
  // interfaces there).
  std::function<void()> everyTwoSeconds;
  // With a rasterizer, still art is drawn once into pictures, and a frame in
  // which nothing on screen changed is neither drawn nor presented.
  rt::Rasterizer* raster = nullptr;
  // A layer drawn over the game (a window's house ads), which takes the
  // pointer wherever `overlayTakesPointer` says it has something on screen;
  // the game gets the pointer everywhere else.
  rt::Stage* overlay = nullptr;
  std::function<bool(rt::Point)> overlayTakesPointer;
  // Writes what is played as a playtest script: sees every pointer step
  // the game gets and holds back events that would come too soon for an
  // exact replay (see recorder.h).
  Recorder* recorder = nullptr;
  // What the wall clock reads, in microseconds; the system's counter unless
  // a test sets the time itself.
  std::function<rt::Micros()> wallClock;
};

class GameLoop {
 public:
  // `gameAskedToQuit` tells whether the game itself asked to quit, so that a
  // quit from the window (its close button, a signal) can save first the
  // way the in-game exit does.
  GameLoop(SDL_Window* window, SDL_Renderer* sdl, rt::Runtime& runtime, GameHost& host, rt::AppLifecycle& lifecycle,
           std::function<bool()> gameAskedToQuit, LoopOptions options = {});
  ~GameLoop();
  GameLoop(const GameLoop&) = delete;
  GameLoop& operator=(const GameLoop&) = delete;

  // False once the app has quit. `drew` says whether a frame was drawn.
  bool step(bool* drew = nullptr);
  // How long, on the loop's wall clock, until the next frame is due: a
  // loop with nothing to do may wait that long for the window's events.
  rt::Micros untilNextFrame() const;
  // Sends the app to the background (false) or back (true), as the
  // window's events chosen in LoopOptions do; for a host that hears of it
  // first (a browser page about to be hidden or left). A repeat does nothing.
  void setActive(bool now);
  const rt::SdlRenderer& renderer() const { return renderer_; }

 private:
  void handle(const SDL_Event& e);
  void route(const SDL_Event& e);
  bool fullscreen() const;
  void setFullscreen(bool on);
  void paintBars(const Letterbox& box, int ow, int oh);
  // Draws and presents a frame; false when nothing changed since the last.
  bool draw();
  // Shows what was drawn: the whole window, or only `drawn` (canvas
  // pixels) where the software renderer redrew no more.
  void present(const rt::PixelBox& drawn, const Letterbox& box, int ow, int oh);

  SDL_Window* window_;
  SDL_Renderer* sdl_;
  rt::Runtime& runtime_;
  GameHost& host_;
  rt::AppLifecycle& lifecycle_;
  std::function<bool()> gameAskedToQuit_;
  LoopOptions options_;
  rt::SdlRenderer renderer_;
  PointerMapper pointer_;
  std::optional<PointerMapper> overlayPointer_;
  std::optional<rt::PictureCache> pictures_;
  rt::FrameList frame_;  // what the last frame drew, so that the next redraws only what changed
  std::uint64_t shownKey_ = 0;
  bool mustDraw_ = true;  // the window's content was lost or resized
  SDL_Cursor* arrow_;
  SDL_Cursor* hand_;
  SDL_Cursor* cursorSet_ = nullptr;  // the cursor last handed to SDL
  bool active_ = true;
  bool running_ = true;
  rt::Micros wallNow() const;

  double ticksPerMicro_;
  rt::Micros last_;
  rt::Micros gameTime_ = 0, lastPoll_ = 0;
  std::uint64_t drawnFrame_ = ~0ull;
};

}  // namespace velmora::app
