// `expect fits` on small screens made for it: a word wider than its box and
// lines taller than it fail, saying by how much; a text that fits once
// broken passes; and the runner's `lang` command and `expect fits` lines.
#include "fits.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/software_canvas.h"
#include "lang/speaking.h"
#include "runner.h"
#include "runtime/words.h"
#include "runtime_fixtures.h"
#include "script.h"

namespace velmora::test {
namespace {

using rt::Color;
using rt::Rect;

const Color kWhite = Color::rgb(0xffffff);

struct Screen : RuntimeFixture {
  Screen() {
    root = Clip::create<Art>([](rt::Drawing& d) { d.rect(Rect::of(0, 0, 800, 480), Color::rgb(0x202020)); });
    stage.setRoot(root);
  }
  Clip* text(const char* name, std::string words, Rect box, double size = 16, bool bold = false, bool shrink = false) {
    auto c = Clip::create<Art>(
        [=](rt::Drawing& d) { d.text(words, box, size, kWhite, rt::TextAlign::Left, bold, shrink); });
    c->setName(name);
    root->addChild(c);
    return c.get();
  }
  std::string problems() {
    std::string out;
    for (const auto& p : playtest::fitProblems(stage, canvas.sdlRenderer())) out += p + "\n";
    return out;
  }
  ClipPtr root;
  rt::SoftwareCanvas canvas{8, 8};
};

TEST(FitChecks, TextsThatFitOnceBrokenPass) {
  Screen s;
  s.text("one_line", "Open the door", Rect::of(10, 10, 200, 24));
  // Too wide for one line, it is broken at its spaces into a tall box.
  s.text("broken", "Open the door and look behind it", Rect::of(10, 60, 110, 120));
  // Lines already broken by hand.
  s.text("by_hand", "Two\nlines", Rect::of(300, 10, 100, 48));
  // A text without a box is not laid out in one.
  s.root->addChild(Clip::create<Art>([](rt::Drawing& d) {
    d.add(rt::TextCmd{"unboxed and as long as it likes", Rect{}, 16, kWhite});
  }));
  EXPECT_EQ(s.problems(), "");
}

TEST(FitChecks, AWordWiderThanItsBoxFailsWithItsWidth) {
  Screen s;
  s.text("narrow", "a Longwordthatwillnotbreak b", Rect::of(10, 10, 60, 200));
  const std::string got = s.problems();
  EXPECT_NE(got.find("the text \"a Longwordthatwillnotbreak b\" of narrow in its box 60.0 x 200.0: "
                     "\"Longwordthatwillnotbreak\" cannot be broken and is "),
            std::string::npos)
      << got;
  EXPECT_NE(got.find(" too wide"), std::string::npos) << got;
}

TEST(FitChecks, LinesTallerThanTheBoxFailWithTheirCountAndSkip) {
  Screen s;
  s.text("four", "a\nb\nc\nd", Rect::of(10, 10, 100, 40));
  // Broken to its width into more lines than its height holds.
  s.text("wrapped", "one two three four five six", Rect::of(200, 10, 50, 24));
  const std::string got = s.problems();
  EXPECT_NE(got.find("the text \"a b c d\" of four in its box 100.0 x 40.0: 4 line(s) x "), std::string::npos) << got;
  EXPECT_NE(got.find("against its height 40.0"), std::string::npos) << got;
  EXPECT_NE(got.find("of wrapped in its box 50.0 x 24.0: "), std::string::npos) << got;
}

TEST(FitChecks, TextsAreMeasuredUnderTheirTransforms) {
  // Scaled down to half, the words and the box shrink together: it still
  // fits. A hidden clip's text is not on the screen.
  Screen s;
  Clip* half = s.text("half", "Open the door", Rect::of(10, 10, 120, 24));
  half->scaleX = half->scaleY = 0.5;
  Clip* hidden = s.text("hidden", "a\nb\nc", Rect::of(10, 100, 100, 10));
  hidden->visible = false;
  EXPECT_EQ(s.problems(), "");
  hidden->visible = true;
  EXPECT_NE(s.problems().find("of hidden"), std::string::npos);
}

// A label that shrinks to its box is measured at the size it is drawn:
// one that fits once set smaller passes, and one that would need to go
// below the floor fails as it is drawn there, too wide.
TEST(FitChecks, AShrinkingLabelIsMeasuredAtTheSizeItIsDrawn) {
  struct Case {
    const char* words;
    double boxW;
    bool shrink;
    bool fits;
  };
  const Case cases[] = {
      {"Zurück", 70, false, false},   // 88 wide at 22
      {"Zurück", 70, true, true},     // set at 17 or more
      {"Back", 70, true, true},       // fits as it stands
      {"Indietro", 60, true, false},  // 100 wide: would need 60 %
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.words) + (c.shrink ? ", shrinking" : ""));
    Screen s;
    s.text("label", c.words, Rect::of(10, 10, c.boxW, 30), 22, true, c.shrink);
    const std::string got = s.problems();
    EXPECT_EQ(got.empty(), c.fits) << got;
    if (!c.fits) {
      EXPECT_NE(got.find("cannot be broken"), std::string::npos) << got;
    }
  }
}

std::vector<playtest::Command> script(const std::string& text) {
  std::vector<std::string> errors;
  auto commands = playtest::parseScript("t.play", text, errors);
  EXPECT_TRUE(errors.empty());
  return commands;
}

TEST(RunnerLang, SwitchesNowAndForLaterRestartsAndRefusesAnUnknownCode) {
  std::ostringstream out;
  playtest::Runner runner(out, "");
  Speaking extra("xx");
  rt::words().setLanguage("en");
  ASSERT_TRUE(runner.run(script("lang xx\n"))) << out.str();
  EXPECT_EQ(rt::words().language(), "xx");
  ASSERT_TRUE(runner.run(script("restart\nwait 100\n"))) << out.str();
  EXPECT_EQ(rt::words().language(), "xx") << "a restart keeps the script's language";
  EXPECT_FALSE(runner.run(script("lang qq\n")));
  EXPECT_NE(out.str().find("ERROR t.play:1: no language qq on offer"), std::string::npos) << out.str();
  EXPECT_EQ(rt::words().language(), "xx");
}

TEST(RunnerFits, TheTitleFitsAndAlwaysChecksEveryLaterStep) {
  std::ostringstream out;
  playtest::Runner runner(out, "");
  ASSERT_TRUE(runner.run(script("expect fits always\nwait 10300\nexpect fits\n"))) << out.str();
  EXPECT_EQ(runner.failed(), 0) << out.str();
  EXPECT_EQ(runner.passed(), 1);
}

}  // namespace
}  // namespace velmora::test
