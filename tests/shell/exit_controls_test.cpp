// The ways out: the in-game exit saves then quits, the quit notice quits
// without saving, and the replay clip ends on a button that replays its
// parent.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "state/my_var.h"

namespace velmora::test {
namespace {

TEST(ExitControls, ExitPanelSavesThenQuits) {
  Game g;
  g.toFirstScene();
  rt::Clip* dm = g.ads().find("exit_panel.dm");
  ASSERT_NE(dm, nullptr);
  EXPECT_TRUE(dm->visible);
  EXPECT_TRUE(dm->handCursor);
  g.runtime.clock.advanceMs(3000);
  g.click(dm);
  EXPECT_EQ(g.fakes.lifecycle.quitCalls(), 1);
  ASSERT_TRUE(g.fakes.disk.has(MyVar::kStoreName));
  g.host.restart();
  // A default of -1 cannot be mistaken for a count of seconds, so a missing key fails here. The 3
  // comes from the 3000 ms advanced before the click.
  EXPECT_EQ(MyVar::so->getInt("timerunss", -1), 3) << "what was saved is on the device";
}

TEST(ExitControls, QuitNoticeQuitsWithoutSaving) {
  Game g;
  g.toFirstScene();
  rt::ClipPtr notice = g.runtime.classes.create("QuitNotice");
  ASSERT_NE(notice, nullptr);
  g.ads().addChild(notice);
  g.click(notice->child("okBtn"));
  EXPECT_EQ(g.fakes.lifecycle.quitCalls(), 1);
  // This also relies on the way to the first scene writing no record of its own.
  EXPECT_FALSE(g.fakes.disk.has(MyVar::kStoreName));
}

TEST(ExitControls, ReplayClipWaitsForItsButtonThenReplaysItsParent) {
  Game g;
  g.toFirstScene();
  rt::ClipPtr holder = rt::Clip::create<rt::Clip>(rt::Timeline{.frames = 3});
  // Stopped first, so that playing from frame 2 at the end can only be the button's doing.
  holder->stop();
  g.ads().addChild(holder);
  rt::ClipPtr replay = g.runtime.classes.create("ReplayClip");
  holder->addChild(replay);
  EXPECT_EQ(replay->child("btn"), nullptr);
  // More frames than the clip needs: it halts by itself on frame 165, and its button, absent at
  // the start, is there by then.
  g.runtime.clock.advanceFrames(200);
  EXPECT_EQ(replay->currentFrame(), 165);
  EXPECT_FALSE(replay->isPlaying());
  rt::Clip* btn = replay->child("btn");
  ASSERT_NE(btn, nullptr);
  EXPECT_TRUE(btn->handCursor);
  g.click(btn);
  EXPECT_EQ(holder->currentFrame(), 2);
  EXPECT_TRUE(holder->isPlaying());
}

}  // namespace
}  // namespace velmora::test
