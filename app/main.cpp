// velmora in a window: SDL2 video and input, real-time clock at 30 frames
// per second, the save store in the user's preference folder.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/curl_web.h"
#include "platform/file_store.h"
#include "platform/image_loader.h"
#include "platform/sdl_renderer.h"
#include "platform/sdl_services.h"
#include "platform/software_canvas.h"
#include "runtime/picture_cache.h"
#include "runtime/render_tree.h"
#include "runtime/runtime.h"
#include "shell/host.h"
#include "window_input.h"

namespace {

using namespace velmora;

// Remembers that the game itself asked to quit, so that a quit from the
// window (its close button, a signal) can save first the way the in-game
// exit does.
class WindowLifecycle : public rt::SdlLifecycle {
 public:
  void quit() override {
    gameAskedToQuit = true;
    SdlLifecycle::quit();
  }
  bool gameAskedToQuit = false;
};

constexpr int kWidth = 800;
constexpr int kHeight = 480;
// A stall longer than this (a dragged window, a debugger) freezes game time
// instead of replaying the missed frames at once.
constexpr rt::Micros kMaxStep = 100000;

int noDisplay(const char* why) {
  std::cerr << "velmora: no display to open a window on (" << why << ").\n"
            << "The game can still be played headless with scripted playthroughs:\n"
            << "  build/default/tools/playtest/velmora-playtest tests/play/start_and_title.play\n";
  return 1;
}

int runGame(SDL_Window* window, SDL_Renderer* sdl);

// The game's shipped files: beside the program (share/velmora one level up
// from it), or where this build wrote them.
std::string dataDir() {
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path beside = std::filesystem::path(base) / ".." / "share" / "velmora";
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::is_directory(beside, ec)) return beside.lexically_normal().string();
  }
  return VELMORA_DATA_DIR;
}

}  // namespace

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError());
  // Drivers that draw nowhere a player could see.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "dummy" || driver == "offscreen" || driver == "evdev") {
    SDL_Quit();
    return noDisplay(("only the \"" + driver + "\" video driver is available").c_str());
  }
  if (TTF_Init() != 0) {
    std::cerr << "velmora: the font library did not start: " << TTF_GetError() << "\n";
    return 1;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as finger events only
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_Window* window = SDL_CreateWindow("velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return noDisplay(SDL_GetError());
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl) {
    std::cerr << "velmora: no renderer for the window: " << SDL_GetError() << "\n";
    return 1;
  }

  int result = runGame(window, sdl);
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return result;
}

namespace {

// Everything that draws with the renderer lives in here, so that it is gone
// before the renderer is.
int runGame(SDL_Window* window, SDL_Renderer* sdl) {
  char* pref = SDL_GetPrefPath("velmora", "velmora");
  std::filesystem::path home = pref ? pref : ".";
  SDL_free(pref);
  rt::StderrFileLog log(home / "velmora.log");
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl, &info);
  log.write(std::string("app: renderer ") + (info.name ? info.name : "?") + ", data in " + home.string());

  rt::TaskQueue tasks;
  rt::FileStoreProvider stores(home, log);
  WindowLifecycle lifecycle;
  rt::SdlSoundMixer sound;
  rt::IfaddrsNetworkMonitor network(log);
  rt::SdlBrowser browser(log);
  rt::CurlWebClient web(tasks, log, rt::WebOptions{.timeoutMs = 10000, .maxBodyBytes = 16u << 20});
  rt::SdlImageLoader images(tasks, log, web);
  rt::SdlRasterizer raster;
  rt::Services services{&log, &stores, &lifecycle, &sound, &network, &browser, &web, &images, &raster};

  rt::Runtime runtime(log, &tasks);
  GameHost host(runtime, services, {}, dataDir());
  host.start();

  rt::SdlRenderer renderer(sdl);
  // Still art is drawn once into pictures; a frame in which nothing on the
  // stage changed is not drawn or presented at all.
  rt::PictureCache pictures(raster);
  std::uint64_t shownKey = 0;
  bool mustDraw = true;  // the window's content was lost or resized
  app::PointerMapper pointer(runtime.stage);
  SDL_Cursor* arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  SDL_Cursor* hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  bool active = true;
  auto setActive = [&](bool now) {
    if (now == active) return;
    active = now;
    if (now) {
      lifecycle.activated.emit();
    } else {
      lifecycle.deactivated.emit();
    }
  };

  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerMicro = SDL_GetPerformanceFrequency() / 1e6;
  rt::Micros gameTime = 0, lastNetworkPoll = 0;
  std::uint64_t drawnFrame = ~0ull;
  bool running = true;
  while (running) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      int w = 0, h = 0;
      SDL_GetWindowSize(window, &w, &h);
      pointer.setWindowSize(w, h);
      switch (e.type) {
        case SDL_QUIT:
          // Closing the window leaves the game the way the in-game exit
          // does: saved first, then quit.
          if (!lifecycle.gameAskedToQuit) host.ads().nExitFun();
          running = false;
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            mustDraw = true;
          }
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            setActive(false);
          } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
            setActive(true);
          }
          break;
        case SDL_APP_WILLENTERBACKGROUND:
          setActive(false);
          break;
        case SDL_APP_DIDENTERFOREGROUND:
          setActive(true);
          break;
        case SDL_KEYDOWN:
          lifecycle.keyDown.emit(static_cast<int>(e.key.keysym.sym));
          break;
        default:
          pointer.handle(e);
          break;
      }
      if (!running) break;
    }
    if (!running) break;

    Uint64 nowTicks = SDL_GetPerformanceCounter();
    rt::Micros step = static_cast<rt::Micros>((nowTicks - last) / ticksPerMicro);
    last = nowTicks;
    gameTime += std::clamp<rt::Micros>(step, 0, kMaxStep);
    runtime.clock.runUntil(gameTime);
    if (gameTime - lastNetworkPoll >= 2000000) {
      lastNetworkPoll = gameTime;
      network.poll();
    }

    if (runtime.clock.frameCount() != drawnFrame) {
      drawnFrame = runtime.clock.frameCount();
      std::uint64_t key = pictures.stageKey(runtime.stage);
      if (mustDraw || key != shownKey) {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(sdl, &ow, &oh);
        renderer.setOutputScale(double(ow) / kWidth, double(oh) / kHeight);
        pictures.setPixelScale(double(ow) / kWidth, double(oh) / kHeight);
        pictures.renderStage(runtime.stage, renderer);
        SDL_RenderPresent(sdl);
        shownKey = key;
        mustDraw = false;
      }
      SDL_ShowCursor(runtime.stage.pointerVisible() ? SDL_ENABLE : SDL_DISABLE);
      SDL_SetCursor(runtime.stage.handCursor() ? hand : arrow);
    } else {
      SDL_Delay(2);
    }
  }

  SDL_FreeCursor(hand);
  SDL_FreeCursor(arrow);
  return 0;
}

}  // namespace
