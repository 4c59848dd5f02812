/*
 * Checks the registry of game state: static fields of MyVar that code can use directly, and a
 * table of MyVarField entries that reaches the same fields by name. An entry carries the type,
 * start value, save key and reset rule, and the by-name calls check names and values against it.
 * The store handle MyVar::so is opened once and shared until it is closed. All of this is static
 * and outlives a test, so the fixture resets it before and after each one.
 */
#include "state/my_var.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <type_traits>

#include "runtime/fakes.h"

namespace velmora {
namespace {

// decltype gives the declared type, so a field that changes type stops the build here, where
// arithmetic on it might go on compiling unnoticed.
static_assert(std::is_same_v<decltype(MyVar::lastFrame), std::int32_t>);
static_assert(std::is_same_v<decltype(MyVar::cframe), std::int32_t>);
static_assert(std::is_same_v<decltype(MyVar::TopCount), double>);
static_assert(std::is_same_v<decltype(MyVar::HitClip), bool>);
static_assert(std::is_same_v<decltype(MyVar::RoundCount), double>);
static_assert(std::is_same_v<decltype(MyVar::box_taken), bool>);
static_assert(std::is_same_v<decltype(MyVar::so), rt::KeyValueStore*>);
static_assert(!std::is_default_constructible_v<MyVar>);

// Every test starts from the registry of a freshly started app.
class MyVarTest : public ::testing::Test {
 protected:
  void SetUp() override { MyVar::resetForLaunch(); }
  // Resetting on the way out as well keeps values written here from reaching later tests in the
  // same process.
  void TearDown() override { MyVar::resetForLaunch(); }
};

// A value of the field's type that differs from its start.
state::Value changed(const MyVarField& f) {
  // A Number moves by 7.5, a fraction that an integer could not hold. An Int moves by 3, so
  // lastFrame goes from 0 to 3 and cframe from 1 to 4. Other types come back unchanged, which the
  // ASSERT_NE in the reset test would report.
  switch (f.type) {
    case state::ValueType::Number: return std::get<double>(f.start) + 7.5;
    case state::ValueType::Int: return std::get<std::int32_t>(f.start) + 3;
    case state::ValueType::Boolean: return !std::get<bool>(f.start);
    default: return f.start;
  }
}

TEST_F(MyVarTest, ResetFunReturnsEveryFieldButLastFrameToItsStart) {
  rt::FakeServices fakes;
  rt::KeyValueStore* store = MyVar::open(fakes.stores);
  ASSERT_NE(store, nullptr);

  for (const MyVarField& f : MyVar::fields()) {
    state::Value v = changed(f);
    ASSERT_NE(v, f.start) << f.name;
    std::string error;
    ASSERT_TRUE(MyVar::set(f.name, v, error)) << f.name << ": " << error;
    ASSERT_EQ(MyVar::get(f.name), v) << f.name;
  }
  // The accessors reach the real fields.
  EXPECT_EQ(MyVar::lastFrame, 3);
  EXPECT_EQ(MyVar::cframe, 4);
  EXPECT_EQ(MyVar::TopCount, 7.5);
  EXPECT_TRUE(MyVar::box_taken);
  EXPECT_TRUE(MyVar::screenDismiss);

  MyVar::reset_fun();

  for (const MyVarField& f : MyVar::fields()) {
    // changed() works from the start value, not the current one, so calling it again gives exactly
    // what was written above and no copy has to be kept.
    if (f.keptByReset) {
      EXPECT_EQ(MyVar::get(f.name), changed(f)) << f.name << " should keep its value";
    } else {
      EXPECT_EQ(MyVar::get(f.name), f.start) << f.name << " should be back at its start";
    }
  }
  EXPECT_EQ(MyVar::lastFrame, 3);
  EXPECT_EQ(MyVar::so, store) << "reset_fun leaves the store handle alone";
}

// The test above takes keptByReset as given, so a second field marked as kept would pass there.
// This one pins the flag itself.
TEST_F(MyVarTest, OnlyLastFrameIsKeptByReset) {
  std::vector<std::string_view> kept;
  for (const MyVarField& f : MyVar::fields()) {
    if (f.keptByReset) kept.push_back(f.name);
  }
  EXPECT_EQ(kept, std::vector<std::string_view>{"lastFrame"});
}

// Plain assignments show up by name, so the table refers to the fields themselves and not to
// copies. A whole Number is shown without decimals: 2.0 reads "2".
TEST_F(MyVarTest, DirectWritesAreSeenByName) {
  MyVar::hint4 = true;
  MyVar::NailCount = 2;
  MyVar::lastFrame = 8;
  EXPECT_EQ(MyVar::toText("hint4"), "true");
  EXPECT_EQ(MyVar::toText("NailCount"), "2");
  EXPECT_EQ(MyVar::toText("lastFrame"), "8");
}

TEST_F(MyVarTest, FieldsHaveTheirTypesStartsAndKeys) {
  struct Case {
    const char* name;
    state::Value start;
    int key;  // 0: not saved
  };
  // The literals are typed with care: 0.0, std::int32_t{0} and false choose different alternatives
  // of Value, and the field's type is compared with that choice.
  const Case cases[] = {
      {"lastFrame", std::int32_t{0}, 2},   {"TopCount", 0.0, 25},        {"HitClip", false, 26},
      {"cframe", std::int32_t{1}, 27},     {"round1", 0.0, 28},          {"round2", 0.0, 31},
      {"injuct3", 0.0, 33},                {"injuct2", 0.0, 34},         {"RoundCount", 0.0, 35},
      {"NailCount", 0.0, 38},              {"gas_taken", false, 39},     {"box_taken", false, 46},
      {"octobus_taken", false, 49},        {"pots_taken", false, 76},    {"puchi_hit", false, 77},
      {"round4_hit", false, 90},           {"blue_hit", false, 110},     {"puzzle", false, 111},
      {"num296", false, 121},              {"done5", false, 126},        {"hint1", false, 127},
      {"hint4", false, 130},               {"click1", false, 131},       {"click11", false, 141},
      {"monopen", false, 0},               {"monVal", false, 0},         {"Hint_clicked", false, 0},
      {"yes_Clicked", false, 0},           {"no_Clicked", false, 0},     {"screenDismiss", false, 0},
  };
  for (const Case& c : cases) {
    const MyVarField* f = MyVar::find(c.name);
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(f->type, state::typeOf(c.start)) << c.name;
    EXPECT_EQ(f->start, c.start) << c.name;
    EXPECT_EQ(MyVar::get(c.name), c.start) << c.name << " at launch";
    EXPECT_EQ(f->slotKey, c.key) << c.name;
  }
}

TEST_F(MyVarTest, CountsAndSaveSlotKeys) {
  // Key 2 and the 117 keys from 25 to 141 make 118 saved fields; the six unsaved flags bring the
  // table to 124. Adding a field means changing these numbers and the lists below.
  EXPECT_EQ(kMyVarFieldCount, 124u);
  EXPECT_EQ(kMyVarSavedCount, 118u);
  ASSERT_EQ(MyVar::fields().size(), kMyVarFieldCount);

  std::set<std::string_view> names;
  std::vector<int> keys;
  std::vector<std::string_view> unsaved;
  for (const MyVarField& f : MyVar::fields()) {
    EXPECT_TRUE(names.insert(f.name).second) << f.name << " listed twice";
    if (f.saved()) {
      keys.push_back(f.slotKey);
    } else {
      unsaved.push_back(f.name);
    }
  }
  // Key 2 and keys 25 to 141, in list order; the rest of the slot is Ads's.
  std::vector<int> want = {2};
  for (int k = 25; k <= 141; ++k) want.push_back(k);
  // Compared as a sequence, so a gap, a repeated key or two swapped entries all fail.
  EXPECT_EQ(keys, want);
  EXPECT_EQ(unsaved, (std::vector<std::string_view>{"monopen", "monVal", "Hint_clicked", "yes_Clicked", "no_Clicked",
                                                    "screenDismiss"}));

  // The markers are saved in their own order, not by number.
  std::vector<std::string_view> first;
  // Keys rise with the position in the list, so round3 has 29, round4 has 30 and only then round2
  // has 31. Sorting the entries by name would break this match.
  for (const MyVarField& f : MyVar::fields().first(11)) first.push_back(f.name);
  EXPECT_EQ(first, (std::vector<std::string_view>{"lastFrame", "TopCount", "HitClip", "cframe", "round1", "round3",
                                                   "round4", "round2", "injuct1", "injuct3", "injuct2"}));
}

TEST_F(MyVarTest, UnknownNamesAreRefused) {
  // Lookup is exact: another case, a class prefix or a trailing space finds nothing. "so" is a
  // real member of MyVar but not a table entry, so the store handle cannot be reached by name.
  for (const char* name : {"nope", "", "Box_taken", "MyVar.box_taken", "box_taken ", "so"}) {
    std::string error;
    EXPECT_EQ(MyVar::find(name), nullptr) << name;
    EXPECT_FALSE(MyVar::get(name).has_value()) << name;
    EXPECT_FALSE(MyVar::toText(name).has_value()) << name;
    EXPECT_FALSE(MyVar::set(name, true, error)) << name;
    EXPECT_NE(error.find("no field"), std::string::npos) << error;
    // Cleared so that the next message has to come from fromText itself.
    error.clear();
    EXPECT_FALSE(MyVar::fromText(name, "true", error)) << name;
    EXPECT_NE(error.find("no field"), std::string::npos) << error;
  }
}

TEST_F(MyVarTest, ValuesOfAnotherTypeAreRefused) {
  struct Case {
    const char* name;
    state::Value value;
  };
  // Booleans and numbers do not stand in for each other, and a double is refused for an Int even
  // when it is whole, as 5.0 is. Widening an Int to a Number is allowed and has its own test
  // below.
  const Case cases[] = {
      {"TopCount", true},
      {"lastFrame", 5.0},
      {"cframe", true},
      {"box_taken", std::int32_t{1}},
      {"box_taken", 1.0},
      {"hint1", std::string("true")},
      {"RoundCount", std::vector<std::int32_t>{1}},
  };
  for (const Case& c : cases) {
    // Kept to show that a refused write leaves the field as it was.
    state::Value before = *MyVar::get(c.name);
    std::string error;
    EXPECT_FALSE(MyVar::set(c.name, c.value, error)) << c.name;
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
    EXPECT_EQ(MyVar::get(c.name), before) << c.name << " changed";
  }
}

TEST_F(MyVarTest, AnIntIsTakenForANumber) {
  std::string error;
  // A double holds every 32-bit integer exactly, so this widening loses nothing.
  ASSERT_TRUE(MyVar::set("RoundCount", std::int32_t{2}, error)) << error;
  EXPECT_EQ(MyVar::RoundCount, 2.0);
}

TEST_F(MyVarTest, TextIsParsedByTheFieldsType) {
  struct Case {
    const char* name;
    const char* text;
    state::Value want;
    const char* shown;
  };
  const Case cases[] = {
      {"TopCount", "3", 3.0, "3"},        {"TopCount", "3.5", 3.5, "3.5"},  {"SymbolCount", " -0.25 ", -0.25, "-0.25"},
      {"lastFrame", "7", std::int32_t{7}, "7"}, {"cframe", "-2147483648", std::numeric_limits<std::int32_t>::min(), "-2147483648"},
      {"box_taken", "true", true, "true"}, {"HitClip", "false", false, "false"},
  };
  for (const Case& c : cases) {
    // Start from another value so that the write shows.
    std::string error;
    const MyVarField& f = *MyVar::find(c.name);
    // Moves the field off the wanted value first, or a fromText that wrote nothing would pass. For
    // HitClip the wanted false is also the start, so changed() sets true; for TopCount the start 0
    // already differs from 3.
    ASSERT_TRUE(MyVar::set(c.name, c.want == f.start ? changed(f) : f.start, error)) << error;
    ASSERT_TRUE(MyVar::fromText(c.name, c.text, error)) << c.name << " " << c.text << ": " << error;
    EXPECT_EQ(MyVar::get(c.name), c.want) << c.name << " " << c.text;
    EXPECT_EQ(MyVar::toText(c.name), c.shown) << c.name;
  }
}

TEST_F(MyVarTest, UnparsableTextIsRefused) {
  struct Case {
    const char* name;
    const char* text;
  };
  // Text is refused whole, so "12x" is not read as 12. 1e400 is beyond a double, 2147483648 is one
  // past the largest Int, and a leading plus is not accepted. A Boolean is the bare lowercase
  // word, without quotes.
  const Case cases[] = {
      {"TopCount", "abc"}, {"TopCount", ""},     {"TopCount", "1e400"},       {"TopCount", "nan"},
      {"TopCount", "inf"}, {"TopCount", "3,5"},  {"lastFrame", "3.5"},        {"lastFrame", "2147483648"},
      {"lastFrame", "12x"}, {"lastFrame", "+4"}, {"box_taken", "1"},          {"box_taken", "True"},
      {"box_taken", "yes"}, {"box_taken", "\"true\""},
  };
  for (const Case& c : cases) {
    state::Value before = *MyVar::get(c.name);
    std::string error;
    // parse gives back a value without storing it, while fromText also writes the field, so both
    // are tried on the same text.
    EXPECT_FALSE(MyVar::parse(c.name, c.text, error).has_value()) << c.name << " " << c.text;
    error.clear();
    EXPECT_FALSE(MyVar::fromText(c.name, c.text, error)) << c.name << " " << c.text;
    EXPECT_NE(error.find(c.name), std::string::npos) << error;
    EXPECT_EQ(MyVar::get(c.name), before) << c.name << " changed by " << c.text;
  }
}

// A provider that records what it is asked for and may refuse.
class CountingProvider : public rt::StoreProvider {
 public:
  // Holds the inner provider by reference, so that one has to live longer; the tests declare their
  // fakes first.
  explicit CountingProvider(rt::StoreProvider& inner) : inner_(inner) {}
  std::unique_ptr<rt::KeyValueStore> open(const std::string& name) override {
    // Noted before the refusal, so failed attempts count too.
    asked.push_back(name);
    if (refuse) return nullptr;
    return inner_.open(name);
  }
  std::vector<std::string> asked;
  bool refuse = false;

 private:
  rt::StoreProvider& inner_;
};

TEST_F(MyVarTest, OpenOpensTheSaveStoreOnce) {
  rt::FakeServices fakes;
  CountingProvider provider(fakes.stores);
  rt::KeyValueStore* store = MyVar::open(provider);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(MyVar::so, store);
  EXPECT_EQ(store->name(), "velmora15");
  // A second open returns the handle already held and does not ask the provider, which is why only
  // one name is recorded.
  EXPECT_EQ(MyVar::open(provider), store);
  EXPECT_EQ(provider.asked, std::vector<std::string>{"velmora15"});

  store->set("lastFrame", std::int32_t{6});
  // Flushed explicitly, so the test does not depend on close() writing anything. The old pointer
  // is not used after the close; the value is read through a handle opened anew.
  ASSERT_TRUE(store->flush());
  MyVar::close();
  EXPECT_EQ(MyVar::so, nullptr);

  // A new instance of the app finds what was flushed.
  rt::KeyValueStore* again = MyVar::open(provider);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getInt("lastFrame", 0), 6);
}

TEST_F(MyVarTest, AFailedOpenLeavesNoHandleAndIsTriedAgain) {
  rt::FakeServices fakes;
  CountingProvider provider(fakes.stores);
  provider.refuse = true;
  EXPECT_EQ(MyVar::open(provider), nullptr);
  EXPECT_EQ(MyVar::so, nullptr);
  // A refusal is not remembered: so stayed null, so the next open asks the provider again, which
  // makes two requests in all.
  provider.refuse = false;
  EXPECT_NE(MyVar::open(provider), nullptr);
  EXPECT_EQ(provider.asked.size(), 2u);
}

}  // namespace
}  // namespace velmora
