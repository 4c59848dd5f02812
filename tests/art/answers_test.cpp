#include "art/answers.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// A shut answer too long for one line of its pill breaks after each
// sentence first, then between words; a line is never cut inside a word.
// Widths come from the measure: here 10 a character, however many bytes
// the character takes.
TEST(AnswerWord, WrapsBySentenceThenByWord) {
  struct Case {
    const char* text;
    double maxWidth;
    const char* lines;
  };
  const Case cases[] = {
      {"Locked.", 340, "Locked."},
      {"Something is missing here.", 340, "Something is missing here."},
      {"It doesn't budge. Something else must tell you more.", 340,
       "It doesn't budge.\nSomething else must tell you more."},
      {"It doesn't budge. Something else must tell you more.", 200,
       "It doesn't budge.\nSomething else must\ntell you more."},
      {"Unbreakablewordlongerthanaline here", 100, "Unbreakablewordlongerthanaline\nhere"},
      {"ещё одна подсказка", 100, "ещё одна\nподсказка"},
  };
  const rt::MeasureText tenEach = [](std::string_view t) { return 10.0 * static_cast<double>(rt::codePoints(t).size()); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AnswerWord::wrapped(c.text, c.maxWidth, tenEach), c.lines);
  }
}

}  // namespace
}  // namespace velmora
