// The sound board over the fake mixer: the mute choice and its store, the
// room ambiences, and which content piece starts which sound.
#include "sound/sound_board.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "rooms/content.h"
#include "rooms/zoom_view.h"
#include "runtime/fakes.h"
#include "state/my_var.h"

namespace velmora {
namespace {

// A board on its own, without a game. The fakes and the clock are declared before the board, so
// they are destroyed after it and the pointers it is given stay valid.
struct Board {
  rt::FakeServices fakes;
  rt::Scheduler clock;
  SoundBoard board;
  Board() { attach(); }
  // As a new run of the app finds it: only the store's record survives.
  void attach() {
    // Assigning an empty board drops the choice held in memory, so what muted() says after
    // attach() has to come from the store or the device.
    board = {};
    board.attach(&fakes.sound, &fakes.stores, &fakes.log, &clock);
  }
};

TEST(SoundBoardMute, TheChoiceIsKeptInTheSettingsStoreNotTheSave) {
  Board b;
  EXPECT_FALSE(b.board.muted());
  EXPECT_FALSE(b.fakes.disk.has(SoundBoard::kStoreName));  // nothing written until chosen

  b.board.setMuted(true);
  EXPECT_TRUE(b.board.muted());
  EXPECT_TRUE(b.fakes.disk.has(SoundBoard::kStoreName));
  EXPECT_FALSE(b.fakes.disk.has(MyVar::kStoreName));

  b.attach();
  EXPECT_TRUE(b.board.muted());
  // The way back is checked as well: the first half would pass even if only muting were written to
  // the store.
  b.board.setMuted(false);
  b.attach();
  EXPECT_FALSE(b.board.muted());
}

TEST(SoundBoardMute, MutedNothingStartsAndMutingStopsWhatPlays) {
  Board b;
  b.board.enterScene("main");
  b.board.play(Sfx::Lid);
  // The scene's ambience and the lid effect make the two.
  EXPECT_EQ(b.fakes.sound.playing(), 2);

  b.board.setMuted(true);
  EXPECT_EQ(b.fakes.sound.playing(), 0);
  // Counting starts catches a sound that is started and stopped again at once, which playing()
  // alone would miss.
  const std::size_t started = b.fakes.sound.started().size();
  b.board.play(Sfx::Tap);
  b.board.enterScene("f1");
  EXPECT_EQ(b.fakes.sound.started().size(), started);
  EXPECT_EQ(b.fakes.sound.playing(), 0);
}

TEST(SoundBoardMute, WithoutAnAudioDeviceItIsMutedAndLeavesTheStoredChoice) {
  Board b;
  b.fakes.sound.setAvailable(false);
  // The constructor attached the board while the device was still available, so it is attached
  // once more to find it gone.
  b.attach();
  EXPECT_TRUE(b.board.muted());
  b.board.play(Sfx::Tap);
  b.board.enterScene("main");
  EXPECT_TRUE(b.fakes.sound.started().empty());
  // Being muted for want of a device is not a choice, so nothing is stored that would keep a later
  // run silent.
  EXPECT_FALSE(b.fakes.disk.has(SoundBoard::kStoreName));
}

TEST(SoundBoardMute, ControlsHearEveryChange) {
  Board b;
  int heard = 0;
  b.board.changed.connect(rt::ListenerKey::named(nullptr, "test"), [&] { ++heard; });
  b.board.setMuted(true);
  b.board.setMuted(false);
  EXPECT_EQ(heard, 2);
}

TEST(SoundBoardAmbience, EachSceneHasItsLoopAndTheSameOneGoesOn) {
  Board b;
  struct Step {
    const char* scene;
    const char* loop;  // playing after the entry
    bool started;      // a new loop was started
  };
  // The second "main" leaves the loop running and starts nothing, and "f1" replaces it.
  // "finalpages" and "playpage" have no ambience, so the loop name becomes empty, and "f3" shows
  // that a loop starts again after silent scenes.
  const Step steps[] = {
      {"main", "ambience_main", true}, {"main", "ambience_main", false}, {"f1", "ambience_f1", true},
      {"f6", "ambience_f6", true},     {"finalpages", "", false},       {"playpage", "", false},
      {"f3", "ambience_f3", true},
  };
  for (const Step& s : steps) {
    const std::size_t before = b.fakes.sound.started().size();
    b.board.enterScene(s.scene);
    EXPECT_EQ(b.fakes.sound.loopName(), s.loop) << s.scene;
    EXPECT_EQ(b.fakes.sound.started().size() > before, s.started) << s.scene;
  }
}

TEST(SoundBoardAmbience, AfterStopAllOnlyTheNextSceneEntryStartsItAgain) {
  Board b;
  b.board.enterScene("f2");
  // Stopped on the mixer itself, not through the board. If the board went only by the last scene's
  // name, the second "f2" would count as the same room and stay silent.
  b.fakes.sound.stopAll();
  EXPECT_EQ(b.fakes.sound.playing(), 0);
  b.clock.advanceMs(60'000);
  EXPECT_EQ(b.fakes.sound.playing(), 0);
  b.board.enterScene("f2");  // the same room: it starts again after a stop
  EXPECT_EQ(b.fakes.sound.loopName(), "ambience_f2");
  EXPECT_EQ(b.fakes.sound.started().back(), "ambience_f2");
}

TEST(FakeSoundMixer, EffectsPlayForTheirLengthOnTheClock) {
  rt::FakeSoundMixer mixer;
  double now = 0;
  // The mixer reads the time through this function, so assigning to now is enough to move it on.
  mixer.setClock([&] { return now; });
  mixer.setLength("lid", 900);
  mixer.play("lid");
  mixer.play("unmeasured");  // no length: until stopped
  mixer.loop("ambience_main", 1000);
  EXPECT_EQ(mixer.playing(), 3);
  // The lid lasts 900 ms from time 0: it still counts at 899 and is gone at 900, which leaves the
  // unmeasured effect and the loop.
  now = 899;
  EXPECT_EQ(mixer.playing(), 3);
  now = 900;
  EXPECT_EQ(mixer.playing(), 2);
  mixer.silence();
  EXPECT_EQ(mixer.playing(), 0);
  EXPECT_EQ(mixer.stopAllCalls(), 0);
  EXPECT_EQ(mixer.started(), (std::vector<std::string>{"lid", "unmeasured", "ambience_main"}));
}

// ---- which piece starts which sound ----

// A content clip under the room frame of "main", for the pieces to act on.
struct Content {
  test::Game game;
  rt::Clip* clip = nullptr;
  Content() {
    game.toFirstScene();
    game.wait(100);
    rt::Clip* frame = game.at("dor1");
    rt::Timeline t{.frames = 10};
    t.place("piece", [] {
      auto piece = rt::Clip::create<rt::Clip>();
      // The drawn square around the origin gives the piece an area that a click can hit.
      piece->graphics().rect(rt::Rect::of(-30, -30, 60, 60), rt::Color::rgb(0xffffff));
      return rt::ClipPtr(piece);
    }, 1, 10);
    auto c = rt::Clip::create<rt::Clip>(t);
    // Held still, so that only the timed span cases move it, with gotoAndPlay.
    c->stop();
    c->x = 400;
    c->y = 240;
    clip = frame->addChild(c);
  }
  // Returns only the sounds that act itself starts, by cutting the mixer's list at its earlier
  // length. The room's ambience and anything started while arming are left out.
  std::vector<std::string> startedBy(const std::function<void()>& act) {
    const std::size_t before = game.fakes.sound.started().size();
    act();
    const auto& all = game.fakes.sound.started();
    return std::vector<std::string>(all.begin() + std::ptrdiff_t(before), all.end());
  }
};

// These stand at namespace scope because the case lambdas capture nothing and could not reach
// locals. They outlive each Content and are set back before every case.
bool flagTaken = false;
double pieceFlag = 0;

TEST(ContentSounds, EachPieceStartsItsOwnSound) {
  struct Case {
    const char* what;
    std::function<void(Content&)> arm;
    std::function<void(Content&)> act;
    std::string sound;
  };
  const Case cases[] = {
      {"a pick-up", [](Content& c) { rooms::armPickUp(c.clip->child("piece"), flagTaken, 30); },
       [](Content& c) { c.game.click(c.clip->child("piece")); }, "pick_up"},
      {"a counted piece", [](Content& c) { rooms::armCountedPiece(c.clip->child("piece"), pieceFlag, 9); },
       [](Content& c) { c.game.click(c.clip->child("piece")); }, "counted_piece"},
      {"a timed span", [](Content& c) { rooms::addTimedSpan(*c.clip, {.lock = 3, .sound = Sfx::Drawer, .release = 6}); },
       [](Content& c) {
         // Starts one frame before the lock at frame 3, so the clip enters the span by playing
         // into it.
         c.clip->gotoAndPlay(2);
         c.game.wait(200);
       },
       "drawer"},
      {"a timed span without a sound", [](Content& c) { rooms::addTimedSpan(*c.clip, {.lock = 3, .release = 6}); },
       [](Content& c) {
         c.clip->gotoAndPlay(2);
         c.game.wait(200);
       },
       ""},
      {"a tap on nothing in the room", [](Content&) {},
       [](Content& c) {
         c.game.runtime.stage.pointerDown({640, 290});
         c.game.runtime.stage.pointerUp({640, 290});
       },
       "tap_soft"},
  };
  for (const Case& k : cases) {
    flagTaken = false;
    pieceFlag = 0;
    Content c;
    k.arm(c);
    const auto started = c.startedBy([&] { k.act(c); });
    // An empty name demands complete silence. Otherwise only the first sound is compared, and
    // others may follow it.
    if (k.sound.empty()) {
      EXPECT_TRUE(started.empty()) << k.what;
    } else {
      ASSERT_FALSE(started.empty()) << k.what;
      EXPECT_EQ(started.front(), k.sound) << k.what;
    }
  }
}

}  // namespace
}  // namespace velmora
