// The pure rules behind the rooms' puzzles: tile neighbours and the solved
// check, dials that do not wrap, and the trace boards' path recording and
// solution match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "rooms/dial_lock.h"
#include "rooms/f1/trace_path.h"
#include "rooms/main/main_contents.h"
#include "rooms/main/tile_logic.h"

namespace velmora {
namespace {

// ---- tiles ----

TEST(TileRules, NeighboursAreOrthogonalWithoutWrap) {
  struct Case {
    int a, b;
    bool expected;
  };
  const Case cases[] = {
      {1, 2, true},   {2, 1, true},   {1, 5, true},   {6, 10, true},  {15, 16, true},
      {4, 5, false},  // end of one row, start of the next
      {8, 9, false},  {1, 6, false},  // diagonal
      {6, 11, false}, {1, 3, false},  // two steps along a row
      {1, 9, false},                  // two steps down
      {7, 7, false},                  // a tile is not its own neighbour
      {0, 1, false},  {16, 17, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tiles::neighbours(c.a, c.b), c.expected) << c.a << " and " << c.b;
  }
}

TEST(TileRules, EveryInnerTileHasFourNeighboursAndCornersTwo) {
  auto count = [](int k) {
    int n = 0;
    for (int j = 1; j <= tiles::kCount; ++j) n += tiles::neighbours(k, j) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(count(1), 2);
  EXPECT_EQ(count(4), 2);
  EXPECT_EQ(count(13), 2);
  EXPECT_EQ(count(16), 2);
  EXPECT_EQ(count(2), 3);
  EXPECT_EQ(count(6), 4);
  EXPECT_EQ(count(11), 4);
}

TEST(TileRules, SolvedOnlyWhenEveryPieceIsHome) {
  tiles::Arrangement home{};
  for (int k = 0; k < tiles::kCount; ++k) home[k] = k + 1;
  EXPECT_TRUE(tiles::solved(home));
  EXPECT_FALSE(tiles::solved(tiles::kStart));
  tiles::Arrangement oneSwap = home;
  std::swap(oneSwap[14], oneSwap[15]);
  EXPECT_FALSE(tiles::solved(oneSwap));
}

TEST(TileRules, StartArrangementUsesEveryPictureOnce) {
  std::vector<bool> seen(tiles::kCount + 1, false);
  for (int p : tiles::kStart) {
    ASSERT_GE(p, 1);
    ASSERT_LE(p, tiles::kCount);
    EXPECT_FALSE(seen[p]) << "picture " << p << " twice";
    seen[p] = true;
  }
}

// ---- dials ----

TEST(DialRules, ADialStepsOnAndStopsAtItsLastPicture) {
  EXPECT_EQ(dials::nextPicture(1, 12), 2);
  EXPECT_EQ(dials::nextPicture(11, 12), 12);
  EXPECT_EQ(dials::nextPicture(12, 12), 12);
  EXPECT_EQ(dials::nextPicture(1, 1), 1);
}

TEST(DialRules, AllOnTargetComparesEveryDial) {
  const std::vector<int> targets = {8, 10, 4, 5, 11};
  EXPECT_TRUE(dials::allOnTarget(std::vector<int>{8, 10, 4, 5, 11}, targets));
  EXPECT_FALSE(dials::allOnTarget(std::vector<int>{8, 10, 4, 5, 12}, targets));
  EXPECT_FALSE(dials::allOnTarget(std::vector<int>{1, 10, 4, 5, 11}, targets));
  EXPECT_FALSE(dials::allOnTarget(std::vector<int>{8, 10, 4, 5}, targets));
}

// A code counts as set, and wrong, only once every dial has been turned:
// a player still turning the first dials is not told "wrong".
TEST(DialRules, AWrongCodeIsSetOnlyOnceEveryDialIsTurned) {
  const std::vector<int> targets = {8, 10, 4, 5, 11};
  struct Case {
    std::vector<int> shown;
    bool wrongSet;
  };
  const Case cases[] = {
      {{1, 1, 1, 1, 1}, false},    // untouched
      {{8, 10, 4, 5, 1}, false},   // the last dial still to turn
      {{8, 10, 4, 5, 11}, false},  // the code: it opens
      {{8, 10, 4, 5, 12}, true},   // one past on the last dial
      {{2, 2, 2, 2, 2}, true},
      {{}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dials::wrongCodeSet(c.shown, targets), c.wrongSet) << ::testing::PrintToString(c.shown);
  }
}

// The game's dial locks, each with the clicks that reach its code from a
// fresh view: that many clicks open it, and one more on any dial passes
// the target for good, unless the target is the dial's last picture, where
// the dial stays.
TEST(DialRules, EachLockOpensWithItsClicksFromAFreshView) {
  struct Lock {
    const char* name;
    std::vector<int> targets;
    std::vector<int> clicks;
    int pictures;
  };
  const Lock locks[] = {
      {"MainDialLock", mainDialSpec().targets, {7, 9, 3, 4, 10}, mainDialSpec().pictures},
      {"F2GreenLock", {6, 8, 10, 9}, {5, 7, 9, 8}, 12},
      {"F2ShapeLock", {3, 2, 3}, {2, 1, 2}, 12},
      {"F2SnakeLock", {11, 9, 6, 8, 5}, {10, 8, 5, 7, 4}, 12},
      {"F4NumberLock", {3, 10, 7}, {2, 9, 6}, 10},
  };
  for (const Lock& lock : locks) {
    std::vector<int> shown(lock.targets.size(), 1);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      for (int n = 0; n < lock.clicks[i]; ++n) shown[i] = dials::nextPicture(shown[i], lock.pictures);
    }
    EXPECT_TRUE(dials::allOnTarget(shown, lock.targets)) << lock.name;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const bool atLast = lock.targets[i] == lock.pictures;
      std::vector<int> passed = shown;
      passed[i] = dials::nextPicture(passed[i], lock.pictures);
      EXPECT_EQ(dials::allOnTarget(passed, lock.targets), atLast) << lock.name << " dial " << i + 1;
      for (int n = 0; n < lock.pictures; ++n) passed[i] = dials::nextPicture(passed[i], lock.pictures);
      EXPECT_EQ(dials::allOnTarget(passed, lock.targets), atLast) << lock.name << " dial " << i + 1 << " wrapped";
    }
  }
}

// ---- trace boards ----

TEST(TraceRules, MatchNeedsTheWholeSolutionAsThePathsStart) {
  const auto board1 = trace::solution(1);
  struct Case {
    std::vector<int> path;
    bool expected;
  };
  const Case cases[] = {
      {{1, 2, 3, 5, 7, 8, 9}, true},
      {{1, 2, 3, 5, 7, 8, 9, 6}, true},  // longer, starting with the solution
      {{1, 2, 3, 5, 7, 8}, false},       // one short
      {{1, 2, 3, 5, 7, 9, 8}, false},    // the right points in the wrong order
      {{2, 1, 3, 5, 7, 8, 9}, false},
      {{}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(trace::matches(c.path, board1), c.expected);
}

TEST(TraceRules, TheThirdBoardNeedsAllNinePoints) {
  const std::vector<int> seven = {3, 2, 1, 4, 7, 8, 9};
  const std::vector<int> nine = {3, 2, 1, 4, 7, 8, 9, 6, 5};
  EXPECT_TRUE(trace::matches(seven, trace::solution(2)));
  EXPECT_FALSE(trace::matches(seven, trace::solution(3)));
  EXPECT_TRUE(trace::matches(nine, trace::solution(3)));
  EXPECT_TRUE(trace::solution(4).empty());
}

// Presses point `start`, then records `points` with a layer added after
// each, as a stroke does.
trace::TracePath stroke(int start, const std::vector<int>& points) {
  trace::TracePath p;
  p.reset();
  p.press(start);
  p.layerAdded();
  for (int k : points) {
    EXPECT_TRUE(p.recordable(k)) << k;
    p.record(k);
    p.layerAdded();
  }
  return p;
}

TEST(TraceRules, TheStartingPointComesBackOnceAfterFourOrFivePoints) {
  // Too early: three points in the path, the start stays recorded.
  EXPECT_FALSE(stroke(3, {3, 2, 1}).recordable(3));
  // After four and after five points it may be recorded once more.
  EXPECT_TRUE(stroke(3, {3, 2, 1, 4}).recordable(3));
  EXPECT_TRUE(stroke(3, {3, 2, 1, 4, 7}).recordable(3));
  // Once it is back in the path it stays recorded.
  EXPECT_FALSE(stroke(3, {3, 2, 1, 4, 3}).recordable(3));
  // Freed at four points, it stays free until the stroke comes back.
  EXPECT_TRUE(stroke(3, {3, 2, 1, 4, 7, 8}).recordable(3));
  EXPECT_FALSE(stroke(3, {3, 2, 1, 4, 7, 8, 3}).recordable(3));
  // Other recorded points never come back.
  EXPECT_FALSE(stroke(3, {3, 2, 1, 4}).recordable(2));
  EXPECT_TRUE(stroke(3, {3, 2, 1, 4}).recordable(9));
}

TEST(TraceRules, ResetEmptiesThePath) {
  trace::TracePath p = stroke(1, {1, 2, 3});
  p.reset();
  EXPECT_TRUE(p.points().empty());
  for (int k = 1; k <= trace::kPoints; ++k) EXPECT_TRUE(p.recordable(k)) << k;
  EXPECT_FALSE(p.recordable(0));
  EXPECT_FALSE(p.recordable(trace::kPoints + 1));
}

TEST(TraceRules, NeighbouringPointsAreFarEnoughApartForTheProbe) {
  // The probe (8 wide) must never touch two points at once, or a straight
  // stroke between neighbours could record a point it did not aim at.
  for (int a = 1; a <= trace::kPoints; ++a) {
    for (int b = a + 1; b <= trace::kPoints; ++b) {
      const auto pa = trace::pointAt(a), pb = trace::pointAt(b);
      const double gap = std::max(std::abs(pa.x - pb.x), std::abs(pa.y - pb.y));
      EXPECT_GT(gap, 2 * 12 + 8) << a << " and " << b;
    }
  }
}

}  // namespace
}  // namespace velmora
