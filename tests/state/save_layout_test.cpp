// The save slot's key layout: a record of every earlier layout still
// loads, a newer one is set aside, and what is saved carries the layout.
#include <gtest/gtest.h>

#include <algorithm>

#include "file_game.h"
#include "runtime/fakes.h"
#include "state/my_var.h"
#include "state/save_slot.h"
#include "test_files.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

const fs::path kRecord = "velmora15.json";

fs::path folderWith(const std::string& bytes) {
  fs::path dir = freshTestDir("SaveLayout");
  spit(dir / kRecord, bytes);
  return dir;
}

bool setAsideIn(const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().rfind("velmora15.json.bad", 0) == 0) return true;
  }
  return false;
}

// A game saved by the build that first numbered its layout (layout 1, in a
// record that has no layout field yet): three scenes in, the egg taken.
// Every later build must load it as it stands.
TEST(SaveLayout, TheFirstLayoutsRecordResumesWhereItWasSaved) {
  FileGame g(folderWith(slurp(fs::path(VELMORA_TEST_FIXTURES) / "slot_layout1.json")));
  g.runtime.clock.advanceMs(14100);
  ASSERT_TRUE(g.loadOffered());
  g.ads().loadbtn_fun({});
  g.runtime.clock.advanceMs(300);
  EXPECT_EQ(g.ads().currentLabel(), "main");
  EXPECT_EQ(g.ads().array, (std::vector<std::int32_t>{4, 35, 9, 10, 5, 11, 3, 29, 30}));
  EXPECT_EQ(g.ads().score, 945);
  EXPECT_TRUE(MyVar::egg_taken);
  EXPECT_TRUE(MyVar::remote_hit);
  EXPECT_DOUBLE_EQ(MyVar::RoundCount, 3);
  EXPECT_EQ(g.linesWith("unreadable record"), 0u);
  // Saved again, the record says which layout it holds.
  g.ads().saveFun();
  int layout = 0;
  std::string error;
  ASSERT_TRUE(rt::KeyValueStore::decode(slurp(g.files.recordPath("velmora15")), error, &layout)) << error;
  EXPECT_EQ(layout, kSlotLayout);
}

TEST(SaveLayout, ARecordOfANewerLayoutIsSetAsideAndTheGameStartsClean) {
  const std::string newer =
      rt::KeyValueStore::encode({{"lastFrame", std::int32_t{5}}, {"score", std::int32_t{70}}}, kSlotLayout + 1);
  const fs::path dir = folderWith(newer);
  FileGame g(dir);
  g.runtime.clock.advanceMs(14100);
  EXPECT_FALSE(g.loadOffered());
  EXPECT_TRUE(setAsideIn(dir));
  EXPECT_EQ(g.linesWith("written by a newer game"), 1u);
  ASSERT_TRUE(MyVar::so);
  EXPECT_EQ(MyVar::so->size(), 0u);
}

TEST(SaveLayout, ABadLayoutFieldIsADamagedRecord) {
  for (const char* layout : {"0", "-3", "1.5", "\"2\""}) {
    SCOPED_TRACE(layout);
    const std::string bytes = std::string(R"({"format":"velmora-store","version":1,"layout":)") + layout +
                              R"(,"entries":[{"key":"score","type":"int","value":7}]})";
    std::string error;
    EXPECT_FALSE(rt::KeyValueStore::decode(bytes, error));
    EXPECT_NE(error.find("layout"), std::string::npos) << error;
  }
}

// The migration steps, with a layout history of three made up for the test:
// layout 1 named a key "old", layout 2 renamed it "new", layout 3 doubled it.
void renameOld(rt::KeyValueStore& so) { so.set("new", *so.get("old")); }
void doubleNew(rt::KeyValueStore& so) { so.set("new", so.getInt("new", 0) * 2); }

TEST(SaveLayout, OlderRecordsGoThroughEveryStepUpToTheCurrentLayout) {
  struct Case {
    int stored;  // 0: no layout field
    std::vector<std::pair<std::string, rt::StoreValue>> entries;
    int expected;
  };
  const Case cases[] = {
      {0, {{"old", std::int32_t{4}}}, 8},
      {1, {{"old", std::int32_t{4}}}, 8},
      {2, {{"new", std::int32_t{5}}}, 10},
      {3, {{"new", std::int32_t{6}}}, 6},
  };
  const std::vector<SlotMigration> steps = {{1, renameOld}, {2, doubleNew}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stored layout " + std::to_string(c.stored));
    rt::MemoryDisk disk;
    rt::MemoryLog log;
    disk.put("slot", rt::KeyValueStore::encode(c.entries, c.stored));
    rt::KeyValueStore so("slot", std::make_unique<rt::MemoryStoreBackend>(disk, "slot"), log);
    upgradeSlot(so, 3, steps);
    EXPECT_EQ(so.getInt("new", -1), c.expected);
    EXPECT_EQ(so.layout(), 3);
  }
}

TEST(SaveLayout, ALayoutThatNoStepLeadsOnFromIsSetAside) {
  rt::MemoryDisk disk;
  rt::MemoryLog log;
  disk.put("slot", rt::KeyValueStore::encode({{"old", std::int32_t{4}}}, 1));
  rt::KeyValueStore so("slot", std::make_unique<rt::MemoryStoreBackend>(disk, "slot"), log);
  upgradeSlot(so, 3, {{2, doubleNew}});
  EXPECT_EQ(so.size(), 0u);
  EXPECT_EQ(so.layout(), 3);
  EXPECT_FALSE(disk.has("slot"));
}

}  // namespace
}  // namespace velmora::test
