// The rooms' words come from the catalogs by key and follow a change of
// language while they are on show: a close-up's title and Back button, the
// answer to a tap on something shut, and the tips, whose pieces a
// translation may put in its own order.
#include <gtest/gtest.h>

#include <variant>

#include "game_fixture.h"
#include "inventory/tips.h"
#include "runtime/catalog.h"
#include "runtime/text_field.h"
#include "runtime/words.h"
#include "state/my_var.h"

namespace velmora {
namespace {

const char* kGerman = R"(msgid ""
msgstr "Language: de\n"

msgid "main.tiles.title"
msgstr "Das Kachelbild"

msgid "rooms.back"
msgstr "Zurück"

msgid "answer.not_yet"
msgstr "Geht noch nicht auf."

msgid "tip.look.right"
msgstr "{rooms} nach rechts: sieh dich {room} um."

msgid "tip.rooms.1"
msgstr "Einen Raum"

msgid "tip.room.f1"
msgstr "im Steinraum"
)";

// Whether `c` or a visible clip inside it draws exactly `text`.
bool drawsText(const rt::Clip& c, const std::string& text) {
  if (!c.visible) return false;
  for (const rt::DrawCommand& cmd : c.art().commands()) {
    if (const auto* t = std::get_if<rt::TextCmd>(&cmd); t && t->text == text) return true;
  }
  for (const rt::ClipPtr& child : c.children()) {
    if (drawsText(*child, text)) return true;
  }
  return false;
}

struct RoomWords : ::testing::Test {
  test::Game g;
  rt::Catalog english;
  void SetUp() override {
    // The game's English, with a small German beside it.
    const rt::Catalog* en = rt::words().catalog("en");
    ASSERT_NE(en, nullptr);
    english = *en;
    std::string error;
    auto de = rt::Catalog::parse(kGerman, "de.po", &error);
    ASSERT_TRUE(de) << error;
    rt::words().install({english, *de});
    g.toFirstScene();
    MyVar::box_taken = true;
    g.ads().gotoAndStop("f1");
    g.ads().gotoAndStop("main");
  }
  void TearDown() override {
    rt::words().install({english});
    MyVar::reset_fun();
  }
  std::string answer() {
    auto* word = dynamic_cast<rt::TextField*>(g.at("answers.word"));
    return word && word->visible ? word->text() : "(no answer)";
  }
};

TEST_F(RoomWords, ACloseUpAndAnAnswerOnShowChangeLanguageInPlace) {
  g.click(g.at("dor1.dor.m1"));
  g.wait(20);
  rt::Clip* room = g.at("dor1");
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(drawsText(*room, "The tile picture"));
  EXPECT_TRUE(drawsText(*room, "Back"));
  ASSERT_TRUE(rt::words().setLanguage("de"));
  EXPECT_TRUE(drawsText(*room, "Das Kachelbild"));
  EXPECT_TRUE(drawsText(*room, "Zurück"));
  EXPECT_FALSE(drawsText(*room, "The tile picture"));
  ASSERT_TRUE(rt::words().setLanguage("en"));
  EXPECT_TRUE(drawsText(*room, "The tile picture"));

  // Back in the room, the niche is still shut; its answer follows the
  // language while it is on show.
  g.click(g.at("dor1.Down_btn"));
  g.wait(20);
  g.click(g.at("dor1.dor.m4"));
  g.wait(20);
  EXPECT_EQ(answer(), "It won't open yet.");
  ASSERT_TRUE(rt::words().setLanguage("de"));
  EXPECT_EQ(answer(), "Geht noch nicht auf.");
}

TEST_F(RoomWords, ATipIsOneTextWhosePiecesATranslationOrders) {
  MyVar::box_taken = false;
  const tips::Step* first = tips::next();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(tips::text(*first, 1, "main"), "Look around the stone room (one room to the right).");
  ASSERT_TRUE(rt::words().setLanguage("de"));
  EXPECT_EQ(tips::text(*first, 1, "main"), "Einen Raum nach rechts: sieh dich im Steinraum um.");
  // What the German lacks is English.
  EXPECT_EQ(tips::text(*first, 3), "Open the chest's lid, then take the box inside.");
}

}  // namespace
}  // namespace velmora
