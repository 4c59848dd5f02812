// Every animation that holds the input lock lets it go within 2.5 s: while
// it runs, the player's taps (Back included) are refused. Measured on the
// game's own clock, frame tick by frame tick, from the frame that engages
// the lock to the one that lifts it.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "rooms/content.h"
#include "rooms/f1/f1_contents.h"
#include "rooms/f2/f2_contents.h"
#include "rooms/f3/f3_contents.h"
#include "rooms/f3/f3_room.h"
#include "rooms/f4/f4_contents.h"
#include "rooms/f4/f4_exit.h"
#include "rooms/main/main_contents.h"
#include "rooms/relay.h"
#include "state/my_var.h"

namespace velmora {
namespace {

struct Span {
  const char* name;
  rt::ClipFactory make;
  const char* from = nullptr;  // the label it is played from; frame 2 when null
};

TEST(LockSpans, EveryLockingAnimationReleasesWithinTwoAndAHalfSeconds) {
  using rooms::make;
  const Span spans[] = {
      {"MainPuchiBox", make<MainPuchiBox>()},
      {"MainReachRelay", make<MainReachRelay>()},
      {"F1ReachRelay", make<F1ReachRelay>()},
      {"F2ReachRelay", make<F2ReachRelay>()},
      {"F1LiquidBox", make<F1LiquidBox>()},
      {"F1LiquidReaction", make<F1LiquidReaction>()},
      {"F1GlassBoxIntro", make<F1GlassBoxIntro>()},
      {"F1GlassBox", make<F1GlassBox>()},
      {"F2GlassBoxIntro", make<F2GlassBoxIntro>()},
      {"F2GlassBoxLoop", make<F2GlassBoxLoop>()},
      {"F2GlassBox, first pour", make<F2GlassBox>()},
      {"F2GlassBox, second pour", make<F2GlassBox>(), "a4"},
      {"F2PotBox", make<F2PotBox>()},
      {"F3KnifeBox", make<F3KnifeBox>()},
      {"F3PotBox", make<F3PotBox>()},
      {"F3RemoteReceiver", make<F3RemoteReceiver>()},
      {"F4ToolBox, the panel", make<F4ToolBox>()},
      {"F4ToolBox, the hammer", make<F4ToolBox>(), "a4"},
      {"F4Assembly", make<F4Assembly>()},
      {"EscapeSequence", make<EscapeSequence>()},
  };
  for (const Span& s : spans) {
    SCOPED_TRACE(s.name);
    MyVar::reset_fun();
    test::Game g;
    g.toFirstScene();
    g.ads().EnabledFunc();
    rt::ClipPtr clip = s.make();
    g.ads().addChild(clip);  // some start by themselves on their first frame
    if (s.from) {
      clip->gotoAndPlay(std::string(s.from));
    } else {
      clip->gotoAndPlay(2);
    }
    ASSERT_TRUE(g.ads().inputLocked()) << "its first frame engages the lock";
    int ticks = 0;
    while (g.ads().inputLocked() && ticks < 300) {
      g.runtime.clock.advanceFrames(1);
      ++ticks;
    }
    const double ms = ticks * 1000.0 / 30;
    EXPECT_FALSE(g.ads().inputLocked());
    EXPECT_LE(ms, 2500) << "the lock held for " << ms << " ms";
  }
  MyVar::reset_fun();
}

}  // namespace
}  // namespace velmora
