// Releases in play: a release on nothing, the re-arm guard, the counted
// pieces in their sockets, the glass and item 26 with their several uses,
// the assembly's seven uses, and no release resolved after the freeze.
#include <algorithm>

#include "drop_cases.h"
#include "inventory/drop_table.h"
#include "rooms/room_view.h"
#include "runtime/text_field.h"

namespace velmora::test {
namespace {

// Asks the bar's list and not the clip: a dragged item's clip is hidden while its id stays listed.
bool held(InventoryGame& g, int id) {
  const IntList& a = g.ads().array;
  return std::find(a.begin(), a.end(), id) != a.end();
}

// Rows count from 1 and the list from 0. This relies on the cases standing in row order, and at()
// throws for a number out of range.
const RowCase& rowCase(int n) { return rowCases().at(n - 1); }

// A hit area's centre on the stage.
rt::Point centreOf(InventoryGame& g, const char* path) { return g.at(g.ads().find(path)); }

TEST(DropRelease, OnEmptySpaceTheItemComesBackAndTheLockIsOff) {
  struct Case {
    int item;
    double count;  // for a counted item, the stack's size
  };
  for (Case c : {Case{13, 0}, Case{9, 2}}) {
    SCOPED_TRACE("item " + std::to_string(c.item));
    InventoryGame g;
    if (c.count) MyVar::RoundCount = c.count;
    g.take(c.item);
    g.dragTo(c.item, {300, 400});
    EXPECT_EQ(g.ads().valx, int(g.at(g.item(c.item)).x)) << "the drag began there";
    EXPECT_FALSE(g.locked()) << "the fall-through releases the lock at once";
    EXPECT_TRUE(g.ads().abcdefgh);
    const double back = g.tickUntil([&] { return g.proxy()->x == 1500; });
    EXPECT_GE(back, 10);
    // The 10 ms delay is served on the next frame. A frame at 30 per second lasts 33.3 ms, so with
    // 1 ms of slack the limit is 10 + 33.3 + 1 = 44.3 ms.
    EXPECT_LT(back, 10 + 1000.0 / 30 + 1) << "back on the first frame after 0.01 s";
    EXPECT_DOUBLE_EQ(g.proxy()->alpha, 1);
    EXPECT_TRUE(g.item(c.item)->visible);
    EXPECT_FALSE(g.locked());
    EXPECT_FALSE(g.ads().coomonboo);
    EXPECT_TRUE(held(g, c.item));
    if (c.count) {
      EXPECT_DOUBLE_EQ(MyVar::RoundCount, c.count) << "a counted item gets its piece back";
    }
    g.wait(100);
    EXPECT_FALSE(g.ads().abcdefgh);
  }
}

TEST(DropRelease, AReleaseInsideTheReArmGuardIsIgnored) {
  struct Case {
    const char* what;
    int row;       // 0: a release on nothing
    double guard;  // how long abcdefgh stays set
  };
  for (Case c : {Case{"the fall-through", 0, 100}, Case{"a use-up", 1, 100}, Case{"a return", 8, 300}}) {
    SCOPED_TRACE(c.what);
    InventoryGame g(c.row ? rowCase(c.row).scene.c_str() : "main");
    g.take(30);  // the item of the next drag
    if (c.row) {
      buildFixture(g, rowCase(c.row));
      g.dragTo(rowCase(c.row).item, areaCentre(g, rowCase(c.row)));
    } else {
      g.take(13);
      g.dragTo(13, {300, 400});
    }
    const rt::Micros resolved = g.runtime.clock.now();
    g.wait(40);
    g.ads().EnabledFunc();  // the use-up's target would release the lock at its end
    ASSERT_TRUE(g.ads().abcdefgh);
    // Starts a new drag and lets it go inside the guard. That release is dropped, not kept for
    // later: the drag goes on until another pointerUp arrives after the guard has ended.
    g.press(g.item(30));
    g.stage().pointerUp({300, 420});
    EXPECT_EQ(g.stage().dragged(), g.proxy()) << "the drag goes on";
    EXPECT_FALSE(g.item(30)->visible);
    g.runtime.clock.runUntil(resolved + rt::Scheduler::toMicros(c.guard + 5));
    g.stage().pointerUp({300, 420});
    EXPECT_EQ(g.stage().dragged(), nullptr) << "the first release after the guard is resolved";
    g.wait(60);
    EXPECT_TRUE(g.item(30)->visible);
    EXPECT_TRUE(held(g, 30));
  }
}

TEST(DropRelease, ReArmDelaysFollowTheRowThatWon) {
  // The guard set by the resolution itself, measured from the release.
  for (int row : {1, 2, 8, 26}) {
    SCOPED_TRACE("row " + std::to_string(row));
    const RowCase& c = rowCase(row);
    InventoryGame g(c.scene.empty() ? "f2" : c.scene.c_str());
    buildFixture(g, c);
    g.dragTo(c.item, areaCentre(g, c));
    const rt::Micros at = g.runtime.clock.now();
    // Row 1 uses its item up. Row 2 hands its item over and rows 8 and 26 return theirs, and these
    // three share the longer guard, which is checked 5 ms before and after its end.
    const double guard = c.end == End::UseUp ? 100 : 300;
    g.runtime.clock.runUntil(at + rt::Scheduler::toMicros(guard - 5));
    EXPECT_TRUE(g.ads().abcdefgh);
    g.runtime.clock.runUntil(at + rt::Scheduler::toMicros(guard + 5));
    EXPECT_FALSE(g.ads().abcdefgh);
  }
}

TEST(DropRelease, ThreeRoundPiecesFillTheSocketAndOpenIt) {
  InventoryGame g("f3");
  buildFixture(g, rowCase(8));
  // The fixture of row 8 builds only d1 and sets two pieces. The other two sockets and a third
  // piece are added here, and the number shown is renewed after the count changes.
  for (const char* d : {"dor4.dor.m2.box.d2", "dor4.dor.m2.box.d3"}) g.build(d)->visible = false;
  MyVar::RoundCount = 3;
  g.ads().RoundtextFun();
  const rt::Point socket = centreOf(g, "dor4.dor.m2.box.hit");
  const char* sockets[] = {"dor4.dor.m2.box.d1", "dor4.dor.m2.box.d2", "dor4.dor.m2.box.d3"};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("piece " + std::to_string(k + 1));
    g.dragTo(9, socket);
    const rt::Micros dropped = g.runtime.clock.now();
    // After piece k + 1 exactly the first k + 1 sockets show. With k = 1, d1 and d2 are visible,
    // d3 is not, and 2 - 1 = 1 piece is left.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(g.ads().find(sockets[j])->visible, j <= k) << sockets[j];
    EXPECT_DOUBLE_EQ(MyVar::RoundCount, 2 - k);
    EXPECT_EQ(held(g, 9), k < 2) << "the stack leaves the bar with its last piece";
    g.runtime.clock.runUntil(dropped + rt::Scheduler::toMicros(90));
    EXPECT_FALSE(MyVar::round_hit);
    g.runtime.clock.runUntil(dropped + rt::Scheduler::toMicros(110));
    EXPECT_EQ(MyVar::round_hit, k == 2) << "100 ms after the third piece";
    EXPECT_EQ(g.ads().find("dor4.dor.m2.box")->isPlaying(), k == 2) << "and the socket opens";
    // Together with the 110 ms above this goes past the 300 ms guard of a returned item; without
    // it the next piece's release would be ignored.
    g.wait(300);
  }
}

TEST(DropRelease, TheSymbolStackOpensTheOctopusThenTheEgg) {
  InventoryGame g("f2");
  MyVar::SymbolCount = 2;
  g.take(4);
  g.take(11);
  g.take(10);
  g.ads().SymboltextFun();
  g.tap(g.item(11));
  ASSERT_EQ(g.panel()->currentFrame(), 4);
  g.dragTo(10, centreOf(g, "panel.box.hit"));
  EXPECT_TRUE(MyVar::injuct1_hit);
  EXPECT_EQ(g.ads().find("panel.box")->currentFrame(), 2);
  EXPECT_TRUE(held(g, 10)) << "one piece is left";
  g.wait(400);
  EXPECT_FALSE(g.locked());
  g.click(g.ads().find("panel.btn"));
  // Each of the two items opens the panel at its own frame, item 11 at 4 and item 4 at 5, so the
  // same box path belongs to row 26 first and to row 27 now.
  g.tap(g.item(4));
  ASSERT_EQ(g.panel()->currentFrame(), 5);
  g.dragTo(10, centreOf(g, "panel.box.hit"));
  EXPECT_TRUE(MyVar::injuct2_hit);
  EXPECT_FALSE(held(g, 10)) << "after the second the stack leaves the bar";
  EXPECT_DOUBLE_EQ(g.item(10)->x, 1500);
  EXPECT_DOUBLE_EQ(g.item(10)->y, 1500);
}

TEST(DropRelease, TheGlassUsesTheFirstRowThatItsClicksAllow) {
  struct Case {
    bool click5, click6;
    int row;
  };
  // Rows 4 and 5 share their area and frames. With both clicks set the conditions of both hold and
  // the earlier row wins; with click5 off only row 5 is left.
  for (Case c : {Case{true, true, 4}, Case{false, true, 5}}) {
    SCOPED_TRACE("row " + std::to_string(c.row));
    InventoryGame g("f2");
    buildFixture(g, rowCase(4));
    MyVar::click5 = c.click5;
    MyVar::click6 = c.click6;
    // firstMatch is called here without any drag or release, so the proxy has to be put on the
    // area by hand first.
    proxyOnArea(g, rowCase(4));
    EXPECT_EQ(drop::firstMatch(g.ads(), 2), &drop::table().at(c.row - 1));
  }
}

TEST(DropRelease, TheGlassStaysUntilItsThirdUse) {
  InventoryGame g("f2");
  buildFixture(g, rowCase(5));
  g.dragTo(2, areaCentre(g, rowCase(5)));
  EXPECT_TRUE(g.ads().coomonboo) << "handed over to the glass box";
  MyVar::glass2_hit = true;  // the box's first animation is done
  g.ads().glassfun();
  g.wait(60);
  EXPECT_TRUE(held(g, 2));
  EXPECT_TRUE(g.item(2)->visible);
  EXPECT_FALSE(g.locked());
  MyVar::glass1_hit = MyVar::glass3_hit = true;
  // The lock is put on by hand so that the last check shows glassfun itself releasing it as it
  // consumes the item, now that all three glass flags are set.
  g.ads().DisabledFunc();
  g.ads().glassfun();
  EXPECT_FALSE(held(g, 2));
  EXPECT_DOUBLE_EQ(g.item(2)->x, 1500);
  EXPECT_FALSE(g.ads().coomonboo);
  EXPECT_FALSE(g.locked());
}

// The scene sets usi1_hit and the mirror sets blue_hit. The use that comes first finds the other
// flag unset and the item comes back; the second finds both set and the item leaves the bar.
TEST(DropRelease, ItemTwentySixIsConsumedByWhicheverOfItsUsesComesSecond) {
  for (bool sceneFirst : {true, false}) {
    SCOPED_TRACE(sceneFirst ? "the scene target first" : "the mirror first");
    InventoryGame g("f4");
    buildFixture(g, rowCase(22));
    g.take(41);
    auto onScene = [&] {
      g.dragTo(26, areaCentre(g, rowCase(22)));
      EXPECT_TRUE(MyVar::usi1_hit);
    };
    auto onMirror = [&] {
      g.tap(g.item(41));
      ASSERT_EQ(g.panel()->currentFrame(), 15);
      g.dragTo(26, centreOf(g, "panel.box.hit"));
      EXPECT_TRUE(MyVar::blue_hit);
      EXPECT_TRUE(g.ads().coomonboo) << "handed over to the mirror";
      g.wait(400);  // the mirror's animation asks usifun as it ends
      g.click(g.ads().find("panel.btn"));
    };
    if (sceneFirst) {
      onScene();
      g.wait(400);
      EXPECT_TRUE(held(g, 26)) << "blue_hit is not set yet: it comes back";
      EXPECT_TRUE(g.item(26)->visible);
      onMirror();
    } else {
      onMirror();
      EXPECT_TRUE(held(g, 26)) << "usi1_hit is not set yet: it comes back";
      g.wait(400);
      onScene();
    }
    g.wait(60);
    EXPECT_FALSE(held(g, 26));
    EXPECT_DOUBLE_EQ(g.item(26)->x, 1500);
    EXPECT_FALSE(g.ads().coomonboo);
    EXPECT_FALSE(g.locked());
  }
}

TEST(DropRelease, TheSeventhAssemblyUseCompletesItHalfASecondLater) {
  for (int last : {42, 27}) {
    SCOPED_TRACE("last " + std::to_string(last));
    InventoryGame g("f4");
    buildFixture(g, rowCase(18));
    for (const char* p : {"tupe2", "bot", "gas", "d1", "d2", "d3"}) g.build(std::string("dor5.dor.m3.box.") + p);
    // Item 26 leaves the bar here only if its mirror use is already done; without this flag it
    // would come back and the held check below would fail.
    MyVar::blue_hit = true;
    const rt::Point target = areaCentre(g, rowCase(18));
    std::vector<int> uses = {3, 29, 28, 17, 26, last == 42 ? 27 : 42, last};
    for (std::size_t i = 0; i < uses.size(); ++i) {
      SCOPED_TRACE("item " + std::to_string(uses[i]));
      if (uses[i] != 3) g.take(uses[i]);
      g.dragTo(uses[i], target);
      EXPECT_FALSE(held(g, uses[i]));
      const rt::Micros used = g.runtime.clock.now();
      g.ads().EnabledFunc();  // as the slot's animation would
      if (i + 1 < uses.size()) {
        // 600 ms goes past the 500 ms late check, which must have found the assembly incomplete,
        // and past the re-arm guard, so that the next release counts.
        g.wait(600);
        EXPECT_FALSE(MyVar::all_hit);
        continue;
      }
      g.runtime.clock.runUntil(used + rt::Scheduler::toMicros(490));
      EXPECT_FALSE(MyVar::all_hit);
      g.runtime.clock.runUntil(used + rt::Scheduler::toMicros(510));
      EXPECT_TRUE(MyVar::all_hit);
      EXPECT_TRUE(g.ads().find("dor5.dor.m3.box")->isPlaying());
    }
  }
}

TEST(DropRelease, TheBoxOnTheSocketReArmsTheRoomView) {
  InventoryGame g("f4");
  rt::Clip* frame = g.build("dor5");
  rt::Timeline t;
  for (int k = 1; k <= 4; ++k) {
    t.place(rt::numberedName("m", k),
            [] { return rt::ClipPtr(makeProbe({.tag = "m", .timeline = stubTimeline(), .scripts = {}}, nullptr)); },
            1, 1);
  }
  // One rule for each of m1 to m4, at index K - 1, so rules[3] is the gate of m4 and keeps it shut
  // until box_hit is set.
  std::vector<HotspotRule> rules(4);
  rules[3].gate = [] { return MyVar::box_hit; };
  auto view = rt::Clip::create<RoomView>(t, rules);
  view->setName("dor");
  frame->addChild(view);
  // Has to come after the view is added: the fixture then finds the view's own m4 and does not
  // build another, which the parent check below confirms.
  buildFixture(g, rowCase(15));
  rt::Clip* m4 = g.ads().find("dor5.dor.m4");
  ASSERT_EQ(m4->parent(), view.get());
  EXPECT_FALSE(m4->handCursor);
  g.dragTo(30, areaCentre(g, rowCase(15)));
  EXPECT_TRUE(MyVar::box_hit);
  EXPECT_TRUE(m4->handCursor) << "m4 can be pressed at once";
  EXPECT_FALSE(g.fakes.log.contains("drop row 15")) << "the room view it re-arms is found";
}

TEST(DropRelease, AfterTheFreezeNoReleaseIsResolved) {
  InventoryGame g("main");
  buildFixture(g, rowCase(1));
  // The drag is under way before the freeze and the row's conditions hold, so a resolved release
  // would set puchi_hit and start the guard; neither may happen.
  g.press(g.item(13));
  ASSERT_EQ(g.stage().dragged(), g.proxy());
  g.ads().allremovedfuns();
  rt::Point target = areaCentre(g, rowCase(1));
  g.stage().pointerMove(target);
  g.stage().pointerUp(target);
  EXPECT_FALSE(MyVar::puchi_hit);
  EXPECT_TRUE(held(g, 13));
  EXPECT_FALSE(g.ads().abcdefgh);
}

}  // namespace
}  // namespace velmora::test
