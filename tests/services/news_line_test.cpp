// The news line's titles from feed answers of every size and shape.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "runtime/text_field.h"
#include "services/config.h"
#include "services/news_line.h"

namespace velmora::test {
namespace {

TEST(NewsLine, AFeedAnswerShowsOneShortLineOrNothing) {
  std::string longTitle;
  for (int i = 0; i < 100; ++i) longTitle += "Snow+";
  std::string manyLines = "gtle=";
  for (int i = 0; i < 500; ++i) manyLines += "line%0A";  // 3.5 kB: a feed's size
  struct Case {
    const char* what;
    std::string body;
    std::string shown;  // title_txt1 after the answer
    const char* logSays;
  };
  const std::vector<Case> cases = {
      {"plain", "gtle=Lantern&gtlea=x", "Lantern", nullptr},
      {"many lines", manyLines, "line", nullptr},
      {"a few lines", "gtle=First%0ASecond%0AThird&gtlea=x", "First", nullptr},
      {"long", "gtle=" + longTitle,
       "Snow Snow Snow Snow Snow Snow Snow Snow Snow Snow Snow Snow Snow Snow Snow Sn...", nullptr},
      {"far larger than a feed", "gtle=Big%0A" + std::string(1'000'000, '\n'), "New from our studio",
       "larger than the limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    g.fakes.web.respondOk(config::news_feed, c.body);
    g.toFirstScene();
    g.wait(100);
    auto* title = g.at("link")->childAs<rt::TextField>("title_txt1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), c.shown);
    // A refused answer leaves the title as the art has it and gtle unset.
    EXPECT_EQ(g.ads().gtle, c.logSays ? "" : c.shown);
    if (c.logSays) {
      EXPECT_TRUE(g.fakes.log.contains(c.logSays)) << testing::PrintToString(g.fakes.log.lines());
    }
  }
}

}  // namespace
}  // namespace velmora::test
