#include "game_loop.h"

#include <algorithm>

#include "runtime/render_tree.h"

namespace velmora::app {

namespace {

// A stall longer than this (a dragged window, a debugger, a hidden tab)
// freezes game time instead of replaying the missed frames at once.
constexpr rt::Micros kMaxStep = 100000;

}  // namespace

GameLoop::GameLoop(SDL_Window* window, SDL_Renderer* sdl, rt::Runtime& runtime, GameHost& host,
                   rt::AppLifecycle& lifecycle, std::function<bool()> gameAskedToQuit, LoopOptions options)
    : window_(window),
      sdl_(sdl),
      runtime_(runtime),
      host_(host),
      lifecycle_(lifecycle),
      gameAskedToQuit_(std::move(gameAskedToQuit)),
      options_(std::move(options)),
      renderer_(sdl),
      pointer_(runtime.stage),
      arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)),
      ticksPerMicro_(SDL_GetPerformanceFrequency() / 1e6),
      last_(wallNow()) {
  if (options_.overlay) overlayPointer_.emplace(*options_.overlay);
  if (Recorder* recorder = options_.recorder) {
    pointer_.observe([recorder](PointerStep step, rt::Point at) { recorder->pointer(step, at); });
  }
  if (options_.raster) {
    pictures_.emplace(*options_.raster);
    pictures_->setCopies(renderer_.copiesBitmaps() ? 2 : 1);
  }
}

GameLoop::~GameLoop() {
  if (hand_) SDL_FreeCursor(hand_);
  if (arrow_) SDL_FreeCursor(arrow_);
}

// Minimising can bring both a minimised and a focus-lost event; the comparison turns them into one
// signal. active_ starts true, so a first focus gain emits nothing.
void GameLoop::setActive(bool now) {
  if (now == active_) return;
  active_ = now;
  if (now) {
    lifecycle_.activated.emit();
  } else {
    lifecycle_.deactivated.emit();
  }
}

bool GameLoop::step(bool* drew) {
  if (drew) *drew = false;
  if (!running_) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    pointer_.setWindowSize(w, h);
    if (overlayPointer_) overlayPointer_->setWindowSize(w, h);
    if (options_.recorder && options_.recorder->hold(e)) continue;
    handle(e);
    // A quit ends the pass here, before the clock runs or anything is drawn.
    if (!running_) return false;
  }

  const rt::Micros now = wallNow();
  rt::Micros step = now - last_;
  last_ = now;
  // A pass 16,700 microseconds after the last adds 16,700; a stall of three seconds adds 100,000;
  // a clock that went backwards adds 0. last_ has already taken the real reading, so the time cut
  // off is not made up later.
  gameTime_ += std::clamp<rt::Micros>(step, 0, kMaxStep);
  runtime_.clock.runUntil(gameTime_);
  // due() checks the clock against the replay's time, so it has to follow runUntil().
  if (options_.recorder) {
    for (const SDL_Event& held : options_.recorder->due()) handle(held);
  }
  if (gameTime_ - lastPoll_ >= 2000000) {
    lastPoll_ = gameTime_;
    if (options_.everyTwoSeconds) options_.everyTwoSeconds();
  }

  // Several frames run in one pass are drawn once. drawnFrame_ starts at the largest value, so the
  // first pass draws even at frame count 0.
  if (runtime_.clock.frameCount() != drawnFrame_) {
    drawnFrame_ = runtime_.clock.frameCount();
    const bool shown = draw();
    if (drew) *drew = shown;
  }
  return true;
}

rt::Micros GameLoop::untilNextFrame() const {
  return std::max<rt::Micros>(0, runtime_.clock.nextFrameAt() - gameTime_);
}

void GameLoop::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      // Closing the window leaves the game the way the in-game exit
      // does: saved first, then quit.
      if (!gameAskedToQuit_()) host_.ads().nExitFun();
      running_ = false;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // An unchanged stage keeps its key, so without this draw() would skip the frame that
        // refills the window.
        mustDraw_ = true;
      }
      if (options_.focusMeansActive) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          setActive(false);
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          setActive(true);
        }
      }
      if (options_.visibilityMeansActive) {
        if (e.window.event == SDL_WINDOWEVENT_HIDDEN) {
          setActive(false);
        } else if (e.window.event == SDL_WINDOWEVENT_SHOWN) {
          setActive(true);
        }
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      setActive(false);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      setActive(true);
      break;
    case SDL_KEYDOWN:
      // F11 switches full screen on and off, Escape leaves it; the game
      // hears every key.
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        // Key repeats are left out, or holding F11 would flip the mode back and forth.
        setFullscreen(!fullscreen());
      } else if (e.key.keysym.sym == SDLK_ESCAPE && fullscreen()) {
        setFullscreen(false);
      }
      lifecycle_.keyDown.emit(static_cast<int>(e.key.keysym.sym));
      break;
    default:
      route(e);
      break;
  }
}

// With a 10 MHz counter ticksPerMicro_ is 10, so 25,000,000 ticks read as 2,500,000 microseconds.
rt::Micros GameLoop::wallNow() const {
  if (options_.wallClock) return options_.wallClock();
  return static_cast<rt::Micros>(SDL_GetPerformanceCounter() / ticksPerMicro_);
}

bool GameLoop::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void GameLoop::setFullscreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  mustDraw_ = true;
}

void GameLoop::route(const SDL_Event& e) {
  if (overlayPointer_) {
    // The overlay test uses the point as the game's mapper sees it; events that give no point go
    // straight to the game.
    if (std::optional<rt::Point> at = pointer_.stagePoint(e)) {
      if (options_.overlayTakesPointer && options_.overlayTakesPointer(*at)) {
        overlayPointer_->handle(e);
        return;
      }
      // The layer follows the pointer everywhere, so that it knows when it
      // is over something of its own.
      if (e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERMOTION) overlayPointer_->handle(e);
    }
  }
  pointer_.handle(e);
}

bool GameLoop::draw() {
  const rt::Stage& stage = runtime_.stage;
  rt::Stage* layer = options_.overlay && options_.overlay->root() ? options_.overlay : nullptr;
  const bool onOverlay = layer && options_.overlayTakesPointer && options_.overlayTakesPointer(layer->pointer());
  SDL_ShowCursor(onOverlay || stage.pointerVisible() ? SDL_ENABLE : SDL_DISABLE);
  // Setting a cursor is a round trip to the window system (on X11 every
  // call, the same cursor or not): it is set only when it changes.
  SDL_Cursor* cursor = (onOverlay ? layer->handCursor() : stage.handCursor()) ? hand_ : arrow_;
  if (cursor != cursorSet_) {
    SDL_SetCursor(cursor);
    cursorSet_ = cursor;
  }
  if (mustDraw_) frame_.forget();  // the window's picture is gone: all of it is drawn
  if (pictures_) {
    // Nothing on screen changed since the last frame shown: nothing to do.
    std::uint64_t key = pictures_->stageKey(stage);
    if (layer) key = key * 1099511628211ull ^ pictures_->stageKey(*layer);
    if (!mustDraw_ && key == shownKey_) return false;
    shownKey_ = key;
  }
  mustDraw_ = false;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(sdl_, &ow, &oh);
  // The picture at the window's own scale (sharp at any size, not an
  // 800 x 480 picture blown up), its aspect kept, bars around it.
  const Letterbox box = fitCanvas(ow, oh, stage.width(), stage.height());
  renderer_.setOutputScale(box.scale, box.scale);
  renderer_.setOutputOffset(box.x, box.y);
  frame_.setPixelScale(box.scale, box.scale);
  // The frame is listed first, the layer over the game after the stage,
  // then drawn where it differs from the last one.
  if (pictures_) {
    pictures_->setPixelScale(box.scale, box.scale);
    pictures_->renderStage(stage, frame_);
  } else {
    rt::renderStage(stage, frame_);
  }
  if (layer) rt::renderClip(*layer->root(), frame_, rt::Matrix{});
  const rt::PixelBox drawn = frame_.replay(renderer_);
  // A filtered group drawn live (a glow that pulses, a panel fading in)
  // takes a target as large as the window (2 MB at 921 x 552). In memory of
  // our own (SDL's software renderer) it is let go after each frame, so it
  // is held only while such a frame is drawn, not from the first glow on.
  if (!renderer_.copiesBitmaps()) renderer_.releaseGroupTargets();
  if (drawn.empty()) return false;
  present(drawn, box, ow, oh);
  return true;
}

void GameLoop::present(const rt::PixelBox& drawn, const Letterbox& box, int ow, int oh) {
  if (drawn == frame_.whole()) {
    paintBars(box, ow, oh);
    SDL_RenderPresent(sdl_);
    return;
  }
  // A region is redrawn only by the software renderer on the window's own
  // surface: that region of it is all that goes to the screen.
  SDL_RenderFlush(sdl_);
  const SDL_Rect r{box.x + drawn.x0, box.y + drawn.y0, drawn.x1 - drawn.x0, drawn.y1 - drawn.y0};
  SDL_UpdateWindowSurfaceRects(window_, &r, 1);
}

// Black over whatever the frame's clear left around the picture.
void GameLoop::paintBars(const Letterbox& box, int ow, int oh) {
  // For a picture 800 wide at x 100 in an output of 1000 x 480, the side bars cover 0 to 100 and
  // 900 to 1000; the top and bottom ones have no height and are skipped below.
  const SDL_Rect bars[] = {{0, 0, box.x, oh},
                           {box.x + box.width, 0, ow - box.x - box.width, oh},
                           {0, 0, ow, box.y},
                           {0, box.y + box.height, ow, oh - box.y - box.height}};
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  for (const SDL_Rect& r : bars) {
    if (r.w > 0 && r.h > 0) SDL_RenderFillRect(sdl_, &r);
  }
}

}  // namespace velmora::app
