// The shell's texts come from the catalogs and follow a change of language
// at once, those that code writes into a field as well as those a clip draws.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "lang_fixture.h"
#include "runtime/text_field.h"

namespace velmora::test {
namespace {

const std::string kGerman = poText("de",
                                   "msgid \"sound.on\"\nmsgstr \"Ton an\"\n\n"
                                   "msgid \"hud.score\"\nmsgstr \"Punkte: {score}\"\n\n"
                                   "msgid \"tip.ask_again\"\nmsgstr \"(Frag noch einmal.)\"\n\n"
                                   "msgid \"pause.title\"\nmsgstr \"Pause\"\n");

std::string fieldText(Game& g, const std::string& path) {
  auto* field = dynamic_cast<rt::TextField*>(g.at(path));
  return field ? field->text() : "(no text field at " + path + ")";
}

bool draws(const rt::Clip& clip, const std::string& text) {
  for (const rt::DrawCommand& cmd : clip.art().commands()) {
    if (const auto* t = std::get_if<rt::TextCmd>(&cmd); t && t->text == text) return true;
  }
  return false;
}

TEST(ShellWords, TextsFollowALanguageChangeAtOnce) {
  TestLanguages langs({kGerman});
  Game g;
  g.toFirstScene();
  g.wait(1000);
  // A tip that can tell more, open in the hint offer; and the pause overlay.
  g.ads().walk_fun({});
  g.ads().tip_BtnFun({});
  rt::Clip* pause = g.at("pauseBg");
  ASSERT_NE(pause, nullptr);
  pause->visible = true;

  const std::string tipBefore = fieldText(g, "watch_vid.tipBox.tip_txt");
  ASSERT_NE(tipBefore.find("\n(Ask again for more.)"), std::string::npos) << tipBefore;
  EXPECT_EQ(fieldText(g, "score_badge"), "Score " + std::to_string(g.ads().score));
  EXPECT_EQ(fieldText(g, "pauseBg.mute_btn.label"), "Sound on");
  EXPECT_TRUE(draws(*pause, "Paused"));

  ASSERT_TRUE(rt::words().setLanguage("de"));
  std::string tip = fieldText(g, "watch_vid.tipBox.tip_txt");
  EXPECT_EQ(tip.find("(Ask again for more.)"), std::string::npos) << tip;
  EXPECT_NE(tip.find("\n(Frag noch einmal.)"), std::string::npos) << tip;
  EXPECT_EQ(fieldText(g, "score_badge"), "Punkte: " + std::to_string(g.ads().score));
  EXPECT_EQ(fieldText(g, "pauseBg.mute_btn.label"), "Ton an");
  EXPECT_TRUE(draws(*pause, "Pause"));
  // A text the German catalog lacks shows in English.
  EXPECT_TRUE(draws(*g.at("walk_btn"), "Hint"));
}

}  // namespace
}  // namespace velmora::test
