// Room views and the tile board in the whole game: the input lock of a
// hotspot's opening, a saved close-up the room does not have, and a swap
// started while a dropped selection is still on its way out.
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "rooms/main/tile_logic.h"
#include "state/my_var.h"

namespace velmora {
namespace {

struct RoomsGame : test::Game {
  // Enters "main" with the box taken, so its hotspots open.
  void toMainWithBox() {
    toFirstScene();
    MyVar::box_taken = true;
    ads().gotoAndStop("f1");
    ads().gotoAndStop("main");
  }
};

TEST(RoomViews, OpeningHoldsTheInputLockForTenMilliseconds) {
  RoomsGame g;
  g.toMainWithBox();
  rt::Clip* spot = g.at("dor1.dor.m2");
  ASSERT_NE(spot, nullptr);
  g.click(spot);
  EXPECT_TRUE(g.ads().inputLocked());
  EXPECT_EQ(spot->currentFrame(), 1);
  EXPECT_EQ(MyVar::HitClip, true);
  g.wait(10);
  EXPECT_FALSE(g.ads().inputLocked());
  EXPECT_EQ(spot->currentFrame(), 2);
  EXPECT_EQ(MyVar::TopCount, 2);
  // It is in front of everything else in the room view.
  rt::Clip* view = g.at("dor1.dor");
  EXPECT_EQ(view->childIndex(spot), view->numChildren() - 1);
}

TEST(RoomViews, ASavedCloseUpTheRoomDoesNotHaveOpensNothing) {
  RoomsGame g;
  g.toFirstScene();
  // "main" has four hotspots; a damaged record names a fifth.
  MyVar::TopCount = 5;
  MyVar::HitClip = true;
  g.ads().gotoAndStop("f1");
  MyVar::TopCount = 5;
  MyVar::HitClip = true;
  g.ads().gotoAndStop("main");
  EXPECT_EQ(MyVar::TopCount, 0);
  EXPECT_FALSE(MyVar::HitClip);
  EXPECT_TRUE(g.at("Right_btn")->visible);
  EXPECT_FALSE(g.at("dor1.Down_btn")->visible);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(g.at("dor1.dor.m" + std::to_string(k))->currentFrame(), 1);
}

TEST(TileBoard, ASwapStartedBeforeADroppedSelectionLeavesStillCompletes) {
  RoomsGame g;
  g.toMainWithBox();
  g.click(g.at("dor1.dor.m1"));
  g.wait(10);
  g.click(g.at("dor1.dor.m1.box.cc"));
  const std::string board = "dor1.dor.m1.box.";
  rt::Clip* first = g.at(board + "m1");
  rt::Clip* second = g.at(board + "m2");
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->currentFrame(), tiles::kStart[0]);
  ASSERT_EQ(second->currentFrame(), tiles::kStart[1]);
  const double home1 = first->x, home2 = second->x;
  g.click(first);
  g.click(g.at(board + "m16"));  // not a neighbour: the selection goes in 50 ms
  g.wait(20);
  g.click(second);  // a neighbour of the selection, before it has gone
  EXPECT_TRUE(g.ads().inputLocked());
  g.wait(40);  // the drop falls due in the middle of the swap
  g.wait(500);
  EXPECT_FALSE(g.ads().inputLocked());
  EXPECT_EQ(first->currentFrame(), tiles::kStart[1]);
  EXPECT_EQ(second->currentFrame(), tiles::kStart[0]);
  EXPECT_DOUBLE_EQ(first->x, home1);
  EXPECT_DOUBLE_EQ(second->x, home2);
  EXPECT_TRUE(first->filters.empty());
  EXPECT_TRUE(second->filters.empty());
  // The board takes a new selection afterwards.
  g.click(first);
  EXPECT_FALSE(first->filters.empty());
}

}  // namespace
}  // namespace velmora
