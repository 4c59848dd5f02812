// A close-up's opening and closing, seen from both sides a microsecond
// apart: for 10 ms after the tap the room stays as it was (under the input
// lock when opening; closing takes no lock), then the close-up is open (or
// shut) and the lock is off.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "state/my_var.h"

namespace velmora {
namespace {

struct Case {
  const char* scene;
  const char* hotspot;
  const char* back;
};

TEST(CloseUpDeadlines, OpeningAndClosingWaitTenMilliseconds) {
  const Case cases[] = {
      {"main", "dor1.dor.m2", "dor1.Down_btn"}, {"f1", "dor2.dor.m2", "dor2.Down_btn"},
      {"f2", "dor3.dor.m4", "dor3.Down_btn"},   {"f3", "dor4.dor.m4", "dor4.Down_btn"},
      {"f4", "dor5.dor.m2", "dor5.Down_btn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotspot);
    MyVar::reset_fun();
    test::Game g;
    g.toFirstScene();
    MyVar::box_taken = true;  // every hotspot opens
    g.ads().gotoAndStop(std::string(c.scene) == "main" ? "f1" : "main");
    g.ads().gotoAndStop(c.scene);
    rt::Clip* spot = g.at(c.hotspot);
    ASSERT_NE(spot, nullptr);

    const auto expectAt = [&](rt::Micros t, int frame, bool locked, const char* when) {
      g.runtime.clock.runUntil(t);
      EXPECT_EQ(spot->currentFrame(), frame) << when;
      EXPECT_EQ(g.ads().inputLocked(), locked) << when;
    };
    g.click(spot);
    rt::Micros tapped = g.runtime.clock.now();
    expectAt(tapped + 9999, 1, true, "opening, 1 us before 10 ms");
    expectAt(tapped + 10000, 2, false, "opening, at 10 ms");

    rt::Clip* back = g.at(c.back);
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->visible);
    g.click(back);
    tapped = g.runtime.clock.now();
    expectAt(tapped + 9999, 2, false, "closing, 1 us before 10 ms");
    EXPECT_TRUE(back->visible);
    expectAt(tapped + 10000, 1, false, "closing, at 10 ms");
    EXPECT_FALSE(back->visible);
  }
  MyVar::reset_fun();
}

}  // namespace
}  // namespace velmora
