// The inventory bar: the fly-in of a taken item, the re-layout, the
// consume operations, scrolling, the restore at game set-up and the
// end-of-game freeze.
#include <cmath>

#include "art/item_art.h"
#include "inventory_fixture.h"

namespace velmora::test {
namespace {

using bar::kSlotX;
using bar::slotY;

constexpr double kItemHalf = art::kItemSize / 2;

// One frame of the proxy: t is in seconds from the start of the trace, scale is the horizontal
// scale alone, and locked is the input lock in that same frame.
struct Sample {
  double t, x, y, scale;
  bool locked;
};

// The proxy frame by frame until `ms` have passed.
std::vector<Sample> traceProxy(InventoryGame& g, double ms) {
  std::vector<Sample> out;
  const double start = g.runtime.clock.nowSeconds();
  // The clock counts in seconds and ms in milliseconds. The time is tested before the tick, so the
  // last sample can lie at or just past the limit.
  while (g.runtime.clock.nowSeconds() - start < ms / 1000) {
    g.tick();
    rt::Clip* p = g.proxy();
    out.push_back({g.runtime.clock.nowSeconds() - start, p->x, p->y, p->scaleX, g.locked()});
  }
  return out;
}

// A single sample has to match position and scale together, each within 0.01. Only whole frames
// are compared, so a point that the proxy crosses between two frames does not count.
bool passes(const std::vector<Sample>& trace, double x, double y, double scale) {
  for (const Sample& s : trace) {
    if (std::fabs(s.x - x) < 0.01 && std::fabs(s.y - y) < 0.01 && std::fabs(s.scale - scale) < 0.01) return true;
  }
  return false;
}

// The fly-in's last leg runs straight from (450, 217) to (40, 110), and the
// proxy is parked in the step that it arrives; so the last sample before
// the parking lies on that line, most of the way along.
bool headsForTheCorner(const std::vector<Sample>& trace) {
  // Begins at 1 because each sample is compared with the one before it. The first step from
  // elsewhere to x -500 decides the answer; a trace without such a step gives false.
  for (std::size_t i = 1; i < trace.size(); ++i) {
    if (trace[i].x != -500 || trace[i - 1].x == -500) continue;
    const Sample& s = trace[i - 1];
    // Share of the leg already covered, from 0 at x 450 to 1 at x 40. A sample at x 122 gives 328
    // / 410 = 0.8, and its y should then be 217 - 0.8 * 107 = 131.4.
    double along = (450 - s.x) / (450 - 40);
    return along > 0.75 && std::fabs(s.y - (217 - along * (217 - 110))) < 0.5 && std::fabs(s.scale - 0.8) < 0.01;
  }
  return false;
}

TEST(InventoryBar, FirstItemFliesInAndLandsInSlotZero) {
  InventoryGame g;
  g.stage().pointerMove({200, 300});
  g.ads().subtakeInv(30);
  EXPECT_EQ(g.ads().array, IntList{30});
  EXPECT_EQ(g.proxy()->currentFrame(), 30);
  EXPECT_DOUBLE_EQ(g.proxy()->x, 200) << "the fly-in starts at the pointer";
  EXPECT_TRUE(g.locked());
  EXPECT_DOUBLE_EQ(g.item(30)->y, bar::kPickUpY);
  EXPECT_DOUBLE_EQ(g.item(30)->x, bar::kNotHeldX) << "out of view until the fly-in ends";

  auto trace = traceProxy(g, 1250);
  EXPECT_TRUE(passes(trace, 450, 217, 4)) << "grows to 4 in the middle of the play area";
  EXPECT_TRUE(passes(trace, 450, 217, 0.8)) << "shrinks to 0.8 there";
  EXPECT_TRUE(headsForTheCorner(trace)) << "then goes to the corner point";
  for (const Sample& s : trace) {
    // The lock goes off somewhere between 1.1 s and the end of the trace at about 1.25 s. Samples
    // in that span are not judged, so the test does not depend on the exact frame.
    if (s.t < 1.1) {
      EXPECT_TRUE(s.locked) << "the lock holds for the whole fly-in, at " << s.t;
    }
  }
  EXPECT_DOUBLE_EQ(g.proxy()->x, -500);
  EXPECT_DOUBLE_EQ(g.proxy()->scaleX, 0.8);
  EXPECT_FALSE(g.locked());
  EXPECT_DOUBLE_EQ(g.item(30)->x, kSlotX);
  // The item's x is set by the time the trace ends, but its y, which started at kPickUpY, gets
  // another 350 ms to reach the slot.
  g.wait(350);
  EXPECT_DOUBLE_EQ(g.item(30)->y, slotY(0));
}

// No frame is ticked between the takes and the read, so the list has to be stored by subtakeInv
// itself and not when a fly-in ends. The second take even comes while the first item is still
// flying.
TEST(InventoryBar, PickUpWritesTheHeldListToTheDeviceAtOnce) {
  InventoryGame g;
  g.ads().subtakeInv(13);
  g.ads().subtakeInv(30);
  auto bytes = g.fakes.disk.read(MyVar::kStoreName);
  ASSERT_TRUE(bytes);
  std::string error;
  auto record = rt::KeyValueStore::decode(*bytes, error);
  ASSERT_TRUE(record) << error;
  bool found = false;
  for (const auto& [key, value] : *record) {
    if (key != "array") continue;
    found = true;
    EXPECT_EQ(value, rt::StoreValue(IntList{30, 13}));
  }
  EXPECT_TRUE(found);
}

TEST(InventoryBar, ASecondItemTakesSlotZeroAndTheFirstSlidesOn) {
  InventoryGame g;
  g.take(30);
  g.ads().subtakeInv(13);
  EXPECT_EQ(g.ads().array, (IntList{13, 30}));
  ASSERT_GT(g.tickUntil([&] { return g.item(13)->x == kSlotX; }), 1000) << "the fly-in ends";
  // 130 ms falls inside the slide, so item 30 must be strictly between the two slots; the 200 ms
  // that follow bring the total to 330 and let it finish.
  g.wait(130);
  EXPECT_GT(g.item(30)->y, slotY(0)) << "mid-slide";
  EXPECT_LT(g.item(30)->y, slotY(1));
  g.wait(200);
  EXPECT_DOUBLE_EQ(g.item(13)->y, slotY(0));
  EXPECT_DOUBLE_EQ(g.item(30)->y, slotY(1));
  EXPECT_DOUBLE_EQ(g.item(30)->x, kSlotX);
}

TEST(InventoryBar, TakingAnItemAlreadyHeldMovesItToTheFront) {
  // A stack saved while one of its pieces was being dragged is held with
  // its counter at 0; the next piece takes it again.
  InventoryGame g;
  g.ads().array = {9, 30};
  g.ads().restoreInventoryLayout();
  g.take(30);
  EXPECT_EQ(g.ads().array, (IntList{30, 9}));
}

TEST(InventoryBar, ConsumeOperationsCloseTheGap) {
  struct Case {
    const char* what;
    IntList held;
    void (Ads::*consume)();
    int item;
    IntList after;
  };
  // Each case pairs an operation with the item it removes. The last one consumes item 1 while it
  // is not held: the list stays as it is, yet the item's clip is still put at (1500, 1500).
  const Case cases[] = {
      {"slot 0 of three", {36, 13, 30}, &Ads::clue2fun, 36, {13, 30}},
      {"the middle one", {36, 4, 30}, &Ads::eggfun, 4, {36, 30}},
      {"the last one", {36, 4, 26}, &Ads::obj26TakeFun, 26, {36, 4}},
      {"an item not held", {36, 4, 26}, &Ads::gasfun, 1, {36, 4, 26}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InventoryGame g;
    g.ads().array = c.held;
    g.ads().restoreInventoryLayout();
    (g.ads().*c.consume)();
    EXPECT_EQ(g.ads().array, c.after);
    EXPECT_DOUBLE_EQ(g.item(c.item)->x, 1500);
    EXPECT_DOUBLE_EQ(g.item(c.item)->y, 1500);
    g.wait(350);
    for (std::size_t k = 0; k < c.after.size(); ++k) {
      EXPECT_DOUBLE_EQ(g.item(c.after[k])->y, slotY(int(k))) << "item " << c.after[k];
    }
  }
}

TEST(InventoryBar, UpArrowScrollsFourPagesAndDownArrowBringsItBack) {
  InventoryGame g;
  // Seventeen held items: the last one alone on the fifth page.
  for (int id = 1; id <= 17; ++id) g.ads().array.push_back(id);
  rt::Clip* up = g.ads().find("pannals.Up_Arr");
  rt::Clip* down = g.ads().find("pannals.Down_Arr");
  EXPECT_EQ(down->currentFrame(), 2) << "at the top the down arrow shows it cannot scroll";
  // A page holds four slots, so the seventeenth item, index 16, is on page 16 / 4 = 4, at 4 * -347
  // = -1388. The fifth click repeats that value because there is no further page to show.
  const double ups[] = {-347, -694, -1041, -1388, -1388};
  for (double want : ups) {
    const bool moves = g.content()->y > bar::kUpBound;
    g.click(up);
    EXPECT_EQ(g.locked(), moves) << "the scroll runs under the input lock";
    g.wait(600);
    EXPECT_DOUBLE_EQ(g.content()->y, want);
    EXPECT_FALSE(g.locked());
  }
  EXPECT_EQ(up->currentFrame(), 2) << "past the bound the up arrow shows it cannot scroll";
  EXPECT_EQ(down->currentFrame(), 1);
  for (double want : {-1041.0, -694.0, -347.0, 0.0, 0.0}) {
    g.click(down);
    g.wait(600);
    EXPECT_DOUBLE_EQ(g.content()->y, want);
  }
  EXPECT_EQ(up->currentFrame(), 1);
  EXPECT_EQ(down->currentFrame(), 2);
}

// The up arrow never scrolls on to a page with nothing held on it.
TEST(InventoryBar, UpArrowStopsAtThePageOfTheLastHeldItem) {
  InventoryGame g;
  rt::Clip* up = g.ads().find("pannals.Up_Arr");
  g.click(up);
  EXPECT_FALSE(g.locked()) << "nothing held: no page to scroll to";
  g.wait(600);
  EXPECT_DOUBLE_EQ(g.content()->y, 0);
  // Only the list is assigned, with no layout call, so the arrow has to take its limit from the
  // list as it is now. Index 4 is on page 4 / 4 = 1, hence one step to -347.
  g.ads().array = {1, 2, 3, 4, 5};
  g.click(up);
  g.wait(600);
  EXPECT_DOUBLE_EQ(g.content()->y, -347) << "the fifth item's page";
  EXPECT_EQ(up->currentFrame(), 2) << "no page beyond it";
  g.click(up);
  EXPECT_FALSE(g.locked());
  g.wait(600);
  EXPECT_DOUBLE_EQ(g.content()->y, -347);
}

TEST(InventoryBar, PickUpWhileScrolledLandsInSlotZeroOfTheContent) {
  InventoryGame g;
  g.ads().array = {1, 2, 3, 4, 5};
  g.click(g.ads().find("pannals.Up_Arr"));
  g.wait(600);
  ASSERT_DOUBLE_EQ(g.content()->y, -347);
  g.ads().subtakeInv(30);
  auto trace = traceProxy(g, 1250);
  EXPECT_TRUE(headsForTheCorner(trace)) << "the fly-in's end point does not follow the scroll";
  g.wait(350);
  EXPECT_DOUBLE_EQ(g.item(30)->y, slotY(0));
  // The slot is a place within the content, which stays scrolled, so on the stage the item lies
  // 347 higher: a pick-up does not bring the bar back to its top.
  EXPECT_DOUBLE_EQ(g.item(30)->localToStage({0, 0}).y, slotY(0) - 347);
}

TEST(InventoryBar, TheBarShowsAPageOfSlotsBetweenItsArrows) {
  InventoryGame g;
  for (int k = 0; k < bar::kVisibleSlots; ++k) ASSERT_NE(g.marker(k), nullptr) << "nn" << k;
  // At the deepest scroll the last visible slot still lies in the window.
  EXPECT_LT(slotY(bar::kVisibleSlots - 1) - 4 * bar::kScrollStep, bar::kWindowBottom);
  EXPECT_GT(slotY(bar::kVisibleSlots - 4) - 4 * bar::kScrollStep, bar::kWindowTop);
  // The arrows' bands cover the slots next to the window.
  rt::Rect upBand = g.ads().find("pannals.Up_Arr")->stageBounds();
  rt::Rect downBand = g.ads().find("pannals.Down_Arr")->stageBounds();
  EXPECT_LE(upBand.bottom(), bar::kWindowTop + 1);
  // slotY(-1) is where the item before the page's first one stands. The band has to reach down to
  // that item's bottom edge, or part of it would show above the window.
  EXPECT_GE(upBand.bottom(), slotY(-1) + kItemHalf);
  EXPECT_LE(downBand.y, slotY(bar::kSlotsPerPage) - kItemHalf);
}

TEST(InventoryBar, RestorePlacesTheHeldItemsAtOnceAndShowsTheCounts) {
  InventoryGame g;
  g.ads().array = {13, 30, 9, 10};
  MyVar::RoundCount = 2;
  MyVar::SymbolCount = 1;
  g.ads().showCountedItemCounts();
  g.ads().restoreInventoryLayout();
  for (int k = 0; k < 4; ++k) {
    rt::Clip* it = g.item(g.ads().array[k]);
    EXPECT_DOUBLE_EQ(it->x, kSlotX);
    EXPECT_DOUBLE_EQ(it->y, slotY(k)) << "no slide";
  }
  auto text = [&](int id) {
    auto* t = dynamic_cast<rt::TextField*>(g.ads().find("pannals.content.md" + std::to_string(id) + ".gtxt"));
    return t ? t->text() : "(no gtxt)";
  };
  EXPECT_EQ(text(9), "2");
  EXPECT_EQ(text(10), "1");
}

TEST(InventoryBar, RestoreLeavesOutIdsNoBarCanShow) {
  InventoryGame g;
  // 99 and 0 match no bar item and the second 13 is a duplicate. The first 13 and the order
  // survive, so 30 goes from index 4 to slot 1.
  g.ads().array = {13, 99, 13, 0, 30};
  g.ads().restoreInventoryLayout();
  EXPECT_EQ(g.ads().array, (IntList{13, 30}));
  EXPECT_TRUE(g.fakes.log.contains("3 item(s) wrongly (99, 13, 0)")) << testing::PrintToString(g.fakes.log.lines());
  EXPECT_DOUBLE_EQ(g.item(30)->y, slotY(1));
}

TEST(InventoryBar, AGameAfterTheEndScreenStartsWithAnEmptyBar) {
  InventoryGame g;
  g.take(30);
  g.take(13);
  g.ads().gotoAndStop("finalpages");
  g.ads().playNow({});
  g.ads().nxtpage({});
  ASSERT_EQ(g.ads().currentLabel(), "main");
  g.ads().showCountedItemCounts();
  g.ads().restoreInventoryLayout();
  EXPECT_TRUE(g.ads().array.empty());
  for (int id : {13, 30}) EXPECT_DOUBLE_EQ(g.item(id)->x, bar::kNotHeldX) << "item " << id << " is out of view";
}

TEST(InventoryBar, AfterTheEndOfGameFreezeNothingAnswers) {
  InventoryGame g;
  g.take(13);
  g.ads().allremovedfuns();
  EXPECT_TRUE(g.ads().gameStatus);
  EXPECT_FALSE(g.runtime.clock.active(g.ads().gid));
  EXPECT_FALSE(g.ads().child("Right_btn")->on(rt::PointerType::Down).connected(
      rt::ListenerKey::member(&g.ads(), &Ads::Right_btnFun)));
  EXPECT_FALSE(g.ads().child("pause_btn")->on(rt::PointerType::Down).connected(
      rt::ListenerKey::member(&g.ads(), &Ads::pauseGame)));
  // The buttons are checked by their listeners, the bar item by trying a drag: it must not end up
  // hidden, lock the input or leave the list.
  g.dragTo(13, kTargetAt);
  EXPECT_FALSE(g.ads().coomonboo) << "the tap did nothing";
  EXPECT_TRUE(g.item(13)->visible);
  EXPECT_FALSE(g.locked());
  EXPECT_EQ(g.ads().array, IntList{13});
}

TEST(InventoryBar, APressStillDecidingWhenPlayFreezesBecomesNoDrag) {
  InventoryGame g;
  g.take(41);
  const rt::Point from = g.at(g.item(41));
  g.press(g.item(41));
  g.ads().allremovedfuns();
  g.stage().pointerMove({from.x + 40, from.y});
  g.stage().pointerUp({from.x + 40, from.y});
  EXPECT_EQ(g.stage().dragged(), nullptr);
  EXPECT_TRUE(g.item(41)->visible);
  EXPECT_FALSE(g.locked());
  // Item 41 opens the panel when it is tapped in play, so frame 1 shows that the press did not end
  // as a tap either.
  EXPECT_EQ(g.panel()->currentFrame(), 1);
}

}  // namespace
}  // namespace velmora::test
