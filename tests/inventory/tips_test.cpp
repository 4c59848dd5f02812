// The hint offer's tips: played along the whole walkthrough, the steps are
// done in the order the tips name them, so the tip is always a step that
// the walkthrough shows can be taken from there; and the words of each
// stage.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "art/languages.h"
#include "inventory/tips.h"
#include "runner.h"
#include "script.h"
#include "state/my_var.h"

namespace velmora::test {
namespace {

TEST(Tips, TheWalkthroughTakesTheStepsInTheOrderTheTipsNameThem) {
  std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/tests/play/walkthrough.play");
  ASSERT_TRUE(in) << "no walkthrough";
  std::stringstream source;
  source << in.rdbuf();
  std::vector<std::string> errors;
  const auto commands = playtest::parseScript("walkthrough.play", source.str(), errors);
  ASSERT_TRUE(errors.empty());

  std::ostringstream out;
  playtest::Runner runner(out, "");
  const auto& steps = tips::steps();
  std::size_t named = 0;  // the step the tip names
  for (const playtest::Command& c : commands) {
    ASSERT_TRUE(runner.run({c})) << out.str();
    SCOPED_TRACE(c.file + ":" + std::to_string(c.line) + ": " + c.text);
    // Every step before the first one not done is done, and none after it:
    // a step done out of the tips' order would mean a tip named a step
    // the walkthrough could not take yet, or one it had no need of.
    std::size_t first = 0;
    while (first < steps.size() && tips::done(steps[first])) ++first;
    for (std::size_t k = first; k < steps.size(); ++k) {
      EXPECT_FALSE(tips::done(steps[k])) << "step " << k << " (" << steps[k].action << ") is done before step "
                                         << first << " (" << steps[first].action << ")";
    }
    const tips::Step* next = tips::next();
    if (first == steps.size()) {
      EXPECT_EQ(next, nullptr) << "no tip once the last step is taken";
    } else {
      ASSERT_NE(next, nullptr);
      EXPECT_EQ(next, &steps[first]);
    }
    ASSERT_GE(first, named) << "the tips never go back";
    named = first;
  }
  EXPECT_EQ(named, steps.size()) << "the walkthrough takes every step";
  EXPECT_EQ(runner.failed(), 0) << out.str();
}

TEST(Tips, SayTheRoomThenTheThingThenTheAction) {
  art::installLanguages();
  MyVar::reset_fun();
  const tips::Step* first = tips::next();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(tips::text(*first, 1), "Look around the stone room.");
  EXPECT_EQ(tips::text(*first, 1, "main"), "Look around the stone room (one room to the right).");
  EXPECT_EQ(tips::text(*first, 1, "f1"), "Look around the stone room (this room).");
  EXPECT_EQ(tips::text(*first, 1, "f4"), "Look around the stone room (three rooms to the left).");
  EXPECT_EQ(tips::text(*first, 2), "Try the chest in the stone room.");
  EXPECT_EQ(tips::text(*first, 3), "Open the chest's lid, then take the box inside.");
  MyVar::box_taken = MyVar::paper2_taken = true;
  const tips::Step* read = tips::next();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(tips::text(*read, 1), "Look closely at what you carry.");
  EXPECT_EQ(tips::text(*read, 2), "Try the note in your bar.");
  MyVar::reset_fun();
}

}  // namespace
}  // namespace velmora::test
