// Text from the web: URL-encoded variables and game page addresses.
#include <gtest/gtest.h>

#include "services/web_text.h"

namespace velmora::test {
namespace {

// A name must match whole, so gtlea never answers for gtle. A name that is present without a value
// gives an empty string, while an absent one gives nullopt. Malformed escapes such as %zz stay as
// they came.
TEST(WebText, UrlVariables) {
  struct Case {
    const char* body;
    const char* name;
    std::optional<std::string> value;
  };
  // In the third body %2B must end as a plus, so pluses cannot be turned into spaces after the
  // escapes are decoded.
  const std::vector<Case> cases = {
      {"gtle=Snow+Lodge&gtlea=Other", "gtle", "Snow Lodge"},
      {"gtle=Snow+Lodge&gtlea=Other", "gtlea", "Other"},
      {"a=1&gtle=%41%62c%2B", "gtle", "Abc+"},
      {"gtle=", "gtle", ""},
      {"gtle", "gtle", ""},
      {"gtlea=x", "gtle", std::nullopt},
      {"", "gtle", std::nullopt},
      {"gtle=bad%zz%4", "gtle", "bad%zz%4"},
  };
  for (const auto& c : cases) EXPECT_EQ(web::urlVariable(c.body, c.name), c.value) << c.body << " / " << c.name;
}

TEST(WebText, NewsTitleIsOneLineOfBoundedLength) {
  const std::string e = "\xc3\xa9";  // a two-byte character
  std::string manyE;
  for (int i = 0; i < 200; ++i) manyE += e;
  std::string cutE;
  for (int i = 0; i < 77; ++i) cutE += e;
  struct Case {
    std::string raw;
    std::string shown;
  };
  // Eighty characters pass whole; 81 become 77 plus three dots, 80 again. The count is in
  // characters: 77 two-byte ones take 154 bytes, and a cut at byte 77 would split one.
  const std::vector<Case> cases = {
      {"Snow Lodge", "Snow Lodge"},
      {"First\nsecond\nthird", "First"},
      {"Windows line\r\nnext", "Windows line"},
      {"\nstarts with a break", ""},
      {"Tab\tbed\x7f", "Tabbed"},
      {std::string(80, 'W'), std::string(80, 'W')},
      {std::string(81, 'W'), std::string(77, 'W') + "..."},
      {std::string(5'000'000, 'W'), std::string(77, 'W') + "..."},
      {manyE, cutE + "..."},
  };
  for (const Case& c : cases) {
    // The message quotes only 40 bytes, or a failure would print five million.
    EXPECT_EQ(web::shownNewsTitle(web::newsTitle(c.raw)), c.shown) << c.raw.substr(0, 40);
  }
  // Received titles keep their length; only what is shown is cut.
  EXPECT_EQ(web::newsTitle(std::string(300, 'W') + "\nrest"), std::string(300, 'W'));
}

// Spaces become hyphens and a slash becomes %2F, so "../admin" cannot climb out of the game/
// folder.
TEST(WebText, GamePageAddressKeepsTheTitleInsideThePage) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Snow Lodge Two", "https://x.example/game/Snow-Lodge-Two.html"},
      {"Frost-Bite_2.0~", "https://x.example/game/Frost-Bite_2.0~.html"},
      {"../admin?x=1#y", "https://x.example/game/..%2Fadmin%3Fx%3D1%23y.html"},
      {"a/b", "https://x.example/game/a%2Fb.html"},
      {"", "https://x.example/game/.html"},
  };
  for (const auto& [title, address] : cases) {
    EXPECT_EQ(web::gamePageAddress("https://x.example/game/", title), address) << title;
  }
}

}  // namespace
}  // namespace velmora::test
