#include "art/answers.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// A shut answer too long for one line of its pill breaks after each
// sentence first, then between words; a line is never cut inside a word.
TEST(AnswerWord, WrapsBySentenceThenByWord) {
  struct Case {
    const char* text;
    std::size_t perLine;
    const char* lines;
  };
  const Case cases[] = {
      {"Locked.", 34, "Locked."},
      {"Something is missing here.", 34, "Something is missing here."},
      {"It doesn't budge. Something else must tell you more.", 34,
       "It doesn't budge.\nSomething else must tell you more."},
      {"It doesn't budge. Something else must tell you more.", 20,
       "It doesn't budge.\nSomething else must\ntell you more."},
      {"Unbreakablewordlongerthanaline here", 10, "Unbreakablewordlongerthanaline\nhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AnswerWord::wrapped(c.text, c.perLine), c.lines);
  }
}

}  // namespace
}  // namespace velmora
