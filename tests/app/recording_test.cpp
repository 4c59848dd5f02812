// A playthrough in the window, recorded, replays in the playtest runner to
// the same state. The window is SDL's dummy video driver; the player is
// synthetic SDL events going through the app's frame loop and pointer
// mapping (a square window, so the picture is letterboxed); the wall clock
// is the test's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "game_loop.h"
#include "recorder.h"
#include "window_player.h"
#include "runner.h"
#include "script.h"
#include "shell/ads.h"
#include "state/field_value.h"
#include "state/my_var.h"

namespace velmora::test {
namespace {

struct Window {
  Window(int w, int h) {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("recording", 0, 0, w, h, SDL_WINDOW_HIDDEN);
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

// Plays the game in the window the way --record runs it, with mouse
// events in window coordinates: aimed at the centre of a clip and mapped
// there through the letterbox the window's size makes.
class Player {
 public:
  Player(Window& win, int w, int h, playtest::World& world, std::ostream& script)
      : recorder_(script, world.runtime.clock, world.fakes.lifecycle),
        loop_(win.window, win.sdl, world.runtime, world.host, world.fakes.lifecycle, [] { return false; },
              {.raster = &world.raster, .recorder = &recorder_, .wallClock = [this] { return wall_; }}),
        moves_([this](double ms) { run(ms); }, [&world](const std::string& path) { return world.host.ads().find(path); },
               [w, h] { return app::fitCanvas(w, h, 800, 480); }) {
    // The window's game as --record runs it: no ad extensions.
    world.ads.supported = false;
    world.video.supported = false;
    world.host.restart();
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
  // One line of a script, played as the window's mouse.
  void play(const std::vector<std::string>& words) {
    std::string error;
    EXPECT_TRUE(moves_.play(words, error)) << error;
  }
  void click(const std::string& path) { play({"tap", path}); }
  void window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }
  app::Recorder& recorder() { return recorder_; }

 private:
  rt::Micros wall_ = 0;
  app::Recorder recorder_;
  app::GameLoop loop_;
  app::WindowPlayer moves_;
};

// Replays `text` in the runner: every expectation holds, and the game ends
// where the window's did, to the microsecond of game time.
void expectReplayReaches(const std::string& text, const State& recorded) {
  std::vector<std::string> errors;
  std::vector<playtest::Command> commands = playtest::parseScript("recorded.play", text, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  std::ostringstream out;
  playtest::Runner runner(out, "");
  ASSERT_TRUE(runner.run(commands)) << out.str() << "\n" << text;
  EXPECT_EQ(runner.failed(), 0) << out.str();
  EXPECT_GE(runner.passed(), 3);
  State replayed = stateOf(runner.world());
  EXPECT_EQ(replayed.scene, recorded.scene);
  EXPECT_EQ(replayed.held, recorded.held);
  EXPECT_EQ(replayed.score, recorded.score);
  EXPECT_EQ(replayed.seconds, recorded.seconds);
  EXPECT_EQ(replayed.hint1, recorded.hint1);
  EXPECT_EQ(replayed.time, recorded.time);
  EXPECT_EQ(replayed.frames, recorded.frames);
}

TEST(Recording, AReplayEndsInTheRecordedState) {
  // 1000 x 1000: the picture at 1.25, bars of 200 px above and below.
  Window win(1000, 1000);
  ASSERT_NE(win.sdl, nullptr) << SDL_GetError();
  std::ostringstream script;
  State recorded;
  {
    playtest::World world;
    Player player(win, 1000, 1000, world, script);
    player.run(14100);
    player.click("play_btn");
    player.click("next_btns");
    // The chest's lid, then the box out of the open chest, then the note;
    // the app goes to the background and back between.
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
  expectReplayReaches(text, recorded);
}

// A whole game, the walkthrough's moves played as mouse clicks and drags in
// a window of another shape, recorded and replayed: the same end screen and
// score.
TEST(Recording, AWholeGameReplaysToTheSameEndScreenAndScore) {
  Window win(880, 600);  // 800 x 480 with bars of 60 px above and below
  ASSERT_NE(win.sdl, nullptr) << SDL_GetError();
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/play/walkthrough.play");
  ASSERT_TRUE(in) << "no walkthrough";
  std::stringstream source;
  source << in.rdbuf();
  std::vector<std::string> errors;
  const std::vector<playtest::Command> moves = playtest::parseScript("walkthrough.play", source.str(), errors);
  ASSERT_TRUE(errors.empty());

  std::ostringstream script;
  State recorded;
  {
    playtest::World world;
    Player player(win, 880, 600, world, script);
    for (const playtest::Command& c : moves) {
      player.play(c.words);
      if (::testing::Test::HasFailure()) FAIL() << "at " << c.text;
    }
    player.recorder().finish(world.host);
    recorded = stateOf(world);
  }
  EXPECT_EQ(recorded.scene, "finalpages");
  EXPECT_NE(recorded.score, "0");
  expectReplayReaches(script.str(), recorded);
}

// A glow drawn live takes a target of the window's size for that frame
// only: none is held between frames.
TEST(WindowMemory, AGroupDrawnLiveHoldsNoTargetPastItsFrame) {
  Window win(800, 480);
  ASSERT_NE(win.sdl, nullptr) << SDL_GetError();
  playtest::World world;
  rt::Micros wall = 0;
  app::GameLoop loop(win.window, win.sdl, world.runtime, world.host, world.fakes.lifecycle, [] { return false; },
                     {.raster = &world.raster, .wallClock = [&] { return wall += 40000; }});
  auto glowing = std::make_shared<rt::Clip>();
  glowing->filters = {rt::GlowFilter{}};
  world.runtime.stage.root()->addChild(glowing);
  for (int f = 0; f < 6; ++f) {
    glowing->graphics().clear();
    glowing->graphics().rect(rt::Rect::of(100 + 10 * f, 100, 50, 40), rt::Color{0, 90, 200, 255});
    loop.step();
    EXPECT_EQ(loop.renderer().heldGroupTargets(), 0u) << "frame " << f;
  }
  EXPECT_GE(loop.renderer().groupsDrawn(), 3u) << "the glow was drawn as a group while it moved";
}

// F11 switches full screen on and off, Escape leaves it and does nothing
// more when the window is not full screen; the game hears every key.
TEST(WindowKeys, F11SwitchesFullScreenAndEscapeLeavesIt) {
  Window win(800, 480);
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
