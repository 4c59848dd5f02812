// velmora in a window: SDL2 video and input, real-time clock at 30 frames
// per second, the save store in the user's preference folder (or --store),
// the picture letterboxed to any window size. `velmora --help` lists the
// options.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>
#include <string>

#include "platform/curl_web.h"
#include "platform/file_store.h"
#include "platform/house_ads.h"
#include "platform/image_loader.h"
#include "platform/sdl_renderer.h"
#include "art/languages.h"
#include "platform/sdl_services.h"
#include "runtime/words.h"
#include "platform/shipped_data.h"
#include "platform/software_canvas.h"
#include "runtime/runtime.h"
#include "shell/host.h"
#include "display.h"
#include "game_loop.h"
#include "options.h"
#include "recorder.h"
#include "script.h"
#include "window_player.h"

namespace {

using namespace velmora;

using WindowLifecycle = app::QuitTracking<rt::SdlLifecycle>;

constexpr int kWidth = 800;
constexpr int kHeight = 480;

int runGame(SDL_Window* window, SDL_Renderer* sdl, const app::Options& options, const std::filesystem::path& home,
            const rt::StoreFolderLock& folderLock);

// The folder of the saves and the log: --store, or the user's own.
std::filesystem::path homeFolder(const app::Options& options) {
  if (!options.store.empty()) return options.store;
  char* pref = SDL_GetPrefPath("velmora", "velmora");
  std::filesystem::path home = pref ? pref : ".";
  SDL_free(pref);
  return home;
}

// The window's first size: the canvas's aspect, as large as fits in nine
// tenths of the screen's usable area (so that it is not lost under the
// desktop's panels), 800 x 480 when the screen cannot tell.
void firstWindowSize(int& w, int& h) {
  w = kWidth;
  h = kHeight;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const double scale = std::min(usable.w * 0.9 / kWidth, usable.h * 0.9 / kHeight);
  w = static_cast<int>(kWidth * scale);
  h = static_cast<int>(kHeight * scale);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pixel buffers of a megabyte or more come and go with the screens. Each
  // gets pages of its own from the system and gives them back when freed
  // (glibc would otherwise raise the threshold after the first one and
  // keep the rest in its heaps, spread between them).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  app::Options options;
  if (std::string wrong = app::parseOptions(argc, argv, options); !wrong.empty()) {
    std::cerr << "velmora: " << wrong << "\n" << app::kUsage << "\nTry 'velmora --help' for more.\n";
    return 2;
  }
  if (options.help) {
    std::cout << app::helpText();
    return 0;
  }
  if (options.version) {
    std::cout << app::versionText();
    return 0;
  }
  art::installLanguages();
  if (!options.language.empty()) {
    std::string code = rt::words().match(options.language);
    if (code.empty()) {
      std::string offer;
      for (const auto& c : rt::words().languages()) offer += (offer.empty() ? "" : ", ") + c;
      std::cerr << "velmora: --lang '" << options.language << "' is not a language the game has (" << offer
                << ")\n";
      return 2;
    }
    options.language = code;
  }
  if (!options.record.empty() && !options.play.empty()) {
    std::cerr << "velmora: --record and --play do not go together\n";
    return 2;
  }
  if (!options.play.empty()) options.noAds = true;  // the scripts play the game without ads, as the runner does
  if (!options.record.empty()) {
    if (options.adBreakSeconds != app::Options{}.adBreakSeconds) {
      std::cerr << "velmora: --record plays with the runner's timing; leave out --ad-break-seconds\n";
      return 2;
    }
    // The runner has none of the window's house ads.
    options.noAds = true;
  }
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::cerr << "velmora: SDL did not start: " << SDL_GetError() << "\n";
    return 1;
  }
  // One copy of the game at a time on a folder: a second one would write
  // the same saves and log. Taken before the log is opened (which moves
  // the last run's lines aside) and kept until the program ends.
  const std::filesystem::path home = homeFolder(options);
  std::error_code ec;
  std::filesystem::create_directories(home, ec);
  rt::StoreFolderLock folderLock(home);
  if (folderLock.state() == rt::StoreFolderLock::State::HeldElsewhere) {
    const std::string said = "the game is already open on " + home.string() + " (" + folderLock.problem() +
                             "); this copy is not started";
    std::cerr << "velmora: " << said << "\n";
    // For a player who started it from the desktop, where no terminal shows.
    // No language has been chosen yet at this point: the words are English.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "velmora", rt::tr("app.already_open").c_str(), nullptr);
    SDL_Quit();
    return 1;
  }
  app::DisplayAttempt display = app::openDisplay();
  if (!display.opened) {
    std::cerr << app::noDisplayMessage(display, rt::programDir());
    SDL_Quit();
    return 1;
  }
  if (TTF_Init() != 0) {
    std::cerr << "velmora: the font library did not start: " << TTF_GetError() << "\n";
    return 1;
  }
  // Art that grows with its words measures them with the faces they are drawn in.
  rt::installTextMeasure();
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as finger events only
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // With the software renderer, frames go to the window's own surface, not
  // through an OpenGL texture: otherwise SDL loads the GL driver (under X
  // with no GPU, llvmpipe: about 90 MiB resident) only to show them.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  int w = kWidth, h = kHeight;
  firstWindowSize(w, h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow("velmora", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window) {
    std::cerr << "velmora: the " << display.driver << " display opened, but no window could be made on it: "
              << SDL_GetError() << "\n";
    return 1;
  }
  SDL_SetWindowMinimumSize(window, kWidth / 4, kHeight / 4);
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl) {
    std::cerr << "velmora: no renderer for the window: " << SDL_GetError() << "\n";
    return 1;
  }

  int result = runGame(window, sdl, options, home, folderLock);
  SDL_DestroyRenderer(sdl);
  SDL_DestroyWindow(window);
  TTF_Quit();
  SDL_Quit();
  return result;
}

namespace {

// Everything that draws with the renderer lives in here, so that it is gone
// before the renderer is.
int runGame(SDL_Window* window, SDL_Renderer* sdl, const app::Options& options, const std::filesystem::path& home,
            const rt::StoreFolderLock& folderLock) {
  std::error_code ec;
  rt::StderrFileLog log(home / "velmora.log", options.verbose);
  if (folderLock.state() != rt::StoreFolderLock::State::Taken) {
    log.write("app: " + folderLock.problem() + "; a second copy on this folder would not be stopped");
  }
  // A recording starts a new game, as its replay does, and so does a
  // script played: on an empty store of its own unless --store names one.
  std::vector<playtest::Command> script;
  if (!options.play.empty()) {
    std::ifstream in(options.play);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    if (in) script = playtest::parseScript(options.play, text.str(), errors);
    if (!in || !errors.empty()) {
      std::cerr << "velmora: cannot play " << options.play << ": " << (in ? errors.front() : "it cannot be read")
                << "\n";
      return 1;
    }
  }
  std::filesystem::path saves = home;
  if ((!options.record.empty() || !options.play.empty()) && options.store.empty()) {
    saves = home / (options.record.empty() ? "played" : "recording");
    std::filesystem::remove_all(saves, ec);
  }
  const std::string dataDir = rt::shippedDataDir(VELMORA_DATA_DIR);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(sdl, &info);
  log.write(std::string("app: renderer ") + (info.name ? info.name : "?") + ", saves in " + saves.string() +
            ", game files in " + dataDir);

  rt::TaskQueue tasks;
  rt::FileStoreProvider stores(saves, log);
  WindowLifecycle lifecycle;
  // Without an audio device the game runs muted (one log line says why,
  // and the sound library's own complaints go to the log with it).
  rt::AudioLibraryMessages audioMessages(log);
  rt::SdlSoundMixer sound(dataDir + "/sounds", &log);
  sound.open();
  rt::IfaddrsNetworkMonitor network(log);
  rt::SdlBrowser browser(log);
  rt::CurlWebClient web(tasks, log, rt::WebOptions{.timeoutMs = 10000, .maxBodyBytes = 16u << 20});
  rt::SdlImageLoader images(tasks, log, web);
  rt::SdlRasterizer raster;
  rt::Services services{&log, &stores, &lifecycle, &sound, &network, &browser, &web, &images, &raster};
  services.languages = rt::preferredLanguages();

  rt::Runtime runtime(log, &tasks);
  auto online = [&] {
    for (const auto& i : network.interfaces()) {
      if (i.active) return true;
    }
    return false;
  };
  std::ofstream recordFile;
  std::unique_ptr<app::Recorder> recorder;
  if (!options.record.empty()) {
    recordFile.open(options.record, std::ios::trunc);
    if (!recordFile) {
      std::cerr << "velmora: cannot write the recording to " << options.record << "\n";
      return 1;
    }
    recorder = std::make_unique<app::Recorder>(recordFile, runtime.clock, lifecycle);
    std::time_t now = std::time(nullptr);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
    recorder->begin(std::string("Played in the window with velmora --record on ") + when +
                        ".\nReplay: velmora-playtest " + options.record,
                    lifecycle.architecture(), online());
    bool wasOnline = online();
    network.changed.connect(rt::ListenerKey::named(&network, "record"), [&, wasOnline]() mutable {
      if (online() != wasOnline) recorder->network(wasOnline = online());
    });
  }

  // Our own games in the ad slots: there is no ad network for a window.
  HouseAds houseAds(runtime, log, &browser, !options.noAds);
  GameHost host(runtime, services, Extensions{&houseAds.banners(), &houseAds.videos(), nullptr, nullptr}, dataDir);
  host.context().adBreakSeconds = options.adBreakSeconds;
  if (!options.language.empty()) host.context().language = options.language;
  host.start();

  // Game time runs on the wall clock, scaled by --speed.
  const double ticksPerMicro = SDL_GetPerformanceFrequency() / 1e6 / options.speed;
  auto wallClock = [ticksPerMicro] { return static_cast<rt::Micros>(SDL_GetPerformanceCounter() / ticksPerMicro); };
  app::GameLoop loop(window, sdl, runtime, host, lifecycle, [&] { return lifecycle.gameAskedToQuit; },
                     {.everyTwoSeconds =
                          [&] {
                            // A recording takes the network's changes only
                            // where a replay can place them exactly.
                            if (!recorder || recorder->ready()) network.poll();
                            browser.poll();
                          },
                      .raster = &raster,
                      .overlay = &houseAds.layer(),
                      .overlayTakesPointer = [&](rt::Point at) { return houseAds.takesPointer(at); },
                      .recorder = recorder.get(),
                      .wallClock = wallClock});
  bool running = true;
  // One pass of the loop; with no frame drawn, the program sleeps until
  // the next frame is due or the window has an event, whichever is first.
  auto pass = [&] {
    bool drew = false;
    running = running && loop.step(&drew);
    if (running && !drew) {
      const double ms = static_cast<double>(loop.untilNextFrame()) / 1000 / options.speed;
      SDL_WaitEventTimeout(nullptr, std::clamp(static_cast<int>(std::ceil(ms)), 1, 40));
    }
  };
  int result = 0;
  if (!options.play.empty()) {
    app::WindowPlayer player(
        // Waits are counted in game time, as the runner counts them: a
        // loop that falls behind the wall clock delays the next move too.
        [&](double ms) {
          const rt::Micros until = runtime.clock.now() + static_cast<rt::Micros>(ms * 1000);
          while (running && runtime.clock.now() < until) pass();
        },
        [&](const std::string& path) { return host.ads().find(path); },
        [&] {
          int ww = 0, wh = 0;
          SDL_GetWindowSize(window, &ww, &wh);
          return app::fitCanvas(ww, wh, kWidth, kHeight);
        });
    for (const playtest::Command& c : script) {
      std::string error;
      if (!running) break;
      if (!player.play(c.words, error)) {
        std::cerr << "velmora: " << c.file << ":" << c.line << ": " << error << "\n";
        result = 1;
        break;
      }
    }
    // Closed as the window's close button closes it: saved first.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  while (running) pass();
  if (recorder) {
    recorder->finish(host);
    std::cerr << "velmora: the playthrough is recorded in " << options.record << "\n";
  }
  return result;
}

}  // namespace
