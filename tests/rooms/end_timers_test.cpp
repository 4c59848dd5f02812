// What the escape leaves running: once the end screen shows, no game clock,
// ad countdown or delay of the game is still scheduled, so nothing of the
// game that ended can act on the end screen or on the next game.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "rooms/f4/f4_exit.h"
#include "state/my_var.h"

namespace velmora {
namespace {

TEST(EndScreen, NothingOfTheGameIsStillScheduledOnceItShows) {
  MyVar::reset_fun();
  test::Game g;
  g.toFirstScene();
  MyVar::box_taken = MyVar::bot_taken = MyVar::box_hit = true;
  g.ads().gotoAndStop("f4");
  g.wait(3000);
  ASSERT_TRUE(g.runtime.clock.active(g.ads().gid)) << "the game clock runs in play";
  ASSERT_TRUE(g.runtime.clock.active(g.ads().tInt)) << "the ad countdown runs in play";

  // The exit's lock plays to its release with the green bottle in.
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
  // A back press leaves its 10 ms delay pending as the escape begins, with
  // the escape's own timing.
  g.click(g.at("dor5.Down_btn"));
  lock->gotoAndStop(F4ExitLock::kRest);
  ASSERT_EQ(door->currentFrame(), F4Hotspot4::kEscape);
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
