/*
 * Exercises the key-value store: its text encoding, its typed reads, and what it does when the
 * device fails or holds a bad record. The fixture tests build stores over one shared in-memory
 * disk and log, so opening a second store stands in for a restart: it sees only what the first one
 * flushed. Failures are armed on the disk just before the call that should meet them, and the log
 * is then checked for what was reported. The bad-record suite instead plants raw bytes before
 * opening, since loading happens as the store is constructed.
 */
#include "runtime/store.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "runtime/fakes.h"

namespace velmora::rt {
namespace {

using Entries = std::vector<std::pair<std::string, StoreValue>>;

// Equality that tells NaN from NaN as equal and -0.0 from 0.0 as different.
bool sameValue(const StoreValue& a, const StoreValue& b) {
  // The alternatives must match before std::get below, which throws on a mismatch. It also keeps
  // an int32 0 apart from a double 0.0.
  if (a.index() != b.index()) return false;
  if (auto* x = std::get_if<double>(&a)) {
    double y = std::get<double>(b);
    // NaN compares unequal even to itself, and -0.0 == 0.0 is true, so plain equality would fail
    // on "nan" and miss a lost sign on "negZero".
    if (std::isnan(*x)) return std::isnan(y);
    return *x == y && std::signbit(*x) == std::signbit(y);
  }
  return a == b;
}

// Values chosen to break a careless encoding: 0.1 and 1.0 / 3.0 need many digits to come back
// exactly, 3.0 must return as a double and not an int, and NaN and the infinities have no JSON
// number form. Keys must stay unique, because one test feeds them through set(), where a repeated
// key would overwrite. Their order matters too, as results are compared by position.
Entries everyType() {
  constexpr auto inf = std::numeric_limits<double>::infinity();
  return {
      {"tenth", 0.1},
      {"third", 1.0 / 3.0},
      {"whole", 3.0},
      {"negZero", -0.0},
      {"max", DBL_MAX},
      {"tiny", std::numeric_limits<double>::denorm_min()},
      {"nan", std::numeric_limits<double>::quiet_NaN()},
      {"inf", inf},
      {"negInf", -inf},
      {"intMin", std::numeric_limits<std::int32_t>::min()},
      {"intMax", std::numeric_limits<std::int32_t>::max()},
      {"zero", std::int32_t{0}},
      {"yes", true},
      {"no", false},
      {"text", std::string("0:5 \"quoted\" \\ \xc3\xa9\n")},
      {"empty", std::string()},
      {"list", std::vector<std::int32_t>{3, -1, std::numeric_limits<std::int32_t>::min(), 2147483647}},
      {"emptyList", std::vector<std::int32_t>{}},
  };
}

void expectSameEntries(const Entries& want, const Entries& got) {
  // Stops here on a size mismatch, before the loop can index past the end of got. ASSERT returns
  // from this helper only; the calling test carries on.
  ASSERT_EQ(want.size(), got.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(want[i].first, got[i].first) << "at " << i;
    EXPECT_TRUE(sameValue(want[i].second, got[i].second)) << "key " << want[i].first;
  }
}

TEST(StoreFormat, EveryTypeRoundTripsExactly) {
  Entries in = everyType();
  std::string error;
  auto out = KeyValueStore::decode(KeyValueStore::encode(in), error);
  ASSERT_TRUE(out) << error;
  expectSameEntries(in, *out);
}

class StoreTest : public ::testing::Test {
 protected:
  // Each call makes a new store and a new backend over the same disk, so two open stores share
  // flushed bytes but not memory. Log lines from all of them pile up in the one log.
  std::unique_ptr<KeyValueStore> open() {
    return std::make_unique<KeyValueStore>("velmora15", std::make_unique<MemoryStoreBackend>(disk, "velmora15"), log);
  }
  // As fixture members, the disk and the log outlive the stores a test body holds in local
  // variables.
  MemoryDisk disk;
  MemoryLog log;
};

TEST_F(StoreTest, ReopenedStoreHoldsWhatWasFlushed) {
  auto store = open();
  for (auto& [k, v] : everyType()) store->set(k, v);
  ASSERT_TRUE(store->flush());

  auto again = open();
  Entries got;
  // The dereference relies on keys() listing only keys that get() can find. Pairs are gathered in
  // key order, so this checks that order survives the reopen as well.
  for (auto& k : again->keys()) got.emplace_back(k, *again->get(k));
  expectSameEntries(everyType(), got);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoreTest, WritesReachTheDeviceOnlyAtFlush) {
  auto store = open();
  store->set("lastFrame", std::int32_t{4});
  EXPECT_FALSE(disk.has("velmora15"));
  // The first store already holds an entry, but a fresh one reads the device and finds nothing
  // there.
  EXPECT_EQ(open()->size(), 0u);
  store->flush();
  EXPECT_EQ(open()->getInt("lastFrame", 0), 4);
}

TEST_F(StoreTest, TypedReadsFallBackWhenAbsentOrOfAnotherType) {
  auto store = open();
  store->set("n", 2.5);
  store->set("i", std::int32_t{7});
  store->set("b", true);
  store->set("t", std::string("x"));
  store->set("l", std::vector<std::int32_t>{1});

  // The fallbacks differ from the stored values, so a returned fallback can't be mistaken for a
  // successful read.
  EXPECT_EQ(store->getNumber("n", -1), 2.5);
  EXPECT_EQ(store->getNumber("i", -1), 7.0);  // an int is a Number too
  EXPECT_EQ(store->getNumber("b", -1), -1);
  EXPECT_EQ(store->getNumber("missing", -1), -1);

  EXPECT_EQ(store->getInt("i", -1), 7);
  EXPECT_EQ(store->getInt("n", -1), -1);  // a Number is not an int
  EXPECT_EQ(store->getInt("b", -1), -1);

  EXPECT_TRUE(store->getBool("b", false));
  EXPECT_FALSE(store->getBool("i", false));
  // With false as the fallback, a missing key would look the same as a stored false.
  EXPECT_TRUE(store->getBool("missing", true));

  EXPECT_EQ(store->getText("t", "fb"), "x");
  EXPECT_EQ(store->getText("l", "fb"), "fb");

  EXPECT_EQ(store->getIntList("l", {9}), std::vector<std::int32_t>{1});
  EXPECT_EQ(store->getIntList("t", {9}), std::vector<std::int32_t>{9});
  EXPECT_FALSE(store->has("missing"));
  EXPECT_FALSE(store->get("missing"));
}

TEST_F(StoreTest, KeysKeepFirstWriteOrderAndOverwriteKeepsPlace) {
  auto store = open();
  store->set("timeCnt", 600.0);
  store->set("lastFrame", std::int32_t{4});
  store->set("min", std::string("0"));
  store->set("timeCnt", std::string("now text"));  // written again, other type
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"timeCnt", "lastFrame", "min"}));
  EXPECT_EQ(store->size(), 3u);
  store->flush();
  auto again = open();
  EXPECT_EQ(again->keys(), (std::vector<std::string>{"timeCnt", "lastFrame", "min"}));
  EXPECT_EQ(again->getText("timeCnt", ""), "now text");
  // The overwrite replaced the type along with the value: the old 600.0 must not linger behind the
  // text, so the number read falls back to -1.
  EXPECT_EQ(again->getNumber("timeCnt", -1), -1);
}

TEST_F(StoreTest, ClearEmptiesAndDeletesTheDeviceCopy) {
  auto store = open();
  store->set("lastFrame", std::int32_t{5});
  store->flush();
  ASSERT_TRUE(disk.has("velmora15"));
  store->clear();
  EXPECT_EQ(store->size(), 0u);
  EXPECT_FALSE(disk.has("velmora15"));
  EXPECT_EQ(open()->size(), 0u);
  // Opening with no record present is the normal first start, so it is not reported as a bad
  // record.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoreTest, ClearThatCannotDeleteSaysSo) {
  auto store = open();
  store->set("lastFrame", std::int32_t{5});
  store->flush();
  disk.failNextRemove("velmora15");
  store->clear();
  // Memory is emptied even though the device refused the delete; only the log tells that the old
  // record remains.
  EXPECT_EQ(store->size(), 0u);
  EXPECT_TRUE(log.contains("velmora15")) << testing::PrintToString(log.lines());
  EXPECT_TRUE(log.contains("could not delete"));
}

TEST_F(StoreTest, FailedFlushKeepsMemoryAndTheOldRecord) {
  auto store = open();
  store->set("lastFrame", std::int32_t{4});
  ASSERT_TRUE(store->flush());
  // A copy of the bytes, taken so the record can be compared exactly after the refused write.
  const std::string before = *disk.read("velmora15");

  store->set("lastFrame", std::int32_t{6});
  disk.failNextWrite("velmora15");
  EXPECT_FALSE(store->flush());
  EXPECT_TRUE(log.contains("store 'velmora15': flush failed"));
  EXPECT_EQ(store->getInt("lastFrame", 0), 6);
  EXPECT_EQ(*disk.read("velmora15"), before);

  // Nothing is set between the two flushes, so this also shows that a failed flush leaves the
  // change pending and a plain retry writes it.
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(open()->getInt("lastFrame", 0), 6);
  // The count includes refused attempts: the first flush, the failed one and the retry make 3.
  EXPECT_EQ(disk.writeCount("velmora15"), 3);
}

TEST_F(StoreTest, CrashDuringFlushLeavesTheOldRecord) {
  auto store = open();
  store->set("array", std::vector<std::int32_t>{3});
  ASSERT_TRUE(store->flush());
  store->set("array", std::vector<std::int32_t>{5, 3});
  disk.crashNextWrite("velmora15");
  EXPECT_FALSE(store->flush());
  ASSERT_TRUE(disk.has("velmora15.tmp"));  // the cut-off write

  auto restarted = open();
  // The new list {5, 3} got no further than the .tmp name, so the restart reads {3} from the
  // record's own name and doesn't take the leftover for damage.
  EXPECT_EQ(restarted->getIntList("array", {}), std::vector<std::int32_t>{3});
  EXPECT_FALSE(log.contains("unreadable"));
}

TEST_F(StoreTest, TextThatIsNotUtf8IsStoredWithReplacementAndSaid) {
  auto store = open();
  // The literal is split because a hex escape takes in every hex digit that follows: "\xffb" would
  // be read as one oversized character.
  store->set("t", std::string("a\xff" "b"));
  store->set("n", 1.0);
  EXPECT_TRUE(store->flush());
  EXPECT_TRUE(log.contains("not valid UTF-8"));
  auto again = open();
  // The bytes ef bf bd are U+FFFD, the replacement character, in UTF-8. Only the bad byte is
  // replaced; its neighbours and the other entry survive.
  EXPECT_EQ(again->getText("t", ""), "a\xef\xbf\xbd" "b");
  EXPECT_EQ(again->getNumber("n", 0), 1.0);
}

// The label doubles as the generated test's name, so it must be unique and made of letters, digits
// or underscores. The bytes are a std::string because one record starts with a NUL.
struct BadRecord {
  const char* what;
  std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the record,
// which can run to hundreds of thousands of bytes.
void PrintTo(const BadRecord& r, std::ostream* os) { *os << r.what; }

class StoreBadRecordTest : public StoreTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(StoreBadRecordTest, IsSetAsideLoggedAndReadAsEmpty) {
  const std::string bytes = GetParam().bytes;
  disk.put("velmora15", bytes);
  auto store = open();
  EXPECT_EQ(store->size(), 0u);
  EXPECT_FALSE(disk.has("velmora15"));
  ASSERT_TRUE(disk.has("velmora15.bad-1"));
  // The aside copy must match byte for byte, so nothing of a damaged record is lost.
  EXPECT_EQ(*disk.read("velmora15.bad-1"), bytes);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("store 'velmora15'"), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find("velmora15.bad-1"), std::string::npos) << log.lines()[0];

  // The store works on from empty; the next flush makes a good record.
  store->set("lastFrame", std::int32_t{4});
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(open()->getInt("lastFrame", 0), 4);
  // Checked again after the flush and reopen: writing a good record must leave the aside copy
  // alone.
  EXPECT_EQ(*disk.read("velmora15.bad-1"), bytes);
}

// Built with the real encoder, so the truncated and trailing cases differ from a valid record only
// in the damage done to them.
std::string good() { return KeyValueStore::encode({{"lastFrame", std::int32_t{4}}, {"min", std::string("3")}}); }

// Puts a valid entry "a" = 1 ahead of the one under test. Since the suite expects an empty store,
// one bad entry must sink the whole record and not just itself. The duplicateKey case relies on
// "a" already being taken.
std::string withEntry(const std::string& entry) {
  return R"({"format":"velmora-store","version":1,"entries":[{"key":"a","type":"int","value":1},)" + entry + "]}";
}

// Some cases sit just past a limit: 2147483648 is one above the int32 maximum, 1e400 is beyond a
// double's range, and the tooLarge text alone fills kMaxRecordBytes before its wrapper is added.
// The garbage case passes its length, 4 + 7 = 11, because the leading NUL would otherwise end the
// string at once. The two nested cases open 100000 or more brackets, which would exhaust the stack
// of a parser that recursed without a depth limit.
INSTANTIATE_TEST_SUITE_P(
    Store, StoreBadRecordTest,
    ::testing::Values(BadRecord{"truncated", good().substr(0, good().size() / 2)},
                      BadRecord{"garbage", std::string("\x00\x9f\xff\x13garbage", 11)}, BadRecord{"empty", ""},
                      BadRecord{"trailing", good() + "x"}, BadRecord{"array", "[1,2,3]"},
                      BadRecord{"noEntries", R"({"format":"velmora-store","version":1})"},
                      BadRecord{"entriesNotList", R"({"format":"velmora-store","version":1,"entries":{}})"},
                      BadRecord{"wrongMagic", R"({"format":"other","version":1,"entries":[]})"},
                      BadRecord{"noVersion", R"({"format":"velmora-store","entries":[]})"},
                      BadRecord{"newerVersion", R"({"format":"velmora-store","version":2,"entries":[]})"},
                      BadRecord{"unknownType", withEntry(R"({"key":"b","type":"date","value":1})")},
                      BadRecord{"noValue", withEntry(R"({"key":"b","type":"int"})")},
                      BadRecord{"entryNotObject", withEntry("7")},
                      BadRecord{"intTooBig", withEntry(R"({"key":"b","type":"int","value":2147483648})")},
                      BadRecord{"intAsFloat", withEntry(R"({"key":"b","type":"int","value":1.5})")},
                      BadRecord{"badList", withEntry(R"({"key":"b","type":"intlist","value":[1,"2"]})")},
                      BadRecord{"boolAsNumber", withEntry(R"({"key":"b","type":"bool","value":1})")},
                      BadRecord{"numberOverflow", withEntry(R"({"key":"b","type":"number","value":1e400})")},
                      BadRecord{"duplicateKey", withEntry(R"({"key":"a","type":"int","value":2})")},
                      BadRecord{"nestedLayout", R"({"format":"velmora-store","version":1,"layout":)" +
                                                    std::string(120000, '[') + std::string(120000, ']') +
                                                    R"(,"entries":[]})"},
                      BadRecord{"nestedValue", withEntry(R"({"key":"b","type":"intlist","value":)" +
                                                         std::string(100000, '[') + std::string(100000, ']') + "}")},
                      BadRecord{"tooLarge", withEntry(R"({"key":"b","type":"text","value":")" +
                                                      std::string(kMaxRecordBytes, 'x') + "\"}")}),
    [](const auto& info) { return std::string(info.param.what); });

// A record that is there but cannot be read now may be a good game: the
// store starts empty, says so once, and neither overwrites nor deletes it.
TEST_F(StoreTest, RecordThatCannotBeReadIsKeptAsItIs) {
  disk.put("velmora15", good());
  // Only the store's own reading is refused; the test can still look at the bytes through
  // disk.read below.
  disk.lock("velmora15");
  auto store = open();
  EXPECT_EQ(store->size(), 0u);
  EXPECT_TRUE(store->keepsOffTheRecord());
  store->set("lastFrame", std::int32_t{6});
  EXPECT_FALSE(store->flush());
  EXPECT_FALSE(store->flush());
  store->clear();
  EXPECT_EQ(*disk.read("velmora15"), good());
  EXPECT_EQ(disk.names(), std::vector<std::string>{"velmora15"}) << "nothing set aside";
  EXPECT_EQ(disk.writeCount("velmora15"), 0);
  // One line comes from opening. The two flushes and the clear add just one more between them, so
  // repeated saves don't flood the log.
  ASSERT_EQ(log.lines().size(), 2u) << testing::PrintToString(log.lines());
  EXPECT_NE(log.lines()[0].find("left where it is"), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[1].find("not saved"), std::string::npos) << log.lines()[1];
}

TEST_F(StoreTest, SecondBadRecordGetsItsOwnAsideName) {
  disk.put("velmora15", "first");
  // The store is discarded at once: constructing it is enough to move the bad record aside and
  // free the name for the next one.
  open();
  disk.put("velmora15", "second");
  open();
  EXPECT_EQ(*disk.read("velmora15.bad-1"), "first");
  EXPECT_EQ(*disk.read("velmora15.bad-2"), "second");
}

TEST(StoreName, OnlyPlainNamesAreAccepted) {
  struct Case {
    const char* name;
    bool ok;
  };
  // Separators, dots, spaces and non-ASCII bytes are all refused, so a name can't lead out of the
  // store's folder or run into suffixes such as .tmp and .bad-1.
  const Case cases[] = {{"velmora15", true}, {"a-b_C9", true}, {"", false},       {".", false},
                        {"..", false},       {"../x", false},  {"a/b", false},    {"a.json", false},
                        {"a b", false},      {"a\\b", false},  {"\xc3\xa9", false}};
  for (const auto& c : cases) EXPECT_EQ(isPlainStoreName(c.name), c.ok) << c.name;
  // 64 characters is the longest name accepted.
  EXPECT_TRUE(isPlainStoreName(std::string(64, 'a')));
  EXPECT_FALSE(isPlainStoreName(std::string(65, 'a')));
}

TEST(StoreName, MemoryProviderRefusesOthersWithALine) {
  MemoryDisk disk;
  MemoryLog log;
  MemoryStoreProvider provider(disk, log);
  EXPECT_EQ(provider.open("../escape"), nullptr);
  EXPECT_TRUE(log.contains("../escape"));
  auto store = provider.open("velmora15");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->name(), "velmora15");
}

}  // namespace
}  // namespace velmora::rt
