// The drop resolution's delays in the whole game, seen from both sides a
// microsecond apart: the re-arm guard (100 ms after a use-up or a refused
// drop, 300 ms after a hand-over) and the assembly's late check 500 ms
// after a part goes in.
#include <gtest/gtest.h>

#include <functional>

#include "row_state.h"

namespace velmora::test {
namespace {

struct Deadline {
  const char* what;
  double ms;                          // after the release
  std::function<bool(Game&)> passed;  // false before it, true from it on
};

struct Case {
  const char* name;
  int row;    // the row the release is for; 0: a release that fits nothing
  int item;   // what is dragged
  std::vector<bool*> given;  // flags set beforehand
  std::vector<Deadline> deadlines;  // in time order
};

bool rearmed(Game& g) { return !g.ads().abcdefgh; }
bool assembled(Game&) { return MyVar::all_hit; }

// Drags bar item `id` from its slot and lets it go at `to`.
void dragTo(Game& g, int id, rt::Point to) {
  rt::Stage& stage = g.runtime.stage;
  const rt::Point from = g.at("pannals.content.md" + std::to_string(id))->stageBounds().centre();
  stage.pointerMove(from);
  stage.pointerDown(from);
  stage.pointerMove(to);
  stage.pointerUp(to);
}

TEST(DropDeadlines, EachDelayEndsExactlyOnTime) {
  using M = MyVar;
  const Case cases[] = {
      {"a use-up", 1, 13, {}, {{"re-arm", 100, rearmed}}},
      {"a hand-over", 2, 2, {}, {{"re-arm", 300, rearmed}}},
      {"the assembly's last part", 23, 42,
       {&M::usi1_hit, &M::usi3_hit, &M::tupe1_hit, &M::tupe2_hit, &M::bot_hit, &M::gas_hit},
       {{"re-arm", 100, rearmed}, {"late check", 500, assembled}}},
      {"a drop that fits nothing", 0, 13, {}, {{"re-arm", 100, rearmed}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MyVar::reset_fun();
    Game g;
    g.toFirstScene();
    g.ads().subtakeInv(c.item);
    g.wait(1500);
    for (bool* f : c.given) *f = true;
    rt::Point to{500, 300};  // the room, away from every drop area of "main"
    if (c.row) {
      const drop::Row& row = drop::table().at(c.row - 1);
      enterRowState(g, row);
      // A close-up's opening animation holds the input lock until it ends.
      for (int k = 0; k < 300 && g.ads().inputLocked(); ++k) g.runtime.clock.advanceFrames(1);
      ASSERT_FALSE(g.ads().inputLocked());
      to = g.at(row.area)->stageBounds().centre();
    }
    dragTo(g, c.item, to);
    const rt::Micros released = g.runtime.clock.now();
    ASSERT_TRUE(g.ads().abcdefgh) << "the guard is set by the release";
    for (const Deadline& d : c.deadlines) {
      SCOPED_TRACE(d.what);
      g.runtime.clock.runUntil(released + rt::Scheduler::toMicros(d.ms) - 1);
      EXPECT_FALSE(d.passed(g)) << "1 us before " << d.ms << " ms";
      g.runtime.clock.runUntil(released + rt::Scheduler::toMicros(d.ms));
      EXPECT_TRUE(d.passed(g)) << "at " << d.ms << " ms";
    }
  }
  MyVar::reset_fun();
}

}  // namespace
}  // namespace velmora::test
