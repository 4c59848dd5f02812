// Pictures that show the state the game is in: the glass holds water from
// a filling at the gas can until the pour that filling allows, the flask
// and the bottle look opened once opened, the bar's glass is redrawn as it
// fills and empties while it stays in the bar, and the flower pot stays on
// its platform on every frame of the rise.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"
#include "platform/software_canvas.h"
#include "rooms/f2/f2_contents.h"
#include "rooms/item_art.h"
#include "runtime/render_tree.h"
#include "state/my_var.h"

namespace velmora {
namespace {

TEST(StatePictures, ItemsLookAsTheirFlagsSay) {
  struct Case {
    const char* when;
    bool glass2_hit, glass3_hit, click5, click6, click8, click9;
    art::Look glass, bottle, flask;
  };
  using L = art::Look;
  const Case cases[] = {
      {"a new game", false, false, false, false, false, false, L::Usual, L::Usual, L::Usual},
      {"the can's first filling", false, false, true, false, false, false, L::Filled, L::Usual, L::Usual},
      {"the first pour", true, false, true, false, false, false, L::Usual, L::Usual, L::Usual},
      {"the second filling", true, false, true, true, false, false, L::Filled, L::Usual, L::Usual},
      {"the second pour begun", true, false, true, false, false, false, L::Usual, L::Usual, L::Usual},
      {"the octopus taken", true, true, true, true, false, false, L::Usual, L::Usual, L::Usual},
      {"the bottle and the flask opened", false, false, false, false, true, true, L::Usual, L::Opened, L::Opened},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    MyVar::reset_fun();
    MyVar::glass2_hit = c.glass2_hit;
    MyVar::glass3_hit = c.glass3_hit;
    MyVar::click5 = c.click5;
    MyVar::click6 = c.click6;
    MyVar::click8 = c.click8;
    MyVar::click9 = c.click9;
    EXPECT_EQ(itemLook(2), c.glass);
    EXPECT_EQ(itemLook(7), c.bottle);
    EXPECT_EQ(itemLook(18), c.flask);
  }
  MyVar::reset_fun();
}

TEST(StatePictures, TheBarRedrawsTheGlassAsItFillsAndEmpties) {
  MyVar::reset_fun();
  test::Game g;
  g.toFirstScene();
  g.ads().subtakeInv(2);
  g.wait(1500);
  rt::Clip* glass = g.at("pannals.content.md2");
  ASSERT_NE(glass, nullptr);
  const auto empty = glass->art().contentKey();
  MyVar::click5 = true;  // filled at the gas can, the glass staying in the bar
  g.wait(100);
  const auto full = glass->art().contentKey();
  EXPECT_NE(full, empty);
  MyVar::glass2_hit = true;  // poured into the tank
  g.wait(100);
  EXPECT_EQ(glass->art().contentKey(), empty);
  MyVar::reset_fun();
}

// The pixels of `box` at `frame`, its shown children included.
rt::PixelData framePixels(rt::Rasterizer& raster, rt::Clip& box, int frame) {
  box.gotoAndStop(frame);
  rt::PixelData out(712, 480);
  rt::drawClipInto(raster, out, box);
  return out;
}

TEST(StatePictures, ThePotStaysOnItsPlatformUntilItLiesThereToBeTaken) {
  MyVar::reset_fun();
  rt::SdlRasterizer raster;
  auto box = rt::Clip::create<F2PotBox>();
  const rt::PixelData rest = framePixels(raster, *box, F2PotBox::kRest);
  // Where the pot stands at the top: its picture must not blink out on the
  // frame before the rest, where the pick-up takes its place.
  const rt::Rect pot = rt::Rect::of(460, 250, 40, 44);
  for (int frame : {F2PotBox::kRelease - 1, F2PotBox::kRelease}) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const rt::PixelData shown = framePixels(raster, *box, frame);
    int differ = 0, all = 0;
    for (int y = int(pot.y); y < int(pot.bottom()); ++y) {
      for (int x = int(pot.x); x < int(pot.right()); ++x) {
        const rt::Color a = rest.at(x, y), b = shown.at(x, y);
        ++all;
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) > 60) ++differ;
      }
    }
    EXPECT_LT(differ, all / 10);
  }
}

}  // namespace
}  // namespace velmora
