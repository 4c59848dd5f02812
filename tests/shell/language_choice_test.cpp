// The language choice of the title and the pause overlay: a row of the list
// switches the language and the choice outlives the app; a tap beside the
// rows shuts the list and changes nothing, nor reaches what lies under it.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "lang_fixture.h"
#include "runtime/text_field.h"
#include "services/language.h"

namespace velmora::test {
namespace {

const std::string kGerman = poText("de", "msgid \"lang.name\"\nmsgstr \"Deutsch\"\n");
const std::string kBrazilian = poText("pt-BR", "msgid \"lang.name\"\nmsgstr \"Português (Brasil)\"\n");

std::string label(Game& g, const std::string& button) {
  auto* field = dynamic_cast<rt::TextField*>(g.at(button + ".label"));
  return field ? field->text() : "(no label under " + button + ")";
}

std::string kept(Game& g) {
  rt::KeyValueStore* settings = g.host.context().sound.settings();
  return settings ? settings->getText(kLanguageKey, "") : "(no settings store)";
}

void pressAt(Game& g, rt::Point p) {
  g.runtime.stage.pointerDown(p);
  g.runtime.stage.pointerUp(p);
}

// Where the list is: on the title, or in the pause overlay of a scene.
struct Place {
  const char* name;
  const char* prefix;  // of lang_btn and langList
  bool paused;
};
const Place kPlaces[] = {{"title", "", false}, {"pause overlay", "pauseBg.", true}};

void reach(Game& g, const Place& p) {
  g.wait(14100);
  if (!p.paused) return;
  g.ads().playNow1({});
  g.ads().nxtpage({});
  g.wait(1500);
  g.ads().pauseGame({});
}

TEST(LanguageChoice, ARowSwitchesTheLanguageAndTheChoiceOutlivesARestart) {
  TestLanguages langs({kGerman, kBrazilian});
  for (const Place& p : kPlaces) {
    SCOPED_TRACE(p.name);
    Game g;
    reach(g, p);
    const std::string btn = std::string(p.prefix) + "lang_btn", list = std::string(p.prefix) + "langList";
    EXPECT_EQ(label(g, btn), "English");
    ASSERT_NE(g.at(btn), nullptr);
    EXPECT_FALSE(g.at(list)->visible);
    g.click(g.at(btn));
    ASSERT_TRUE(g.at(list)->visible);
    // A row for every language, in the order they are on offer.
    for (const char* row : {".lang_en", ".lang_de", ".lang_pt_BR"}) EXPECT_NE(g.at(list + row), nullptr) << row;

    g.click(g.at(list + ".lang_pt_BR"));
    EXPECT_EQ(rt::words().language(), "pt-BR");
    EXPECT_FALSE(g.at(list)->visible);
    EXPECT_EQ(label(g, btn), "Português (Brasil)");
    EXPECT_EQ(kept(g), "pt-BR");

    // A new process starts in English; the kept choice puts it back.
    rt::words().setLanguage("en");
    g.host.restart();
    EXPECT_EQ(rt::words().language(), "pt-BR");
    g.wait(14100);
    EXPECT_EQ(label(g, "lang_btn"), "Português (Brasil)");
    // Opened again, the list is laid out anew and the choice goes back.
    g.click(g.at("lang_btn"));
    g.click(g.at("langList.lang_en"));
    EXPECT_EQ(rt::words().language(), "en");
    EXPECT_EQ(kept(g), "en");
    g.host.restart();
    EXPECT_EQ(rt::words().language(), "en");
  }
}

TEST(LanguageChoice, ATapBesideTheRowsShutsTheListWithNothingChanged) {
  TestLanguages langs({kGerman});
  for (const Place& p : kPlaces) {
    SCOPED_TRACE(p.name);
    Game g;
    reach(g, p);
    const std::string btn = std::string(p.prefix) + "lang_btn", list = std::string(p.prefix) + "langList";
    g.click(g.at(btn));
    ASSERT_TRUE(g.at(list)->visible);
    // On the sheet between its rows: the list stays.
    rt::Rect sheet = g.at(list + ".sheet")->stageBounds();
    pressAt(g, {sheet.x + 8, sheet.y + 8});
    EXPECT_TRUE(g.at(list)->visible);
    // Beside the sheet, over the title's privacy link: the list shuts, and
    // the tap goes no further.
    pressAt(g, {80, 452});
    EXPECT_FALSE(g.at(list)->visible);
    EXPECT_TRUE(g.fakes.browser.opened().empty());
    EXPECT_EQ(rt::words().language(), "en");
    EXPECT_EQ(label(g, btn), "English");
    EXPECT_EQ(kept(g), "");
    g.host.restart();
    EXPECT_EQ(rt::words().language(), "en");
  }
}

}  // namespace
}  // namespace velmora::test
