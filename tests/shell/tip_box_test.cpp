// The tip box holds every tip the hint offer can give, at every stage and
// from every scene, in every language the game ships, as the renderer sets
// it: no word wider than the box, no more lines than it is tall.
#include <gtest/gtest.h>

#include <string>

#include "art/languages.h"
#include "fits.h"
#include "inventory/tips.h"
#include "platform/software_canvas.h"
#include "runtime/text_field.h"
#include "runtime/words.h"
#include "runtime_fixtures.h"
#include "shell/hint_offer.h"

namespace velmora::test {
namespace {

TEST(TipBox, EveryTipFitsItsBoxInEveryLanguage) {
  art::installLanguages();
  RuntimeFixture world;
  auto box = Clip::create<TipBox>();
  world.stage.setRoot(box);
  auto* said = box->childAs<rt::TextField>("tip_txt");
  ASSERT_NE(said, nullptr);
  rt::SoftwareCanvas canvas{8, 8};
  auto check = [&](const std::string& words, const std::string& what) {
    said->setText(words);
    for (const std::string& p : playtest::fitProblems(world.stage, canvas.sdlRenderer())) ADD_FAILURE() << what << ": " << p;
  };
  const char* const scenes[] = {"", "main", "f1", "f2", "f3", "f4", "f5", "f6"};
  std::size_t checked = 0;
  for (const std::string& lang : rt::words().languages()) {
    ASSERT_TRUE(rt::words().setLanguage(lang));
    check(TipBox::words(nullptr, 1, ""), lang + ", all done");
    for (const tips::Step& step : tips::steps()) {
      for (int stage = 1; stage <= TipBox::kStages; ++stage) {
        // The nudge of the first stage names the way from where the player is.
        for (const char* here : scenes) {
          if (stage > 1 && *here) break;
          check(TipBox::words(&step, stage, here),
                lang + ", " + step.action + ", stage " + std::to_string(stage) + " from \"" + here + "\"");
          ++checked;
        }
      }
    }
  }
  rt::words().setLanguage("en");
  EXPECT_GT(checked, tips::steps().size() * 10 * 3) << "every language, every step, every stage";
}

}  // namespace
}  // namespace velmora::test
