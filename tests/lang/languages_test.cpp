// The shipped catalogs against the code: every key the code uses is in
// every language, no language carries keys the code does not use, each
// text keeps the English text's placeholders, and each file reads and
// names the language its file name says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "art/languages.h"
#include "runtime/catalog.h"
#include "runtime/words.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Every key written in the sources as the literal argument of tr, setKey
// or textKey: the only ways the code names a text.
std::map<std::string, std::string> keysInCode() {
  std::map<std::string, std::string> keys;  // key -> a file that uses it
  const std::regex use(R"re(\b(?:tr|setKey|textKey)\(\s*"([a-z0-9_]+(?:\.[a-z0-9_]+)+)")re");
  for (const char* dir : {"src", "app"}) {
    for (const auto& e : fs::recursive_directory_iterator(fs::path(VELMORA_SOURCE_DIR) / dir)) {
      const auto ext = e.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = text.str();
      for (std::sregex_iterator it(s.begin(), s.end(), use), end; it != end; ++it)
        keys.emplace((*it)[1], fs::relative(e.path(), VELMORA_SOURCE_DIR).string());
    }
  }
  return keys;
}

struct Shipped {
  std::string file;
  rt::Catalog catalog;
};

std::vector<Shipped> shipped() {
  std::vector<Shipped> out;
  for (const auto& s : art::shippedCatalogs()) {
    std::string error;
    auto cat = rt::Catalog::parse(std::string_view(reinterpret_cast<const char*>(s.bytes), s.size), s.file, &error);
    EXPECT_TRUE(cat) << error;
    if (cat) out.push_back({s.file, std::move(*cat)});
  }
  return out;
}

TEST(Languages, EveryCatalogReadsAndNamesItsLanguage) {
  auto all = shipped();
  ASSERT_EQ(all.size(), art::shippedCatalogs().size());
  bool english = false;
  for (const auto& s : all) {
    // "pt_BR.po" holds "pt-BR".
    std::string stem = fs::path(s.file).stem().string();
    EXPECT_EQ(rt::Words::normalize(stem), s.catalog.code()) << s.file;
    EXPECT_TRUE(s.catalog.find("lang.name")) << s.file << " does not name its language";
    english = english || s.catalog.code() == rt::Words::kFallback;
  }
  EXPECT_TRUE(english) << "no English catalog to fall back on";
}

TEST(Languages, KeysOfTheCodeAndOfEveryCatalogAgree) {
  const auto used = keysInCode();
  ASSERT_FALSE(used.empty());
  for (const auto& s : shipped()) {
    for (const auto& [key, file] : used)
      EXPECT_TRUE(s.catalog.find(key)) << s.file << " has no text for \"" << key << "\" (used in " << file << ")";
    for (const auto& key : s.catalog.keys())
      EXPECT_TRUE(used.count(key)) << s.file << " has \"" << key << "\", which no code uses";
  }
}

TEST(Languages, EveryTranslationKeepsTheEnglishPlaceholders) {
  auto all = shipped();
  const rt::Catalog* en = nullptr;
  for (const auto& s : all)
    if (s.catalog.code() == rt::Words::kFallback) en = &s.catalog;
  ASSERT_TRUE(en);
  for (const auto& s : all) {
    for (const auto& key : s.catalog.keys()) {
      const std::string* english = en->find(key);
      if (!english) continue;  // reported by the test above
      std::vector<std::string> want = rt::placeholders(*english), got = rt::placeholders(*s.catalog.find(key));
      std::sort(want.begin(), want.end());
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, want) << s.file << " \"" << key << "\": " << *s.catalog.find(key);
    }
  }
}

}  // namespace
}  // namespace velmora
