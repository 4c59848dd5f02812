// The door out of "f4" in the whole game: a press on the close-up's back
// button in the last frame before the escape takes over must not pull the
// player out of the escape, and the escape leaves nothing running.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "rooms/f4/f4_exit.h"
#include "state/my_var.h"

namespace velmora {
namespace {

// In a game under way: "f4" with the exit's close-up open, the green bottle in and the lock
// played to the frame where it lifts the input lock; then Back is pressed,
// and before its 10 ms are up the lock reaches its rest and the escape
// begins.
void toEscapeWithBackPressed(test::Game& g) {
  MyVar::box_taken = MyVar::bot_taken = MyVar::box_hit = true;
  g.ads().gotoAndStop("f4");
  rt::Clip* door = g.at("dor5.dor.m4");
  ASSERT_NE(door, nullptr);
  g.click(door);
  g.wait(10);
  ASSERT_EQ(door->currentFrame(), F4Hotspot4::kCloseUp);

  rt::Clip* lock = g.at("dor5.dor.m4.box");
  ASSERT_NE(lock, nullptr);
  MyVar::green_hit = true;
  lock->gotoAndPlay(2);
  while (lock->currentFrame() < F4ExitLock::kRelease) g.runtime.clock.advanceFrames(1);
  ASSERT_FALSE(g.ads().inputLocked());
  rt::Clip* back = g.at("dor5.Down_btn");
  ASSERT_TRUE(back->visible);

  g.click(back);
  lock->gotoAndStop(F4ExitLock::kRest);
  ASSERT_EQ(door->currentFrame(), F4Hotspot4::kEscape);
}

TEST(ExitDoor, ABackPressOverrunByTheEscapeIsVoid) {
  MyVar::reset_fun();
  test::Game g;
  g.toFirstScene();
  toEscapeWithBackPressed(g);
  if (::testing::Test::HasFatalFailure()) return;
  rt::Clip* door = g.at("dor5.dor.m4");
  rt::Clip* back = g.at("dor5.Down_btn");
  EXPECT_FALSE(back->visible);
  g.wait(10);
  EXPECT_EQ(door->currentFrame(), F4Hotspot4::kEscape);
  EXPECT_NE(g.at("dor5.dor.m4.escape"), nullptr);
  EXPECT_TRUE(g.ads().inputLocked());

  // The escape runs to its end and the end screen follows.
  g.wait(4000);
  EXPECT_EQ(g.ads().currentLabel(), "finalpages");
  EXPECT_FALSE(g.ads().inputLocked());
  MyVar::reset_fun();
}

// What the escape leaves running: once the end screen shows, no game clock,
// ad countdown or delay of the game is still scheduled (the back press's
// 10 ms among them), so nothing of the game that ended can act on the end
// screen or on the next game.
TEST(ExitDoor, NothingOfTheGameIsStillScheduledOnceTheEndScreenShows) {
  MyVar::reset_fun();
  test::Game g;
  g.toFirstScene();
  g.wait(3000);
  ASSERT_TRUE(g.runtime.clock.active(g.ads().gid)) << "the game clock runs in play";
  ASSERT_TRUE(g.runtime.clock.active(g.ads().tInt)) << "the ad countdown runs in play";
  toEscapeWithBackPressed(g);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_GT(g.runtime.clock.pendingTimers(), 0u);
  while (g.ads().currentLabel() != "finalpages" && g.runtime.clock.now() < 60'000'000) g.runtime.clock.advanceFrames(1);
  ASSERT_EQ(g.ads().currentLabel(), "finalpages");

  EXPECT_EQ(g.runtime.clock.pendingTimers(), 0u);
  EXPECT_FALSE(g.runtime.clock.active(g.ads().gid));
  EXPECT_FALSE(g.runtime.clock.active(g.ads().tInt));
  // Nothing counts on behind the end screen.
  const int seconds = g.ads().timerunss;
  const double countdown = g.ads().timeCnt;
  g.wait(5000);
  EXPECT_EQ(g.ads().timerunss, seconds);
  EXPECT_EQ(g.ads().timeCnt, countdown);
  EXPECT_EQ(g.ads().currentLabel(), "finalpages");
  MyVar::reset_fun();
}

}  // namespace
}  // namespace velmora
