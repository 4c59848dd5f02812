// A tap on a bar item: the examine panel and its frames, the drag start,
// and the counted items' stacks.
#include "inventory_fixture.h"
#include "runtime/text_field.h"

namespace velmora::test {
namespace {

// Gives the count shown on a counted item. A missing clip or one of another type yields a readable
// placeholder, so the comparison fails with a message instead of a null access.
std::string countOf(InventoryGame& g, int id) {
  auto* t = dynamic_cast<rt::TextField*>(g.ads().find("pannals.content.md" + std::to_string(id) + ".gtxt"));
  return t ? t->text() : "(no gtxt)";
}

void tap(InventoryGame& g, int id) { g.tap(g.item(id)); }

TEST(ExaminePanel, EachExaminableItemOpensItsOwnFrame) {
  const std::pair<int, int> frames[] = {{1, 2},  {25, 3},  {11, 4},  {4, 5},   {7, 6},   {39, 7},  {18, 8},
                                        {8, 9},  {14, 10}, {37, 11}, {35, 12}, {16, 13}, {36, 14}, {41, 15}};
  for (auto [id, frame] : frames) {
    SCOPED_TRACE("item " + std::to_string(id));
    // A new game per item is needed, since an open panel does not switch to another item's frame.
    InventoryGame g;
    g.take(id);
    tap(g, id);
    EXPECT_EQ(g.panel()->currentFrame(), frame);
    EXPECT_DOUBLE_EQ(g.panel()->x, 420);
    EXPECT_DOUBLE_EQ(g.panel()->y, 230);
    EXPECT_EQ(g.ads().find("panel.btn") != nullptr, true) << "the close button is on every frame";
    // The frames whose content has a box with a hit area. Item 25 opens frame 3 and must have one;
    // item 1 opens frame 2 and must not.
    const bool hasBox = frame == 3 || frame == 4 || frame == 5 || frame == 7 || frame == 12 || frame == 15;
    EXPECT_EQ(g.ads().find("panel.box.hit") != nullptr, hasBox);
  }
}

TEST(ExaminePanel, OpeningLeavesTheItemInTheBarAndTheLockAlone) {
  InventoryGame g;
  g.take(25);
  // Pressing without releasing exposes the state in between: the panel is still closed, but
  // coomonboo is already set. The release then opens the panel and clears it.
  g.press(g.item(25));
  EXPECT_EQ(g.panel()->currentFrame(), 1) << "a press alone waits to see whether it is a tap";
  EXPECT_TRUE(g.ads().coomonboo);
  // Releases at the current pointer position, so no movement can turn the press into a drag.
  g.stage().pointerUp(g.stage().pointer());
  EXPECT_EQ(g.panel()->currentFrame(), 3);
  EXPECT_TRUE(g.ads().DragClip);
  EXPECT_FALSE(g.ads().coomonboo);
  EXPECT_FALSE(g.locked());
  EXPECT_TRUE(g.item(25)->visible);
  EXPECT_EQ(g.stage().dragged(), nullptr);
  EXPECT_DOUBLE_EQ(g.proxy()->x, 900);
  EXPECT_DOUBLE_EQ(g.proxy()->y, 0);
  EXPECT_EQ(g.ads().ans, 25);
}

TEST(ExaminePanel, TheSameItemAgainKeepsTheFrameAndItsContent) {
  InventoryGame g;
  g.take(25);
  tap(g, 25);
  rt::Clip* box = g.ads().find("panel.box");
  // Frame 2 serves as a mark. If the second tap entered the panel's frame anew, the box would be
  // another clip or back on its first frame.
  box->gotoAndStop(2);
  tap(g, 25);
  EXPECT_EQ(g.panel()->currentFrame(), 3);
  EXPECT_EQ(g.ads().find("panel.box"), box);
  EXPECT_EQ(box->currentFrame(), 2);
}

TEST(ExaminePanel, AnotherExaminableItemIsDraggedNotShown) {
  InventoryGame g;
  g.take(25);
  g.take(11);
  tap(g, 25);
  g.wait(400);  // past the re-arm guard of that tap's release
  // With the panel open on item 25, pressing item 11 starts the drag at once, without the pointer
  // having to move.
  g.press(g.item(11));
  EXPECT_EQ(g.panel()->currentFrame(), 3) << "no switch";
  EXPECT_FALSE(g.item(11)->visible);
  EXPECT_EQ(g.stage().dragged(), g.proxy());
  // The proxy shows the dragged item by standing on the frame whose number is the item's id.
  EXPECT_EQ(g.proxy()->currentFrame(), 11);
  EXPECT_FALSE(g.stage().pointerVisible());
  EXPECT_TRUE(g.locked());
  EXPECT_TRUE(g.ads().coomonboo);
}

// Runs each examinable item twice, with the panel closed and with its own frame open; in both
// cases the drag waits for the pointer to leave the slop.
TEST(ExaminePanel, APressThatMovesAwayDragsAnExaminableItemAndLeavesThePanelAsItWas) {
  const int examinable[] = {1, 25, 11, 4, 7, 39, 18, 8, 14, 37, 35, 16, 36, 41};
  for (int id : examinable) {
    for (bool panelOpen : {false, true}) {
      SCOPED_TRACE("item " + std::to_string(id) + (panelOpen ? ", its own frame open" : ", panel closed"));
      InventoryGame g;
      g.take(id);
      if (panelOpen) {
        tap(g, id);
        g.wait(400);
      }
      const int frameBefore = g.panel()->currentFrame();
      // Read before the press, because the moves below are offsets from the point where the
      // pointer went down.
      const rt::Point from = g.at(g.item(id));
      g.press(g.item(id));
      // This is about 9.4 units from the press point, since 8 and 5 give the square root of 89.
      g.stage().pointerMove({from.x + 8, from.y + 5});
      EXPECT_EQ(g.stage().dragged(), nullptr) << "still within the slop";
      // Now 13 units from the press point but only about 7.1 from the previous move, so the drag
      // starts only if the distance is measured from the press.
      g.stage().pointerMove({from.x + 13, from.y});
      EXPECT_EQ(g.stage().dragged(), g.proxy());
      EXPECT_EQ(g.proxy()->currentFrame(), id);
      EXPECT_FALSE(g.item(id)->visible);
      EXPECT_TRUE(g.locked());
      EXPECT_EQ(g.panel()->currentFrame(), frameBefore) << "the panel is left as it was";
      EXPECT_EQ(g.ads().DragClip, panelOpen);
      // Let go over the room, where nothing takes it: it comes back.
      g.stage().pointerMove({600, 300});
      g.stage().pointerUp({600, 300});
      g.wait(400);
      EXPECT_EQ(g.stage().dragged(), nullptr);
      EXPECT_TRUE(g.item(id)->visible);
      EXPECT_FALSE(g.locked());
      EXPECT_FALSE(g.ads().coomonboo);
      EXPECT_EQ(g.panel()->currentFrame(), frameBefore);
    }
  }
}

TEST(ExaminePanel, APressThatStaysWithinTheSlopIsATap) {
  InventoryGame g;
  g.take(41);
  const rt::Point from = g.at(g.item(41));
  g.press(g.item(41));
  // About 9.9 units away on the diagonal, still near enough for the release to count as a tap.
  g.stage().pointerMove({from.x + 7, from.y - 7});
  g.stage().pointerUp({from.x + 7, from.y - 7});
  EXPECT_EQ(g.panel()->currentFrame(), 15);
  EXPECT_EQ(g.stage().dragged(), nullptr);
  EXPECT_FALSE(g.locked());
  EXPECT_FALSE(g.ads().coomonboo);
  // The watch ended with the tap: a later move changes nothing.
  g.stage().pointerMove({400, 300});
  EXPECT_EQ(g.stage().dragged(), nullptr);
  EXPECT_TRUE(g.item(41)->visible);
}

TEST(ExaminePanel, ATapWhileTheGuardIsSetDoesNothing) {
  InventoryGame g;
  g.take(13);
  // Set by hand to stand for a gesture already under way. The press must then leave no trace of a
  // drag: no hidden item, no dragged clip and no lock.
  g.ads().coomonboo = true;
  g.press(g.item(13));
  EXPECT_TRUE(g.item(13)->visible);
  EXPECT_EQ(g.stage().dragged(), nullptr);
  EXPECT_FALSE(g.locked());
}

TEST(ExaminePanel, CloseButtonParksThePanelClosed) {
  InventoryGame g;
  g.take(1);
  tap(g, 1);
  g.click(g.ads().find("panel.btn"));
  EXPECT_FALSE(g.ads().DragClip);
  // Closed means frame 1 with x at 1500; y keeps the value it had while open.
  EXPECT_EQ(g.panel()->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(g.panel()->x, 1500);
  EXPECT_DOUBLE_EQ(g.panel()->y, 230);
  EXPECT_DOUBLE_EQ(g.proxy()->x, 900) << "the proxy stays parked until its next use";
}

TEST(ExaminePanel, ClueFramesSetTheirFlagsForGood) {
  struct Case {
    int item;
    bool* flag;
  };
  for (Case c : {Case{37, &MyVar::hint1}, Case{16, &MyVar::hint2}, Case{36, &MyVar::hint3}}) {
    SCOPED_TRACE("item " + std::to_string(c.item));
    InventoryGame g;
    g.take(c.item);
    // The flags are static members, so a value left over from an earlier case would show up here.
    EXPECT_FALSE(*c.flag);
    tap(g, c.item);
    EXPECT_TRUE(*c.flag);
    g.click(g.ads().find("panel.btn"));
    EXPECT_TRUE(*c.flag) << "closing does not clear it";
  }
}

TEST(CountedItems, DraggingSpendsOnePieceAndAFailedDropGivesItBack) {
  struct Case {
    double count;
    std::string during;
    bool visibleDuring;
    std::string after;
  };
  // With 3 pieces the drag leaves 2, the item stays visible and the failed drop restores 3. With 1
  // piece the count falls to 0 and the item hides until the piece returns.
  const Case cases[] = {
      {3, "2", true, "3"},
      {1, "0", false, "1"},
      // A stack held with its counter at 0 (saved while its last piece was
      // dragged) stays as it is, and a failed drop gives nothing back.
      {0, "0", true, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("a stack of " + std::to_string(int(c.count)));
    InventoryGame g;
    g.take(9);
    // The counter is written directly, so RoundtextFun has to run before the press to bring the
    // shown text in line with it.
    MyVar::RoundCount = c.count;
    g.ads().RoundtextFun();
    g.press(g.item(9));
    EXPECT_EQ(countOf(g, 9), c.during);
    EXPECT_EQ(g.item(9)->visible, c.visibleDuring);
    EXPECT_EQ(g.stage().dragged(), g.proxy());
    g.stage().pointerUp({300, 300});
    g.wait(50);
    EXPECT_EQ(countOf(g, 9), c.after);
    EXPECT_TRUE(g.item(9)->visible);
  }
}

TEST(CountedItems, ASecondPiecePlaysTheCountAnimationWithoutAFlyIn) {
  InventoryGame g;
  rt::Clip* piece = g.build("piece");
  // The handler does nothing; it is there so that the listener count has something to drop from
  // when the piece is taken.
  piece->on(rt::PointerType::Down).connect(rt::ListenerKey::named(piece, "take"), [](const rt::PointerEvent&) {});
  MyVar::RoundCount = 1;
  g.take(9);
  g.ads().RoundtextFun();
  g.stage().pointerMove({200, 260});
  g.ads().takeCountedPiece(9, MyVar::round2, *piece);
  EXPECT_DOUBLE_EQ(MyVar::round2, 1);
  // The counter goes from 1 to 2 at once, while the text keeps showing 1 until the animation ends.
  // The two must not be assumed equal while the lock is on.
  EXPECT_DOUBLE_EQ(MyVar::RoundCount, 2);
  EXPECT_FALSE(piece->visible);
  EXPECT_EQ(piece->on(rt::PointerType::Down).size(), 0u) << "the piece stops listening";
  EXPECT_TRUE(g.locked());
  EXPECT_EQ(countOf(g, 9), "1") << "the text changes only when the proxy vanishes";
  // The condition is polled once per frame, so the time may run past 500 ms by part of a frame,
  // which the upper bound allows for. On a timeout tickUntil returns -1 and the lower bound fails.
  const double grown = g.tickUntil([&] { return g.proxy()->x == 470; });
  EXPECT_GE(grown, 500);
  EXPECT_LT(grown, 540);
  EXPECT_DOUBLE_EQ(g.proxy()->y, 230);
  EXPECT_DOUBLE_EQ(g.proxy()->scaleX, 3);
  // The two waits bracket the end of the animation: the text is still old 150 ms after the proxy
  // reaches its place and new by 250 ms.
  g.wait(150);
  EXPECT_EQ(countOf(g, 9), "1");
  g.wait(100);
  EXPECT_DOUBLE_EQ(g.proxy()->x, -500);
  EXPECT_DOUBLE_EQ(g.proxy()->scaleX, 1);
  EXPECT_EQ(countOf(g, 9), "2");
  EXPECT_FALSE(g.locked());
  EXPECT_EQ(g.ads().array, IntList{9}) << "the stack does not move";
}

TEST(CountedItems, TheFirstPieceAfterAUsedUpStackFliesIn) {
  InventoryGame g;
  rt::Clip* piece = g.build("piece");
  // With the counter at 0 and item 9 not in the bar, the piece starts a new stack: it joins the
  // list and its text is right at once, unlike a second piece.
  MyVar::RoundCount = 0;
  g.ads().takeCountedPiece(9, MyVar::round3, *piece);
  EXPECT_DOUBLE_EQ(MyVar::RoundCount, 1);
  EXPECT_EQ(countOf(g, 9), "1");
  EXPECT_EQ(g.ads().array, IntList{9});
  EXPECT_TRUE(g.locked());
  // The same time that take() allows for a fly-in and slide, after which the item must rest in the
  // first slot with the lock released.
  g.wait(1500);
  EXPECT_DOUBLE_EQ(g.item(9)->y, bar::slotY(0));
  EXPECT_FALSE(g.locked());
}

}  // namespace
}  // namespace velmora::test
