// The save slot's record: its keys in order with their types, the round
// trip through a killed app, and the reader's fallbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include "game_fixture.h"
#include "state/my_var.h"
#include "state/save_slot.h"

namespace velmora::test {
namespace {

TEST(SaveSlot, KeyListHasEveryKeyOnceInWriterOrder) {
  const auto& keys = saveSlotKeys();
  ASSERT_EQ(keys.size(), 141u);
  const std::vector<std::pair<std::size_t, std::string_view>> spots = {
      {0, "timeCnt"}, {1, "lastFrame"}, {20, "arr"}, {23, "array"}, {24, "TopCount"}, {26, "cframe"},
      {27, "round1"}, {38, "gas_taken"}, {76, "puchi_hit"}, {110, "puzzle"}, {126, "hint1"}, {140, "click11"}};
  for (auto [at, key] : spots) EXPECT_EQ(keys[at].key, key) << "key " << at + 1;
  std::set<std::string_view> seen;
  for (const auto& k : keys) EXPECT_TRUE(seen.insert(k.key).second) << k.key << " twice";
}

TEST(SaveSlot, WritesOnlyOnceTheGameScreensAreSetUp) {
  Game g;
  g.ads().saveFun();
  EXPECT_FALSE(g.fakes.disk.has(MyVar::kStoreName));
  g.ads().once = true;
  g.ads().saveFun();
  ASSERT_TRUE(MyVar::so);
  EXPECT_EQ(MyVar::so->keys().size(), 141u);
  EXPECT_TRUE(g.fakes.disk.has(MyVar::kStoreName)) << "saveFun flushes";
  // Values keep their types: the reader of another build relies on them.
  EXPECT_TRUE(std::holds_alternative<std::int32_t>(*MyVar::so->get("lastFrame")));
  EXPECT_TRUE(std::holds_alternative<double>(*MyVar::so->get("timeCnt")));
  EXPECT_TRUE(std::holds_alternative<double>(*MyVar::so->get("TopCount")));
  EXPECT_TRUE(std::holds_alternative<bool>(*MyVar::so->get("HitClip")));
  EXPECT_TRUE(std::holds_alternative<std::string>(*MyVar::so->get("min")));
  EXPECT_TRUE(std::holds_alternative<std::vector<std::int32_t>>(*MyVar::so->get("array")));
  EXPECT_EQ(*MyVar::so->get("gid"), rt::StoreValue(std::string())) << "live objects carry an empty value";
}

TEST(SaveSlot, RoundTripThroughAKilledApp) {
  Game g;
  Ads& a = g.ads();
  a.once = true;
  a.timeCnt = 412.5;
  a.timerunss = 95;
  a.min = "01";
  a.sec = "35";
  a.score = 665;
  a.array = {9, 36, 13, 30};
  a.dummyarry = {5};
  MyVar::lastFrame = 7;
  MyVar::TopCount = 3;
  MyVar::box_taken = true;
  MyVar::round1 = MyVar::round3 = 1;
  MyVar::RoundCount = 2;
  a.saveFun();

  g.host.restart();
  Ads& b = g.ads();
  EXPECT_EQ(b.score, 0);
  EXPECT_FALSE(MyVar::box_taken);
  b.loadFun();
  EXPECT_DOUBLE_EQ(b.timeCnt, 412.5);
  EXPECT_EQ(b.timerunss, 95);
  EXPECT_EQ(b.min + ":" + b.sec, "01:35");
  EXPECT_EQ(b.score, 665);
  EXPECT_EQ(b.array, (std::vector<std::int32_t>{9, 36, 13, 30}));
  EXPECT_EQ(b.arr, (std::vector<std::int32_t>{5})) << "arr is read into both lists";
  EXPECT_EQ(b.dummyarry, (std::vector<std::int32_t>{5}));
  EXPECT_EQ(MyVar::lastFrame, 7);
  EXPECT_DOUBLE_EQ(MyVar::TopCount, 3);
  EXPECT_TRUE(MyVar::box_taken);
  EXPECT_DOUBLE_EQ(MyVar::RoundCount, 2);
  EXPECT_FALSE(b.once) << "once is never stored, so it reads false";
}

// A pick-up saves at once. Whatever is killed after it, the record must be
// one moment of the game: here an item used up since the last full save
// (the puchi on main's cabinet) must not vanish from both the bar and the
// room when the pick-up of another item is saved and the app then dies.
TEST(SaveSlot, APickUpSavesTheWholeGameAsItIsNow) {
  Game g;
  g.toFirstScene();
  Ads& a = g.ads();
  a.array = {13};
  MyVar::puchi_taken = true;
  a.saveFun();
  // The puchi is used up on the cabinet: out of the bar, its socket filled.
  a.array.clear();
  MyVar::puchi_hit = true;
  a.score = 140;
  // The paper is picked up; then the app is killed, without a full save.
  MyVar::paper2_taken = true;
  a.subtakeInv(37);
  g.host.restart();
  g.ads().loadFun();
  EXPECT_EQ(g.ads().array, (std::vector<std::int32_t>{37}));
  EXPECT_TRUE(MyVar::puchi_hit) << "the used-up item's effect is in the same record as the held list";
  EXPECT_TRUE(MyVar::paper2_taken) << "the taken flag travels with the item";
  EXPECT_EQ(g.ads().score, 140);
}

// The first save of a new game can be a pick-up's: its record still has
// every key, with its type.
TEST(SaveSlot, APickUpOnAnEmptyStoreWritesAWholeRecord) {
  Game g;
  g.toFirstScene();
  ASSERT_FALSE(g.fakes.disk.has(MyVar::kStoreName));
  g.ads().subtakeInv(30);
  g.host.restart();  // the store is read back from the device
  ASSERT_TRUE(MyVar::so);
  EXPECT_EQ(MyVar::so->keys().size(), saveSlotKeys().size());
  EXPECT_TRUE(std::holds_alternative<std::int32_t>(*MyVar::so->get("lastFrame")));
}

TEST(SaveSlot, AbsentOrWronglyTypedKeysReadAsStartValues) {
  Game g;
  Ads& a = g.ads();
  ASSERT_TRUE(MyVar::so);
  MyVar::so->set("score", std::string("lots"));    // text where an int belongs
  MyVar::so->set("box_taken", std::int32_t{1});    // int where a Boolean belongs
  MyVar::so->set("min", 3.0);                      // a Number where text belongs
  MyVar::so->set("timeCnt", std::int32_t{300});    // an int is a fine Number
  MyVar::so->flush();
  a.score = 99;
  a.min = "7";
  MyVar::box_taken = true;
  a.loadFun();
  EXPECT_EQ(a.score, 0);
  EXPECT_EQ(a.min, "0");
  EXPECT_FALSE(MyVar::box_taken);
  EXPECT_DOUBLE_EQ(a.timeCnt, 300);
  EXPECT_EQ(a.total, 65) << "keys that are not in the record leave start values";
}

TEST(SaveSlot, GarbageOnTheDeviceIsSetAsideAndTheTitleOffersNoLoad) {
  Game g;
  g.fakes.disk.put(MyVar::kStoreName, "{\"format\":\"velmora-store\",\"version\":1,\"entr");
  g.host.restart();
  ASSERT_TRUE(MyVar::so);
  EXPECT_EQ(MyVar::so->size(), 0u);
  bool aside = false;
  for (const auto& n : g.fakes.disk.names()) aside = aside || n.rfind(std::string(MyVar::kStoreName) + ".bad", 0) == 0;
  EXPECT_TRUE(aside) << "the damaged record is kept under another name";
  g.runtime.clock.advanceMs(14100);
  EXPECT_EQ(g.ads().currentLabel(), "playpage");
  EXPECT_EQ(g.ads().child("loadbtn")->currentFrame(), 1);
}

}  // namespace
}  // namespace velmora::test

namespace velmora::test {
namespace {

// A record can hold any value of the right type. Each bad value below,
// resumed into "f1", must neither crash nor stall the game.
TEST(SaveSlot, DamagedValuesAreBroughtBackIntoRange) {
  struct Case {
    const char* what;
    const char* key;
    rt::StoreValue stored;
    std::function<void(Ads&)> check;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases = {
      {"open close-up infinite", "TopCount", inf, [](Ads&) { EXPECT_EQ(MyVar::TopCount, 0); }},
      {"open close-up huge", "TopCount", 1e10, [](Ads&) { EXPECT_EQ(MyVar::TopCount, 0); }},
      {"open close-up not whole", "TopCount", 2.5, [](Ads&) { EXPECT_EQ(MyVar::TopCount, 0); }},
      {"open close-up negative", "TopCount", -1.0, [](Ads&) { EXPECT_FALSE(MyVar::HitClip); }},
      {"counter not a number", "RoundCount", std::nan(""), [](Ads&) { EXPECT_EQ(MyVar::RoundCount, 0); }},
      {"counter negative", "SymbolCount", -3.0, [](Ads&) { EXPECT_EQ(MyVar::SymbolCount, 0); }},
      {"countdown not a number", "timeCnt", std::nan(""), [](Ads& a) { EXPECT_LE(a.timeCnt, 600); }},
      {"score at the int limit", "score", std::numeric_limits<std::int32_t>::max(),
       [](Ads& a) { EXPECT_LE(a.score, 7 * Ads::kMaxCountedSeconds); }},
      {"seconds negative", "timerunss", std::int32_t{-50}, [](Ads& a) { EXPECT_GE(a.timerunss, 0); }},
      {"once stored as true", "once", true, [](Ads& a) { EXPECT_TRUE(a.once) << "the set-up ran on entry"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game g;
    g.toFirstScene();
    Ads& a = g.ads();
    MyVar::lastFrame = 5;
    MyVar::TopCount = 1;
    MyVar::HitClip = true;
    a.saveFun();
    MyVar::so->set(c.key, c.stored);
    MyVar::so->flush();

    g.host.restart();
    g.runtime.clock.advanceMs(14100);
    g.ads().loadbtn_fun({});
    g.runtime.clock.advanceMs(300);
    ASSERT_EQ(g.ads().currentLabel(), "f1");
    c.check(g.ads());
    const std::int32_t before = g.ads().timerunss;
    g.runtime.clock.advanceMs(1000);
    EXPECT_EQ(g.ads().timerunss, before + 1) << "the clock counts on";
  }
}

TEST(SaveSlot, RecordWithoutAnIntLastFrameOffersNoLoadAndTheButtonRests) {
  Game g;
  MyVar::so->set("lastFrame", 7.0);  // a Number where an int belongs
  MyVar::so->flush();
  g.host.restart();
  g.runtime.clock.advanceMs(14100);
  rt::Clip* load = g.ads().child("loadbtn");
  ASSERT_NE(load, nullptr);
  g.runtime.clock.advanceFrames(5);
  EXPECT_EQ(load->currentFrame(), 1);
  EXPECT_FALSE(load->isPlaying());
}

}  // namespace
}  // namespace velmora::test
