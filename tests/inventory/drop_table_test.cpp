// Every row of the drop table: it matches when its conditions hold, fails
// on each condition it names, and runs its effect and its ending.
#include <algorithm>

#include "drop_cases.h"
#include "inventory/drop_table.h"

namespace velmora::test {
namespace {

// Rows are numbered from 1 and the table is indexed from 0, so row 1 is at(0). It returns a
// reference into the table because the matching test compares addresses, not contents.
const drop::Row& codeRow(int n) { return drop::table().at(n - 1); }

// Reads a flag by its name. An unknown name gives false, so a misspelt flag in a case fails the
// expectation; a name whose value is not a bool makes std::get throw.
bool flag(const std::string& name) {
  auto v = MyVar::get(name);
  return v && std::get<bool>(*v);
}

std::string describe(const Cond& k) {
  switch (k.kind) {
    case Cond::Frame:
      return k.what + " away from frame " + std::to_string(k.frame);
    case Cond::Label:
      return k.what + " away from \"" + k.label + "\"";
    case Cond::FlagOn:
      return k.what + " not set";
    case Cond::FlagOff:
      return k.what + " already set";
  }
  return "";
}

// Turns exactly one condition false and leaves the rest of the prepared game as it was, so a row
// that still holds must be ignoring that condition.
void breakCond(InventoryGame& g, const Cond& k) {
  std::string error;
  switch (k.kind) {
    case Cond::Frame:
      // Any frame but the required one will do: a condition on frame 1 moves the clip to 2, one on
      // frame 4 moves it to 1.
      g.ads().find(k.what)->gotoAndStop(k.frame == 1 ? 2 : 1);
      break;
    case Cond::Label:
      g.ads().find(k.what)->gotoAndStop(1);
      break;
    case Cond::FlagOn:
    case Cond::FlagOff:
      // The comparison yields the opposite of what the condition wants: false for FlagOn, true for
      // FlagOff.
      MyVar::set(k.what, k.kind == Cond::FlagOff, error);
      break;
  }
}

// A case without a scene plays in "f2". The pointer may point into the case's own string, so the
// case must outlive its use.
const char* sceneOf(const RowCase& c) { return c.scene.empty() ? "f2" : c.scene.c_str(); }

TEST(DropTable, HasTheThirtyRowsInOrder) {
  // This has to stop the test on a mismatch, since the loop below indexes the table by the cases'
  // row numbers.
  ASSERT_EQ(drop::table().size(), rowCases().size());
  for (const RowCase& c : rowCases()) {
    EXPECT_EQ(codeRow(c.row).number, c.row);
    EXPECT_EQ(codeRow(c.row).item, c.item) << "row " << c.row;
  }
}

TEST(DropTable, EveryRowMatchesWhenItsConditionsHold) {
  for (const RowCase& c : rowCases()) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    InventoryGame g(sceneOf(c));
    buildFixture(g, c);
    proxyOnArea(g, c);
    // Comparing addresses also checks precedence: if an earlier row matched the same drop,
    // firstMatch would return that one and this would fail.
    EXPECT_EQ(drop::firstMatch(g.ads(), c.item), &codeRow(c.row));
  }
}

TEST(DropTable, EveryRowFailsOnEachConditionItNames) {
  for (const RowCase& c : rowCases()) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    // Builds a new game for every broken condition so that breaks never add up. The break comes
    // last, after the fixture and the proxy have made the row hold.
    auto fails = [&](const std::string& what, const std::function<void(InventoryGame&)>& breakIt) {
      SCOPED_TRACE(what);
      InventoryGame g(sceneOf(c));
      buildFixture(g, c);
      proxyOnArea(g, c);
      breakIt(g);
      // Asks about this row alone; firstMatch could find some other row that takes the same item.
      EXPECT_FALSE(drop::holds(g.ads(), codeRow(c.row), c.item));
    };
    fails("released off the drop area", [](InventoryGame& g) {
      g.proxy()->x = 100;
      g.proxy()->y = 420;
    });
    // A panelFrame of 0 marks a row that depends on the scene and a closed panel; the other rows
    // depend on the panel's frame instead.
    if (c.panelFrame == 0) {
      // The scene moved to must differ from the row's own, so a "main" row goes to "f1" and the
      // others go to "main".
      fails("another scene", [&](InventoryGame& g) { g.ads().gotoAndStop(c.scene == "main" ? "f1" : "main"); });
      fails("the examine panel open", [](InventoryGame& g) { g.ads().DragClip = true; });
    } else {
      fails("the panel on another frame", [&](InventoryGame& g) { g.panel()->gotoAndStop(c.panelFrame == 2 ? 3 : 2); });
    }
    for (const Cond& k : c.conds) fails(describe(k), [&](InventoryGame& g) { breakCond(g, k); });
  }
}

TEST(DropTable, PanelRowsHoldInEveryScene) {
  for (const RowCase& c : rowCases()) {
    if (c.panelFrame == 0) continue;
    SCOPED_TRACE("row " + std::to_string(c.row));
    InventoryGame g("f4");
    buildFixture(g, c);
    g.ads().DragClip = false;  // entering "main" clears it without closing the panel
    proxyOnArea(g, c);
    EXPECT_TRUE(drop::holds(g.ads(), codeRow(c.row), c.item));
  }
}

TEST(DropTable, EveryRowRunsItsEffectAndItsEnding) {
  // Rebuilds the key of the release handler from the same object and method, so the test can ask
  // whether that handler is still connected.
  const auto releaseKey = [](Ads& a) { return rt::ListenerKey::member(static_cast<InventoryRoot*>(&a), &InventoryRoot::hitfunscheck); };
  for (const RowCase& c : rowCases()) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    InventoryGame g(sceneOf(c));
    buildFixture(g, c);
    g.dragTo(c.item, areaCentre(g, c));
    // Taken right after the release, because the guard's delay at the end is counted from here and
    // the Return branch moves the clock in between.
    const rt::Micros released = g.runtime.clock.now();

    if (!c.flag.empty()) {
      EXPECT_TRUE(flag(c.flag)) << c.flag;
    }
    if (!c.target.empty()) {
      rt::Clip* t = g.ads().find(c.target);
      if (c.label.empty()) {
        EXPECT_EQ(t->currentFrame(), c.frame);
      } else {
        EXPECT_EQ(t->currentLabel(), c.label);
      }
      EXPECT_TRUE(t->isPlaying());
    }
    for (const auto& p : c.shown) EXPECT_TRUE(g.ads().find(p)->visible) << p;
    for (const auto& p : c.hidden) EXPECT_FALSE(g.ads().find(p)->visible) << p;
    // From here to the switch are the results shared by all three endings: the drag is over, the
    // pointer is back, the release handler is gone and the re-arm guard is set.
    EXPECT_EQ(g.stage().dragged(), nullptr);
    EXPECT_TRUE(g.stage().pointerVisible());
    EXPECT_FALSE(g.stage().on(rt::PointerType::Up).connected(releaseKey(g.ads())));
    EXPECT_TRUE(g.ads().abcdefgh);

    const IntList& held = g.ads().array;
    // A snapshot from the moment of release. The Return branch compares it after waiting, yet it
    // still tells whether the item was in the list before the wait.
    const bool stillHeld = std::find(held.begin(), held.end(), c.item) != held.end();
    switch (c.end) {
      case End::UseUp:
        EXPECT_FALSE(stillHeld);
        EXPECT_DOUBLE_EQ(g.item(c.item)->x, -500);
        EXPECT_FALSE(g.item(c.item)->visible);
        EXPECT_DOUBLE_EQ(g.proxy()->x, 1500);
        EXPECT_FALSE(g.ads().coomonboo);
        // A row marked unlocks has already released the lock at this point; the others still hold
        // it.
        EXPECT_EQ(g.locked(), !c.unlocks) << "the target's animation releases the lock";
        break;
      case End::HandOver:
        // The item stays in the list but hidden, and the proxy is made transparent instead of
        // being parked, with the guard and the lock left on.
        EXPECT_TRUE(stillHeld);
        EXPECT_FALSE(g.item(c.item)->visible);
        EXPECT_DOUBLE_EQ(g.proxy()->alpha, 0);
        EXPECT_TRUE(g.ads().coomonboo);
        EXPECT_TRUE(g.locked());
        break;
      case End::Return:
        // The guard drops at the release itself, while the item, the proxy and the lock are
        // checked after 70 ms, once the return is over.
        EXPECT_FALSE(g.ads().coomonboo);
        g.wait(70);
        EXPECT_EQ(stillHeld, !c.stackGoes);
        EXPECT_TRUE(g.item(c.item)->visible);
        EXPECT_DOUBLE_EQ(g.proxy()->x, 1500);
        EXPECT_DOUBLE_EQ(g.proxy()->alpha, 1);
        EXPECT_FALSE(g.locked());
        break;
    }
    // The re-arm guard: 100 ms after a use-up, 300 ms after the others.
    const double rearm = c.end == End::UseUp ? 100 : 300;
    // Stops just short of the deadline, then exactly on it: for a Return, 299,999 us and 300,000
    // us after the release. The 70 ms already waited there is below either, so the clock still
    // moves forward.
    g.runtime.clock.runUntil(released + rt::Scheduler::toMicros(rearm) - 1);
    EXPECT_TRUE(g.ads().abcdefgh) << "1 us before " << rearm << " ms";
    g.runtime.clock.runUntil(released + rt::Scheduler::toMicros(rearm));
    EXPECT_FALSE(g.ads().abcdefgh) << "at " << rearm << " ms";
  }
}

}  // namespace
}  // namespace velmora::test
