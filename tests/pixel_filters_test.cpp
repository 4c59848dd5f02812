/*
 * Tests the box blur, the glow and the reach functions on small made-up pictures: a square or a
 * single pixel on a transparent ground. The filters change a picture in place, and chosen pixels
 * are read back and compared with values worked out from the box widths. An even or fractional
 * width gives its outermost pixels a partial weight, and further passes widen the spread.
 */
#include "runtime/pixel_filters.h"

#include <gtest/gtest.h>

namespace velmora::rt {
namespace {

long alphaSum(const PixelData& p) {
  long s = 0;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) s += p.at(x, y).a;
  return s;
}

PixelData squareOn(int size, int x0, int y0, int side, Color c) {
  PixelData p(size, size);
  for (int y = y0; y < y0 + side; ++y)
    for (int x = x0; x < x0 + side; ++x) p.set(x, y, c);
  return p;
}

TEST(BoxBlurTest, ConservesCoverageAwayFromEdges) {
  struct Case { double bx, by; int quality; } cases[] = {{4, 4, 1}, {9, 3, 2}, {6.5, 6.5, 3}, {20, 1, 1}};
  for (const Case& c : cases) {
    // The square covers 40 to 59, so 40 pixels are free on each side; the widest box, 20, reaches
    // about 10, and no coverage is lost over the border.
    PixelData p = squareOn(100, 40, 40, 20, Color{200, 50, 10, 255});
    long before = alphaSum(p);
    boxBlur(p, c.bx, c.by, c.quality);
    EXPECT_NEAR(alphaSum(p), before, before * 0.02) << c.bx << "x" << c.by << " q" << c.quality;
  }
}

TEST(BoxBlurTest, SinglePixelSpreadsSymmetrically) {
  PixelData p(41, 41);
  p.set(20, 20, Color{255, 255, 255, 255});
  boxBlur(p, 9, 5, 2);
  for (int d = 1; d <= 10; ++d) {
    EXPECT_EQ(p.at(20 - d, 20).a, p.at(20 + d, 20).a) << d;
    EXPECT_EQ(p.at(20, 20 - d).a, p.at(20, 20 + d).a) << d;
  }
  EXPECT_GT(p.at(20, 20).a, p.at(24, 20).a);  // peaked in the middle
  // The ideal alpha here is 255 * 1/81 * 5/25, about 0.63, so it shows up only if the result is
  // rounded and not cut off.
  EXPECT_GT(p.at(28, 20).a, 0);               // two 9-wide passes reach 8 pixels
  EXPECT_EQ(p.at(29, 20).a, 0);
  EXPECT_GT(p.at(20, 24).a, 0);               // two 5-wide passes reach 4 pixels
  EXPECT_EQ(p.at(20, 25).a, 0);
  // At distance 3 the ideal weights are 6/81 * 5/25 across and 9/81 * 2/25 down, alphas of about
  // 3.8 and 2.3.
  EXPECT_GT(p.at(20 + 3, 20).a, p.at(20, 20 + 3).a);  // wider horizontally
}

TEST(BoxBlurTest, ZeroBlurIsIdentity) {
  PixelData p = squareOn(16, 3, 5, 6, Color{10, 200, 30, 180});
  // At alpha 4 a trip through 8-bit premultiplied colour would lose these small channel values, so
  // the picture must be left untouched.
  p.set(0, 0, Color{1, 2, 3, 4});
  PixelData before = p;
  for (double amount : {0.0, 1.0, -3.0}) {
    boxBlur(p, amount, amount, 3);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(p.at(x, y), before.at(x, y)) << amount << " at " << x << "," << y;
  }
}

TEST(BoxBlurTest, TransparentNeighboursDoNotDarkenColour) {
  // Premultiplied blending: a red square fading into transparency stays red.
  PixelData p = squareOn(30, 10, 10, 10, Color{255, 0, 0, 255});
  boxBlur(p, 6, 6, 1);
  // One pixel left of the square, a box of 6 covers columns 10 and 11 and half of 12: 2.5/6 of
  // 255, an alpha of about 106.
  Color edge = p.at(9, 15);
  ASSERT_GT(edge.a, 0);
  ASSERT_LT(edge.a, 255);
  EXPECT_GE(edge.r, 254);
  EXPECT_EQ(edge.g, 0);
}

TEST(BoxBlurTest, FractionalWidthsChangeSmoothly) {
  auto centre = [](double amount) {
    PixelData p(21, 1);
    p.set(10, 0, Color{0, 0, 0, 255});
    boxBlur(p, amount, 0, 1);
    return static_cast<int>(p.at(10, 0).a);
  };
  EXPECT_EQ(centre(3), 85);   // 255 / 3
  EXPECT_EQ(centre(4), 64);   // 255 / 4, the outer two weighted by a half
  EXPECT_LT(centre(4), centre(3.5));
  EXPECT_LT(centre(3.5), centre(3));
}

TEST(GlowTest, OpaqueSquareIsUnchangedAndItsSurroundingsTinted) {
  const Color square{20, 40, 60, 255};
  PixelData p = squareOn(60, 20, 20, 20, square);
  applyGlow(p, GlowFilter{Color{255, 255, 0, 255}, 1, 8, 8, 2, 2});
  for (int y = 20; y < 40; ++y)
    for (int x = 20; x < 40; ++x) ASSERT_EQ(p.at(x, y), square) << x << "," << y;
  Color beside = p.at(41, 30);
  EXPECT_EQ(beside.r, 255);
  EXPECT_EQ(beside.g, 255);
  EXPECT_EQ(beside.b, 0);
  EXPECT_GT(beside.a, 100);
  EXPECT_EQ(p.at(41, 30), p.at(18, 30));  // symmetric
  EXPECT_EQ(p.at(30, 41), p.at(30, 18));
  EXPECT_GT(p.at(41, 30).a, p.at(46, 30).a);  // fading outwards
  EXPECT_EQ(p.at(2, 2).a, 0);                 // beyond its reach
}

TEST(GlowTest, StrengthAndAlphaScaleTheGlow) {
  struct Case { double strength, alpha; Color color; } cases[] = {
      {1, 1, {255, 0, 0, 255}}, {3, 1, {255, 0, 0, 255}}, {3, 0.5, {255, 0, 0, 255}}, {3, 1, {255, 0, 0, 128}},
  };
  int alphas[4];
  for (int i = 0; i < 4; ++i) {
    PixelData p = squareOn(40, 15, 15, 10, Color{0, 0, 0, 255});
    applyGlow(p, GlowFilter{cases[i].color, cases[i].alpha, 6, 6, cases[i].strength, 1});
    // Two pixels outside, the box of 6 holds 1.5/6 of the square: alpha about 64 at strength 1 and
    // 191 at 3, still below saturation, so that halving shows.
    alphas[i] = p.at(26, 20).a;
  }
  EXPECT_GT(alphas[1], alphas[0]);
  EXPECT_NEAR(alphas[2], alphas[1] / 2.0, 2);
  EXPECT_NEAR(alphas[3], alphas[1] / 2.0, 2);
  // Strength saturates: a huge strength gives an opaque halo.
  PixelData p = squareOn(40, 15, 15, 10, Color{0, 0, 0, 255});
  applyGlow(p, GlowFilter{Color{255, 0, 0, 255}, 1, 6, 6, 1000, 1});
  EXPECT_EQ(p.at(26, 20).a, 255);
}

TEST(GlowTest, TranslucentPictureSitsOverTheGlow) {
  PixelData p = squareOn(40, 10, 10, 20, Color{0, 0, 255, 128});
  applyGlow(p, GlowFilter{Color{255, 0, 0, 255}, 1, 4, 4, 10, 1});
  Color inside = p.at(20, 20);
  EXPECT_EQ(inside.a, 255);              // glow fills in under the half-transparent blue
  // Blue at 128/255 covers an opaque red glow: 128 blue stays and 255 - 128 = 127 red shows
  // through.
  EXPECT_NEAR(inside.b, 128, 2);
  EXPECT_NEAR(inside.r, 127, 2);
}

TEST(FilterReachTest, CoversWhatTheBlurCanReach) {
  // The reach is a bound, not the exact spread: 5 pixels for each of two passes make 10, while two
  // 9-wide boxes touch only 8.
  EXPECT_EQ(filterReachX(BlurFilter{9, 5, 2}), 10);
  EXPECT_EQ(filterReachY(BlurFilter{9, 5, 2}), 6);
  EXPECT_EQ(filterReachX(GlowFilter{{}, 1, 1, 1, 2, 3}), 0);
  // The reach really bounds the spread.
  PixelData p(41, 1);
  p.set(20, 0, Color{0, 0, 0, 255});
  boxBlur(p, 9, 0, 2);
  EXPECT_EQ(p.at(20 - filterReachX(BlurFilter{9, 0, 2}) - 1, 0).a, 0);
}

}  // namespace
}  // namespace velmora::rt
