// The width art measures its words at: an estimate until the platform
// installs its measure, then the width the renderer draws them at, in the
// face of the language in use.
#include <gtest/gtest.h>

#include "art/languages.h"
#include "platform/sdl_text.h"
#include "runtime/text_measure.h"
#include "runtime/words.h"

namespace velmora::rt {
namespace {

TEST(TextMeasure, EstimatesUntilThePlatformMeasuresThenMeasuresAsDrawn) {
  setTextMeasure({});
  EXPECT_EQ(textWidth("", 16), 0);
  const double latin = textWidth("Zurück", 22, true);
  EXPECT_GT(latin, 0);
  EXPECT_GT(textWidth("戻る戻る", 22, true), textWidth("Back", 22, true)) << "a CJK character takes its whole size";

  installTextMeasure();
  TextCache cache(nullptr);
  struct Case {
    const char* text;
    double size;
    bool bold;
  };
  const Case cases[] = {{"Zurück", 22, true}, {"aucune sauvegarde", 14, false}, {"Назад", 22, true}, {"Ad in 9 s", 16, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(textWidth(c.text, c.size, c.bold), cache.width(c.text, static_cast<int>(c.size), c.bold));
  }
  // A size between whole pixels is measured at the nearest and scaled.
  EXPECT_NEAR(textWidth("Zurück", 21.6, true), cache.width("Zurück", 22, true) * 21.6 / 22, 1e-9);

  // In Japanese the words are measured in its own face, where it has one.
  art::installLanguages();
  if (shippedFaces().empty()) GTEST_SKIP() << "no CJK face in this build";
  ASSERT_TRUE(words().setLanguage("ja"));
  EXPECT_EQ(textWidth("戻る", 22, true), cache.width("戻る", 22, true, cache.languageFace()));
  EXPECT_GT(textWidth("戻る", 22, true), 0);
  words().setLanguage("en");
}

}  // namespace
}  // namespace velmora::rt
