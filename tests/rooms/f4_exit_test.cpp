// The door out of "f4" in the whole game: a press on the close-up's back
// button in the last frame before the escape takes over must not pull the
// player out of the escape.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "rooms/f4/f4_exit.h"
#include "state/my_var.h"

namespace velmora {
namespace {

TEST(ExitDoor, ABackPressOverrunByTheEscapeIsVoid) {
  MyVar::reset_fun();
  test::Game g;
  g.toFirstScene();
  MyVar::box_taken = MyVar::bot_taken = MyVar::box_hit = true;
  g.ads().gotoAndStop("f4");
  rt::Clip* door = g.at("dor5.dor.m4");
  ASSERT_NE(door, nullptr);
  g.click(door);
  g.wait(10);
  ASSERT_EQ(door->currentFrame(), F4Hotspot4::kCloseUp);

  // The bottle is in: the lock plays to the frame where it lifts the lock.
  rt::Clip* lock = g.at("dor5.dor.m4.box");
  ASSERT_NE(lock, nullptr);
  MyVar::green_hit = true;
  lock->gotoAndPlay(2);
  while (lock->currentFrame() < F4ExitLock::kRelease) g.runtime.clock.advanceFrames(1);
  ASSERT_FALSE(g.ads().inputLocked());
  rt::Clip* back = g.at("dor5.Down_btn");
  ASSERT_TRUE(back->visible);

  // Back is pressed; before its 10 ms are up the lock reaches its rest and
  // the escape begins.
  g.click(back);
  lock->gotoAndStop(F4ExitLock::kRest);
  ASSERT_EQ(door->currentFrame(), F4Hotspot4::kEscape);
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

}  // namespace
}  // namespace velmora
