// The game clock's score near the int limit.
#include <gtest/gtest.h>

#include <limits>

#include "game_fixture.h"

namespace velmora::test {
namespace {

TEST(GameClock, ScoreSaturatesAtTheIntLimit) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  Game g;
  g.toFirstScene();
  Ads& a = g.ads();
  a.score = kMax - 10;  // as the playtest runner's `set` can leave it
  const std::int32_t seconds = a.timerunss;
  g.wait(1000);
  ASSERT_EQ(a.timerunss, seconds + 1) << "the clock counts";
  EXPECT_EQ(a.score, kMax - 3);
  g.wait(1000);
  EXPECT_EQ(a.score, kMax) << "no wrap to a negative score";
  g.wait(1000);
  EXPECT_EQ(a.score, kMax);
}

}  // namespace
}  // namespace velmora::test
