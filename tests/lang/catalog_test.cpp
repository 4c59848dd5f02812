// The PO reader, placeholders, and how a language is picked from what a
// system or a player names.
#include <gtest/gtest.h>

#include "runtime/catalog.h"
#include "runtime/words.h"

namespace velmora::rt {
namespace {

const char* kHeader = "msgid \"\"\nmsgstr \"Language: de\\n\"\n\n";

// The text of hint.note starts as an empty string and goes on over two quoted lines, which are
// joined with nothing between them; its line break comes from the \n escape alone.
TEST(Catalog, ReadsEntriesEscapesAndContinuedStrings) {
  std::string po = std::string(kHeader) +
                   "# a comment\n"
                   "msgid \"pause.title\"\nmsgstr \"Pause\"\n\n"
                   "msgid \"hint.note\"\nmsgstr \"\"\n\"Zwei \\\"Zeilen\\\"\\n\"\n\"und mehr\"\n\n"
                   "#, fuzzy\nmsgid \"doubtful\"\nmsgstr \"Vielleicht\"\n\n"
                   "msgid \"untranslated\"\nmsgstr \"\"\n";
  std::string error;
  auto cat = Catalog::parse(po, "de.po", &error);
  ASSERT_TRUE(cat) << error;
  EXPECT_EQ(cat->code(), "de");
  ASSERT_TRUE(cat->find("pause.title"));
  EXPECT_EQ(*cat->find("pause.title"), "Pause");
  ASSERT_TRUE(cat->find("hint.note"));
  EXPECT_EQ(*cat->find("hint.note"), "Zwei \"Zeilen\"\nund mehr");
  // A fuzzy or empty entry is not used: the text falls back to English.
  EXPECT_FALSE(cat->find("doubtful"));
  EXPECT_FALSE(cat->find("untranslated"));
  // The keys come sorted, not in file order, and leave out the header as well as the unused
  // entries.
  EXPECT_EQ(cat->keys(), (std::vector<std::string>{"hint.note", "pause.title"}));
}

TEST(Catalog, TheHeadersLanguageIsSpelledAsTheGameSpellsCodes) {
  // The list's element type is deduced from the first pair, which is why only that one is spelled
  // out.
  for (auto [header, code] : {std::pair{"zh_CN", "zh-CN"}, {"pt-br", "pt-BR"}, {"de", "de"}}) {
    auto cat = Catalog::parse(std::string("msgid \"\"\nmsgstr \"Language: ") + header + "\\n\"\n", "x.po", nullptr);
    ASSERT_TRUE(cat) << header;
    EXPECT_EQ(cat->code(), code);
  }
}

TEST(Catalog, FaultsSayWhereAndWhat) {
  struct Case {
    std::string po;
    std::string error;
  } cases[] = {
      {std::string(kHeader) + "msgid \"a\"\nmsgstr \"open", "x.po:5: unterminated string"},
      {std::string(kHeader) + "msgid \"a\"\nmsgstr \"A\"\nmsgid \"a\"\nmsgstr \"B\"\n", "x.po:6: the key \"a\" is given twice"},
      {std::string(kHeader) + "msgid \"a\"\n\n", "x.po:5: an entry needs both msgid and msgstr"},
      {std::string(kHeader) + "msgstr \"A\"\n", "x.po:4: msgstr without a msgid"},
      {std::string(kHeader) + "msgid \"a\"\nmsgid_plural \"as\"\n", "x.po:5: plural forms are not used by the game's texts"},
      {std::string(kHeader) + "msgid \"a\\q\"\nmsgstr \"A\"\n", "x.po:4: unknown escape \\q"},
      {std::string(kHeader) + "msgid \"a\" x\nmsgstr \"A\"\n", "x.po:4: text after the closing quote"},
      {std::string(kHeader) + "garbage\n", "x.po:4: a line that is not PO: garbage"},
      {"msgid \"a\"\nmsgstr \"A\"\n", "x.po:3: no header entry (msgid \"\") naming the language"},
      {"msgid \"\"\nmsgstr \"Content-Type: text/plain\\n\"\n", "x.po:3: the header names no Language"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Catalog::parse(c.po, "x.po", &error)) << c.po;
    EXPECT_EQ(error, c.error) << c.po;
  }
}

// A name given once fills each of its places, and an unclosed brace is plain text. placeholders()
// lists a name once, in order of first appearance, and takes neither empty braces nor a name with
// spaces.
TEST(Catalog, FillsNamedPlaceholdersAndLeavesUnknownOnes) {
  EXPECT_EQ(fillText("Score {score} of {n}", {{"score", "120"}, {"n", "7"}}), "Score 120 of 7");
  EXPECT_EQ(fillText("{n}{n} and {m}", {{"n", "1"}}), "11 and {m}");
  EXPECT_EQ(fillText("no braces {", {{"n", "1"}}), "no braces {");
  EXPECT_EQ(placeholders("{b} then {a}, {b} again, {not one} {}"), (std::vector<std::string>{"b", "a"}));
}

// Builds a catalog holding nothing but its language's own name. The check is an EXPECT because an
// ASSERT can only be used in a function that returns void.
Catalog lang(const std::string& code, const std::string& name) {
  std::string po = "msgid \"\"\nmsgstr \"Language: " + code + "\\n\"\n\nmsgid \"lang.name\"\nmsgstr \"" + name + "\"\n";
  std::string error;
  auto c = Catalog::parse(po, code + ".po", &error);
  EXPECT_TRUE(c) << error;
  return *c;
}

// Each test gets a fresh set of four languages of its own, so switching or replacing them does not
// touch the process's words.
class WordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set.install({lang("en", "English"), lang("de", "Deutsch"), lang("pt-BR", "Português (Brasil)"),
                 lang("zh-CN", "简体中文")});
  }
  Words set;
};

// Separators, case and an encoding suffix do not matter, and another region of the same language
// will do: pt_PT gets pt-BR. Names with no match are passed over, and English is the answer when
// none is left.
TEST_F(WordsTest, PicksTheBestLanguageForWhatASystemNames) {
  struct Case {
    std::vector<std::string> preferred;
    std::string picked;
  } cases[] = {
      {{"de_DE.UTF-8"}, "de"},
      {{"de-AT"}, "de"},
      {{"pt_PT"}, "pt-BR"},
      {{"PT_br"}, "pt-BR"},
      {{"zh-Hans-CN"}, "zh-CN"},
      {{"zh_SG"}, "zh-CN"},
      {{"zh-TW", "de"}, "de"},      // traditional script readers are not served the simplified catalog
      {{"fi_FI", "de_CH"}, "de"},   // the first language on offer in the reader's order
      {{"C"}, "en"},
      {{"tlh"}, "en"},
      {{}, "en"},
  };
  for (const auto& c : cases) EXPECT_EQ(set.best(c.preferred), c.picked) << testing::PrintToString(c.preferred);
}

// Unlike best(), which ends at English, setLanguage returns false for a name it cannot match and
// keeps the language in use.
TEST_F(WordsTest, SetLanguageTakesAnySpellingAndRefusesUnknownOnes) {
  int changes = 0;
  set.changed.connect(ListenerKey::named(this, "count"), [&] { ++changes; });
  EXPECT_TRUE(set.setLanguage("de_DE.UTF-8"));
  EXPECT_EQ(set.language(), "de");
  EXPECT_EQ(set.text("lang.name"), "Deutsch");
  EXPECT_TRUE(set.setLanguage("de"));  // no change, no signal
  EXPECT_EQ(changes, 1);
  for (const char* bad : {"xx", "", "C", "zh-TW"}) {
    EXPECT_FALSE(set.setLanguage(bad)) << bad;
    EXPECT_EQ(set.language(), "de") << bad;
  }
  EXPECT_TRUE(set.setLanguage("pt"));
  EXPECT_EQ(set.language(), "pt-BR");
  // One signal for de and one for pt-BR: the repeated de and the four refused names sent none.
  EXPECT_EQ(changes, 2);
}

// The key "a" is only in the English catalog, so the German set has to borrow it. Placeholders are
// filled in borrowed text too, and stay as written when no values are passed.
TEST_F(WordsTest, MissingTextsFallBackToEnglishThenShowTheirKey) {
  Catalog en = *Catalog::parse("msgid \"\"\nmsgstr \"Language: en\\n\"\n\nmsgid \"a\"\nmsgstr \"Only English {n}\"\n", "en.po", nullptr);
  set.install({en, lang("de", "Deutsch")});
  ASSERT_TRUE(set.setLanguage("de"));
  EXPECT_EQ(set.text("a"), "Only English {n}");
  EXPECT_EQ(set.text("a", {{"n", "3"}}), "Only English 3");
  EXPECT_EQ(set.text("no.such.key"), "no.such.key");
  // A new set that lacks the language in use goes back to English.
  set.install({en});
  EXPECT_EQ(set.language(), "en");
}

}  // namespace
}  // namespace velmora::rt
