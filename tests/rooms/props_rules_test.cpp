// The state props worked out from MyVar: which picture each shows and which
// rewards it hides, for the flag combinations that matter, including the
// sockets of the slot box and the third picture of the knife box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rooms/f1/f1_props.h"
#include "rooms/f2/f2_props.h"
#include "rooms/f3/f3_props.h"
#include "rooms/f4/f4_props.h"
#include "rooms/main/main_props.h"
#include "runtime/log.h"
#include "runtime/stage.h"
#include "state/my_var.h"

namespace velmora {
namespace {

// A table drives these checks: a row names its flags, the factory of a prop, the frame to expect
// and the children to find shown or hidden. For a row the flags go into MyVar first, then the prop
// is made and added under a root already on the stage, and only then are its frame and children
// read. MyVar is shared static state, so it is cleared between rows as well as around the test.
struct PropCase {
  const char* what;
  rt::ClipFactory make;
  std::vector<std::pair<const char*, state::Value>> flags;
  int frame;
  // Names in either list must exist as children at the expected frame; a row with both lists empty
  // checks only the frame and that the prop has stopped.
  std::vector<const char*> shown;   // children expected visible
  std::vector<const char*> hidden;  // children expected hidden
};

template <class T>
rt::ClipFactory prop() {
  return rt::factoryOf<T>();
}

const state::Value yes{true};
const state::Value one{1.0};

class StateProps : public ::testing::Test {
 protected:
  void SetUp() override { MyVar::reset_fun(); }
  void TearDown() override { MyVar::reset_fun(); }

  // A prop as a room view creates it: made, then its frame-1 script runs
  // when it joins the tree.
  rt::ClipPtr place(const PropCase& c) {
    // The flags must be in place before the prop joins the tree, because its frame-1 script picks
    // the picture then. A refused flag is reported with EXPECT, since ASSERT cannot be used in a
    // function that returns a value.
    for (const auto& [name, value] : c.flags) {
      std::string error;
      EXPECT_TRUE(MyVar::set(name, value, error)) << name << ": " << error;
    }
    root_ = rt::Clip::create<rt::Clip>(rt::Timeline{});
    stage_.setRoot(root_);
    rt::ClipPtr p = c.make();
    root_->addChild(p);
    return p;
  }

  // stage_ is built from log_, so log_ has to be declared before it.
  rt::MemoryLog log_;
  rt::Stage stage_{log_};
  rt::ClipPtr root_;
};

TEST_F(StateProps, ShowTheirPictureAndRewardsFromTheFlags) {
  // A taken flag alone does not move a prop off frame 1. For the knife box, flower_taken alone
  // gives frame 1, knife_hit alone frame 2 and both together frame 3. In the slot box, round1_hit
  // and round3_hit show d1 and d3 while the frame stays 1; round_hit is what brings frame 2.
  const std::vector<PropCase> cases = {
      {"tiles dealt", prop<MainTubesProp>(), {}, 1, {}, {}},
      {"tiles solved, one tube taken", prop<MainTubesProp>(), {{"puzzle", yes}, {"tupe_taken", yes}}, 2, {"tupe1"}, {"tupe"}},
      {"tubes taken without the solve", prop<MainTubesProp>(), {{"tupe_taken", yes}, {"tupe1_taken", yes}}, 1, {}, {}},
      {"socket empty", prop<MainPuchiProp>(), {}, 1, {}, {}},
      {"puchi in its socket", prop<MainPuchiProp>(), {{"puchi_hit", yes}}, 2, {}, {}},
      {"safe open, nothing taken", prop<MainGasGlassProp>(), {{"symboldone", yes}}, 2, {"gas", "glass"}, {}},
      {"safe open, both taken", prop<MainGasGlassProp>(), {{"symboldone", yes}, {"gas_taken", yes}, {"glass_taken", yes}}, 2, {}, {"gas", "glass"}},
      {"stone case open", prop<F1StoneCaseProp>(), {{"done", yes}}, 2, {"injuct1"}, {}},
      {"stone case, piece taken", prop<F1StoneCaseProp>(), {{"done", yes}, {"injuct1", one}}, 2, {}, {"injuct1"}},
      {"green safe shut", prop<F2BottleProp>(), {{"bottle_taken", yes}}, 1, {}, {}},
      {"green safe, bottle taken", prop<F2BottleProp>(), {{"greendone", yes}, {"bottle_taken", yes}}, 2, {}, {"bottle"}},
      {"plaque solved", prop<F2ToolProp>(), {{"shapedone", yes}}, 2, {"tool1"}, {}},
      {"snake chest, game taken", prop<F2GameProp>(), {{"snakedone", yes}, {"game_taken", yes}}, 2, {}, {"game"}},
      {"wall box, bowl taken", prop<F3HammerBowlProp>(), {{"rot", yes}, {"bowl_taken", yes}}, 2, {"hammer"}, {"bowl"}},
      {"chest, piece taken", prop<F3BottleProp>(), {{"pot1_hit", yes}, {"injuct2", one}}, 2, {"bottle1"}, {"injuct2"}},
      {"slot box, none placed", prop<F3StoneGasProp>(), {}, 1, {}, {"d1", "d2", "d3"}},
      {"slot box, two of three placed", prop<F3StoneGasProp>(), {{"round1_hit", yes}, {"round3_hit", yes}}, 1, {"d1", "d3"}, {"d2"}},
      {"slot box open, stone taken", prop<F3StoneGasProp>(), {{"round_hit", yes}, {"stone_taken", yes}}, 2, {"gas1"}, {"stone"}},
      {"knife box shut", prop<F3FlowerProp>(), {{"flower_taken", yes}}, 1, {}, {}},
      {"knife box cut, flower there", prop<F3FlowerProp>(), {{"knife_hit", yes}}, 2, {}, {}},
      {"knife box cut, flower taken", prop<F3FlowerProp>(), {{"knife_hit", yes}, {"flower_taken", yes}}, 3, {}, {}},
      {"number lock open", prop<F4RoundProp>(), {{"num296", yes}}, 2, {"round_2"}, {}},
      {"number lock, piece taken", prop<F4RoundProp>(), {{"num296", yes}, {"round2", one}}, 2, {}, {"round_2"}},
  };
  for (const PropCase& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole table, not per row. Without this reset, puzzle from the second
    // row would still be set in the third, which expects frame 1.
    MyVar::reset_fun();
    rt::ClipPtr p = place(c);
    EXPECT_EQ(p->currentFrame(), c.frame);
    EXPECT_FALSE(p->isPlaying());
    for (const char* name : c.shown) {
      ASSERT_NE(p->child(name), nullptr) << name;
      EXPECT_TRUE(p->child(name)->visible) << name;
    }
    for (const char* name : c.hidden) {
      ASSERT_NE(p->child(name), nullptr) << name;
      EXPECT_FALSE(p->child(name)->visible) << name;
    }
  }
}

}  // namespace
}  // namespace velmora
