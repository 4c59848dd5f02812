// The contents of the examine panel's frames: which clip each frame holds,
// where each animation holds the input lock, the rest frame a reopened
// content goes back to, and what taking an offered item does to the bar.
#include <algorithm>

#include "inventory_fixture.h"
#include "rooms/item_art.h"

namespace velmora::test {
namespace {

bool& flag(const std::string& name) {
  // Every flag named here is a Boolean of MyVar.
  static bool none = false;
  for (const MyVarField& f : MyVar::fields()) {
    if (f.name != name) continue;
    if (bool* const* b = std::get_if<bool*>(&f.ref)) return **b;
  }
  ADD_FAILURE() << "no flag " << name;
  return none;
}

bool held(InventoryGame& g, int id) {
  const IntList& a = g.ads().array;
  return std::find(a.begin(), a.end(), id) != a.end();
}

// Takes `id` into the bar and opens the panel on it.
rt::Clip* examine(InventoryGame& g, int id, const char* content) {
  if (!held(g, id)) g.take(id);
  g.press(g.item(id));
  g.stage().pointerUp(g.stage().pointer());
  return g.ads().find(content);
}

TEST(PanelContents, EachItemFrameHoldsItsOwnContent) {
  struct Case {
    int item;
    const char* path;
    const char* cls;
  };
  const Case cases[] = {
      {1, "panel.holder", "GasFillHolder"},       {1, "panel.holder.fill", "GasFillFirst"},
      {25, "panel.box", "BlockExamineView"},      {11, "panel.box", "OctobusExamineView"},
      {4, "panel.box", "EggExamineView"},         {7, "panel.view", "BottleExamineView"},
      {39, "panel.box", "BotExamineView"},        {18, "panel.view", "Bottle1ExamineView"},
      {8, "panel.view", "Tool1ExamineView"},      {14, "panel.view", "GameExamineView"},
      {35, "panel.box", "BowlExamineView"},       {41, "panel.box", "MirrorExamineView"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + std::string(" for item ") + std::to_string(c.item));
    InventoryGame g;
    rt::Clip* content = examine(g, c.item, c.path);
    ASSERT_NE(content, nullptr);
    EXPECT_STREQ(content->className(), c.cls);
    EXPECT_EQ(content->currentFrame(), 1);
    g.wait(200);
    EXPECT_EQ(content->currentFrame(), 1) << "it waits";
    EXPECT_FALSE(g.locked());
  }
  // The clue frames hold still pictures only.
  for (int clue : {37, 16, 36}) {
    SCOPED_TRACE("item " + std::to_string(clue));
    InventoryGame g;
    examine(g, clue, "panel");
    for (const char* name : {"panel.box", "panel.view", "panel.holder"}) EXPECT_EQ(g.ads().find(name), nullptr);
  }
}

// Plays a content from its start the way the player does (a tap on `cc`)
// or the drop table does (frame 2, playing), and checks the lock on every
// frame up to its rest frame.
TEST(PanelContents, EachAnimationHoldsTheLockFromItsLockFrameToItsReleaseFrame) {
  struct Case {
    int item;
    const char* path;
    bool tapped;  // opened by its `cc`, else played from frame 2
    int lock, release, rest;
    const char* flagSetByTap;  // a flag the tap that plays it sets, or ""
  };
  const Case cases[] = {
      {14, "panel.view", true, 2, 4, 5, ""},       {7, "panel.view", true, 2, 13, 14, ""},
      {18, "panel.view", true, 2, 21, 22, ""},     {8, "panel.view", true, 2, 3, 4, ""},
      {11, "panel.box", false, 2, 16, 17, ""},     {4, "panel.box", false, 2, 19, 20, ""},
      {39, "panel.box", false, 3, 4, 5, ""},       {35, "panel.box", false, 2, 4, 5, ""},
      {41, "panel.box", false, 2, 9, 10, ""},      {1, "panel.holder.fill", true, 2, 48, 49, "click5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + std::string(" for item ") + std::to_string(c.item));
    InventoryGame g;
    rt::Clip* content = examine(g, c.item, c.path);
    ASSERT_NE(content, nullptr);
    // The mirror asks usifun as it lets the lock go; with both uses of the
    // crystal done that consumes it and leaves the lock off (a return would
    // lock for its own 0.01 s).
    if (c.item == 41) MyVar::usi1_hit = MyVar::blue_hit = true;
    if (c.tapped) {
      g.click(content->child("cc"));
    } else {
      content->gotoAndPlay(2);
    }
    for (int f = 2; f <= c.rest; ++f) {
      SCOPED_TRACE("frame " + std::to_string(f));
      ASSERT_EQ(content->currentFrame(), f);
      EXPECT_EQ(g.locked(), f >= c.lock && f < c.release);
      if (*c.flagSetByTap) {
        EXPECT_TRUE(flag(c.flagSetByTap)) << "set before the animation shows it";
      }
      g.tick();
    }
    EXPECT_EQ(content->currentFrame(), c.rest) << "it stops there";
    EXPECT_FALSE(content->isPlaying());
    if (!*c.flagSetByTap) {
      EXPECT_EQ(content->currentLabel(), "a3");
    }
  }
}

TEST(PanelContents, TheBlockIsTurnedOverByATapAndPlayedOnByTheFlower) {
  InventoryGame g;
  rt::Clip* box = examine(g, 25, "panel.box");
  g.click(box->child("cc"));
  EXPECT_EQ(box->currentFrame(), 2);
  EXPECT_FALSE(box->isPlaying());
  EXPECT_TRUE(MyVar::click7);
  g.wait(200);
  EXPECT_EQ(box->currentFrame(), 2) << "it waits turned over";
  box->gotoAndPlay(2);  // what the drop row does, the block being at frame 2 already
  for (int f = 3; f <= 9; ++f) {
    g.tick();
    ASSERT_EQ(box->currentFrame(), f);
    EXPECT_EQ(g.locked(), f >= 3 && f < 8) << "frame " << f;
  }
  EXPECT_EQ(box->currentLabel(), "a3");
  EXPECT_FALSE(box->isPlaying());
}

// A content made afresh with its opening flag set goes straight to "a3"
// and offers exactly what has not been taken.
TEST(PanelContents, AReopenedContentRestsAndOffersOnlyWhatIsLeft) {
  struct Case {
    int item;
    const char* path;
    const char* opened;
    int rest;
    std::vector<std::pair<const char*, const char*>> offers;  // clip, taken flag
  };
  const Case cases[] = {
      {14, "panel.view", "click11", 5, {{"game1", "game1_taken"}}},
      {7, "panel.view", "click8", 14, {{"pots", "pots_taken"}, {"top", "top_taken"}}},
      {18, "panel.view", "click9", 22, {{"juck", "juck_taken"}}},
      {8, "panel.view", "click10", 4, {{"tool1", "tool2_taken"}}},
      {11, "panel.box", "injuct1_hit", 17, {{"usi1", "usi1_taken"}}},
      {4, "panel.box", "injuct2_hit", 20, {{"usi2", "usi2_taken"}}},
      {39, "panel.box", "top_hit", 5, {{"greenbottle", "greenbottle_taken"}}},
      {35, "panel.box", "pasi_hit", 5, {{"pasi1", "pasi1_taken"}}},
      {41, "panel.box", "blue_hit", 10, {{"glass2", "glass2_taken"}}},
      {25, "panel.box", "flower_hit", 9, {}},
  };
  for (const Case& c : cases) {
    // Each offer taken before the reopening, one at a time, then none.
    for (std::size_t takenBefore = 0; takenBefore <= c.offers.size(); ++takenBefore) {
      SCOPED_TRACE(c.path + std::string(" for item ") + std::to_string(c.item) + ", " + std::to_string(takenBefore) +
                   " taken");
      InventoryGame g;
      flag(c.opened) = true;
      if (c.item == 25) MyVar::click7 = true;
      for (std::size_t k = 0; k < takenBefore; ++k) flag(c.offers[k].second) = true;
      rt::Clip* content = examine(g, c.item, c.path);
      ASSERT_NE(content, nullptr);
      EXPECT_EQ(content->currentFrame(), c.rest);
      EXPECT_EQ(content->currentLabel(), "a3");
      EXPECT_FALSE(g.locked()) << "no animation runs again";
      for (std::size_t k = 0; k < c.offers.size(); ++k) {
        rt::Clip* offer = content->child(c.offers[k].first);
        ASSERT_NE(offer, nullptr) << c.offers[k].first;
        EXPECT_EQ(offer->visible, k >= takenBefore) << c.offers[k].first;
        EXPECT_EQ(offer->handCursor, k >= takenBefore) << c.offers[k].first;
      }
    }
  }
}

// Taking the offer: the flag is set, the clip is hidden and inert, the
// examined item leaves the bar and then the offered one flies in, while the
// panel keeps showing the examined item's frame.
TEST(PanelContents, TakingAnOfferConsumesTheExaminedItemBeforeTheNewOneComes) {
  struct Case {
    int item;
    const char* path;
    const char* opened;
    const char* offer;
    int offered;
    const char* taken;
  };
  const Case cases[] = {
      {14, "panel.view", "click11", "game1", 34, "game1_taken"},
      {18, "panel.view", "click9", "juck", 32, "juck_taken"},
      {8, "panel.view", "click10", "tool1", 33, "tool2_taken"},
      {11, "panel.box", "injuct1_hit", "usi1", 26, "usi1_taken"},
      {4, "panel.box", "injuct2_hit", "usi2", 27, "usi2_taken"},
      {39, "panel.box", "top_hit", "greenbottle", 38, "greenbottle_taken"},
      {35, "panel.box", "pasi_hit", "pasi1", 42, "pasi1_taken"},
      {41, "panel.box", "blue_hit", "glass2", 40, "glass2_taken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.offer) + " from item " + std::to_string(c.item));
    InventoryGame g;
    g.take(30);
    flag(c.opened) = true;
    rt::Clip* content = examine(g, c.item, c.path);
    const int frame = g.panel()->currentFrame();
    rt::Clip* offer = content->child(c.offer);
    g.click(offer);
    EXPECT_TRUE(flag(c.taken));
    EXPECT_FALSE(offer->visible);
    EXPECT_FALSE(offer->handCursor);
    EXPECT_EQ(offer->on(rt::PointerType::Click).size(), 0u);
    EXPECT_EQ(g.ads().array, (IntList{c.offered, 30}));
    EXPECT_DOUBLE_EQ(g.item(c.item)->x, 1500) << "the examined item is out of the bar";
    EXPECT_EQ(g.proxy()->currentFrame(), c.offered) << "the new one flies in";
    EXPECT_EQ(g.panel()->currentFrame(), frame);
    g.wait(1500);
    EXPECT_FALSE(g.locked());
    EXPECT_DOUBLE_EQ(g.item(c.offered)->y, bar::slotY(0));
  }
}

TEST(BottleExamineView, TheBottleGoesWithTheSecondOfItsTwoFindsInEitherOrder) {
  const std::pair<const char*, int> pots{"pots", 28}, top{"top", 43};
  for (auto order : {std::pair{pots, top}, std::pair{top, pots}}) {
    SCOPED_TRACE(std::string(order.first.first) + " first");
    InventoryGame g;
    MyVar::click8 = true;
    rt::Clip* view = examine(g, 7, "panel.view");
    g.click(view->child(order.first.first));
    EXPECT_TRUE(held(g, 7)) << "one find is still inside";
    EXPECT_EQ(g.ads().array, (IntList{order.first.second, 7}));
    g.wait(1500);
    g.click(view->child(order.second.first));
    EXPECT_FALSE(held(g, 7));
    EXPECT_EQ(g.ads().array, (IntList{order.second.second, order.first.second}));
  }
}

TEST(MirrorExamineView, ConsumesTheCrystalWhenItsSceneUseIsAlreadyDone) {
  InventoryGame g("f4");
  MyVar::usi1_hit = true;
  g.take(26);
  rt::Clip* box = examine(g, 41, "panel.box");
  rt::Rect hit = box->child("hit")->stageBounds();
  g.dragTo(26, {hit.x + hit.w / 2, hit.y + hit.h / 2});
  EXPECT_TRUE(MyVar::blue_hit);
  EXPECT_TRUE(g.ads().coomonboo) << "handed over to the mirror";
  EXPECT_TRUE(held(g, 26));
  g.wait(400);
  EXPECT_EQ(box->currentFrame(), 10);
  EXPECT_FALSE(held(g, 26));
  EXPECT_DOUBLE_EQ(g.item(26)->x, 1500);
  EXPECT_FALSE(g.ads().coomonboo);
  EXPECT_FALSE(g.locked());
  EXPECT_TRUE(box->child("glass2")->visible);
}

TEST(OctobusExamineView, ClosedWhileItPlaysItComesBackAtRest) {
  InventoryGame g;
  MyVar::SymbolCount = 1;
  g.take(10);
  rt::Clip* box = examine(g, 11, "panel.box");
  rt::Rect hit = box->child("hit")->stageBounds();
  g.dragTo(10, {hit.x + hit.w / 2, hit.y + hit.h / 2});
  EXPECT_TRUE(MyVar::injuct1_hit);
  g.wait(100);
  ASSERT_FALSE(g.locked()) << "the drop row lets the lock go while the octopus plays";
  ASSERT_LT(box->currentFrame(), 16);
  g.click(g.ads().find("panel.btn"));
  EXPECT_EQ(g.panel()->currentFrame(), 1);
  g.wait(400);
  rt::Clip* again = examine(g, 11, "panel.box");
  EXPECT_EQ(again->currentFrame(), 17);
  EXPECT_TRUE(again->child("usi1")->visible);
  EXPECT_FALSE(g.locked());
}

TEST(GasFillHolder, OffersTheSecondFillingAfterTheFirstUseAndNothingAfterTheSecond) {
  struct Case {
    bool glass2, glass3;
    const char* cls;
    bool plays;
  };
  const Case cases[] = {
      {false, false, "GasFillFirst", true},
      {true, false, "GasFillSecond", true},
      {true, true, "GasFillSecond", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + (c.plays ? "" : ", tank full"));
    InventoryGame g;
    MyVar::glass2_hit = c.glass2;
    MyVar::glass3_hit = c.glass3;
    rt::Clip* fill = examine(g, 1, "panel.holder.fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(g.ads().find("panel.holder")->currentFrame(), c.glass2 ? 2 : 1);
    EXPECT_STREQ(fill->className(), c.cls);
    g.click(fill->child("cc"));
    EXPECT_EQ(g.locked(), c.plays);
    g.wait(1700);
    EXPECT_EQ(fill->currentFrame(), c.plays ? 49 : 1);
    EXPECT_EQ(c.glass2 ? MyVar::click6 : MyVar::click5, c.plays);
    EXPECT_FALSE(g.locked());
  }
}

// A filling counts from the tap that plays it: closed at the first moment
// the lock lets the close button through, or at any later frame, the
// panel leaves the glass full, and the glass in the bar is drawn full.
TEST(GasFill, AFillingIsKeptWhenThePanelClosesAtAnyFrameAfterTheLock) {
  struct Case {
    bool second;  // the second filling, after the first pour
    bool* click;
  };
  const Case cases[] = {{false, &MyVar::click5}, {true, &MyVar::click6}};
  for (const Case& c : cases) {
    for (int late = 0; late <= 2; ++late) {
      SCOPED_TRACE(std::string(c.second ? "second" : "first") + " filling, closed " + std::to_string(late) +
                   " frames after the lock");
      InventoryGame g("f2");
      MyVar::glass2_hit = c.second;
      MyVar::click5 = c.second;
      g.take(2);
      g.tick();
      const auto empty = g.item(2)->art().contentKey();
      rt::Clip* fill = examine(g, 1, "panel.holder.fill");
      ASSERT_NE(fill, nullptr);
      g.click(fill->child("cc"));
      ASSERT_TRUE(g.locked());
      ASSERT_GE(g.tickUntil([&] { return !g.locked(); }), 0);
      for (int k = 0; k < late; ++k) g.tick();
      g.click(g.ads().find("panel.btn"));
      ASSERT_EQ(g.panel()->currentFrame(), 1) << "the close button answers once the lock is off";
      g.tick();
      EXPECT_TRUE(*c.click) << "the glass stays full";
      EXPECT_NE(g.item(2)->art().contentKey(), empty) << "the bar's glass is drawn full";
      EXPECT_EQ(itemLook(2), art::Look::Filled);
    }
  }
}

}  // namespace
}  // namespace velmora::test
