// A playthrough in the window, recorded, replays in the playtest runner to
// the same state. The window is SDL's dummy video driver; the player is
// synthetic SDL events going through the app's frame loop and pointer
// mapping (a square window, so the picture is letterboxed); the wall clock
// is the test's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

#include "game_loop.h"
#include "recorder.h"
#include "runner.h"
#include "script.h"
#include "shell/ads.h"
#include "state/field_value.h"
#include "state/my_var.h"

namespace velmora::test {
namespace {

constexpr int kWindow = 1000;  // 1000 x 1000: the picture at 1.25, 200 px bars above and below

struct Window {
  Window() {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("recording", 0, 0, kWindow, kWindow, SDL_WINDOW_HIDDEN);
    if (window) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  ~Window() {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
};

// What the test compares between the window and the replay.
struct State {
  std::string scene, held, score, seconds;
  bool hint1 = false;
  rt::Micros time = 0;
  std::uint64_t frames = 0;
};

State stateOf(playtest::World& w) {
  Ads& ads = w.host.ads();
  auto field = [&](const char* name) { return state::formatValue(*Ads::fields().get(ads, name)); };
  State s{ads.currentLabel(), field("array"), field("score"), field("timeCnt")};
  s.hint1 = state::formatValue(*MyVar::get("hint1")) == "true";
  s.time = w.runtime.clock.now();
  s.frames = w.runtime.clock.frameCount();
  return s;
}

class Player {
 public:
  Player(Window& win, playtest::World& world, std::ostream& script)
      : world_(world),
        recorder_(script, world.runtime.clock, world.fakes.lifecycle),
        loop_(win.window, win.sdl, world.runtime, world.host, world.fakes.lifecycle, [] { return false; },
              {.recorder = &recorder_, .wallClock = [this] { return wall_; }}) {
    recorder_.begin("recorded by the test", world.fakes.lifecycle.architecture(), true);
  }

  // Lets `ms` of wall time pass in steps of 7 ms, as a loop running a bit
  // faster than the frames would.
  void run(double ms) {
    const rt::Micros until = wall_ + static_cast<rt::Micros>(ms * 1000);
    while (wall_ < until) {
      wall_ += 7000;
      loop_.step();
    }
    loop_.step();
  }
  // A mouse click on the centre of a clip, the three events in one batch,
  // in window coordinates through the letterbox.
  void click(const std::string& path) {
    rt::Clip* c = world_.host.ads().find(path);
    ASSERT_NE(c, nullptr) << path;
    const rt::Point at = c->stageBounds().centre();
    const int x = static_cast<int>(at.x * 1.25), y = static_cast<int>(at.y * 1.25) + 200;
    push(SDL_MOUSEMOTION, x, y);
    push(SDL_MOUSEBUTTONDOWN, x, y);
    push(SDL_MOUSEBUTTONUP, x, y);
    run(150);
  }
  void window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }
  app::Recorder& recorder() { return recorder_; }

 private:
  static void push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
  }

  playtest::World& world_;
  rt::Micros wall_ = 0;
  app::Recorder recorder_;
  app::GameLoop loop_;
};


TEST(Recording, AReplayEndsInTheRecordedState) {
  Window win;
  ASSERT_NE(win.sdl, nullptr) << SDL_GetError();
  std::ostringstream script;
  State recorded;
  {
    // The window's game as --record runs it: no ad extensions.
    playtest::World world;
    world.ads.supported = false;
    world.video.supported = false;
    world.host.restart();
    Player player(win, world, script);
    player.run(14100);
    player.click("play_btn");
    player.click("next_btns");
    // The chest's lid, then the box out of the open chest, then the note
    // read in the panel; the app goes to the background and back between.
    player.click("Right_btn");
    player.click("dor2.dor.m1");
    player.click("dor2.dor.m1.lid.cc");
    player.run(700);
    player.window(SDL_WINDOWEVENT_FOCUS_LOST);
    player.run(3000);
    player.window(SDL_WINDOWEVENT_FOCUS_GAINED);
    player.run(100);
    player.click("dor2.Down_btn");
    player.click("dor2.dor.m1.box");
    player.run(1200);
    player.click("Right_btn");
    player.click("dor3.dor.paper2");
    player.run(1500);
    // The network drops while the player looks, as the app polls it.
    ASSERT_TRUE(player.recorder().ready());
    world.fakes.network.setOnline(false);
    player.recorder().network(false);
    player.run(2500);
    player.recorder().finish(world.host);
    recorded = stateOf(world);
  }
  // The playthrough did what it was meant to, so the replay has something
  // to reach.
  EXPECT_EQ(recorded.scene, "f2");
  EXPECT_EQ(recorded.held, "[37,30]");

  const std::string text = script.str();
  for (const char* line : {"\nads supported off\n", "\nrestart\n", "\napp background\n", "\napp foreground\n",
                           "\nnetwork off\n", "\nexpect scene f2\n", "\nexpect var Ads.array [37,30]\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << "no line " << line << " in\n" << text;
  }

  std::vector<std::string> errors;
  std::vector<playtest::Command> commands = playtest::parseScript("recorded.play", text, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  std::ostringstream out;
  playtest::Runner runner(out, "");
  ASSERT_TRUE(runner.run(commands)) << out.str() << "\n" << text;
  EXPECT_EQ(runner.failed(), 0) << out.str();
  EXPECT_GE(runner.passed(), 3);
  // The same state, to the microsecond of game time.
  State replayed = stateOf(runner.world());
  EXPECT_EQ(replayed.scene, recorded.scene);
  EXPECT_EQ(replayed.held, recorded.held);
  EXPECT_EQ(replayed.score, recorded.score);
  EXPECT_EQ(replayed.seconds, recorded.seconds);
  EXPECT_EQ(replayed.hint1, recorded.hint1);
  EXPECT_EQ(replayed.time, recorded.time);
  EXPECT_EQ(replayed.frames, recorded.frames);
}

// F11 switches full screen on and off, Escape leaves it and does nothing
// more when the window is not full screen; the game hears every key.
TEST(WindowKeys, F11SwitchesFullScreenAndEscapeLeavesIt) {
  Window win;
  ASSERT_NE(win.sdl, nullptr) << SDL_GetError();
  playtest::World world;
  std::vector<int> heard;
  world.fakes.lifecycle.keyDown.connect(rt::ListenerKey::named(&heard, "keys"), [&](int k) { heard.push_back(k); });
  rt::Micros wall = 0;
  app::GameLoop loop(win.window, win.sdl, world.runtime, world.host, world.fakes.lifecycle, [] { return false; },
                     {.wallClock = [&] { return wall += 10000; }});
  auto press = [&](SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
    loop.step();
    return (SDL_GetWindowFlags(win.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  };
  EXPECT_FALSE(press(SDLK_ESCAPE));
  EXPECT_TRUE(press(SDLK_F11));
  EXPECT_TRUE(press(SDLK_a));
  EXPECT_FALSE(press(SDLK_ESCAPE));
  EXPECT_TRUE(press(SDLK_F11));
  EXPECT_FALSE(press(SDLK_F11));
  EXPECT_EQ(heard, (std::vector<int>{SDLK_ESCAPE, SDLK_F11, SDLK_a, SDLK_ESCAPE, SDLK_F11, SDLK_F11}));
}

}  // namespace
}  // namespace velmora::test
