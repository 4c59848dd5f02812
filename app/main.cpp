// velmora in a window: SDL2 video and input, real-time clock at 30 frames
// per second, the save store in the user's preference folder.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "platform/curl_web.h"
#include "platform/file_store.h"
#include "platform/house_ads.h"
#include "platform/image_loader.h"
#include "platform/sdl_renderer.h"
#include "platform/sdl_services.h"
#include "platform/software_canvas.h"
#include "runtime/runtime.h"
#include "shell/host.h"
#include "game_loop.h"

namespace {

using namespace velmora;

using WindowLifecycle = app::QuitTracking<rt::SdlLifecycle>;

constexpr int kWidth = 800;
constexpr int kHeight = 480;
int noDisplay(const char* why) {
  std::cerr << "velmora: no display to open a window on (" << why << ").\n"
            << "The game can still be played headless with scripted playthroughs:\n"
            << "  build/default/tools/playtest/velmora-playtest tests/play/start_and_title.play\n";
  return 1;
}

// What the command line asks for.
struct Options {
  bool noAds = false;          // --no-ads: the ad extensions report unsupported
  int adBreakSeconds = 600;    // --ad-break-seconds N: a shorter wait, for a demo
};

int runGame(SDL_Window* window, SDL_Renderer* sdl, const Options& options);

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

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--no-ads") {
      options.noAds = true;
    } else if (a == "--ad-break-seconds" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
      options.adBreakSeconds = std::atoi(argv[++i]);
    } else {
      std::cerr << "usage: velmora [--no-ads] [--ad-break-seconds N]\n";
      return 2;
    }
  }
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
  // With the software renderer, frames go to the window's own surface, not
  // through an OpenGL texture: otherwise SDL loads the GL driver (under X
  // with no GPU, llvmpipe: about 90 MiB resident) only to show them.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* window = SDL_CreateWindow("velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return noDisplay(SDL_GetError());
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl) {
    std::cerr << "velmora: no renderer for the window: " << SDL_GetError() << "\n";
    return 1;
  }

  int result = runGame(window, sdl, options);
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return result;
}

namespace {

// Everything that draws with the renderer lives in here, so that it is gone
// before the renderer is.
int runGame(SDL_Window* window, SDL_Renderer* sdl, const Options& options) {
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
  // Without an audio device the game runs muted (one log line says why).
  rt::SdlSoundMixer sound(dataDir() + "/sounds", &log);
  sound.open();
  rt::IfaddrsNetworkMonitor network(log);
  rt::SdlBrowser browser(log);
  rt::CurlWebClient web(tasks, log, rt::WebOptions{.timeoutMs = 10000, .maxBodyBytes = 16u << 20});
  rt::SdlImageLoader images(tasks, log, web);
  rt::SdlRasterizer raster;
  rt::Services services{&log, &stores, &lifecycle, &sound, &network, &browser, &web, &images, &raster};

  rt::Runtime runtime(log, &tasks);
  // Our own games in the ad slots: there is no ad network for a window.
  HouseAds houseAds(runtime, log, &browser, !options.noAds);
  GameHost host(runtime, services, Extensions{&houseAds.banners(), &houseAds.videos(), nullptr, nullptr}, dataDir());
  host.context().adBreakSeconds = options.adBreakSeconds;
  host.start();

  app::GameLoop loop(window, sdl, runtime, host, lifecycle, [&] { return lifecycle.gameAskedToQuit; },
                {.everyTwoSeconds = [&] { network.poll(); },
                 .raster = &raster,
                 .overlay = &houseAds.layer(),
                 .overlayTakesPointer = [&](rt::Point at) { return houseAds.takesPointer(at); }});
  bool drew = false;
  while (loop.step(&drew)) {
    if (!drew) SDL_Delay(2);
  }
  return 0;
}

}  // namespace
