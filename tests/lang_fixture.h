#pragma once
// Languages for tests: the shipped catalogs and a few small ones given as PO
// text (each in place of a shipped one of its language), made the process's words for as long as the fixture lives; then the
// process's words are put back as they were, in the language they were in.
// Declare it before the game, so that it outlives the game's stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/languages.h"
#include "runtime/words.h"

namespace velmora::test {

// A catalog's PO text: its header naming `code`, then `entries` as written.
inline std::string poText(const std::string& code, const std::string& entries) {
  return "msgid \"\"\nmsgstr \"Language: " + code + "\\n\"\n\n" + entries;
}

class TestLanguages {
 public:
  explicit TestLanguages(const std::vector<std::string>& extraPo) {
    art::installLanguages();
    rt::Words& w = rt::words();
    savedLanguage_ = w.language();
    for (const std::string& code : w.languages()) saved_.push_back(*w.catalog(code));
    std::vector<rt::Catalog> all = saved_;
    for (const std::string& po : extraPo) {
      std::string error;
      auto c = rt::Catalog::parse(po, "test.po", &error);
      EXPECT_TRUE(c) << error;
      if (!c) continue;
      // A test's catalog stands in for a shipped one of its language, so
      // the test knows every word that language has.
      std::erase_if(all, [&](const rt::Catalog& shipped) { return shipped.code() == c->code(); });
      all.push_back(*c);
    }
    w.setLanguage(rt::Words::kFallback);
    w.install(std::move(all));
  }
  ~TestLanguages() {
    rt::Words& w = rt::words();
    w.setLanguage(rt::Words::kFallback);
    w.install(saved_);
    w.setLanguage(savedLanguage_);
  }
  TestLanguages(const TestLanguages&) = delete;
  TestLanguages& operator=(const TestLanguages&) = delete;

 private:
  std::vector<rt::Catalog> saved_;
  std::string savedLanguage_;
};

}  // namespace velmora::test
