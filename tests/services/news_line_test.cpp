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
    std::string kept = {};  // gtle, when it is not what is shown
  };
  const std::vector<Case> cases = {
      {"plain", "gtle=Lantern&gtlea=x", "Lantern", nullptr},
      {"many lines", manyLines, "line", nullptr},
      {"a few lines", "gtle=First%0ASecond%0AThird&gtlea=x", "First", nullptr},
      {"long", "gtle=" + longTitle,
       "Snow Snow Snow Snow Snow Snow Snow Snow Snow Snow Snow Snow Snow Snow Snow Sn...", nullptr,
       [] {
         std::string t;
         for (int i = 0; i < 100; ++i) t += "Snow ";
         return t;
       }()},
      {"far larger than a feed", "gtle=Big%0A" + std::string(1'000'000, '\n'), "New from our studio",
       "larger than the limit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    g.fakes.web.respondOk(Game::kNewsFeed, c.body);
    g.toFirstScene();
    g.wait(100);
    auto* title = g.at("link")->childAs<rt::TextField>("title_txt1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), c.shown);
    // A refused answer leaves the title as the art has it and gtle unset.
    EXPECT_EQ(g.ads().gtle, c.logSays ? "" : c.kept.empty() ? c.shown : c.kept);
    if (c.logSays) {
      EXPECT_TRUE(g.fakes.log.contains(c.logSays)) << testing::PrintToString(g.fakes.log.lines());
    }
  }
}

// The line shows a long title cut to fit, but the game keeps the title as it
// came, and its page is named after the whole title.
TEST(NewsLine, ALongTitleIsCutOnlyWhereShown) {
  std::string words, title;
  for (int i = 0; i < 12; ++i) words += "Word+Word+", title += "Word Word ";
  title.pop_back();
  words.resize(words.size() - 1);
  Game g;
  g.fakes.web.respondOk(Game::kNewsFeed, "gtle=" + words + "&gtlea=x");
  g.toFirstScene();
  g.wait(5100);
  auto* shown = g.at("link")->childAs<rt::TextField>("title_txt1");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(), title.substr(0, 77) + "...");
  EXPECT_EQ(g.ads().gtle, title);
  g.click(g.at("link.imds1"));
  std::string page = title;
  for (char& c : page) c = c == ' ' ? '-' : c;
  EXPECT_EQ(g.fakes.browser.opened(), std::vector<std::string>{"https://velmora.example/game/" + page + ".html"});
}

// A build without a feed asks for nothing and says nothing; a feed that fails
// is one warning for each entry to "main", not one for each of its titles.
TEST(NewsLine, NoFeedAsksNothingAndAFailingFeedSaysSoOncePerEntry) {
  struct Case {
    const char* what;
    std::string feed;
    std::size_t requests, warnings;
  };
  const Case cases[] = {{"no feed", "", 0, 0}, {"failing feed", Game::kNewsFeed, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    g.host.context().newsFeed = c.feed;
    g.fakes.web.respond(Game::kNewsFeed, rt::WebResponse{.ok = false, .error = "host not found"});
    g.toFirstScene();
    g.wait(5100);
    EXPECT_EQ(g.fakes.web.requested().size(), c.requests);
    std::size_t warnings = 0;
    for (const auto& line : g.fakes.log.lines()) warnings += line.find("news:") != std::string::npos;
    EXPECT_EQ(warnings, c.warnings) << testing::PrintToString(g.fakes.log.lines());
    auto* shown = g.at("link")->childAs<rt::TextField>("title_txt1");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->visible);
    EXPECT_EQ(shown->text(), "New from our studio");
  }
}

}  // namespace
}  // namespace velmora::test
