// The snow layer: the build, the flakes' move and wrap, wind and gravity, and
// the picture on the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "snow_fixture.h"
#include "runtime/render_tree.h"

namespace velmora::effects {
namespace {

using test::kInf;
using test::kNaN;
using test::SnowTest;

// ---- the build ----

TEST_F(SnowTest, BuildSetsTheCountPerLayerAndShowsEveryFlake) {
  // The wanted total becomes a count per layer, wanted / 32 + 1 in whole numbers: 1000 gives 31 +
  // 1 = 32, and 32 gives 2. No layer is left empty, even for zero or a negative count. The build
  // writes the result back into numOfFlakes.
  struct Case {
    int wanted;
    int perLayer;
  };
  for (Case c : {Case{1000, 32}, Case{0, 1}, Case{31, 1}, Case{32, 2}, Case{-50, 1}}) {
    SCOPED_TRACE(c.wanted);
    SnowEffect& s = built(c.wanted);
    EXPECT_EQ(s.numOfFlakes, c.perLayer);
    ASSERT_EQ(s.flakeContainer()->numChildren(), kSnowLayers);
    for (int d = 0; d < kSnowLayers; ++d) {
      EXPECT_EQ(s.field().layer(d).count(), static_cast<std::size_t>(c.perLayer));
      // One sprites command per layer, reading the layer's own positions.
      const auto& cmds = s.layer(d)->art().commands();
      ASSERT_EQ(cmds.size(), 1u);
      const auto& sprites = std::get<rt::SpritesCmd>(cmds[0]);
      ASSERT_EQ(sprites.at->count(), static_cast<std::size_t>(c.perLayer));
      // The addresses are compared, not the values: the command must read the layer's arrays in
      // place, so that moving the flakes needs no new command.
      EXPECT_EQ(sprites.at->xs(), s.field().layer(d).x.data());
      EXPECT_EQ(sprites.at->ys(), s.field().layer(d).y.data());
      EXPECT_EQ(s.flakeContainer()->children()[d].get(), s.layer(d)) << "depth 0 lowest";
    }
    EXPECT_FALSE(s.flakeContainer()->mouseEnabled || s.flakeContainer()->mouseChildren);
    // Background under the flakes.
    EXPECT_EQ(s.childIndex(s.background()), 0);
    EXPECT_EQ(s.childIndex(s.flakeContainer()), 1);
  }
  // The last case asked for -50, which leaves one flake in each of the 32 layers.
  EXPECT_EQ(snow->field().total(), 32u * 1u);
}

TEST_F(SnowTest, BuildHappensOnceWhenTheLayoutIsDoneOrAtTheFirstLoad) {
  make();
  snow->componentInspectorSetting(true);
  EXPECT_FALSE(snow->built());
  // The build waits for the call with false, and the repeated call must do nothing. A second build
  // would take the 32 already stored as a new total and turn it into 2, and would add its children
  // again.
  snow->componentInspectorSetting(false);
  snow->componentInspectorSetting(false);
  EXPECT_EQ(snow->numChildren(), 2);
  EXPECT_EQ(snow->numOfFlakes, 32) << "not replaced a second time";

  // A load without a list still builds the snow if that has not happened yet, but has no picture
  // to ask for.
  make().load();
  EXPECT_TRUE(snow->built());
  EXPECT_TRUE(images.requested().empty()) << "no list was ever given";
}

// The sizes follow 330 / (55 + 20 * depth): depth 0 gives 6 and depth 6 gives 330 / 175. The blur
// grows with the coefficient, 14 times it at depth 0 and 2 times it in the deeper layers tested
// here, so 0.4 gives 5.6 and 0.8.
TEST(SnowLayerRules, SizeAndBlurByDepth) {
  struct Case {
    int depth;
    double size;
    double blur;
  };
  for (Case c : {Case{0, 6, 5.6}, Case{6, 330.0 / 175, 0.8}, Case{7, 330.0 / 195, 0.8}, Case{31, 330.0 / 675, 0.8}}) {
    SCOPED_TRACE(c.depth);
    EXPECT_DOUBLE_EQ(snowLayerSize(c.depth), c.size);
    EXPECT_NEAR(snowLayerBlur(c.depth, 0.4), c.blur, 1e-12);
  }
  EXPECT_DOUBLE_EQ(snowLayerBlur(0, 1), 14);
  EXPECT_DOUBLE_EQ(snowLayerBlur(20, 1), 2);
}

TEST_F(SnowTest, PicturesCarryTheLayerSizeAndBlurAndSpeedsTheSize) {
  SnowEffect& s = built();
  for (int d = 0; d < kSnowLayers; ++d) {
    // A flake's own sideways speed lies between minus and plus its layer's size, so near flakes
    // can drift faster than far ones. The small slack allows for the speed being stored as a
    // float.
    for (float v : s.field().layer(d).v) {
      EXPECT_GE(v, -snowLayerSize(d) - 1e-6);
      EXPECT_LT(v, snowLayerSize(d));
    }
  }
  const rt::PixelData& near = *s.layer(0)->pictures().at(0);
  const rt::PixelData& far = *s.layer(31)->pictures().at(0);
  EXPECT_GT(near.width(), far.width());
  // The dot has radius 5; blurred by 5.6 it spreads to 7.5 px from the centre.
  const int cx = near.width() / 2, cy = near.height() / 2;
  EXPECT_GT(near.at(cx + 7, cy).a, 0);
  EXPECT_GT(near.at(cx, cy).a, 200);

  // The same pixel, 7 to the right of the centre, must be empty without blur. That shows the
  // spread above comes from the blur and not from a larger dot.
  auto sharp = rt::Clip::create<SnowEffect>(runtime.stage, raster, images, SnowOptions{.seed = 7});
  sharp->blurCoeff = 0;
  sharp->componentInspectorSetting(false);
  const rt::PixelData& unblurred = *sharp->layer(0)->pictures().at(0);
  EXPECT_EQ(unblurred.at(unblurred.width() / 2 + 7, unblurred.height() / 2).a, 0);
}

TEST_F(SnowTest, UnknownSampleNamesFallBackToTheDefaultFlake) {
  runtime.classes.add("Star", [] {
    struct Star : rt::Clip {
      void drawFrame(int, rt::Drawing& d) override { d.rect(rt::Rect::of(0, 0, 30, 12), rt::Color::rgb(0xffffff)); }
    };
    return rt::ClipPtr(rt::Clip::create<Star>());
  });
  // The samples are read during the build, so they must be set before the layout is reported done.
  make(64).flakeSamples = {"Star", "NoSuchClass"};
  snow->componentInspectorSetting(false);
  const auto& pics = snow->layer(0)->pictures();
  ASSERT_EQ(pics.size(), 2u);
  EXPECT_GT(pics[0]->width(), pics[0]->height()) << "the 30 x 12 sample";
  EXPECT_EQ(pics[1]->width(), pics[1]->height()) << "the round default flake";
  // Flakes alternate between the samples.
  const auto& sprites = std::get<rt::SpritesCmd>(snow->layer(0)->art().commands().at(0));
  // Flake i shows picture i % 2. Addresses are compared because the flakes share the layer's
  // pictures and do not hold copies.
  EXPECT_EQ(&sprites.picture(0), pics[0].get());
  EXPECT_EQ(&sprites.picture(1), pics[1].get());
  EXPECT_EQ(&sprites.picture(2), pics[0].get());
}

// ---- the move ----

TEST(SnowMove, WrapsAtTheBottomTheRightAndTheLeft) {
  // A step adds v + dx to x and dy to y, multiplied by the number of steps: the double step gives
  // 100 + 2 * (1 + 0.5) = 103. A flake wraps only when it is past an edge, not on it: y = 481 goes
  // to -16, but 480 stays, and x = -17 goes to 800, but -16 stays.
  struct Case {
    const char* what;
    float x, y, v, steps, dx, dy;
    float wantX, wantY;
  };
  const Case cases[] = {
      {"leaves the bottom", 100, 479, 0, 1, 0, 2, 100, -16},
      {"on the bottom edge stays", 100, 478, 0, 1, 0, 2, 100, 480},
      {"leaves the right", 799, 10, 2, 1, 0, 0, -16, 10},
      {"blown off the right", 799, 10, 0, 1, 3, 0, -16, 10},
      {"passes -16 to the left", -15, 10, -2, 1, 0, 0, 800, 10},
      {"on -16 stays", -14, 10, -2, 1, 0, 0, -16, 10},
      {"double step", 100, 100, 1, 2, 0.5f, 1, 103, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float x = c.x, y = c.y;
    moveFlakes(&x, &y, &c.v, 1, c.steps, c.dx, c.dy, 800, 480, 1, 1);
    EXPECT_FLOAT_EQ(x, c.wantX);
    EXPECT_FLOAT_EQ(y, c.wantY);
  }
}

// Checks every flake of `depth` moved by `steps` steps from `before` (and was
// then scaled by sx), skipping the few that wrapped.
void expectMoved(const SnowLayer& before, const SnowLayer& after, int steps, double wind, double gravity, double w,
                 double h, double sx = 1) {
  int checked = 0;
  for (std::size_t i = 0; i < before.count(); ++i) {
    // Wind and gravity are multiplied by the layer's size, so near flakes are blown and fall
    // faster than far ones. The flake's own speed v is added to the wind but does not affect the
    // fall.
    double x = before.x[i] + steps * (before.v[i] + before.size * wind);
    double y = before.y[i] + steps * before.size * gravity;
    // The edges are tested before scaling, since the flakes move and wrap in the old area and are
    // scaled afterwards.
    if (x < -16 || x > w || y > h) continue;
    EXPECT_NEAR(after.x[i], x * sx, 1e-3) << "flake " << i;
    EXPECT_NEAR(after.y[i], y, 1e-3) << "flake " << i;
    ++checked;
  }
  // Without this, a run in which every flake was skipped would pass with nothing compared.
  EXPECT_GT(checked, 0);
}

// Layers from depth 8 on move two steps in one frame and rest in the next, so over two frames they
// travel as far as with single steps. The ease must be over first, because expectMoved works with
// one fixed wind.
TEST_F(SnowTest, FarLayersMoveTwoStepsOnOddFramesOnly) {
  built().wind(0.5);
  frames(72);  // the wind eased in; parity is back at 0
  ASSERT_EQ(snow->frameParity(), 0);
  for (int frame = 1; frame <= 4; ++frame) {
    SCOPED_TRACE(frame);
    auto before = positions();
    frames(1);
    auto after = positions();
    const bool odd = frame % 2 == 1;
    EXPECT_EQ(snow->frameParity(), odd ? 1 : 0);
    expectMoved(before[0], after[0], 1, 0.5, 0.4, 800, 480);
    expectMoved(before[7], after[7], 1, 0.5, 0.4, 800, 480);
    for (int d : {8, 20, 31}) {
      if (odd) {
        expectMoved(before[d], after[d], 2, 0.5, 0.4, 800, 480);
      } else {
        EXPECT_EQ(after[d].x, before[d].x);
        EXPECT_EQ(after[d].y, before[d].y);
      }
    }
  }
}

TEST_F(SnowTest, ResizingScalesEveryFlakeAndMovesAllLayersThatFrame) {
  for (double newWidth : {1600.0, 400.0}) {
    SCOPED_TRACE(newWidth);
    built().wind(0.3);
    // After 72 frames the wind has arrived; one more makes the parity 1, so the next frame is a
    // resting one for the far layers. The resize must move them all the same, by their usual two
    // steps.
    frames(73);  // parity 1 now: the far layers would rest in the next frame
    ASSERT_EQ(snow->frameParity(), 1);
    snow->width(newWidth);
    EXPECT_EQ(snow->width(), 800) << "applied at the next frame";
    auto before = positions();
    frames(1);
    auto after = positions();
    EXPECT_EQ(snow->width(), newWidth);
    const double sx = newWidth / 800;
    for (int d = 0; d < kSnowLayers; ++d) {
      SCOPED_TRACE(d);
      expectMoved(before[d], after[d], d < kSnowNearLayers ? 1 : 2, 0.3, 0.4, 800, 480, sx);
    }
    if (newWidth < 800) {
      // Shrinking scales the flakes over the new area; none is sent to the left edge.
      int atLeftEdge = 0;
      // At width 400 a flake that really wrapped lands on -16 * 0.5 = -8, and a few may do so in
      // one frame. If the wrap used the new width before scaling, every flake right of 400 would
      // end up there, far more than 8.
      for (const auto& l : after) {
        for (float x : l.x) atLeftEdge += x == static_cast<float>(-16 * sx);
      }
      EXPECT_LT(atLeftEdge, 8);
    }
  }
}

TEST_F(SnowTest, RefusesAnAreaThatCannotBeScaled) {
  built();
  // Besides values that are no usable number, sizes that are too small or too large are refused,
  // here 0.5 and 5000. Frames must run before the check, because a new size is applied only at the
  // next frame.
  for (double bad : {0.0, -5.0, 0.5, kNaN, kInf, 5000.0}) {
    snow->width(bad);
    snow->height(bad);
  }
  frames(2);
  EXPECT_EQ(snow->width(), 800);
  EXPECT_EQ(snow->height(), 480);
  EXPECT_TRUE(log.contains("snow: width 0 refused"));
  for (const auto& l : positions()) {
    for (std::size_t i = 0; i < l.count(); ++i) ASSERT_TRUE(std::isfinite(l.x[i]) && std::isfinite(l.y[i]));
  }
}

// ---- wind and gravity ----

TEST_F(SnowTest, EaseReachesItsTargetExactlyOnThe72ndFrame) {
  built().wind(0.7);
  frames(72);
  // 0.7 + (0.1 - 0.7) * 1 is not 0.1 in doubles: the last frame must land on the target itself.
  snow->wind(0.1);
  // The value must stay strictly between start and target until the last frame. At frame 36, half
  // of the 72, it is halfway: 0.7 - 0.6 * 0.5 = 0.4.
  for (int f = 1; f <= 71; ++f) {
    frames(1);
    ASSERT_LT(snow->wind(), 0.7);
    ASSERT_GT(snow->wind(), 0.1);
    if (f == 36) {
      EXPECT_NEAR(snow->wind(), 0.4, 1e-12);
    }
  }
  frames(1);
  EXPECT_EQ(snow->wind(), 0.1);
  // Once the target is reached, further frames must not carry the wind past it.
  frames(5);
  EXPECT_EQ(snow->wind(), 0.1);
}

TEST_F(SnowTest, SettingOnlyWindLeavesGravityOnItsOwnCourse) {
  built().wind(1.2);
  // Exact equality in every frame: easing gravity from 0.4 to 0.4 must not add even a rounding
  // error.
  for (int f = 0; f < 72; ++f) {
    frames(1);
    ASSERT_EQ(snow->gravity(), 0.4);
  }
  // Gravity part-way through its ease keeps its target when the wind is set.
  snow->gravity(1.0);
  // Setting the wind starts a new run of 72 frames for both values. Gravity, already 10 frames on
  // its way, therefore arrives 72 frames after the wind was set, in the same frame as the wind,
  // and not 62 frames after.
  frames(10);
  snow->wind(-0.5);
  frames(71);
  EXPECT_LT(snow->gravity(), 1.0);
  frames(1);
  EXPECT_EQ(snow->gravity(), 1.0);
  EXPECT_EQ(snow->wind(), -0.5);
}

// ---- on screen ----

TEST_F(SnowTest, SnowShowsAndMovesOnTheStage) {
  auto root = rt::Clip::create<rt::Clip>();
  root->addChild(built().self());
  runtime.stage.setRoot(root);
  rt::SoftwareCanvas canvas(800, 480);
  // Rendering does not advance the clock, so the two pictures differ only through the three frames
  // run between them.
  auto picture = [&] {
    rt::renderStage(runtime.stage, canvas.renderer());
    return canvas.snapshot();
  };
  auto lit = [](const rt::PixelData& p) {
    int n = 0;
    for (int y = 0; y < p.height(); ++y) {
      for (int x = 0; x < p.width(); ++x) n += p.at(x, y).r > 60;
    }
    return n;
  };
  auto first = picture();
  frames(3);
  auto later = picture();
  EXPECT_GT(lit(*first), 500) << "about a thousand white dots on black";
  EXPECT_NE(std::vector<uint8_t>(first->data(), first->data() + first->byteSize()),
            std::vector<uint8_t>(later->data(), later->data() + later->byteSize()));
  std::filesystem::create_directories(VELMORA_TEST_OUTPUT);
  std::string error;
  canvas.savePng(std::string(VELMORA_TEST_OUTPUT) + "/snow_stage.png", error);
}

TEST_F(SnowTest, LayerDrawingsChangeWithTheFramesTheyMove) {
  built();
  auto keys = [&] {
    std::vector<std::uint64_t> out;
    for (int d = 0; d < kSnowLayers; ++d) out.push_back(snow->layer(d)->art().contentKey());
    return out;
  };
  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE(frame);
    auto before = keys();
    frames(1);
    auto after = keys();
    const bool farMoved = snow->frameParity() == 1;
    // A key must change exactly when its layer moved: in every frame for the near layers, and only
    // in frames of parity 1 for the far ones. A key that stayed the same after a move would make
    // the drawing look unchanged.
    for (int d : {0, 7, 8, 31}) EXPECT_EQ(before[d] != after[d], d < kSnowNearLayers || farMoved) << "depth " << d;
    EXPECT_EQ(snow->layer(0)->art().commands().size(), 1u) << "no command rewritten";
  }
}

// The whole snow as one bitmap per flake, in layer order, as drawn before
// the layers drew their flakes in one command.
class FlakesOneByOne : public rt::Clip {
 public:
  explicit FlakesOneByOne(const SnowEffect& snow) : snow_(snow) {}

 protected:
  void drawFrame(int, rt::Drawing& d) override {
    for (int depth = 0; depth < kSnowLayers; ++depth) {
      const SnowLayer& l = snow_.field().layer(depth);
      const auto& pics = snow_.layer(depth)->pictures();
      for (std::size_t i = 0; i < l.count(); ++i) {
        const auto& p = pics[i % pics.size()];
        d.bitmap(p, rt::Rect::of(l.x[i], l.y[i], p->width(), p->height()), true);
      }
    }
  }

 private:
  // A reference, so the snow must outlive this clip.
  const SnowEffect& snow_;
};

TEST_F(SnowTest, BatchedFlakesGiveThePixelsOfOneBitmapEach) {
  runtime.classes.add("Bar", [] {
    struct Bar : rt::Clip {
      void drawFrame(int, rt::Drawing& d) override { d.rect(rt::Rect::of(0, 0, 20, 6), rt::Color::rgb(0xffc0c0)); }
    };
    return rt::ClipPtr(rt::Clip::create<Bar>());
  });
  for (bool twoSamples : {false, true}) {
    SCOPED_TRACE(twoSamples);
    // 3000 wanted flakes make 3000 / 32 + 1 = 94 in each layer, enough for many to overlap, so a
    // wrong drawing order can show in the pixels.
    make(3000);
    if (twoSamples) snow->flakeSamples = {"Bar", ""};
    snow->componentInspectorSetting(false);
    auto root = rt::Clip::create<rt::Clip>();
    root->addChild(snow);
    runtime.stage.setRoot(root);
    snow->wind(0.6);
    frames(5);
    rt::SoftwareCanvas batched(800, 480), single(800, 480);
    // The clock stands still in this loop, so both canvases draw the same positions. At 1.35 the
    // flakes fall between whole pixels, where a different rounding in the batched path would show.
    for (double scale : {1.0, 1.35}) {
      SCOPED_TRACE(scale);
      batched.sdlRenderer().setOutputScale(scale, scale);
      single.sdlRenderer().setOutputScale(scale, scale);
      rt::renderStage(runtime.stage, batched.renderer());
      auto one = rt::Clip::create<FlakesOneByOne>(*snow);
      one->redraw();
      // This clip is not on the stage, so the frame is opened and closed by hand, with the stage's
      // size and background; otherwise the bytes could differ without any flake being wrong.
      single.renderer().beginFrame(800, 480, rt::kStageBackground);
      rt::renderClip(*one, single.renderer(), rt::Matrix{});
      single.renderer().endFrame();
      auto a = batched.snapshot(), b = single.snapshot();
      // The sizes must match before memcmp, which reads the first picture's length from both
      // buffers.
      ASSERT_EQ(a->byteSize(), b->byteSize());
      EXPECT_EQ(std::memcmp(a->data(), b->data(), a->byteSize()), 0);
    }
  }
}

}  // namespace
}  // namespace velmora::effects
