/*
 * Checks the renderer that writes drawing calls down as lines of text instead of painting them.
 * Frames, groups and draws go in as they would to a real renderer, and the lines are compared as
 * whole strings, so a change in the text format shows up here. Positions have to be copied at the
 * moment of drawing, and numbers are rounded so that tiny arithmetic errors do not reach the text.
 */
#include "runtime/recording_renderer.h"

#include <gtest/gtest.h>

namespace velmora::rt {
namespace {

TEST(RecordingRendererTest, RecordsAStreamAsLines) {
  RecordingRenderer r;
  auto tex = std::make_shared<PixelData>(8, 4);
  r.beginFrame(800, 480, Color::rgb(0x102030));
  r.draw(RectCmd{Rect::of(10, 10, 50, 20), 0, Color::rgb(0xFF0000), {}}, Matrix::translate(5, 5), 1);
  r.beginGroup({GlowFilter{Color::rgb(0xFFFF00), 1, 4, 4, 3, 2}, BlurFilter{2, 3.5, 1}});
  // The sine and cosine behind a 90 degree turn are not exact in floating point; rounding is what
  // lets the matrix print as 0 1 -1 0.
  r.draw(RectCmd{Rect::of(0, 0, 4, 4), 2.5, {}, Stroke{Color::rgb(0), 2, {}}}, Matrix::rotate(90), 0.25);
  // Half opacity is 127.5 of 255 and is expected as hex 80, which is 128.
  r.draw(EllipseCmd{{1, 2}, 3, 4, Color::rgb(0x00FF00, 0.5), {}}, {}, 1);
  r.endGroup();
  r.draw(PolygonCmd{{{0, 0}, {1, 0}, {0, 1}}, {}, Stroke{Color::rgb(0xABCDEF), 1, {}}}, {}, 1);
  r.draw(LineCmd{{{0, 0}, {-1.25, 2}}, Stroke{Color::rgb(0), 6, tex}}, {}, 1);
  r.draw(TextCmd{"Hi \"you\"\nthere", Rect::of(0, 0, 100, 20), 16, Color::rgb(0), TextAlign::Center, true}, {}, 1);
  r.draw(BitmapCmd{tex, Rect::of(1, 2, 16, 8), false}, Matrix::scale(2, 0.5), 1);
  r.endFrame();

  std::vector<std::string> want = {
      "frame 800x480 bg #102030ff",
      "rect 10,10 50x20 fill #ff0000ff @ m[1 0 0 1 5 5] a1",
      "group glow #ffff00ff a1 blur 4x4 s3 q2; blur 2x3.5 q1",
      "rect 0,0 4x4 r2.5 stroke #000000ff w2 @ m[0 1 -1 0 0 0] a0.25",
      "ellipse 1,2 r3x4 fill #00ff0080 @ m[1 0 0 1 0 0] a1",
      "endgroup",
      "polygon (0,0) (1,0) (0,1) stroke #abcdefff w1 @ m[1 0 0 1 0 0] a1",
      "line (0,0) (-1.25,2) stroke #000000ff w6 tex 8x4 @ m[1 0 0 1 0 0] a1",
      "text \"Hi \\\"you\\\"\\nthere\" 0,0 100x20 size16 #000000ff center bold @ m[1 0 0 1 0 0] a1",
      "bitmap 8x4 -> 1,2 16x8 @ m[2 0 0 0.5 0 0] a1",
      "endframe",
  };
  EXPECT_EQ(r.lines(), want);
  // Of the eleven lines, the frame and group markers do not count as draws, which leaves seven.
  EXPECT_EQ(r.drawLines().size(), 7u);
  ASSERT_EQ(r.entries().size(), want.size());
  // Entries run parallel to the lines: index 3 is the second rect, index 2 the start of the group.
  EXPECT_EQ(r.entries()[3].alpha, 0.25);
  EXPECT_TRUE(std::holds_alternative<GlowFilter>(r.entries()[2].filters[0]));
  r.clear();
  EXPECT_TRUE(r.lines().empty());
}

TEST(RecordingRendererTest, SpritesAreRecordedWhereTheyStoodWhenDrawn) {
  // Positions that the test can change in place. count() looks at x alone, so both vectors must
  // keep the same length.
  class Moving : public SpritePositions {
   public:
    std::vector<float> x{1, 3.5}, y{2, 4};
    std::size_t count() const override { return x.size(); }
    const float* xs() const override { return x.data(); }
    const float* ys() const override { return y.data(); }
  };
  auto at = std::make_shared<Moving>();
  auto a = std::make_shared<PixelData>(9, 9), b = std::make_shared<PixelData>(4, 2);
  RecordingRenderer r;
  r.draw(SpritesCmd{at, {a, b}, true}, {}, 1);
  // The first recorded line must still say (1,2); if the recorder kept just the pointer, it would
  // show 50 as well.
  at->x[0] = 50;  // moved on after the frame
  at->touch();
  r.draw(SpritesCmd{at, {a}, false}, {}, 0.5);
  // Missing positions count as zero sprites, and an empty picture list prints as "none".
  r.draw(SpritesCmd{nullptr, {}, false}, {}, 1);
  EXPECT_EQ(r.drawLines(), (std::vector<std::string>{
                               "sprites 2 of 9x9,4x2 (1,2) (3.5,4) smooth @ m[1 0 0 1 0 0] a1",
                               "sprites 2 of 9x9 (50,2) (3.5,4) @ m[1 0 0 1 0 0] a0.5",
                               "sprites 0 of none @ m[1 0 0 1 0 0] a1",
                           }));
}

TEST(RecordingRendererTest, NumbersPrintCompactly) {
  // Three decimals at most, without trailing zeros: 1/3 gives 0.333 and 2.0006 gives 2.001. Values
  // that round to zero must also lose their minus sign, as -0.0001 does.
  struct Case { double v; const char* want; } cases[] = {
      {0, "0"}, {-0.0, "0"}, {1e-17, "0"}, {-0.0001, "0"}, {12.5, "12.5"}, {1.0 / 3, "0.333"},
      {-7, "-7"}, {2.0006, "2.001"}, {800, "800"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatNumber(c.v), c.want) << c.v;
}

}  // namespace
}  // namespace velmora::rt
