// The SDL renderer drawing into a software canvas, checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/software_canvas.h"
#include "runtime/drawing.h"

namespace velmora::rt {
namespace {

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlack{0, 0, 0, 255};

// Compares channel by channel, alpha included. The default tolerance of 3 absorbs rounding in
// blending, such as 127 against 128.
bool near(Color a, Color b, int tol = 3) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol &&
         std::abs(a.a - b.a) <= tol;
}

std::string str(Color c) {
  std::string out(1, '(');
  for (int v : {int(c.r), int(c.g), int(c.b)}) out += std::to_string(v) + ",";
  out += std::to_string(c.a) + ")";
  return out;
}

// One draw call as data. The defaults are the identity matrix and full opacity, so a test can give
// just the command.
struct Item {
  DrawCommand cmd;
  Matrix m{};
  double alpha = 1;
};

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kW = 200, kH = 150;
  // GoogleTest builds a new fixture for each test, so the renderer's texture caches start empty;
  // the tests that count cached textures rely on this.
  SoftwareCanvas canvas{kW, kH};

  // Draws one complete frame and returns a picture of it. The renderer stays the same across calls
  // within a test, so its caches carry over from one frame to the next.
  PixelDataPtr render(const std::vector<Item>& items, Color bg = kWhite) {
    Renderer& r = canvas.renderer();
    r.beginFrame(kW, kH, bg);
    for (const Item& it : items) r.draw(it.cmd, it.m, it.alpha);
    r.endFrame();
    return canvas.snapshot();
  }

  // All three channels must be below 128, so pure red is not dark.
  static bool isDark(Color c) { return c.r < 128 && c.g < 128 && c.b < 128; }
  // Counts matching pixels inside the area, or outside it when `inside` is false. A pixel belongs
  // to the area if its centre does, hence the added 0.5. The predicate is a plain function
  // pointer, so a lambda passed here cannot capture anything.
  static int countWhere(const PixelData& p, Rect area, bool inside, bool (*pred)(Color)) {
    int n = 0;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x)
        if (area.contains({x + 0.5, y + 0.5}) == inside && pred(p.at(x, y))) ++n;
    return n;
  }
};

// A macro, so that a failure names the line of the test and more text can be streamed after it.
// The arguments are evaluated more than once on failure and must have no side effects. A colour
// written with braces needs parentheses around it, since its commas would split the macro
// arguments.
#define EXPECT_PIXEL(pic, x, y, color) \
  EXPECT_TRUE(near((pic)->at(x, y), color)) << "at " << (x) << "," << (y) << ": " << str((pic)->at(x, y))

TEST_F(RenderTest, CanvasWorksWithoutVideoSubsystem) {
  // The SDL subsystem flags belong to the whole process, so the check means nothing once another
  // test has started video.
  if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "another test in this process started SDL video";
  ASSERT_TRUE(canvas.valid()) << canvas.error();
  // Text is drawn as well, so that a font path that started video would be noticed too.
  auto pic = render({{TextCmd{"text too", Rect::of(0, 0, 100, 30), 12, kBlack}}}, Color{10, 20, 30, 255});
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_PIXEL(pic, 0, 0, (Color{10, 20, 30, 255}));
  EXPECT_PIXEL(pic, kW - 1, kH - 1, (Color{10, 20, 30, 255}));
}

TEST_F(RenderTest, FilledRectCoversExactlyItsPixels) {
  // The rect spans 10 to 60 across and 10 to 30 down; moved by 5 it covers columns 15 to 64 and
  // rows 15 to 34. The points checked lie on both sides of those borders.
  auto pic = render({{RectCmd{Rect::of(10, 10, 50, 20), 0, kRed, {}}, Matrix::translate(5, 5)}});
  struct Case { int x, y; Color want; } cases[] = {
      {15, 15, kRed}, {64, 34, kRed}, {40, 25, kRed},       // corners and middle
      {14, 20, kWhite}, {65, 20, kWhite}, {40, 14, kWhite}, {40, 35, kWhite},
  };
  for (const Case& c : cases) EXPECT_PIXEL(pic, c.x, c.y, c.want);
}

TEST_F(RenderTest, MatrixRotatesShapes) {
  // A 40x10 bar around the origin, turned upright at (100, 75).
  Matrix m = Matrix::translate(100, 75) * Matrix::rotate(90);
  // The right-hand matrix applies first: the bar turns around the origin and then moves, so it
  // covers about 95 to 105 across and 55 to 95 down.
  auto pic = render({{RectCmd{Rect::of(-20, -5, 40, 10), 0, kRed, {}}, m}});
  EXPECT_PIXEL(pic, 100, 58, kRed);    // only inside once upright
  EXPECT_PIXEL(pic, 100, 92, kRed);
  EXPECT_PIXEL(pic, 115, 75, kWhite);  // inside the bar before turning
  EXPECT_PIXEL(pic, 85, 75, kWhite);
}

TEST_F(RenderTest, CircleFillsCentreNotBoxCorners) {
  auto pic = render({{EllipseCmd{{50, 50}, 20, 20, kRed, {}}}});
  EXPECT_PIXEL(pic, 50, 50, kRed);
  EXPECT_PIXEL(pic, 68, 50, kRed);
  EXPECT_PIXEL(pic, 50, 31, kRed);
  // The pixel centre is 17.5 away on both axes, about 24.7 in a straight line and so beyond the
  // radius of 20.
  EXPECT_PIXEL(pic, 67, 67, kWhite);  // inside the bounding box, outside the circle
  EXPECT_PIXEL(pic, 32, 32, kWhite);
}

TEST_F(RenderTest, AlphaBlendsOverBackground) {
  // At half opacity the white background keeps about 127 of 255 in green and blue. Colour alpha
  // 128 with draw alpha 0.5 gives about a quarter, which leaves 191.
  struct Case { Color fill; double alpha; Color want; } cases[] = {
      {kRed, 0.5, {255, 127, 127, 255}},
      {Color{255, 0, 0, 128}, 1.0, {255, 127, 127, 255}},
      {Color{255, 0, 0, 128}, 0.5, {255, 191, 191, 255}},  // both opacities multiply
      {kRed, 0.0, kWhite},
  };
  for (const Case& c : cases) {
    auto pic = render({{RectCmd{Rect::of(10, 10, 50, 50), 0, c.fill, {}}, {}, c.alpha}});
    EXPECT_PIXEL(pic, 30, 30, c.want);
  }
}

TEST_F(RenderTest, PolygonsFillWithNonZeroWinding) {
  // A "U": the notch between the arms stays empty.
  std::vector<Point> u = {{20, 20}, {40, 20}, {40, 80}, {80, 80}, {80, 20}, {100, 20}, {100, 100}, {20, 100}};
  // A five-pointed star drawn in one stroke crosses itself; non-zero winding fills its centre.
  std::vector<Point> star;
  for (int i = 0; i < 5; ++i) {
    // Starts at the top and advances 144 degrees per point, so each edge skips a tip and the
    // outline crosses itself.
    double t = -M_PI / 2 + i * 4 * M_PI / 5;
    star.push_back({150 + 40 * std::cos(t), 75 + 40 * std::sin(t)});
  }
  auto pic = render({{PolygonCmd{u, kRed, {}}}, {PolygonCmd{star, kBlack, {}}}});
  EXPECT_PIXEL(pic, 30, 50, kRed);     // left arm
  EXPECT_PIXEL(pic, 90, 50, kRed);     // right arm
  EXPECT_PIXEL(pic, 60, 90, kRed);     // base
  EXPECT_PIXEL(pic, 60, 50, kWhite);   // the notch
  EXPECT_PIXEL(pic, 60, 10, kWhite);
  EXPECT_PIXEL(pic, 150, 75, kBlack);  // the star's centre, wound twice
  EXPECT_PIXEL(pic, 150, 40, kBlack);  // a tip
  EXPECT_PIXEL(pic, 112, 110, kWhite); // between two tips
}

TEST_F(RenderTest, LineHasItsWidthAndRoundCaps) {
  auto pic = render({{LineCmd{{{40, 50}, {160, 50}}, Stroke{kBlack, 10, {}}}}});
  int column = 0;
  for (int y = 0; y < kH; ++y) column += isDark(pic->at(100, y));
  // The line covers 10 rows, 45 to 55; one row of slack allows for how its edges are rasterized.
  EXPECT_NEAR(column, 10, 1);
  EXPECT_PIXEL(pic, 100, 46, kBlack);
  EXPECT_PIXEL(pic, 100, 53, kBlack);
  EXPECT_PIXEL(pic, 100, 43, kWhite);
  // The cap is a half circle of radius 5 around (40, 50). This pixel's centre is about 3.5 away;
  // the next one checked is about 6.4 away and must stay white.
  EXPECT_PIXEL(pic, 36, 50, kBlack);   // inside the round cap
  EXPECT_PIXEL(pic, 35, 45, kWhite);   // the cap's corner is cut away
  EXPECT_PIXEL(pic, 33, 50, kWhite);
}

TEST_F(RenderTest, WidthZeroIsAHairline) {
  // At 50.5 the line runs through the centres of row 50. On a whole number it would lie on the
  // border between two rows, and which one gets painted would be a matter of rounding.
  auto pic = render({{LineCmd{{{40, 50.5}, {160, 50.5}}, Stroke{kBlack, 0, {}}}}});
  int column = 0;
  for (int y = 0; y < kH; ++y) column += isDark(pic->at(100, y));
  // Width 0 must still paint exactly one row rather than vanish.
  EXPECT_EQ(column, 1);
}

TEST_F(RenderTest, ZeroLengthLineIsADot) {
  // Both points are equal, so the segment has no direction and the dot must come from the round
  // caps alone: radius 5, which reaches column 53 but not 57.
  auto pic = render({{LineCmd{{{50, 50}, {50, 50}}, Stroke{kBlack, 10, {}}}}});
  EXPECT_PIXEL(pic, 50, 50, kBlack);
  EXPECT_PIXEL(pic, 53, 50, kBlack);
  EXPECT_PIXEL(pic, 57, 50, kWhite);
}

TEST_F(RenderTest, TranslucentStrokeJoinsDoNotDarken) {
  // An L-shaped polyline at half opacity: the corner, where the segment
  // pieces and the round join overlap, must match the straight parts.
  auto pic = render({{LineCmd{{{40, 40}, {120, 40}, {120, 120}}, Stroke{kBlack, 12, {}}}, {}, 0.5}});
  // The reference is taken in the middle of a straight part and is itself checked to be half grey,
  // so the comparisons below cannot pass on a line that was not drawn.
  Color straight = pic->at(80, 40);
  EXPECT_TRUE(near(straight, {127, 127, 127, 255})) << str(straight);
  EXPECT_PIXEL(pic, 120, 40, straight);
  EXPECT_PIXEL(pic, 118, 42, straight);
  // About 5.7 from the corner point, just inside the join's radius of 6.
  EXPECT_PIXEL(pic, 124, 36, straight);  // the outside of the round join
  EXPECT_PIXEL(pic, 120, 80, straight);
}

TEST_F(RenderTest, TexturedLineRepeatsTheTexture) {
  // 8x8 texture, left half blue, right half green.
  auto tex = std::make_shared<PixelData>(8, 8, Color{0, 0, 255, 255});
  // Columns 4 to 7 turn green; the rest keep the blue the texture was filled with.
  for (int y = 0; y < 8; ++y)
    for (int x = 4; x < 8; ++x) tex->set(x, y, Color{0, 255, 0, 255});
  auto pic = render({{LineCmd{{{20, 50}, {100, 50}}, Stroke{kBlack, 6, tex}}}});
  for (int tile = 0; tile < 8; ++tile) {
    int x = 20 + tile * 8;
    EXPECT_PIXEL(pic, x + 1, 50, (Color{0, 0, 255, 255}));
    EXPECT_PIXEL(pic, x + 6, 50, (Color{0, 255, 0, 255}));
  }
  // Column 60 is 20 + 5 * 8, the start of a tile, so it is blue.
  EXPECT_PIXEL(pic, 60, 52, (Color{0, 0, 255, 255}));  // across the width too
  EXPECT_PIXEL(pic, 60, 55, kWhite);                   // outside the 6-wide line
}

TEST_F(RenderTest, TextDrawsInsideItsBoxOnly) {
  struct Case { std::string text; Rect box; TextAlign align; } cases[] = {
      {"Hello", Rect::of(20, 20, 150, 40), TextAlign::Left},
      {"Centred", Rect::of(20, 60, 160, 30), TextAlign::Center},
      {"Two\nlines", Rect::of(20, 20, 150, 100), TextAlign::Right},
      {"WWWWWWWWWWWWWWWWWW", Rect::of(30, 30, 40, 12), TextAlign::Left},  // far larger than its box
  };
  for (const Case& c : cases) {
    auto pic = render({{TextCmd{c.text, c.box, 20, kBlack, c.align, false}}});
    // More than 20 dark pixels show that something was drawn at all; without this, an empty
    // picture would pass the check below.
    EXPECT_GT(countWhere(*pic, c.box, true, isDark), 20) << c.text;
    // Not one dark pixel may fall outside, even for the last case, whose text has to be cut at the
    // box.
    EXPECT_EQ(countWhere(*pic, c.box, false, isDark), 0) << c.text;
  }
}

TEST_F(RenderTest, TextTexturesAreBoundedAndShared) {
  auto& r = canvas.sdlRenderer();
  render({{TextCmd{"same", Rect::of(0, 0, 100, 30), 12, kBlack}},
          {TextCmd{"same", Rect::of(0, 40, 100, 30), 12, kRed}}});
  EXPECT_EQ(r.cachedTextLines(), 1u);  // one white texture, tinted per draw
  std::vector<Item> many;
  for (int i = 0; i < 300; ++i) many.push_back({TextCmd{std::to_string(i), Rect::of(0, 0, 100, 30), 10, kBlack}});
  render(many);
  EXPECT_LE(r.cachedTextLines(), 64u);
  EXPECT_GE(r.cachedTextLines(), 50u);
}

// A text far taller than its box costs only the lines the box shows.
TEST_F(RenderTest, TextLinesBelowTheBoxAreNotRendered) {
  auto& r = canvas.sdlRenderer();
  std::string text;
  // Each line is different, so none can share a texture and the cache size tells how many lines
  // were rendered.
  for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + "\n";
  const Rect box = Rect::of(10, 10, 150, 40);
  auto pic = render({{TextCmd{text, box, 12, kBlack}}});
  EXPECT_GT(countWhere(*pic, box, true, isDark), 20) << "the lines in the box are drawn";
  EXPECT_EQ(countWhere(*pic, box, false, isDark), 0);
  EXPECT_LE(r.cachedTextLines(), 4u) << "only the lines within the box were rendered";
}

// A text too wide for its box is broken at a space into the lines it would
// show with the break written in; one that fits is drawn as it stands.
TEST_F(RenderTest, TextIsBrokenToItsBoxWidth) {
  auto same = [&](const std::string& a, const std::string& b, Rect box, TextAlign align) {
    auto one = render({{TextCmd{a, box, 20, kBlack, align, false}}});
    auto two = render({{TextCmd{b, box, 20, kBlack, align, false}}});
    return std::memcmp(one->data(), two->data(), one->byteSize()) == 0;
  };
  EXPECT_TRUE(same("aaa bbb", "aaa\nbbb", Rect::of(10, 10, 60, 120), TextAlign::Left));
  EXPECT_TRUE(same("aaa bbb", "aaa\nbbb", Rect::of(10, 10, 60, 120), TextAlign::Center));
  EXPECT_FALSE(same("aaa bbb", "aaa\nbbb", Rect::of(10, 10, 180, 120), TextAlign::Left)) << "it fits on one line";
  // Under a scale the box and the words shrink together.
  auto halfBroken = render({{TextCmd{"aaa bbb", Rect::of(10, 10, 60, 120), 20, kBlack}, Matrix::scale(0.5, 0.5)}});
  auto halfByHand = render({{TextCmd{"aaa\nbbb", Rect::of(10, 10, 60, 120), 20, kBlack}, Matrix::scale(0.5, 0.5)}});
  EXPECT_EQ(std::memcmp(halfBroken->data(), halfByHand->data(), halfBroken->byteSize()), 0);
}

// A shrinking label too wide for its box is drawn smaller, inside it and
// about where the full-size line would stand; no smaller than the floor;
// and one that fits is drawn as it would be without the option.
TEST_F(RenderTest, AShrinkingLabelIsSetSmallerDownToItsFloor) {
  auto& r = canvas.sdlRenderer();
  auto label = [](const char* words, Rect box, bool shrink) {
    return TextCmd{words, box, 22, kBlack, TextAlign::Left, true, shrink};
  };
  const Rect box = Rect::of(10, 40, 70, 30);
  const TextLayout full = r.layoutText(label("Zurück", box, false), Matrix{});
  const TextLayout shrunk = r.layoutText(label("Zurück", box, true), Matrix{});
  ASSERT_GT(full.widestPart, box.w);
  EXPECT_LE(shrunk.widestPart, box.w);
  EXPECT_GE(shrunk.widestPart, full.widestPart * TextCmd::kShrinkFloor);
  EXPECT_EQ(shrunk.lines.size(), 1u);

  auto pic = render({{label("Zurück", box, true)}});
  EXPECT_EQ(countWhere(*pic, box, false, isDark), 0) << "no ink outside the box";
  int left = kW, right = -1, top = kH, bottom = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (isDark(pic->at(x, y))) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                                   bottom = std::max(bottom, y);
  EXPECT_NEAR(right - left + 1, shrunk.widestPart, 3) << "drawn as wide as it was measured";
  auto fullPic = render({{label("Zurück", Rect::of(10, 40, 120, 30), false)}});
  int fullTop = kH, fullBottom = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (isDark(fullPic->at(x, y))) fullTop = std::min(fullTop, y), fullBottom = std::max(fullBottom, y);
  EXPECT_NEAR((top + bottom) / 2.0, (fullTop + fullBottom) / 2.0, 1.5) << "centred where the full-size line stands";

  // Far too wide: it stops at the floor, and the fit check sees it too wide.
  const TextLayout floor = r.layoutText(label("Indietro", Rect::of(10, 40, 50, 30), true), Matrix{});
  const TextLayout floorFull = r.layoutText(label("Indietro", Rect::of(10, 40, 50, 30), false), Matrix{});
  EXPECT_GT(floor.widestPart, 50);
  EXPECT_GE(floor.widestPart, floorFull.widestPart * TextCmd::kShrinkFloor - 1);
  EXPECT_LT(floor.widestPart, floorFull.widestPart * 0.8);

  // Fitting as it stands, the option changes nothing.
  auto plain = render({{label("Back", box, false)}});
  auto shrinking = render({{label("Back", box, true)}});
  EXPECT_EQ(std::memcmp(plain->data(), shrinking->data(), plain->byteSize()), 0);
}

TEST_F(RenderTest, TextAlignmentMovesTheInk) {
  Rect box = Rect::of(10, 10, 180, 30);
  // Finds the leftmost column holding a dark pixel. Columns are the outer loop, so the first hit
  // is the answer; -1 means that nothing was drawn.
  auto inkLeft = [&](TextAlign a) {
    auto pic = render({{TextCmd{"ab", box, 20, kBlack, a, true}}});
    for (int x = 0; x < kW; ++x)
      for (int y = 0; y < kH; ++y)
        if (isDark(pic->at(x, y))) return x;
    return -1;
  };
  // The box runs from 10 to 190 with its middle at 100. Centred text must therefore begin a little
  // left of 100, and right-aligned text close to 190.
  int left = inkLeft(TextAlign::Left), centre = inkLeft(TextAlign::Center), right = inkLeft(TextAlign::Right);
  EXPECT_GE(left, 10);
  EXPECT_LT(left, 20);
  EXPECT_GT(centre, 80);
  EXPECT_LT(centre, 100);
  EXPECT_GT(right, 160);
}

TEST_F(RenderTest, BitmapIsScaledIntoItsDestination) {
  auto bmp = std::make_shared<PixelData>(2, 2);
  bmp->set(0, 0, kRed);
  bmp->set(1, 0, Color{0, 255, 0, 255});
  bmp->set(0, 1, Color{0, 0, 255, 255});
  bmp->set(1, 1, Color{0, 0, 0, 0});  // transparent: the background shows
  // Each source pixel becomes a block of 20 by 20. Smoothing is off, so points away from the block
  // borders keep their pure colours.
  auto pic = render({{BitmapCmd{bmp, Rect::of(20, 20, 40, 40), false}}});
  EXPECT_PIXEL(pic, 25, 25, kRed);
  EXPECT_PIXEL(pic, 55, 25, (Color{0, 255, 0, 255}));
  EXPECT_PIXEL(pic, 25, 55, (Color{0, 0, 255, 255}));
  EXPECT_PIXEL(pic, 55, 55, kWhite);
  EXPECT_PIXEL(pic, 65, 25, kWhite);
}

// What the renderer keeps of a bitmap follows its data and goes with it:
// the SDL texture of a large picture shown scaled, and the copy made of a
// small one at the size it is shown.
TEST_F(RenderTest, BitmapTexturesFollowTheirData) {
  struct Case {
    const char* what;
    int side;
    std::size_t (SdlRenderer::*kept)() const;
  } cases[] = {{"a texture", 80, &SdlRenderer::cachedBitmapTextures},
               {"a scaled copy", 4, &SdlRenderer::cachedScaledPictures}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bmp = std::make_shared<PixelData>(c.side, c.side, kRed);
    auto pic = render({{BitmapCmd{bmp, Rect::of(0, 0, 20, 20), false}}});
    EXPECT_PIXEL(pic, 10, 10, kRed);
    bmp->fill(Color{0, 0, 255, 255});  // new version: made again
    pic = render({{BitmapCmd{bmp, Rect::of(0, 0, 20, 20), false}}});
    EXPECT_PIXEL(pic, 10, 10, (Color{0, 0, 255, 255}));
    EXPECT_EQ((canvas.sdlRenderer().*c.kept)(), 1u);
    bmp.reset();  // freed data drops what was kept of it at the end of the next frame
    render({});
    EXPECT_EQ((canvas.sdlRenderer().*c.kept)(), 0u);
  }
}

// A few soft-edged pictures and where to put them, overlapping, on and off
// whole pixels.
struct SpriteScene {
  std::vector<std::shared_ptr<const PixelData>> pictures;
  std::shared_ptr<SpriteList> at;

  // `wide`: the last picture that many pixels wide instead.
  explicit SpriteScene(int kinds, int wide = 0) {
    for (int k = 0; k < kinds; ++k) {
      auto p = std::make_shared<PixelData>(wide && k == kinds - 1 ? wide : 9 + 4 * k, 7);
      for (int y = 0; y < p->height(); ++y)
        for (int x = 0; x < p->width(); ++x)
          p->set(x, y, Color{std::uint8_t(40 * k + 20 * x), std::uint8_t(200 - 25 * y), 90,
                             std::uint8_t(k == 1 ? 255 : 30 + 30 * ((x + y) % 8))});
      pictures.push_back(std::move(p));
    }
    std::vector<float> xs, ys;
    for (int i = 0; i < 40; ++i) {
      xs.push_back(i % 3 == 0 ? float(10 + 4 * i) : 10.37f + 4.41f * i);
      ys.push_back(i % 5 == 0 ? float(20 + (i * 7) % 90) : 20.6f + (i * 7) % 90 + 0.13f * i);
    }
    at = std::make_shared<SpriteList>(xs, ys);
  }
  std::vector<Item> oneByOne(const Matrix& m, double alpha, bool smooth) const {
    std::vector<Item> items;
    for (std::size_t i = 0; i < at->count(); ++i) {
      const auto& p = pictures[i % pictures.size()];
      Item& it = items.emplace_back();
      it.cmd.emplace<BitmapCmd>(BitmapCmd{p, Rect::of(at->xs()[i], at->ys()[i], p->width(), p->height()), smooth});
      it.m = m;
      it.alpha = alpha;
    }
    return items;
  }
};

TEST_F(RenderTest, SpritesDrawTheSamePixelsAsOneBitmapEach) {
  struct Case {
    const char* what;
    int kinds;
    Matrix m;
    double alpha;
    bool smooth;
    int wide = 0;
  };
  const Case cases[] = {
      {"one picture", 1, Matrix{}, 1, true},
      {"three pictures in turn, one opaque", 3, Matrix::translate(3, 2), 1, true},
      {"faded", 2, Matrix{}, 0.45, true},
      {"scaled, sharp", 2, Matrix::scale(1.5, 1.25), 1, false},
      {"scaled as in a larger window", 3, Matrix::scale(1.152, 1.152), 1, true},
      {"scaled, one picture too large to copy scaled", 3, Matrix::scale(1.152, 1.152), 0.7, true, 70},
      {"rotated", 3, Matrix::translate(100, 0) * Matrix::rotate(30), 0.8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteScene scene(c.kinds, c.wide);
    auto one = render(scene.oneByOne(c.m, c.alpha, c.smooth));
    auto batched = render({{SpritesCmd{scene.at, scene.pictures, c.smooth}, c.m, c.alpha}});
    ASSERT_EQ(one->byteSize(), batched->byteSize());
    EXPECT_EQ(std::memcmp(one->data(), batched->data(), one->byteSize()), 0);
  }
  // Inside a filtered group the sprites count towards the area filtered.
  SpriteScene scene(2);
  auto grouped = [&](const std::vector<Item>& items) {
    Renderer& r = canvas.renderer();
    r.beginFrame(kW, kH, kWhite);
    r.beginGroup({BlurFilter{3, 3, 1}});
    for (const Item& it : items) r.draw(it.cmd, it.m, it.alpha);
    r.endGroup();
    r.endFrame();
    return canvas.snapshot();
  };
  auto one = grouped(scene.oneByOne({}, 1, true));
  auto batched = grouped({{SpritesCmd{scene.at, scene.pictures, true}}});
  EXPECT_EQ(std::memcmp(one->data(), batched->data(), one->byteSize()), 0);
  EXPECT_GT(countWhere(*batched, Rect::of(0, 0, kW, kH), true, [](Color c) { return !near(c, kWhite, 8); }), 1000)
      << "the sprites, blurred";
}

// Sprites on whole pixels copied into the frame by our own blit give the
// pixels SDL gives them from textures, to the byte, and leave SDL without a
// texture of them. (Off whole pixels SDL's scaled copy may come out a pixel
// short, where ours draws the picture whole.)
TEST_F(RenderTest, SpritesOnWholePixelsGiveSdlsPixelsThroughOurBlit) {
  struct Case {
    const char* what;
    int kinds;
    Matrix m;
    double alpha;
  };
  const Case cases[] = {
      {"three pictures in turn, one opaque", 3, Matrix::translate(3, 2), 1},
      {"faded", 2, Matrix{}, 0.45},
      {"barely there", 3, Matrix{}, 0.01},
      {"partly off the frame", 2, Matrix::translate(-30, 90), 0.8},
  };
  std::vector<float> xs, ys;
  for (int i = 0; i < 40; ++i) xs.push_back(float(4 + (i * 37) % 190)), ys.push_back(float(3 + (i * 23) % 140));
  auto at = std::make_shared<SpriteList>(xs, ys);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteScene scene(c.kinds);
    const DrawCommand cmd = SpritesCmd{at, scene.pictures, true};
    SoftwareCanvas ours(kW, kH), sdls(kW, kH);
    sdls.sdlRenderer().setFrameBlits(false);
    for (SoftwareCanvas* canvas : {&ours, &sdls}) {
      Renderer& r = canvas->renderer();
      r.beginFrame(kW, kH, kWhite);
      r.draw(cmd, c.m, c.alpha);
      r.endFrame();
    }
    auto a = ours.snapshot(), b = sdls.snapshot();
    ASSERT_EQ(a->byteSize(), b->byteSize());
    EXPECT_EQ(std::memcmp(a->data(), b->data(), a->byteSize()), 0);
    EXPECT_EQ(ours.sdlRenderer().cachedBitmapTextures(), 0u);
    EXPECT_GT(sdls.sdlRenderer().cachedBitmapTextures(), 0u) << "SDL drew them from textures";
  }
}

TEST_F(RenderTest, SpritesSkipMissingPicturesAndDrawTheirMoves) {
  auto red = std::make_shared<PixelData>(10, 10, kRed);
  auto at = std::make_shared<SpriteList>(std::vector<float>{5, 40, 80}, std::vector<float>{5, 5, 5});
  // Two entries for three sprites: the first and third take the red picture and the second takes
  // the null one. The null entry keeps its place in the cycle instead of being removed from it.
  auto pic = render({{SpritesCmd{at, {red, nullptr}, false}}});
  EXPECT_PIXEL(pic, 10, 10, kRed);
  EXPECT_PIXEL(pic, 45, 10, kWhite) << "the second sprite has no picture";
  EXPECT_PIXEL(pic, 85, 10, kRed);
  // No pictures, or no positions: nothing, and no crash.
  pic = render({{SpritesCmd{at, {}, false}}, {SpritesCmd{nullptr, {red}, false}}});
  EXPECT_PIXEL(pic, 10, 10, kWhite);
}

// On the software canvas a bitmap at its own size is copied into the
// frame's pixels: whole, at the pixel SDL puts its corner on (the float
// corner cut toward zero off whole pixels), and with no SDL texture made.
// (SDL itself drew it one pixel narrower where the float corners of its
// quad came out a little short of its width.)
TEST_F(RenderTest, BitmapsAtTheirOwnSizeLandWholeWithNoTexture) {
  struct Case {
    double x;
    int left;  // the first column it covers
  } cases[] = {{20, 20}, {20.6, 20}, {20.4, 20}, {19.9999997, 20}, {-0.6, 0}, {-1.6, -1}, {37.99, 37}};
  auto bmp = std::make_shared<PixelData>(3, 2, kRed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    auto pic = render({{BitmapCmd{bmp, Rect::of(c.x, 10.5, 3, 2), true}}});
    for (int x = c.left - 1; x <= c.left + 3; ++x) {
      if (x < 0) continue;
      const bool inside = x >= c.left && x < c.left + 3;
      EXPECT_PIXEL(pic, x, 10, inside ? kRed : kWhite);
      EXPECT_PIXEL(pic, x, 11, inside ? kRed : kWhite);
    }
    EXPECT_PIXEL(pic, c.left + 1, 9, kWhite);
    EXPECT_PIXEL(pic, c.left + 1, 12, kWhite);
  }
  EXPECT_EQ(canvas.sdlRenderer().cachedBitmapTextures(), 0u);
  // Turned, it is SDL's to draw, from a texture.
  render({{BitmapCmd{bmp, Rect::of(0, 0, 3, 2), true}, Matrix::translate(50, 50) * Matrix::rotate(30)}});
  EXPECT_EQ(canvas.sdlRenderer().cachedBitmapTextures(), 1u);
}

// A frame whose first draw is an opaque picture over all of it needs no
// clear; any other first draw leaves the clear, not the last frame, around
// and under it.
TEST_F(RenderTest, AFrameIsClearedUnlessAnOpaquePictureCoversItFirst) {
  auto blue = std::make_shared<PixelData>(kW, kH, Color{0, 0, 255, 255});
  auto glass = std::make_shared<PixelData>(kW, kH, Color{0, 0, 0, 128});
  auto corner = std::make_shared<PixelData>(kW / 2, kH / 2, Color{0, 255, 0, 255});
  auto pic = render({{BitmapCmd{blue, Rect::of(0, 0, kW, kH), false}}}, kRed);
  EXPECT_PIXEL(pic, kW / 2, kH / 2, (Color{0, 0, 255, 255}));
  pic = render({{BitmapCmd{glass, Rect::of(0, 0, kW, kH), false}}});
  EXPECT_PIXEL(pic, kW / 2, kH / 2, (Color{127, 127, 127, 255})) << "over the white clear, not the blue";
  render({{BitmapCmd{blue, Rect::of(0, 0, kW, kH), false}}});
  pic = render({{BitmapCmd{corner, Rect::of(0, 0, kW / 2, kH / 2), false}}});
  EXPECT_PIXEL(pic, 10, 10, (Color{0, 255, 0, 255}));
  EXPECT_PIXEL(pic, kW - 10, kH - 10, kWhite) << "the rest is cleared";
  render({{BitmapCmd{blue, Rect::of(0, 0, kW, kH), false}}});
  pic = render({{BitmapCmd{blue, Rect::of(0, 0, kW, kH), false}, Matrix{}, 0.5}});
  EXPECT_PIXEL(pic, kW / 2, kH / 2, (Color{127, 127, 255, 255})) << "faded, over the clear";
}

TEST_F(RenderTest, StrokedShapesPaintTheirRings) {
  Stroke s{kBlack, 4, {}};
  // A stroke is centred on the outline. With width 4 the rect's left edge at 20 is painted from 18
  // to 22, and the ellipse's right edge at 180 from 178 to 182.
  auto pic = render({{RectCmd{Rect::of(20, 20, 60, 40), 0, kRed, s}}, {EllipseCmd{{150, 75}, 30, 20, {}, s}}});
  EXPECT_PIXEL(pic, 20, 40, kBlack);   // on the rect's edge, both sides of it
  EXPECT_PIXEL(pic, 18, 40, kBlack);
  EXPECT_PIXEL(pic, 16, 40, kWhite);
  EXPECT_PIXEL(pic, 50, 40, kRed);
  EXPECT_PIXEL(pic, 180, 75, kBlack);  // on the ellipse's edge
  EXPECT_PIXEL(pic, 150, 75, kWhite);  // no fill
}

TEST_F(RenderTest, GlowGroupTintsAroundTheShape) {
  // Groups are calls on the renderer and not commands, so this frame is written out instead of
  // going through render.
  Renderer& r = canvas.renderer();
  r.beginFrame(kW, kH, kWhite);
  r.beginGroup({GlowFilter{Color::rgb(0xFFFF00), 1, 8, 8, 3, 2}});
  r.draw(RectCmd{Rect::of(80, 50, 40, 40), 0, kBlack, {}}, {}, 1);
  r.endGroup();
  r.endFrame();
  auto pic = canvas.snapshot();
  EXPECT_PIXEL(pic, 100, 70, kBlack);                // the shape itself is unchanged
  // The rect ends at 120, so this pixel's centre is 2.5 outside it.
  Color beside = pic->at(122, 70);
  EXPECT_GT(beside.r, 240) << str(beside);          // yellow: red and green stay, blue drops
  EXPECT_GT(beside.g, 240) << str(beside);
  EXPECT_LT(beside.b, 100) << str(beside);
  // The top edge is at 50 and this pixel's centre at 47.5, again 2.5 outside, so an equal blur on
  // both axes must give the same colour.
  EXPECT_PIXEL(pic, 100, 47, beside);               // symmetric above the shape
  EXPECT_PIXEL(pic, 20, 20, kWhite);                // far away nothing changes
}

TEST_F(RenderTest, NestedGroupsAndBlur) {
  Renderer& r = canvas.renderer();
  r.beginFrame(kW, kH, kWhite);
  r.beginGroup({BlurFilter{10, 10, 1}});
  r.draw(RectCmd{Rect::of(20, 20, 60, 60), 0, kBlack, {}}, {}, 1);
  // The inner group is finished first and its result, glow included, then goes through the outer
  // blur.
  r.beginGroup({GlowFilter{kRed, 1, 6, 6, 2, 1}});
  r.draw(RectCmd{Rect::of(120, 40, 40, 40), 0, kBlack, {}}, {}, 1);
  r.endGroup();
  // Even a group without filters needs its own endGroup, or the next one would close the wrong
  // group.
  r.beginGroup({});  // no filters: drawn as if there were no group
  r.draw(RectCmd{Rect::of(60, 110, 20, 20), 0, kBlack, {}}, {}, 1);
  r.endGroup();
  r.endGroup();
  r.endFrame();
  auto pic = canvas.snapshot();
  // The square is 60 wide and the blur 10, so white from outside does not reach the middle.
  EXPECT_PIXEL(pic, 50, 50, kBlack);        // the middle of the blurred square stays solid
  Color edge = pic->at(20, 50);             // its edge is softened to a mid grey
  EXPECT_GT(edge.r, 60) << str(edge);
  EXPECT_LT(edge.r, 200) << str(edge);
  EXPECT_PIXEL(pic, 140, 60, kBlack);
  Color glow = pic->at(162, 60);            // the inner glow, blurred by the outer group
  // Blurring mixes the red glow with its surroundings, so the check asks for clearly more red than
  // blue, not for an exact colour.
  EXPECT_GT(glow.r, glow.b + 20) << str(glow);
  EXPECT_PIXEL(pic, 70, 120, kBlack);
}

TEST_F(RenderTest, OutputScaleStretchesEachAxis) {
  SoftwareCanvas big(400, 150);
  // The frame below is 200 wide on a canvas of 400, so x is doubled and y kept: the square from 10
  // to 30 lands on 20 to 60 across and 10 to 30 down.
  big.sdlRenderer().setOutputScale(2, 1);
  Renderer& r = big.renderer();
  r.beginFrame(200, 150, kWhite);
  r.draw(RectCmd{Rect::of(10, 10, 20, 20), 0, kRed, {}}, {}, 1);
  r.endFrame();
  auto pic = big.snapshot();
  EXPECT_PIXEL(pic, 21, 11, kRed);
  EXPECT_PIXEL(pic, 58, 28, kRed);
  EXPECT_PIXEL(pic, 61, 20, kWhite);
  EXPECT_PIXEL(pic, 40, 31, kWhite);
}

TEST(SoftwareCanvasTest, InvalidSizeDrawsNothing) {
  SoftwareCanvas canvas(0, 10);
  EXPECT_FALSE(canvas.valid());
  EXPECT_FALSE(canvas.error().empty());
  // An invalid canvas still hands out a renderer, and a whole frame on it must pass without
  // effect, so callers need not check valid() before drawing.
  canvas.renderer().beginFrame(10, 10, kRed);
  canvas.renderer().draw(RectCmd{Rect::of(0, 0, 5, 5), 0, kRed, {}}, {}, 1);
  canvas.renderer().endFrame();
  std::string error;
  // Saving has to report failure rather than write an empty picture.
  EXPECT_FALSE(canvas.savePng(VELMORA_TEST_OUTPUT "/never.png", error));
}

TEST(SdlRasterizerTest, DrawsOverTheTargetsContent) {
  SdlRasterizer raster;
  // In the last case two colours of alpha 128 combine to about 191. The red on top supplies
  // roughly two thirds of that, which gives 170 red and 85 green once the colour is stored without
  // alpha multiplied in.
  struct Case { int w, h; Color base; Color fill; Color want; } cases[] = {
      {50, 40, Color{0, 0, 255, 255}, kRed, kRed},
      {30, 20, Color{0, 0, 0, 0}, Color{255, 0, 0, 128}, Color{255, 0, 0, 128}},  // straight colour kept
      {60, 60, Color{0, 255, 0, 128}, Color{255, 0, 0, 128}, Color{170, 85, 0, 191}},
  };
  for (const Case& c : cases) {
    // One rasterizer serves targets of three sizes, smaller and then larger, so nothing sized for
    // an earlier target may leak into the next.
    PixelData target(c.w, c.h, c.base);
    raster.render(target, [&](Renderer& r) { r.draw(RectCmd{Rect::of(5, 5, 10, 10), 0, c.fill, {}}, {}, 1); });
    EXPECT_TRUE(near(target.at(10, 10), c.want, 4)) << str(target.at(10, 10));
    // The far corner lies outside the rect and must come back as it was, translucent base colours
    // included.
    EXPECT_TRUE(near(target.at(c.w - 1, c.h - 1), c.base, 1)) << str(target.at(c.w - 1, c.h - 1));
  }
}

// A target of one colour is loaded at once; one that differs anywhere,
// down to its last pixel, keeps every pixel it had.
TEST(SdlRasterizerTest, KeepsATargetsPixelsWhetherOneColourOrNot) {
  SdlRasterizer raster;
  const Color base{10, 200, 90, 160}, kOdd{0, 0, 255, 255};
  struct Case {
    const char* what;
    int x, y;  // the one pixel set apart, or -1
  } cases[] = {{"one colour", -1, -1}, {"the first pixel apart", 0, 0}, {"the last pixel apart", 36, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PixelData target(37, 23, base);
    if (c.x >= 0) target.set(c.x, c.y, kOdd);
    raster.render(target, [](Renderer& r) { r.draw(RectCmd{Rect::of(10, 5, 6, 6), 0, kRed, {}}, {}, 1); });
    EXPECT_TRUE(near(target.at(12, 7), kRed, 1)) << str(target.at(12, 7));
    EXPECT_TRUE(near(target.at(30, 15), base, 1)) << str(target.at(30, 15));
    EXPECT_TRUE(near(target.at(20, 2), base, 1)) << str(target.at(20, 2));
    if (c.x >= 0) {
      EXPECT_TRUE(near(target.at(c.x, c.y), kOdd, 1)) << str(target.at(c.x, c.y));
    }
  }
}

TEST(SdlRasterizerTest, FiltersApplyInsideTheTarget) {
  SdlRasterizer raster;
  // The target starts out transparent, so the alpha values below come from the drawing alone.
  PixelData target(40, 40);
  raster.render(target, [](Renderer& r) {
    r.beginGroup({BlurFilter{6, 6, 2}});
    r.draw(EllipseCmd{{20, 20}, 8, 8, kBlack, {}}, {}, 1);
    r.endGroup();
  });
  EXPECT_GT(target.at(20, 20).a, 240);
  // The pixel's centre is about 10.5 from the middle of a circle of radius 8, so any alpha here
  // comes from the blur.
  EXPECT_GT(target.at(30, 20).a, 0);   // blurred beyond the circle
  EXPECT_LT(target.at(30, 20).a, 200);
  EXPECT_EQ(target.at(0, 0).a, 0);
}

TEST_F(RenderTest, DemoPictureOfAllPrimitives) {
  SoftwareCanvas demo(400, 240);
  auto tex = std::make_shared<PixelData>(8, 8, Color{250, 120, 200, 255});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) tex->set(x, y, Color{120, 40, 160, 255});
  auto bmp = std::make_shared<PixelData>(4, 4);
  // Column plus row decides the colour, because i + i / 4 has the same parity as that sum: i = 0
  // is green, and i = 1 and i = 4 are white, which makes a checkerboard.
  for (int i = 0; i < 16; ++i) bmp->set(i % 4, i / 4, (i + i / 4) % 2 ? kWhite : Color{40, 120, 40, 255});
  Drawing d;
  // The calls chain and just collect commands; nothing is painted until the loop below replays
  // them in this order.
  d.rect(Rect::of(10, 10, 80, 50), Color::rgb(0xCC3333), Stroke{kBlack, 3, {}})
      .roundRect(Rect::of(110, 10, 80, 50), 12, Color::rgb(0x3366CC, 0.6), Stroke{Color::rgb(0x112244), 2, {}})
      .circle({240, 35}, 25, Color::rgb(0xFFCC00), Stroke{kBlack, 2, {}})
      .ellipse({330, 35}, 50, 20, {}, Stroke{Color::rgb(0x008800), 5, {}})
      .polygon({{10, 80}, {90, 80}, {90, 150}, {60, 150}, {60, 110}, {40, 110}, {40, 150}, {10, 150}},
               Color::rgb(0x8844AA))
      .line({{110, 90}, {170, 140}, {200, 90}}, Stroke{Color::rgb(0x000000, 0.5), 8, {}})
      .line({{220, 90}, {300, 150}, {380, 90}}, Stroke{kBlack, 6, tex})
      .text("velmora\nText, aligned", Rect::of(10, 170, 180, 60), 18, kBlack, TextAlign::Left, true)
      .bitmap(bmp, Rect::of(220, 170, 40, 40), false);
  Renderer& r = demo.renderer();
  r.beginFrame(400, 240, Color::rgb(0xF0EEE8));
  for (const auto& cmd : d.commands()) r.draw(cmd, {}, 1);
  r.draw(RectCmd{Rect::of(-15, -10, 30, 20), 4, Color::rgb(0x22AA88), {}}, Matrix::translate(320, 200) *
         Matrix::rotate(30), 1);
  r.beginGroup({GlowFilter{Color::rgb(0xFFFF00), 1, 4, 4, 3, 2}});
  r.draw(EllipseCmd{{370, 200}, 15, 15, Color::rgb(0x444444), {}}, {}, 1);
  r.endGroup();
  r.endFrame();
  // Does nothing if the directory is already there.
  std::filesystem::create_directories(VELMORA_TEST_OUTPUT);
  std::string error;
  EXPECT_TRUE(demo.savePng(VELMORA_TEST_OUTPUT "/render_demo.png", error)) << error;
  // A rough sign that a real picture was written; the pixels themselves are not checked in this
  // test.
  EXPECT_TRUE(std::filesystem::file_size(VELMORA_TEST_OUTPUT "/render_demo.png") > 1000);
}

}  // namespace
}  // namespace velmora::rt

namespace velmora::rt {
namespace {

// Outlines are kept between frames by what they were made from: drawing
// again at another scale, moved, or in another colour must show what a
// renderer that never drew before shows.
TEST(MeshReuse, ARedrawShowsWhatAFreshRendererShows) {
  // The shapes lie around the origin, so the matrices in the cases decide both their size and
  // their place.
  const std::vector<DrawCommand> shapes = {
      EllipseCmd{{0, 0}, 40, 30, Color::rgb(0x1864ab), Stroke{Color::rgb(0xe03131), 3}},
      RectCmd{Rect::of(-40, -25, 80, 50), 14, Color::rgb(0x2b8a3e), Stroke{Color::rgb(0x000000, 0.5), 4}},
      LineCmd{{{-40, 0}, {0, -30}, {40, 10}}, Stroke{Color::rgb(0x5f3dc4), 5}},
  };
  struct Case {
    const char* what;
    Matrix first, second;
    double secondAlpha;
  };
  // The first case grows the shape eighteenfold, from 0.1 to 1.8. Curves cut into few segments for
  // the tiny version would show corners if they were reused as they are.
  const Case cases[] = {
      {"scaled up", Matrix::scale(0.1, 0.1), Matrix::translate(100, 75) * Matrix::scale(1.8, 1.8), 1},
      {"moved", Matrix::translate(60, 60), Matrix::translate(130, 90), 1},
      {"faded (a translucent stroke)", Matrix::translate(100, 75), Matrix::translate(100, 75), 0.5},
  };
  for (const DrawCommand& shape : shapes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // New canvases for each case, so `kept` has seen exactly one earlier frame and `fresh` none.
      SoftwareCanvas kept(200, 150), fresh(200, 150);
      auto frame = [](SoftwareCanvas& canvas, const DrawCommand& cmd, const Matrix& m, double alpha) {
        canvas.renderer().beginFrame(200, 150, Color::rgb(0xffffff));
        canvas.renderer().draw(cmd, m, alpha);
        canvas.renderer().endFrame();
        return canvas.snapshot();
      };
      // Drawn for its effect on the renderer alone; the picture is thrown away.
      frame(kept, shape, c.first, 1);
      PixelDataPtr again = frame(kept, shape, c.second, c.secondAlpha);
      PixelDataPtr once = frame(fresh, shape, c.second, c.secondAlpha);
      ASSERT_EQ(again->byteSize(), once->byteSize());
      // The match must be exact, since any tolerance could hide a slightly coarser outline left
      // from the first frame.
      EXPECT_TRUE(std::equal(again->data(), again->data() + again->byteSize(), once->data()));
    }
  }
}

}  // namespace
}  // namespace velmora::rt
