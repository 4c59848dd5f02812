// velmora in a browser tab (Emscripten): SDL2 draws into the page's canvas,
// the frame loop runs on every other animation frame and advances the
// game's 30 fps clock by real time, the save store lives in IndexedDB (with
// a synchronous copy in localStorage), and SDL2_mixer plays the sounds,
// through the browser's Web Audio.
//
// The page (web/shell.html) tells the game the canvas's size in pixels (the
// size it is shown at times the device pixel ratio), when it is
// hidden, shown or left (the game goes to the background and saves at
// once, before the page can go), and when the game's files (sounds and
// pictures, fetched after the first frame) are in; the game tells the page
// when its first frame is drawn.
#include <SDL.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "game_loop.h"
#include "platform/browser.h"
#include "platform/sdl_renderer.h"
#include "platform/sdl_services.h"
#include "runtime/words.h"
#include "platform/software_canvas.h"
#include "runtime/runtime.h"
#include "shell/host.h"

namespace {

using namespace velmora;

constexpr int kWidth = 800;
constexpr int kHeight = 480;
// The data file the page preloads, and the folder the browser keeps.
constexpr const char* kDataDir = "/data";
constexpr const char* kKeptDir = "/kept";

using TabLifecycle = app::QuitTracking<rt::BrowserLifecycle>;

// Everything the game runs on, made once the kept folder has been read back.
struct WebGame {
  WebGame(SDL_Window* window, SDL_Renderer* sdl, const rt::BrowserStorage& storage)
      : log("/tmp/velmora.log"),
        stores(storage, log),
        sdlSound(std::string(kDataDir) + "/sounds", &log, ".ogg"),
        soundOpen(sdlSound.open()),
        sound(sdlSound),
        network(tasks),
        browser(log),
        web(tasks, rt::FetchOptions{.timeoutMs = 10000, .maxBodyBytes = 16u << 20}),
        images(tasks, web),
        // The page's languages are the browser's (navigator.languages).
        services{&log, &stores, &lifecycle, &sound, &network, &browser, &web, &images, &raster,
                 rt::preferredLanguages()},
        runtime(log, &tasks),
        host(runtime, services, {}, kDataDir) {
    // The browser holds the audio it has just opened until the player's
    // first gesture.
    if (soundOpen) rt::resumeAudioOnGesture();
    host.start();
    loop = std::make_unique<app::GameLoop>(window, sdl, runtime, host, lifecycle,
                                           [this] { return lifecycle.gameAskedToQuit; },
                                           app::LoopOptions{.focusMeansActive = false, .visibilityMeansActive = false, .raster = &raster});
  }

  rt::StderrFileLog log;
  rt::TaskQueue tasks;
  rt::BrowserStoreProvider stores;
  TabLifecycle lifecycle;
  rt::SdlSoundMixer sdlSound;
  bool soundOpen;  // opened before anything asks whether there is a device
  rt::PageSoundMixer sound;
  rt::BrowserNetworkMonitor network;
  rt::SdlBrowser browser;
  rt::FetchWebClient web;
  rt::BrowserImageLoader images;
  rt::SdlRasterizer raster;
  rt::Services services;
  rt::Runtime runtime;
  GameHost host;
  std::unique_ptr<app::GameLoop> loop;

  // The sounds and the pictures waiting for the page's files get them.
  void filesArrived() {
    sound.arrived();
    images.filesArrived();
  }
};

struct Page {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<rt::BrowserStorage> storage;
  std::unique_ptr<WebGame> game;
  bool shown = true;        // as the page last said
  bool filesIn = false;     // the game's files arrived, perhaps before the game started
  int framesDrawn = 0;
};

Page page;

// The page's closing words when the game has quit: a tab cannot close
// itself, so it says how to play again.
EM_JS(void, velmora_page_closed, (), {
  if (Module.velmoraClosed) Module.velmoraClosed();
});

// The first frame is on the canvas: the page takes its loading screen away
// and starts fetching the game's files.
EM_JS(void, velmora_page_first_frame, (), {
  if (Module.velmoraFirstFrame) Module.velmoraFirstFrame();
});

void frame() {
  if (!page.game) {
    if (!page.storage->ready()) return;  // the saved game is still being read back
    page.game = std::make_unique<WebGame>(page.window, page.sdl, *page.storage);
    if (page.filesIn) page.game->filesArrived();
    if (!page.shown) page.game->loop->setActive(false);
  }
  bool drew = false;
  if (!page.game->loop->step(&drew)) {
    emscripten_cancel_main_loop();
    page.game.reset();
    velmora_page_closed();
    return;
  }
  if (drew && page.framesDrawn++ == 0) velmora_page_first_frame();
}

}  // namespace

// Read-only hooks for the page and its browser test: the label of the scene
// the game shows ("" before it starts), the centre of the clip at a path
// of instance names joined by dots, in stage coordinates (800 x 480), the
// sound as the mute buttons show it ("on" for "Sound on"; "muted" by the
// player's choice and "none" without an audio device, both "Sound off"; ""
// before the game starts), and how many sounds the mixer plays now.
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_scene() {
  static std::string label;
  label = page.game ? page.game->host.ads().currentLabel() : std::string();
  return label.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_sound() {
  if (!page.game) return "";
  const SoundBoard& board = page.game->host.context().sound;
  return !board.available() ? "none" : board.muted() ? "muted" : "on";
}

// The language the game shows ("de").
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_language() { return rt::words().language().c_str(); }

extern "C" EMSCRIPTEN_KEEPALIVE int velmora_sounds_playing() { return page.game ? page.game->sdlSound.playing() : 0; }

// How many frames the game has drawn and presented, and the game clock in
// seconds (-1 before the game starts).
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_frames_drawn() { return page.framesDrawn; }
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_clock() { return page.game ? page.game->host.ads().timerunss : -1; }

// The page's calls. The canvas's size in pixels; SDL's window is as large
// (it takes no pixel ratio of its own), and the pointer is mapped to it.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_resize(int width, int height) {
  if (page.window && width > 0 && height > 0) SDL_SetWindowSize(page.window, width, height);
}

// The page is shown (1) or hidden or being left (0): hidden, the game goes
// to the background at once, which saves it while the page is still there.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_page_shown(int shown) {
  page.shown = shown != 0;
  if (page.game) page.game->loop->setActive(page.shown);
}

// The game's files (assets.data) are in the page's file system.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_assets_arrived() {
  page.filesIn = true;
  if (page.game) page.game->filesArrived();
}

extern "C" EMSCRIPTEN_KEEPALIVE int velmora_clip_centre(const char* path, double* x, double* y) {
  if (!page.game) return 0;
  rt::Clip* at = page.game->runtime.stage.root();
  std::string rest = path;
  while (at && !rest.empty()) {
    std::size_t dot = rest.find('.');
    at = at->child(rest.substr(0, dot));
    rest = dot == std::string::npos ? std::string() : rest.substr(dot + 1);
  }
  if (!at) return 0;
  rt::Rect b = at->stageBounds();
  if (b.empty) return 0;
  *x = b.centre().x;
  *y = b.centre().y;
  return 1;
}

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) {
    std::cerr << "velmora: cannot start SDL in this browser: " << SDL_GetError() << "\n";
    return 1;
  }
  // Art that grows with its words measures them with the faces they are drawn in.
  rt::installTextMeasure();
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as finger events only
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Keys stay with the page (the game takes none but its own keyDown), so
  // the browser's shortcuts still work.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  page.window = SDL_CreateWindow("velmora", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
  if (page.window) page.sdl = SDL_CreateRenderer(page.window, -1, SDL_RENDERER_ACCELERATED);
  if (page.window && !page.sdl) page.sdl = SDL_CreateRenderer(page.window, -1, SDL_RENDERER_SOFTWARE);
  if (!page.sdl) {
    std::cerr << "velmora: no renderer for the page: " << SDL_GetError() << "\n";
    return 1;
  }
  page.storage = std::make_unique<rt::BrowserStorage>(kKeptDir);
  // 0 frames per second: the browser's animation frame drives the loop, at
  // every other one (30 a second on a 60 Hz display, the game's own rate),
  // so that the loop wakes no more often than the game's clock needs.
  emscripten_set_main_loop(frame, 0, 0);
  emscripten_set_main_loop_timing(EM_TIMING_RAF, 2);
  return 0;
}
