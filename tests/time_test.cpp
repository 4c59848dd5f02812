// The clock: delays, intervals and frame ticks in virtual time, and tweens.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime_fixtures.h"

namespace velmora::test {
namespace {

using rt::Ease;
using rt::Micros;
using rt::TweenSpec;

// Frame ticks are expected at n * 1000000 / 30 µs cut to whole microseconds. The third is 100000
// and not 3 * 33333 = 99999, so rounding must not add up from tick to tick.
TEST(Scheduler, DelaysIntervalsAndTicksRunInTimeOrder) {
  rt::Scheduler clock(30);
  std::vector<std::string> seen;
  auto at = [&](const std::string& what) { seen.push_back(what + "@" + std::to_string(clock.now())); };
  clock.setFrameHandler([&] { at("tick"); });
  clock.every(50, [&] { at("every50"); });
  clock.after(40, [&] { at("after40"); });
  clock.after(0, [&] { at("after0"); });
  clock.advanceMs(100);
  // Two entries share 100000. The interval's run there follows from its run at 50000, the tick's
  // from the one at 66666, so the interval comes first. The run at 100000 also shows that
  // advanceMs includes its end point.
  EXPECT_EQ(seen, (std::vector<std::string>{"after0@0", "tick@33333", "after40@40000", "every50@50000",
                                            "tick@66666", "every50@100000", "tick@100000"}))
      << "at equal times, what was scheduled first runs first";
  EXPECT_EQ(clock.now(), 100000);
  EXPECT_EQ(clock.frameCount(), 3u);
}

TEST(Scheduler, CancelByHandleAlsoFromInsideTheCallback) {
  rt::Scheduler clock(30);
  int runs = 0;
  rt::TimerId self = 0;
  // The callback captures self by reference, so it reads the handle that every() has returned by
  // the time the clock moves. A copy would still hold 0. The third run comes at 30 ms; without the
  // cancel, 1000 ms would give 100 runs.
  self = clock.every(10, [&] {
    if (++runs == 3) clock.cancel(self);
  });
  rt::TimerId never = clock.after(5, [&] { ADD_FAILURE() << "cancelled delay ran"; });
  EXPECT_TRUE(clock.cancel(never));
  // The first cancel has already used the handle up, so the second one reports that there was
  // nothing to stop.
  EXPECT_FALSE(clock.cancel(never));
  clock.advanceMs(1000);
  EXPECT_EQ(runs, 3);
  EXPECT_FALSE(clock.active(self));
}

TEST(Scheduler, IntervalDoesNotDriftWhenAdvancedInUnevenSteps) {
  rt::Scheduler clock(30);
  std::vector<Micros> when;
  clock.every(1000, [&] { when.push_back(clock.now()); });
  // The steps end at 333, 1233, 2467.5 and 3000 ms, so no step but the last ends on a due time. An
  // interval re-armed from the end of a step would run late, at 2233 ms for example.
  for (double step : {333.0, 900.0, 1234.5, 532.5}) clock.advanceMs(step);
  EXPECT_EQ(when, (std::vector<Micros>{1000000, 2000000, 3000000}));
}

TEST(Scheduler, DelayScheduledInsideATickCountsFromThatTick) {
  rt::Scheduler clock(30);
  std::vector<Micros> when;
  bool armed = false;
  clock.setFrameHandler([&] {
    // The flag lets just the first tick set a delay. Otherwise the tick at 66666 would set another
    // one, due at 76666 and so still inside the 100 ms.
    if (!armed) {
      armed = true;
      clock.after(10, [&] { when.push_back(clock.now()); });
    }
  });
  clock.advanceMs(100);
  // The delay counts from the tick that set it: 33333 + 10000 = 43333. Counted from the end of the
  // whole advance it would fall at 110000 and not run here.
  EXPECT_EQ(when, (std::vector<Micros>{43333}));
}

TEST(Ease, EndPointsAndShape) {
  for (Ease e : {Ease::Out, Ease::SineIn, Ease::BackOut, Ease::Linear}) {
    // EXPECT_DOUBLE_EQ against 0 leaves practically no room for rounding, so a curve that gives
    // something like 1e-17 at its start fails.
    EXPECT_DOUBLE_EQ(rt::applyEase(e, 0), 0);
    EXPECT_DOUBLE_EQ(rt::applyEase(e, 1), 1);
  }
  // The value fits a quadratic ease-out: 1 - (1 - 0.5)² = 0.75.
  EXPECT_DOUBLE_EQ(rt::applyEase(Ease::Out, 0.5), 0.75);
  EXPECT_NEAR(rt::applyEase(Ease::SineIn, 0.5), 1 - std::cos(M_PI / 4), 1e-12);
  EXPECT_GT(rt::applyEase(Ease::BackOut, 0.7), 1.0) << "back-out overshoots before settling";
}

class TweenTest : public ::testing::Test, protected RuntimeFixture {
 protected:
  // Declared before clip, because clip's initializer hands the journal's address to makeProbe.
  Journal journal;
  std::shared_ptr<Probe> clip = makeProbe({"c"}, &journal);
  void SetUp() override { stage.setRoot(clip); }
};

TEST_F(TweenTest, ReachesItsTargetOnTheFirstTickAfterItsEndAndCallsBackOnce) {
  int done = 0;
  runtime.tweens.to(*clip, 0.5, TweenSpec{.x = 100, .scaleX = 0.8, .onComplete = [&] { ++done; }});
  clock.advanceMs(250);
  // The last tick before 250 ms is at 233333 µs, 0.467 of the way. A linear tween would stand at
  // about 47 there, the quadratic ease-out at about 72, so the check tells the two apart.
  EXPECT_GT(clip->x, 50) << "ease-out is past halfway at half time";
  EXPECT_LT(clip->x, 100);
  clock.advanceMs(260);
  EXPECT_DOUBLE_EQ(clip->x, 100);
  EXPECT_DOUBLE_EQ(clip->scaleX, 0.8);
  EXPECT_EQ(done, 1);
  clock.advanceMs(500);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(runtime.tweens.count(), 0u);
}

TEST_F(TweenTest, VeryShortTweenFinishesOnTheNextTick) {
  int done = 0;
  // Moves the start onto a tick. The tween is then due at 43333 µs and the next tick is at 66666,
  // well past its end, so progress has to be held at 1 for y to land on 7.
  clock.advanceFrames(1);
  runtime.tweens.to(*clip, 0.01, TweenSpec{.y = 7, .onComplete = [&] { ++done; }});
  clock.advanceFrames(1);
  EXPECT_DOUBLE_EQ(clip->y, 7);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, NewerTweenTakesPropertiesOverAndAnEmptiedOneNeverCallsBack) {
  std::vector<std::string> done;
  runtime.tweens.to(*clip, 1, TweenSpec{.x = 100, .y = 100, .onComplete = [&] { done.push_back("xy"); }});
  // Takes x away from the first tween, which keeps y and so still has something to finish. It ends
  // at 0.5 s and the older one at 1 s, hence the order "x", "xy".
  runtime.tweens.to(*clip, 0.5, TweenSpec{.x = -50, .onComplete = [&] { done.push_back("x"); }});
  clock.advanceMs(1100);
  EXPECT_DOUBLE_EQ(clip->x, -50) << "x belongs to the newer tween";
  EXPECT_DOUBLE_EQ(clip->y, 100) << "y stays with the older one";
  EXPECT_EQ(done, (std::vector<std::string>{"x", "xy"}));

  done.clear();
  runtime.tweens.to(*clip, 1, TweenSpec{.alpha = 0, .onComplete = [&] { done.push_back("alpha"); }});
  // Here the first tween loses its sole property. It is dropped without a callback, since its
  // owner must not hear of an end that was never reached.
  runtime.tweens.to(*clip, 1, TweenSpec{.alpha = 1, .onComplete = [&] { done.push_back("alpha2"); }});
  clock.advanceMs(1100);
  EXPECT_EQ(done, (std::vector<std::string>{"alpha2"}));
}

TEST_F(TweenTest, PathThroughAPointPassesItHalfway) {
  runtime.tweens.to(*clip, 1, TweenSpec{.x = 200, .y = 0, .through = rt::Point{100, -80}, .ease = Ease::Linear});
  clock.runUntil(500000 - 1);  // frames fall on 1/30 s; step to the one at 0.5 s
  while (clock.now() < 500000) clock.advanceFrames(1);
  // The tick nearest 0.5 s is at 500000 µs exactly (frame 15).
  EXPECT_NEAR(clip->x, 100, 1e-9);
  // This tells a point on the path from a mere control point: a quadratic curve with (100, -80) as
  // its control point would reach just y = -40 at half way, with x still at 100.
  EXPECT_NEAR(clip->y, -80, 1e-9);
  clock.advanceMs(600);
  EXPECT_DOUBLE_EQ(clip->x, 200);
  EXPECT_DOUBLE_EQ(clip->y, 0);
}

TEST_F(TweenTest, TweenOfADestroyedClipIsDroppedQuietly) {
  auto gone = makeProbe({"gone"}, &journal);
  int done = 0;
  runtime.tweens.to(*gone, 0.2, TweenSpec{.x = 10, .onComplete = [&] { ++done; }});
  // The clip was not put on the stage, so this releases the test's own reference and must destroy
  // it. A tween that kept its clip alive would go on and call back.
  gone.reset();
  clock.advanceMs(500);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(runtime.tweens.count(), 0u);
}

TEST_F(TweenTest, PlainNumericPropertyIsAnimated) {
  double level = 2;
  // The entry holds a name, the target, a getter and a setter. The tween learns the start value 2
  // through the getter and writes through the setter, so level must outlive it.
  runtime.tweens.to(*clip, 0.3,
                    TweenSpec{.numbers = {{"level", 10, [&] { return level; }, [&](double v) { level = v; }}}});
  clock.advanceMs(400);
  EXPECT_DOUBLE_EQ(level, 10);
}

}  // namespace
}  // namespace velmora::test

namespace velmora::test {
namespace {

// The fixture is inherited publicly because the lambdas in a test below reach clock-driven members
// such as runtime through a TweenSequenceTest reference. With protected inheritance that access
// would not compile from a test's own class.
class TweenSequenceTest : public ::testing::Test, public RuntimeFixture {
 public:
  Journal journal;
  std::shared_ptr<Probe> root = makeProbe({"root"}, &journal);
  ClipPtr clip = makeProbe({"c"}, &journal);
  std::vector<std::string> done;
  void SetUp() override {
    stage.setRoot(root);
    root->addChild(clip);
  }
  // Three steps: x to 100 in 0.1 s, y to 50 in 0.2 s, x back to 0 in 0.1 s.
  void play() {
    auto mark = [this](const char* step) {
      // Copies the step pointer, which points to a string literal and so stays valid until the
      // callback runs. The time is noted in whole milliseconds.
      return [this, step] { done.push_back(std::string(step) + "@" + std::to_string(clock.now() / 1000)); };
    };
    runtime.tweens.sequence(*clip, {{0.1, {.x = 100, .onComplete = mark("a")}},
                                    {0.2, {.y = 50, .onComplete = mark("b")}},
                                    {0.1, {.x = 0, .onComplete = mark("c")}}});
  }
};

TEST_F(TweenSequenceTest, StepsPlayInTheOrderWrittenEachAfterThePrevious) {
  play();
  // The first step ends on the tick at 100000 µs and the next tick is at 133333, so at 110 ms the
  // second step has not yet moved y.
  clock.advanceMs(110);
  EXPECT_DOUBLE_EQ(clip->x, 100);
  EXPECT_DOUBLE_EQ(clip->y, 0) << "the second step starts only when the first has ended";
  clock.advanceMs(500);
  EXPECT_DOUBLE_EQ(clip->x, 0);
  EXPECT_DOUBLE_EQ(clip->y, 50);
  ASSERT_EQ(done.size(), 3u);
  EXPECT_EQ(done[0].substr(0, 2), "a@");
  EXPECT_EQ(done[1].substr(0, 2), "b@");
  EXPECT_EQ(done[2].substr(0, 2), "c@");
  // Each step lasts its own time from the tick its predecessor ended on.
  auto at = [](const std::string& s) { return std::stoll(s.substr(2)); };
  EXPECT_GE(at(done[1]) - at(done[0]), 200);
  EXPECT_GE(at(done[2]) - at(done[1]), 100);
  EXPECT_EQ(runtime.tweens.count(), 0u);
}

TEST_F(TweenSequenceTest, TheRestIsDroppedWhenTheClipLeavesOrAStepIsTakenOver) {
  struct Case {
    const char* what;
    std::function<void(TweenSequenceTest&)> meanwhile;
  };
  const Case cases[] = {
      {"the clip left the stage", [](TweenSequenceTest& t) { t.clip->removeFromParent(); }},
      {"a newer tween took the second step's property",
       [](TweenSequenceTest& t) { t.runtime.tweens.to(*t.clip, 0.05, {.y = 7}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    done.clear();
    // The first case leaves the clip off the stage with x at 100, so the second needs it put back
    // and its position reset.
    if (!clip->parent()) root->addChild(clip);
    clip->x = clip->y = 0;
    play();
    // The clock is not reset between cases. The second starts at 750 ms, its first step is over by
    // the tick at 866666 µs at the latest, and the check at 900 ms falls inside the second step.
    clock.advanceMs(150);  // into the second step
    ASSERT_EQ(done.size(), 1u);
    c.meanwhile(*this);
    clock.advanceMs(600);
    EXPECT_EQ(done.size(), 1u) << "neither the second step's completion nor the third step ran";
    EXPECT_NE(clip->x, 0) << "the third step never moved the clip back";
    EXPECT_EQ(runtime.tweens.count(), 0u);
  }
}

}  // namespace
}  // namespace velmora::test
