// Work guarded by a clip: delayed calls, tween completions and handlers of
// longer-lived signals fall silent once their clip is gone or off the stage.
#include <gtest/gtest.h>

#include <functional>

#include "game_fixture.h"
#include "runtime/guard.h"
#include "runtime_fixtures.h"

namespace velmora::test {
namespace {

class GuardTest : public ::testing::Test, protected RuntimeFixture {
 protected:
  Journal journal;
  // Declared after the journal because its initialiser passes the journal's address.
  std::shared_ptr<Probe> root = makeProbe({"root"}, &journal);
  void SetUp() override { stage.setRoot(root); }
};

TEST_F(GuardTest, ADelayRunsOnlyWhileItsClipIsOnTheStage) {
  struct Case {
    const char* what;
    // Takes the test's own pointers by reference, so that a case can drop the last one and really
    // destroy the child.
    std::function<void(ClipPtr& parent, ClipPtr& child)> meanwhile;
    bool runs;
  };
  const Case cases[] = {
      {"left alone", [](ClipPtr&, ClipPtr&) {}, true},
      {"removed from its parent but still held", [](ClipPtr&, ClipPtr& c) { c->removeFromParent(); }, false},
      {"destroyed",
       [](ClipPtr&, ClipPtr& c) {
         c->removeFromParent();
         c.reset();
       },
       false},
      {"its parent taken off the stage", [](ClipPtr& p, ClipPtr&) { p->removeFromParent(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClipPtr parent = makeProbe({"parent"}, &journal);
    root->addChild(parent);
    ClipPtr child = makeProbe({"child"}, &journal);
    parent->addChild(child);
    int ran = 0;
    // The call is due at 50 ms. The case changes the tree before any time passes, and the 100 ms
    // advance then goes beyond the due time.
    clock.after(50, rt::guardedBy(*child, [&ran] { ++ran; }));
    c.meanwhile(parent, child);
    clock.advanceMs(100);
    EXPECT_EQ(ran, c.runs ? 1 : 0);
    // The root is shared by all cases, so a parent that is still attached must leave before the
    // next one.
    if (parent->parent()) parent->removeFromParent();
  }
}

TEST_F(GuardTest, AGuardedHandlerGetsItsArguments) {
  int got = 0;
  // The result is 4 * 10 + 2, so swapped arguments would give 24.
  auto handler = rt::guardedBy(*root, [&got](int a, int b) { got = a * 10 + b; });
  handler(4, 2);
  EXPECT_EQ(got, 42);
}

TEST_F(GuardTest, ATweenOfAClipTakenOffTheStageNeverCompletes) {
  ClipPtr child = makeProbe({"child"}, &journal);
  root->addChild(child);
  int done = 0;
  // The tween lasts 200 ms. The child leaves halfway, and the further 300 ms run well past the
  // planned end. The local pointer keeps the clip alive, so it is leaving the stage that ends the
  // tween, not destruction.
  runtime.tweens.to(*child, 0.2, {.x = 10, .onComplete = [&done] { ++done; }});
  clock.advanceMs(100);
  child->removeFromParent();
  clock.advanceMs(300);
  EXPECT_EQ(done, 0);
  // The tween itself must be dropped, not merely kept from calling back.
  EXPECT_EQ(runtime.tweens.count(), 0u);
  EXPECT_LT(child->x, 10) << "the clip keeps where the tween left it";
}

// A restart makes a new root; the old one's handlers on the platform's
// signals go with it, so each event reaches one root, once.
TEST(RootListeners, ARestartLeavesOneSetOfPlatformHandlers) {
  Game g;
  g.fakes.lifecycle.setArchitecture("ARM");
  g.host.restart();
  // The baseline is taken after one restart, so it already describes a replaced root. Handlers
  // left behind by old roots would make these counts grow over the three restarts below.
  const std::size_t activated = g.fakes.lifecycle.activated.size();
  const std::size_t changed = g.fakes.network.changed.size();
  ASSERT_GT(activated, 0u);
  for (int i = 0; i < 3; ++i) g.host.restart();
  // Emitting also runs the handlers after the old roots are gone, and must not change how many are
  // connected.
  g.fakes.lifecycle.activated.emit();
  g.fakes.network.changed.emit();
  EXPECT_EQ(g.fakes.lifecycle.activated.size(), activated);
  EXPECT_EQ(g.fakes.network.changed.size(), changed);
}

}  // namespace
}  // namespace velmora::test
