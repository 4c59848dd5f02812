// The ledger of progress: its verdict on states of the game, its mending
// of a loaded record, and its rows held against the drop table and the
// examine-panel contents, so that a row that says the wrong thing fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "art/languages.h"
#include "inventory/drop_table.h"
#include "inventory/items.h"
#include "inventory/ledger.h"
#include "inventory/panel_contents.h"
#include "state/my_var.h"

namespace velmora::test {
namespace {

using M = MyVar;

// Progress lives in static MyVar members shared by every test in the program. Resetting before and
// after keeps earlier state out of these tests and theirs out of later ones.
struct Fresh : ::testing::Test {
  void SetUp() override { M::reset_fun(); }
  void TearDown() override { M::reset_fun(); }
};

// Returns the first row with this id, or null when there is none, as for counted items, which
// belong to the stacks. Callers must check before using it.
const ledger::Item* rowOf(int id) {
  for (const ledger::Item& i : ledger::items()) {
    if (i.id == id) return &i;
  }
  return nullptr;
}

// Compares addresses, not values: a flag is identified by which MyVar member it points to,
// whatever that member holds at the moment.
bool among(const std::vector<const bool*>& flags, const bool* f) {
  return std::find(flags.begin(), flags.end(), f) != flags.end();
}

// A verdict names items by their English names.
struct LedgerVerdict : Fresh {
  void SetUp() override {
    art::installLanguages();
    Fresh::SetUp();
  }
};

TEST_F(LedgerVerdict, SaysWhetherTheGameCanStillBeFinishedAndWhyNot) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    IntList held;
    // The item being dragged and whether it is a piece taken from a stack; the bool decides if it
    // counts towards the pieces.
    ledger::InFlight flying;
    const char* why;  // null: winnable
  };
  const Case cases[] = {
      {"a new game", [] {}, {}, {}, nullptr},
      {"taken and held", [] { M::juck_taken = true; }, {32}, {}, nullptr},
      {"taken, used, gone", [] { M::juck_taken = M::liquid_hit = true; }, {}, {}, nullptr},
      {"taken, lost before its use", [] { M::juck_taken = true; }, {}, {},
       "item 32 (Jug, from the flask, poured out) was taken, is not held and was never used on the stone basin"},
      {"used on one of its three targets, then lost", [] { M::glass_taken = M::glass1_hit = true; }, {}, {},
       "item 2 (Glass"},
      {"an item held in place of the lost one", [] { M::juck_taken = true; }, {30, 13}, {}, "item 32"},
      {"a stack one piece short",
       [] {
         // Three pieces were taken, but 1 in the stack and 1 placed make 2, so one is unaccounted
         // for.
         M::round1 = M::round2 = M::round3 = 1;
         M::round1_hit = true;
         M::RoundCount = 1;
       },
       {9}, {}, "3 round pieces taken, 1 in the stack, 1 placed: one missing"},
      {"the short stack's piece is being dragged",
       [] {
         // The same counts as above, with the dragged piece added: 1 in the stack, 1 placed and 1
         // in flight make the 3 taken.
         M::round1 = M::round2 = M::round3 = 1;
         M::round1_hit = true;
         M::RoundCount = 1;
       },
       {9}, {9, true}, nullptr},
      {"a drag of another item does not count as a piece",
       [] {
         // Two taken against 1 in the stack and 0 placed. The drag is of item 30 and carries
         // false, so it does not fill the gap.
         M::round1 = M::round2 = 1;
         M::RoundCount = 1;
       },
       {9, 30}, {30, false}, "2 round pieces taken, 1 in the stack, 0 placed: one missing"},
      {"pieces owed but the stack is gone",
       [] {
         // One piece taken and none placed means one is owed. The counter agrees, but item 10 is
         // not in the held list, so the piece is out of reach.
         M::injuct1 = 1;
         M::SymbolCount = 1;
       },
       {30}, {}, "1 symbol piece should be in the stack (item 10), but the stack is not held"},
      {"every piece placed, no stack", [] {
         // Two taken and two placed leave nothing owed, so the absence of the stack is no loss.
         M::injuct1 = M::injuct2 = 1;
         M::injuct1_hit = M::injuct2_hit = true;
       }, {}, {}, nullptr},
      {"escaped: nothing more is needed", [] {
         // The jug is lost exactly as in the losing case above, but done5 overrides it.
         M::juck_taken = true;
         M::done5 = true;
       }, {}, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole test, while the arrange functions only set the flags they
    // need. Without this reset, a jug taken in one case would still be taken in the next.
    M::reset_fun();
    c.arrange();
    const ledger::Verdict v = ledger::check(c.held, c.flying);
    if (!c.why) {
      EXPECT_TRUE(v.winnable) << v.why;
      EXPECT_EQ(v.why, "");
    } else {
      EXPECT_FALSE(v.winnable);
      // The expected text is a fragment of the verdict, so a case may give just the start of a
      // long message.
      EXPECT_NE(v.why.find(c.why), std::string::npos) << v.why;
    }
  }
}

using LedgerMend = Fresh;

// Unlike the verdict tests, these run without installing the languages, so the expected texts name
// items by number.
TEST_F(LedgerMend, KeepsThePlayersProgressAndSaysWhatItChanged) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    IntList held;
    IntList mended;
    double rounds;     // RoundCount afterwards
    const char* says;  // null: nothing was mended
  };
  const Case cases[] = {
      {"a record that agrees", [] { M::juck_taken = true; }, {32}, {32}, 0, nullptr},
      {"a lost item comes back, after the held ones", [] { M::juck_taken = M::box_taken = true; }, {30}, {30, 32}, 0,
       "item 32 was taken and not used: it is held again"},
      {"a used item that is still held stays", [] { M::juck_taken = M::liquid_hit = true; }, {32}, {32}, 0, nullptr},
      {"a counter below its pieces",
       [] {
         // Two pieces taken and none placed mean the stack should hold 2, so the flags win over
         // the counter of -1.
         M::round1 = M::round2 = 1;
         M::RoundCount = -1;
       },
       {9}, {9}, 2, "the stack of item 9 held -1, its flags say 2"},
      {"a counter above its pieces",
       [] {
         // One piece taken and none placed: the surplus goes and the counter drops from 3 to 1.
         M::round1 = 1;
         M::RoundCount = 3;
       },
       {9}, {9}, 1, "the stack of item 9 held 3, its flags say 1"},
      {"a stack with pieces owed comes back",
       [] {
         // The counter already matches the one piece owed, so only the list changes: 9 is added
         // after 30.
         M::round2 = 1;
         M::RoundCount = 1;
       },
       {30}, {30, 9}, 1, "the stack of item 9 is held again"},
      {"an empty stack leaves the bar", [] {}, {9, 30}, {30}, 0, "the empty stack of item 9 left the bar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M::reset_fun();
    c.arrange();
    // mend changes the list in place, and the cases are const, so it works on a copy.
    IntList held = c.held;
    const std::string said = ledger::mend(held);
    EXPECT_EQ(held, c.mended);
    EXPECT_EQ(M::RoundCount, c.rounds);
    if (c.says) {
      EXPECT_NE(said.find(c.says), std::string::npos) << said;
    } else {
      // An empty report is how mend says that the record already agreed.
      EXPECT_EQ(said, "");
    }
    // Ties the two functions together: whatever mend leaves behind, check must accept, including
    // the cases that needed no change.
    EXPECT_TRUE(ledger::check(held).winnable) << ledger::check(held).why;
  }
}

TEST(LedgerRows, NameEveryGivenItemOnceWithItsOwnTakenFlag) {
  std::set<int> ids;
  std::set<const bool*> flags;
  for (const ledger::Item& i : ledger::items()) {
    SCOPED_TRACE(i.id);
    EXPECT_TRUE(isGivenItem(i.id));
    EXPECT_EQ(countedItem(i.id), nullptr) << "a counted item goes in the stacks";
    // insert reports false in second when the value is already in the set, which is how a repeated
    // id or a shared flag is caught.
    EXPECT_TRUE(ids.insert(i.id).second) << "listed twice";
    EXPECT_TRUE(flags.insert(i.taken).second) << "its taken flag is another item's";
    EXPECT_FALSE(i.usedWhen.empty());
    EXPECT_FALSE(among(i.usedWhen, i.taken)) << "taking it cannot be its use";
  }
  // The stacks' ids join after the duplicate checks, so that the loop below can ask for every
  // given item in one set, whether single or counted.
  for (const ledger::Stack& s : ledger::stacks()) ids.insert(s.id);
  for (int id = 1; id <= kItemCount; ++id) {
    if (isGivenItem(id)) {
      EXPECT_TRUE(ids.count(id)) << "item " << id << " has no row";
    }
  }
}

// A drop row that uses its item up sets the flag the ledger reads as that
// use; a row that places a counted piece sets one of its stack's places.
TEST(LedgerRows, AgreeWithTheDropTable) {
  for (const drop::Row& row : drop::table()) {
    SCOPED_TRACE("drop row " + std::to_string(row.number));
    std::vector<const bool*> sets;
    // Looks through both step lists of the row, since the flag may be set in either the effect or
    // what follows it.
    for (const auto* steps : {&row.effect, &row.then}) {
      for (const drop::Step& s : *steps) {
        if (s.kind == drop::Step::Kind::Set) sets.push_back(s.flag);
      }
    }
    if (countedItem(row.item)) {
      const auto& stacks = ledger::stacks();
      auto stack = std::find_if(stacks.begin(), stacks.end(), [&](const ledger::Stack& s) { return s.id == row.item; });
      ASSERT_NE(stack, stacks.end());
      // Placing a piece must set one flag and no other; the ledger counts placed pieces by these
      // flags.
      ASSERT_EQ(sets.size(), 1u);
      EXPECT_TRUE(among(stack->placed, sets[0]));
      // Counted items have no row among the single items, so the lookup below would fail for them.
      continue;
    }
    const ledger::Item* item = rowOf(row.item);
    ASSERT_NE(item, nullptr) << "item " << row.item;
    // The ledger row is required for any ending, but a row that gives the item back or hands it
    // over does not have to record a use.
    if (row.ending != drop::Ending::UseUp) continue;
    ASSERT_FALSE(sets.empty());
    // One shared flag is enough: an item may have several possible uses, such as the glass with
    // its three targets, and a drop row may set further flags.
    EXPECT_TRUE(std::any_of(sets.begin(), sets.end(), [&](const bool* f) { return among(item->usedWhen, f); }));
  }
}

// An examined item that opens to give its finds is used up once they are
// all taken: the ledger's use of it is exactly those finds' taken flags.
TEST(LedgerRows, AgreeWithTheExaminePanelContents) {
  for (const auto* spec : {&gameViewSpec(), &bottleViewSpec(), &bottle1ViewSpec(), &tool1ViewSpec(), &octobusViewSpec(),
                           &eggViewSpec(), &botViewSpec(), &bowlViewSpec(), &mirrorViewSpec()}) {
    SCOPED_TRACE(spec->className);
    const ledger::Item* item = rowOf(spec->examined);
    ASSERT_NE(item, nullptr);
    std::set<const bool*> finds;
    for (const PanelOffer& o : spec->offers) {
      finds.insert(o.taken);
      const ledger::Item* found = rowOf(o.item);
      ASSERT_NE(found, nullptr);
      // Both tables must point to the same member; two different flags with equal values would not
      // pass.
      EXPECT_EQ(found->taken, o.taken) << "the find's own taken flag";
    }
    // Comparing as sets ignores order and repeats but demands a full match, so a find missing from
    // usedWhen fails just as an extra flag there does.
    EXPECT_EQ(std::set<const bool*>(item->usedWhen.begin(), item->usedWhen.end()), finds);
  }
}

}  // namespace
}  // namespace velmora::test
