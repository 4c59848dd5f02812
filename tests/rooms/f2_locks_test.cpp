// The dial locks of scene "f2" in the whole game: every dial can be told
// apart and turned by a tap where it is drawn, and what each lock offers at
// its rest frame can be tapped, not hidden under the back button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "rooms/f2/f2_contents.h"
#include "state/my_var.h"

namespace velmora {
namespace {

struct F2Game : test::Game {
  void toF2WithBox() {
    toFirstScene();
    MyVar::reset_fun();
    MyVar::box_taken = true;
    ads().gotoAndStop("f2");
  }
  // Opens hotspot `spot` of "f2" and returns its `box`.
  rt::Clip* open(const std::string& spot) {
    click(at("dor3.dor." + spot));
    wait(10);
    return at("dor3.dor." + spot + ".box");
  }
};

struct LockCase {
  const char* spot;
  const DialLockSpec& (*spec)();
};

const LockCase kLocks[] = {{"m1", f2GreenSpec}, {"m2", f2ShapeSpec}, {"m5", f2SnakeSpec}};

TEST(F2Locks, EveryDialTurnsWhereItIsDrawnAndNoTwoOverlap) {
  for (const LockCase& c : kLocks) {
    SCOPED_TRACE(c.spot);
    F2Game g;
    g.toF2WithBox();
    rt::Clip* box = g.open(c.spot);
    ASSERT_NE(box, nullptr);
    g.click(box->child("cc"));
    ASSERT_EQ(box->currentFrame(), 2);
    const std::size_t n = c.spec().targets.size();
    std::vector<rt::Rect> windows;
    for (std::size_t i = 0; i < n; ++i) {
      rt::Clip* dial = box->child(rt::numberedName("d", i + 1));
      ASSERT_NE(dial, nullptr);
      windows.push_back(dial->stageBounds());
      g.click(dial);
      EXPECT_EQ(dial->currentFrame(), 2) << "d" << i + 1;
      for (std::size_t j = 0; j < n; ++j) {
        if (j == i) continue;
        EXPECT_EQ(box->child(rt::numberedName("d", j + 1))->currentFrame(), j < i ? 2 : 1);
      }
    }
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = i + 1; j < n; ++j) {
        EXPECT_FALSE(windows[i].intersects(windows[j])) << "d" << i + 1 << " and d" << j + 1;
      }
    }
    // The zoom's own back button is clear of the dials.
    const rt::Rect back = box->child("Down_btn")->stageBounds();
    for (const rt::Rect& w : windows) EXPECT_FALSE(w.intersects(back));
  }
}

TEST(F2Locks, RewardsAtTheRestFrameTakeATap) {
  for (const LockCase& c : kLocks) {
    SCOPED_TRACE(c.spot);
    F2Game g;
    g.toF2WithBox();
    *c.spec().solved = true;
    rt::Clip* box = g.open(c.spot);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->currentFrame(), c.spec().rest);
    EXPECT_FALSE(g.ads().inputLocked());
    for (const DialReward& r : c.spec().rewards) {
      rt::Clip* piece = box->child(r.name);
      ASSERT_NE(piece, nullptr) << r.name;
      EXPECT_FALSE(piece->stageBounds().intersects(g.at("dor3.Down_btn")->stageBounds())) << r.name;
      g.click(piece);
      EXPECT_TRUE(*r.taken) << r.name;
      EXPECT_FALSE(piece->visible) << r.name;
    }
  }
}

// An opened lock takes the item it names out of the bar (the note of the
// shape lock, the block of the snake chest); the green safe takes nothing.
TEST(F2Locks, OpeningALockTakesItsItemOutOfTheBar) {
  const IntList heldBefore = {36, 25, 37};
  struct Expect {
    LockCase lock;
    IntList heldAfter;
  };
  const Expect cases[] = {{kLocks[0], {36, 25, 37}}, {kLocks[1], {25, 37}}, {kLocks[2], {36, 37}}};
  for (const Expect& c : cases) {
    SCOPED_TRACE(c.lock.spot);
    F2Game g;
    g.toF2WithBox();
    MyVar::hint3 = MyVar::hint4 = MyVar::flower_hit = MyVar::mirror_hit = true;
    g.ads().array = heldBefore;
    const DialLockSpec& spec = c.lock.spec();
    rt::Clip* box = g.open(c.lock.spot);
    ASSERT_NE(box, nullptr);
    g.click(box->child("cc"));
    for (std::size_t i = 0; i < spec.targets.size(); ++i) {
      rt::Clip* dial = box->child(rt::numberedName("d", i + 1));
      for (int turn = 1; turn < spec.targets[i]; ++turn) g.click(dial);
    }
    g.wait(400);
    EXPECT_TRUE(*spec.solved);
    EXPECT_EQ(g.ads().array, c.heldAfter);
  }
}

}  // namespace
}  // namespace velmora
