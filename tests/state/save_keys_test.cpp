// The save record's whole key list, in order and with its types, against
// the fixture of the current layout in tests/fixtures: changing the list
// means a new layout number and a new fixture, and the fixture of an
// earlier layout keeps matching that layout's saved record.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game_fixture.h"
#include "state/my_var.h"
#include "state/save_slot.h"
#include "test_files.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

using KeyList = std::vector<std::string>;  // "key type", in record order

fs::path keysFixture(int layout) {
  return fs::path(VELMORA_TEST_FIXTURES) / ("slot_keys_layout" + std::to_string(layout) + ".txt");
}

// The fixture's lines, without its comment lines; empty when it is missing.
KeyList readFixture(const fs::path& file) {
  KeyList out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') out.push_back(line);
  }
  return out;
}

// The entries of a record as "key type", in the record's order.
KeyList keysOf(const std::string& bytes) {
  static const char* const kTypes[] = {"number", "int", "bool", "text", "intlist"};  // StoreValue's order
  std::string error;
  auto entries = rt::KeyValueStore::decode(bytes, error);
  EXPECT_TRUE(entries) << error;
  KeyList out;
  if (entries) {
    for (const auto& [key, value] : *entries) out.push_back(key + " " + kTypes[value.index()]);
  }
  return out;
}

std::string firstDifference(const KeyList& got, const KeyList& want) {
  for (std::size_t k = 0; k < std::max(got.size(), want.size()); ++k) {
    const std::string g = k < got.size() ? got[k] : "(none)", w = k < want.size() ? want[k] : "(none)";
    if (g != w) return "key " + std::to_string(k + 1) + ": saved \"" + g + "\", fixture \"" + w + "\"";
  }
  return "";
}

TEST(SaveKeys, TheSavedRecordHoldsTheCurrentLayoutsKeysInOrderWithTheirTypes) {
  const KeyList want = readFixture(keysFixture(kSlotLayout));
  ASSERT_FALSE(want.empty()) << "no fixture " << keysFixture(kSlotLayout) << " for layout " << kSlotLayout;
  Game g;
  g.ads().once = true;
  g.ads().saveFun();
  const auto bytes = g.fakes.disk.read(MyVar::kStoreName);
  ASSERT_TRUE(bytes);
  const KeyList got = keysOf(*bytes);
  EXPECT_EQ(got.size(), want.size());
  EXPECT_EQ(firstDifference(got, want), "");
}

// A record saved under layout 1 holds the same keys with the same types as
// layout 1's fixture (in the order of first write, which a scene entry's
// lastFrame leads), so that fixture cannot be edited into a new layout.
TEST(SaveKeys, TheFirstLayoutsFixtureMatchesTheFirstLayoutsRecord) {
  KeyList want = readFixture(keysFixture(1));
  KeyList got = keysOf(slurp(fs::path(VELMORA_TEST_FIXTURES) / "slot_layout1.json"));
  ASSERT_FALSE(want.empty());
  std::sort(want.begin(), want.end());
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace velmora::test
