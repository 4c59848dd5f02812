// The timeline rules: span persistence, fresh instances on re-entry, the
// order of a goto and its deferred frame-1 scripts, gotos to the current
// frame, looping, current labels, and scripts that change the tree.
#include <gtest/gtest.h>

#include "runtime_fixtures.h"

namespace velmora::test {
namespace {

// Probes are handed a pointer to the journal and write "name@frame" to it when a frame's script
// runs, so comparing journals checks both which scripts ran and in what order.
class TimelineTest : public ::testing::Test, protected RuntimeFixture {
 protected:
  Journal journal;

  // Setting the root already runs the frame-1 scripts, so the journal holds "root@1" on return;
  // tests that care only about later events clear it. The root also starts out playing unless a
  // script stops it.
  std::shared_ptr<Probe> mount(ProbeSpec spec) {
    auto root = makeProbe(std::move(spec), &journal);
    stage.setRoot(root);
    return root;
  }
};

TEST_F(TimelineTest, ChildLivesWhileThePlayheadStaysInItsSpan) {
  Timeline t = frames(5);
  t.place("kid", probeFactory({"kid", frames(3)}, &journal), 2, 4);
  auto root = mount({"root", t});
  root->stop();
  EXPECT_EQ(root->child("kid"), nullptr);

  root->gotoAndStop(2);
  // Held weakly so the test itself doesn't keep the child alive, which would hide whether leaving
  // the span destroys it.
  std::weak_ptr<Clip> first = root->child("kid")->self();
  root->child("kid")->stop();
  root->gotoAndStop(3);
  root->gotoAndStop(4);
  ASSERT_NE(root->child("kid"), nullptr);
  EXPECT_EQ(root->child("kid"), first.lock().get()) << "same instance across the span";

  root->gotoAndStop(5);
  EXPECT_EQ(root->child("kid"), nullptr);
  EXPECT_TRUE(first.expired()) << "leaving the span destroys the child";

  // The span is entered in the middle this time, yet the child starts at its own frame 1 and is
  // not moved ahead to match.
  root->gotoAndStop(3);
  ASSERT_NE(root->child("kid"), nullptr);
  EXPECT_EQ(root->child("kid")->currentFrame(), 1) << "a fresh instance at its own frame 1";
}

TEST_F(TimelineTest, GotoRemovesThenCreatesThenRunsScriptsParentFirst) {
  Timeline kidA = frames(2);
  kidA.place("grand", probeFactory({"grand"}, &journal), 1, 1);
  Timeline t = frames(3);
  t.place("old", probeFactory({"old"}, &journal), 1, 1);
  t.place("a", probeFactory({"a", kidA}, &journal), 2, 3);
  t.place("b", probeFactory({"b"}, &journal), 2, 3);
  std::vector<std::string> seenInScript;
  // Records what the tree looks like while the root's script runs: "old" is already gone, and "a",
  // "b" and even the nested "grand" exist before any of their scripts has run.
  auto root = mount({"root", t, {{2, [&](Probe& p) {
                                    seenInScript.push_back(p.child("old") ? "old" : "-");
                                    seenInScript.push_back(p.child("a") ? "a" : "-");
                                    seenInScript.push_back(p.find("a.grand") ? "grand" : "-");
                                    seenInScript.push_back(p.child("b") ? "b" : "-");
                                  }}}});
  root->stop();
  journal.clear();
  root->gotoAndStop(2);
  // Scripts run depth first: "a", then its child "grand", and only then the sibling "b".
  EXPECT_EQ(journal, (Journal{"root@2", "a@1", "grand@1", "b@1"}));
  EXPECT_EQ(seenInScript, (std::vector<std::string>{"-", "a", "grand", "b"}));
  // Indices count from 0 because "old" was removed before the new children were placed.
  EXPECT_EQ(root->childIndex(root->child("a")), 0);
  EXPECT_EQ(root->childIndex(root->child("b")), 1);
}

TEST_F(TimelineTest, NewClipSentElsewhereOrRemovedSkipsItsDeferredScript) {
  Timeline t = frames(2);
  t.place("moved", probeFactory({"moved", frames(4)}, &journal), 2, 2);
  t.place("gone", probeFactory({"gone"}, &journal), 2, 2);
  t.place("kept", probeFactory({"kept"}, &journal), 2, 2);
  // This script runs while the frame-1 scripts of all three new children are still waiting, and
  // treats each child differently.
  auto root = mount({"root", t, {{2, [](Probe& p) {
                                    p.child("moved")->gotoAndStop(3);
                                    p.removeChild(p.child("gone"));
                                    p.child("kept")->gotoAndStop(1);  // same frame: stays deferred
                                  }}}});
  root->stop();
  journal.clear();
  root->gotoAndStop(2);
  // "moved" runs frame 3 in place of frame 1, "gone" runs nothing, and "kept" runs its frame 1
  // once, not twice.
  EXPECT_EQ(journal, (Journal{"root@2", "moved@3", "kept@1"}));
}

TEST_F(TimelineTest, GotoToTheCurrentFrameOnlyChangesThePlayingState) {
  Timeline t = frames(3);
  t.place("kid", probeFactory({"kid"}, &journal), 2, 3);
  auto root = mount({"root", t});
  root->gotoAndStop(2);
  Clip* kid = root->child("kid");
  journal.clear();

  root->gotoAndPlay(2);
  EXPECT_TRUE(root->isPlaying());
  root->gotoAndStop(2);
  EXPECT_FALSE(root->isPlaying());
  // Neither goto runs a script again, and the check below shows that the child isn't rebuilt
  // either.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(root->child("kid"), kid);
}

TEST_F(TimelineTest, PlayingClipsLoopAndNewChildrenAdvanceFromTheNextTick) {
  Timeline t = frames(3);
  t.place("kid", probeFactory({"kid", frames(5)}, &journal), 2, 3);
  auto root = mount({"root", t});
  EXPECT_EQ(journal, (Journal{"root@1"}));
  struct Step {
    int root;
    int kid;  // 0: no kid
  };
  // One row per tick. Root enters frame 2 and creates the kid, which stays at 1 for that tick;
  // both then advance to 3 and 2; root wraps to 1, outside the span, and the kid goes; the next
  // pass creates a new kid at 1 instead of resuming the old one.
  const std::vector<Step> expected = {{2, 1}, {3, 2}, {1, 0}, {2, 1}};
  for (const Step& s : expected) {
    clock.advanceFrames(1);
    EXPECT_EQ(root->currentFrame(), s.root);
    Clip* kid = root->child("kid");
    EXPECT_EQ(kid ? kid->currentFrame() : 0, s.kid) << "root frame " << s.root;
  }
  EXPECT_EQ(journal, (Journal{"root@1", "root@2", "kid@1", "root@3", "kid@2", "root@1", "root@2", "kid@1"}));
}

TEST_F(TimelineTest, AFasterClipRunsEveryFrameScriptInOrderAndStopsWhereAScriptStops) {
  Timeline t = frames(1);
  Timeline fast = frames(9);
  // Three steps in one tick, each running its own script: from frame 1 the first tick passes 2, 3
  // and 4, and the second 5, 6 and 7.
  fast.framesPerTick = 3;
  t.place("fast", probeFactory({"fast", fast, {{7, [](Probe& p) { p.stop(); }}}}, &journal), 1, 1);
  t.place("slow", probeFactory({"slow", frames(9)}, &journal), 1, 1);
  auto root = mount({"root", t});
  journal.clear();
  clock.advanceFrames(1);
  EXPECT_EQ(journal, (Journal{"fast@2", "fast@3", "fast@4", "slow@2"}));
  journal.clear();
  clock.advanceFrames(1);
  EXPECT_EQ(journal, (Journal{"fast@5", "fast@6", "fast@7", "slow@3"})) << "frame 7 stops it";
  clock.advanceFrames(2);
  // Left playing, the fast clip would have looped past 9 and reached frame 4 after these two
  // ticks. The slow one takes a single step per tick, from 3 to 5.
  EXPECT_EQ(root->child("fast")->currentFrame(), 7);
  EXPECT_EQ(root->child("slow")->currentFrame(), 5);
}

TEST_F(TimelineTest, NewClipPlaysUnlessItsScriptStopsIt) {
  Timeline t = frames(1);
  t.place("runner", probeFactory({"runner", frames(4)}, &journal), 1, 1);
  // The stop comes from the sitter's own frame-1 script, which runs as the clip is created and so
  // before the first tick could move it.
  t.place("sitter", probeFactory({"sitter", frames(4), {{1, [](Probe& p) { p.stop(); }}}}, &journal), 1, 1);
  auto root = mount({"root", t});
  clock.advanceFrames(2);
  EXPECT_EQ(root->child("runner")->currentFrame(), 3);
  EXPECT_EQ(root->child("sitter")->currentFrame(), 1);
}

TEST_F(TimelineTest, CurrentLabelIsTheNearestLabelAtOrBefore) {
  Timeline t = frames(6);
  t.label(2, "a").label(5, "b");
  auto root = mount({"root", t});
  // Frame 1 lies before the first label and gives an empty string; frame 4 still belongs to "a"
  // because "b" only begins at 5.
  const std::vector<std::pair<int, std::string>> cases = {{1, ""}, {2, "a"}, {4, "a"}, {5, "b"}, {6, "b"}};
  for (const auto& [frame, label] : cases) {
    root->gotoAndStop(frame);
    EXPECT_EQ(root->currentLabel(), label) << "frame " << frame;
  }
  root->gotoAndStop("b");
  EXPECT_EQ(root->currentFrame(), 5);
}

TEST_F(TimelineTest, UnknownLabelIsReportedAndChangesNothing) {
  auto root = mount({"root", frames(4)});
  root->gotoAndStop(3);
  journal.clear();
  root->gotoAndPlay("nowhere");
  EXPECT_EQ(root->currentFrame(), 3);
  // The root was stopped by the goto above, so this shows that a failed gotoAndPlay doesn't even
  // start it playing.
  EXPECT_FALSE(root->isPlaying());
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(log.contains("nowhere"));
}

// A clip at its last frame sends its parent to a frame that does not hold
// it, destroying itself inside its own script; a sibling later in the same
// tick was removed by it and must not advance.
TEST_F(TimelineTest, ScriptThatDestroysItsOwnClipMidTick) {
  Timeline t = frames(2);
  t.place("closer", probeFactory({"closer", frames(3), {{3, [](Probe& p) { p.parent()->gotoAndStop(2); }}}},
                                 &journal),
          1, 1);
  t.place("later", probeFactory({"later", frames(9)}, &journal), 1, 1);
  // The root stops itself on frame 1. Otherwise its own playhead would leave the frame on the
  // first tick and remove both children before "closer" got to frame 3.
  auto root = mount({"root", t, {{1, [](Probe& p) { p.stop(); }}}});
  std::weak_ptr<Clip> closer = root->child("closer")->self();
  std::weak_ptr<Clip> later = root->child("later")->self();
  // Takes both children to frame 2; the journal is cleared afterwards so that only the decisive
  // tick is compared.
  clock.advanceFrames(1);
  journal.clear();
  clock.advanceFrames(1);  // closer reaches 3 and sends root to 2
  EXPECT_EQ(root->currentFrame(), 2);
  // Expiry once the tick is over shows that nothing kept the removed clips alive past it, even
  // though one was removed from inside its own script.
  EXPECT_TRUE(closer.expired());
  EXPECT_TRUE(later.expired());
  EXPECT_EQ(journal, (Journal{"closer@3", "root@2"})) << "the removed sibling did not advance";
}

// A clip whose frame script takes it off the stage: the children that frame
// created are gone with it and run nothing.
TEST_F(TimelineTest, NewChildrenOfAClipThatLeftTheStageRunNothing) {
  Timeline inner = frames(2);
  inner.place("kid", probeFactory({"kid"}, &journal), 2, 2);
  Timeline t = frames(2);
  t.place("inner", probeFactory({"inner", inner, {{2, [](Probe& p) { p.parent()->gotoAndStop(2); }}}}, &journal), 1,
          1);
  auto root = mount({"root", t, {{1, [](Probe& p) { p.stop(); }}}});
  root->child("inner")->stop();
  journal.clear();
  // Entering frame 2 creates "kid" and puts off its script, then the frame's own script sends root
  // to 2, where "inner" has no place. "kid@1" therefore never reaches the journal.
  root->child("inner")->gotoAndStop(2);
  EXPECT_EQ(journal, (Journal{"inner@2", "root@2"}));
}

TEST_F(TimelineTest, GotoInsideAGotoLeavesATreeOfTheFinalFrame) {
  Timeline t = frames(3);
  t.place("two", probeFactory({"two"}, &journal), 2, 2);
  t.place("three", probeFactory({"three"}, &journal), 3, 3);
  auto root = mount({"root", t, {{2, [](Probe& p) { p.gotoAndStop(3); }}}});
  root->stop();
  journal.clear();
  root->gotoAndStop(2);
  EXPECT_EQ(root->currentFrame(), 3);
  EXPECT_EQ(root->child("two"), nullptr);
  EXPECT_NE(root->child("three"), nullptr);
  // "two" was created for frame 2, but its script was still waiting when the inner goto removed
  // it, so "two@1" is absent. The outer goto must not go on to finish frame 2 after the inner one
  // has settled on 3.
  EXPECT_EQ(journal, (Journal{"root@2", "root@3", "three@1"}));
}

TEST_F(TimelineTest, CodeAddedClipRunsItsFrameOneScriptWhenAdded) {
  auto root = mount({"root", frames(1)});
  auto extra = makeProbe({"extra", frames(2)}, &journal);
  journal.clear();
  // A clip added by code gets its frame-1 script from addChild, with no goto or tick needed.
  root->addChild(extra);
  root->addChild(extra);  // re-adding runs nothing again
  EXPECT_EQ(journal, (Journal{"extra@1"}));
  // Adding the same clip twice leaves one entry in the child list, not two.
  EXPECT_EQ(root->numChildren(), 1);
}

TEST_F(TimelineTest, StackingIndexMoves) {
  auto root = mount({"root", frames(1)});
  for (const char* n : {"a", "b", "c"}) root->addChild(makeProbe({n}, &journal))->setName(n);
  // Front means the last index, so a, b, c becomes b, c, a; moving "c" to index 0 then gives c, b,
  // a.
  root->bringToFront(root->child("a"));
  root->setChildIndex(root->child("c"), 0);
  std::string order;
  for (auto& c : root->children()) order += c->name();
  EXPECT_EQ(order, "cba");
}

}  // namespace
}  // namespace velmora::test
