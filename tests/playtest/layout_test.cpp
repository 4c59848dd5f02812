// The layout checks of `expect layout` on small screens made for them: each
// fault they look for, and the look-alikes they must let pass.
#include "layout.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime/recording_renderer.h"
#include "runtime_fixtures.h"

namespace velmora::test {
namespace {

using playtest::contrastRatio;
using playtest::layoutProblems;
using rt::Color;
using rt::Rect;

const Color kWhite = Color::rgb(0xffffff), kBlack = Color::rgb(0x000000);
const Rect kBanner = Rect::of(240, 430, 320, 50);

struct Screen : RuntimeFixture {
  Screen() {
    root = Clip::create<Art>([](rt::Drawing& d) { d.rect(Rect::of(0, 0, 800, 480), Color::rgb(0x202020)); });
    stage.setRoot(root);
  }
  Clip* add(const char* name, std::function<void(rt::Drawing&)> paint, bool control = false) {
    auto c = Clip::create<Art>(std::move(paint));
    c->setName(name);
    c->handCursor = control;
    root->addChild(c);
    return c.get();
  }
  std::vector<std::string> problems(bool bannerShown = true) {
    return layoutProblems(stage, bannerShown ? std::optional<Rect>(kBanner) : std::nullopt);
  }
  ClipPtr root;
};

bool mentions(const std::vector<std::string>& problems, const std::string& words) {
  for (const auto& p : problems) {
    if (p.find(words) != std::string::npos) return true;
  }
  return false;
}

std::string all(const std::vector<std::string>& problems) {
  std::string out;
  for (const auto& p : problems) out += p + "\n";
  return out;
}

TEST(LayoutChecks, ContrastRatioIsWcags) {
  struct Case {
    Color a, b;
    double want;
  };
  const Case cases[] = {
      {kBlack, kWhite, 21.0},
      {kWhite, kBlack, 21.0},
      {Color::rgb(0x777777), kWhite, 4.48},  // the grey WCAG names as just short of 4.5
      {Color::rgb(0x2f9e44), kWhite, 3.45},
      {Color::rgb(0x808080), Color::rgb(0x808080), 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(rt::describe(c.a) + " on " + rt::describe(c.b));
    EXPECT_NEAR(contrastRatio(c.a, c.b), c.want, 0.02);
  }
}

TEST(LayoutChecks, AReadableScreenClearOfTheBannerPasses) {
  Screen s;
  // A button with its label on it, a caption beside it, and a tap area of a
  // clip over that clip's own digit.
  s.add("button", [](rt::Drawing& d) {
    d.roundRect(Rect::of(100, 100, 160, 50), 12, Color::rgb(0x1864ab));
    d.text("Go", Rect::of(100, 112, 160, 30), 22, kWhite, rt::TextAlign::Center, true);
  }, true);
  Clip* dial = s.add("dial", [](rt::Drawing& d) { d.text("7", Rect::of(400, 200, 40, 30), 22, kWhite); });
  auto cc = Clip::create<Art>([](rt::Drawing& d) { d.rect(Rect::of(390, 190, 60, 50), Color::rgb(0, 0.01)); });
  cc->handCursor = true;
  dial->addChild(cc);
  s.add("caption", [](rt::Drawing& d) { d.text("A caption", Rect::of(300, 100, 200, 30), 18, kWhite); });
  EXPECT_EQ(all(s.problems()), "");
}

TEST(LayoutChecks, AControlUnderTheBannerFailsOnlyWhileTheBannerShows) {
  Screen s;
  s.add("back", [](rt::Drawing& d) { d.roundRect(Rect::of(380, 410, 130, 50), 20, Color::rgb(0x1d2a44)); }, true);
  EXPECT_TRUE(mentions(s.problems(true), "the control back takes a tap under the banner")) << all(s.problems(true));
  EXPECT_EQ(all(s.problems(false)), "");
  // The same art that takes no tap is no control.
  s.root->child("back")->handCursor = false;
  EXPECT_EQ(all(s.problems(true)), "");
}

TEST(LayoutChecks, LabelsThatMeetAnotherLabelOrControlFail) {
  Screen s;
  s.add("score", [](rt::Drawing& d) { d.text("Score 21", Rect::of(600, 40, 120, 24), 16, kWhite); });
  s.add("word", [](rt::Drawing& d) { d.text("Doesn't fit", Rect::of(590, 44, 160, 24), 16, Color::rgb(0xffe066)); });
  s.add("arrow", [](rt::Drawing& d) { d.circle({140, 300}, 30, Color::rgb(0x000000)); }, true);
  s.add("note", [](rt::Drawing& d) { d.text("Read me", Rect::of(120, 290, 120, 24), 16, kWhite); });
  const auto p = s.problems(false);
  EXPECT_TRUE(mentions(p, "the text \"Score 21\" of score overlaps the text \"Doesn't fit\" of word")) << all(p);
  EXPECT_TRUE(mentions(p, "the text \"Read me\" of note overlaps the control arrow")) << all(p);
  EXPECT_FALSE(mentions(p, "Score 21\" of score overlaps the control")) << all(p);
}

TEST(LayoutChecks, FaintCoveredLabelsFailAndOnesUnderAScreenLayerAreNotRead) {
  Screen s;
  // Grey on grey, and a label with a tree drawn over half of it.
  s.add("faint", [](rt::Drawing& d) { d.text("Privacy", Rect::of(100, 100, 120, 24), 16, Color::rgb(0x555555)); });
  s.add("apps", [](rt::Drawing& d) { d.text("All our apps", Rect::of(100, 300, 160, 24), 16, kWhite); });
  s.add("tree", [](rt::Drawing& d) { d.polygon({{90, 290}, {170, 290}, {170, 330}, {90, 330}}, Color::rgb(0x0b3d20)); });
  auto p = s.problems(false);
  EXPECT_TRUE(mentions(p, "the text \"Privacy\" of faint has a contrast of")) << all(p);
  EXPECT_TRUE(mentions(p, "the text \"All our apps\" of apps is")) << all(p);
  EXPECT_TRUE(mentions(p, "covered by what is drawn over it")) << all(p);
  // A layer over the whole canvas (a pause overlay) takes the screen: what
  // lies under it is not read, and what it says itself is.
  s.add("overlay", [](rt::Drawing& d) {
    d.rect(Rect::of(0, 0, 800, 480), Color::rgb(0x0b1020, 0.8));
    d.text("Paused", Rect::of(0, 200, 800, 40), 30, kWhite, rt::TextAlign::Center, true);
  });
  p = s.problems(false);
  EXPECT_EQ(all(p), "");
}

}  // namespace
}  // namespace velmora::test
