/*
 * Checks where text may be broken to fit a width and which pieces of it stay whole. Widths come
 * from fakeWidth instead of a font, so the expected lines can be counted by hand. Most rules are
 * rows of one table, each run as a test under its own name; malformed bytes and the list of
 * unbreakable parts have tests of their own.
 */
#include "runtime/line_break.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::rt {
namespace {

// Every code point is one unit wide, a CJK or Hangul one (three or more
// UTF-8 bytes) two units, as a full-width glyph is.
double fakeWidth(std::string_view s) {
  double w = 0;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The first byte tells the length: é starts with 0xC3, so two bytes and one unit; 日 starts
    // with 0xE6, so three bytes and two units. A cut-off sequence may carry i past the end, which
    // just ends the loop.
    std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    w += n >= 3 ? 2 : 1;
    i += n;
  }
  return w;
}

using Lines = std::vector<std::string>;

struct Case {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::string text;
  double width;
  Lines lines;
};

class BreakLines : public testing::TestWithParam<Case> {};

// Lines are filled as far as they go, and the space at a break counts for neither line: "open the"
// is exactly 8 wide. A word too long for the box first moves to a new line and is cut there, so
// "ab cdefgh" at width 4 gives "ab", "cdef", "gh". Characters held together move as one: in 我说……好
// at width 6, 我 stays alone because 说…… fills all 6 units.
TEST_P(BreakLines, BreaksWhereTheLanguageAllows) {
  const Case& c = GetParam();
  EXPECT_EQ(breakLines(c.text, c.width, fakeWidth), c.lines) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BreakLines,
    testing::Values(
        Case{"FitsWhole", "Tap the door", 20, {"Tap the door"}},
        Case{"SpacesKeptWhenItFits", "  two  spaces ", 20, {"  two  spaces "}},
        Case{"ExplicitBreakAlways", "a\nb", 20, {"a", "b"}},
        Case{"EmptyParagraphs", "a\n\nb\n", 20, {"a", "", "b", ""}},
        Case{"EmptyText", "", 20, {""}},
        Case{"SpaceIsDroppedAtTheBreak", "open the door now", 8, {"open the", "door now"}},
        Case{"RunOfSpacesDropped", "aaa   bbb", 5, {"aaa", "bbb"}},
        Case{"GreedyFill", "a b c d e f", 5, {"a b c", "d e f"}},
        Case{"BreaksAfterExplicitLineToo", "ab\nlong word here", 9, {"ab", "long word", "here"}},
        Case{"ExactWidthFits", "abcd efgh", 4, {"abcd", "efgh"}},
        Case{"LongWordCutBetweenCodePoints", "abcdefgh", 3, {"abc", "def", "gh"}},
        Case{"LongWordAfterShortOne", "ab cdefgh ij", 4, {"ab", "cdef", "gh", "ij"}},
        Case{"NeverInsideACodePoint", "ééééé", 2, {"éé", "éé", "é"}},
        Case{"CodePointWiderThanTheBoxStillShows", "日本", 1, {"日", "本"}},
        Case{"BetweenHan", "日本語の文章です", 6, {"日本語", "の文章", "です"}},
        Case{"NotBeforeClosingStop", "あいう。えお", 6, {"あい", "う。え", "お"}},
        Case{"NotBeforeProlongedMark", "コーヒー", 4, {"コー", "ヒー"}},
        Case{"NotBeforeSmallKana", "ちょっと", 6, {"ちょっ", "と"}},
        Case{"NotAfterOpeningBracket", "あ「いう」", 4, {"あ", "「い", "う」"}},
        Case{"NotBeforeClosingBracket", "「あい」う", 6, {"「あ", "い」う"}},
        Case{"ChineseComma", "你好，世界。再见", 6, {"你好，", "世界。", "再见"}},
        Case{"FullwidthForms", "ＡＢＣ！", 6, {"ＡＢ", "Ｃ！"}},
        Case{"EllipsisHeldTogether", "我说……好", 6, {"我", "说……", "好"}},
        Case{"LatinInsideCjkHolds", "第3章です", 5, {"第3章", "です"}},
        Case{"CjkThenSpaceThenLatin", "日本 ok", 4, {"日本", "ok"}},
        Case{"KoreanAtSpacesOnly", "문을 여세요", 6, {"문을", "여세요"}},
        Case{"KoreanLongWordCut", "여세요여세요", 6, {"여세요", "여세요"}},
        Case{"CyrillicAtSpaces", "Откройте дверь", 9, {"Откройте", "дверь"}},
        Case{"NoWidthMeansNoBreaking", "a b c", 0, {"a b c"}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(BreakLines, BadUtf8BytesStandAlone) {
  // A stray continuation byte and a cut-off sequence are kept as single
  // bytes; the valid sequence beside them is never split.
  const std::string text = "\x80" "é" "\xE6\x97";
  // At width 1 no two pieces fit on one line, so each one shows up by itself. The lone 0xE6
  // measures 2 and still gets its line.
  Lines got = breakLines(text, 1, fakeWidth);
  EXPECT_EQ(got, (Lines{"\x80", "é", "\xE6", "\x97"}));
}

// Spaces and line breaks separate parts and belong to none, so text made only of them has no
// parts. Brackets and stops stick to their neighbour: 「 goes with 日, 。 with す, while で stands
// alone.
TEST(UnbreakableParts, AreTheWordsAndTheHeldTogetherCharacters) {
  struct Row {
    std::string text;
    std::vector<std::string_view> parts;
  };
  for (const Row& r : std::vector<Row>{
           {"  Tap  the door ", {"Tap", "the", "door"}},
           {"one\ntwo three", {"one", "two", "three"}},
           {"「日本」です。", {"「日", "本」", "で", "す。"}},
           {"문을 여세요", {"문을", "여세요"}},
           {"\n \n", {}},
       }) {
    EXPECT_EQ(unbreakableParts(r.text), r.parts) << r.text;
  }
}

}  // namespace
}  // namespace velmora::rt
