// A frame kept as a list redraws only where it differs from the last one:
// which pieces, where, when it falls back to the whole frame, and that a
// frame so redrawn has the pixels of one drawn whole.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "platform/software_canvas.h"
#include "runner.h"
#include "runtime/frame_list.h"
#include "runtime/picture_cache.h"
#include "runtime/pixel_filters.h"

namespace velmora::rt {
namespace {

// Says how each frame was started and which draws reached it.
class Log : public Renderer {
 public:
  bool regions = true;  // whether it can redraw a region
  std::string started;  // "frame", "region" or "" for none
  PixelBox region;
  std::vector<double> drawnAt;  // the x of every draw's matrix
  int groups = 0;

  void beginFrame(int, int, Color) override { started = "frame"; }
  bool beginRegion(int, int, Color, const PixelBox& r) override {
    if (!regions) return false;
    started = "region", region = r;
    return true;
  }
  void draw(const DrawCommand&, const Matrix& m, double) override { drawnAt.push_back(m.tx); }
  void beginGroup(const FilterList&) override { ++groups; }
  void endGroup() override {}
  void endFrame() override {}
  void reset() { started.clear(), drawnAt.clear(), groups = 0; }
};

constexpr Color kBg{255, 255, 255, 255};

// Three squares in a row, 10 wide at x = 0, 100, 200, y = 0; `changed`
// gives the middle one another colour, `moved` puts it at x = 300.
void frame(FrameList& list, bool changed = false, bool moved = false, bool more = false) {
  list.beginFrame(400, 100, kBg);
  for (int i = 0; i < 3; ++i) {
    const Color c = i == 1 && changed ? Color{0, 0, 255, 255} : Color{255, 0, 0, 255};
    const double x = i == 1 && moved ? 300 : 100.0 * i;
    list.draw(RectCmd{Rect::of(0, 0, 10, 10), 0, c, {}}, Matrix::translate(x, 0), 1);
  }
  if (more) list.draw(RectCmd{Rect::of(0, 0, 10, 10), 0, Color{0, 0, 0, 255}, {}}, Matrix::translate(50, 50), 1);
  list.endFrame();
}

TEST(FrameList, RedrawsOnlyThePiecesThatChanged) {
  struct Case {
    const char* what;
    bool changed, moved, more, regions, forget;
    std::string started;
    PixelBox region;               // for a region
    std::vector<double> drawnAt;   // which squares reached the renderer
  };
  const PixelBox whole{0, 0, 400, 100};
  const Case cases[] = {
      {"the same frame again", false, false, false, true, false, "", {}, {}},
      {"one square another colour", true, false, false, true, false, "region", {98, 0, 112, 12}, {100}},
      {"one square moved", false, true, false, true, false, "region", {98, 0, 312, 12}, {300, 200}},
      {"a square more, at the end", false, false, true, true, false, "region", {48, 48, 62, 62}, {50}},
      {"a renderer that cannot redraw a region", true, false, false, false, false, "frame", whole, {0, 100, 200}},
      {"the last picture lost", true, false, false, true, true, "frame", whole, {0, 100, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FrameList list;
    Log log;
    frame(list);
    EXPECT_EQ(list.replay(log), whole) << "the first frame is drawn whole";
    EXPECT_EQ(log.started, "frame");
    log.reset();
    log.regions = c.regions;
    if (c.forget) list.forget();
    frame(list, c.changed, c.moved, c.more);
    const PixelBox drawn = list.replay(log);
    EXPECT_EQ(log.started, c.started);
    EXPECT_EQ(log.drawnAt, c.drawnAt);
    if (c.started == "region") {
      EXPECT_EQ(log.region, c.region);
      EXPECT_EQ(drawn, c.region);
    } else if (c.started == "frame") {
      EXPECT_EQ(drawn, whole);
    } else {
      EXPECT_TRUE(drawn.empty());
    }
  }
}

TEST(FrameList, RedrawsTheWholeFrameWhenMostOfItChangedOrItsSizeDid) {
  FrameList list;
  Log log;
  auto big = [&](Color c, int w) {
    list.beginFrame(w, 100, kBg);
    list.draw(RectCmd{Rect::of(0, 0, 300, 100), 0, c, {}}, Matrix{}, 1);
    list.endFrame();
    log.reset();
    return list.replay(log);
  };
  big(Color{255, 0, 0, 255}, 400);
  EXPECT_EQ(big(Color{0, 255, 0, 255}, 400), (PixelBox{0, 0, 400, 100})) << "three quarters changed";
  EXPECT_EQ(log.started, "frame");
  EXPECT_EQ(big(Color{0, 255, 0, 255}, 500), (PixelBox{0, 0, 500, 100})) << "another size";
  EXPECT_EQ(log.started, "frame");
}

TEST(FrameList, AFilteredGroupIsOnePieceWithItsFiltersReach) {
  FrameList list;
  Log log;
  auto glowing = [&](Color c) {
    list.beginFrame(400, 100, kBg);
    list.draw(RectCmd{Rect::of(0, 0, 10, 10), 0, Color{255, 0, 0, 255}, {}}, Matrix{}, 1);
    list.beginGroup({BlurFilter{4, 4, 1}});
    list.draw(RectCmd{Rect::of(0, 0, 10, 10), 0, c, {}}, Matrix::translate(200, 40), 1);
    list.draw(RectCmd{Rect::of(0, 0, 10, 10), 0, Color{0, 0, 0, 255}, {}}, Matrix::translate(220, 40), 1);
    list.endGroup();
    list.endFrame();
    log.reset();
    return list.replay(log);
  };
  glowing(Color{0, 0, 255, 255});
  const PixelBox drawn = glowing(Color{0, 255, 0, 255});
  EXPECT_EQ(log.started, "region");
  EXPECT_EQ(log.groups, 1);
  EXPECT_EQ(log.drawnAt, (std::vector<double>{200, 220})) << "the whole group, nothing else";
  const int reach = filterReachX(BlurFilter{4, 4, 1});
  EXPECT_EQ(drawn, (PixelBox{198 - reach, 38 - reach, 232 + reach, 52 + reach}));
}

// The game's first room, its clock ticking: each frame drawn where it
// changed, through the picture cache, onto a software canvas, has the
// pixels of the same frame drawn whole, and the clock's frames are small.
TEST(FrameListScreens, ARoomRedrawnWhereItChangedMatchesOneDrawnWhole) {
  std::ostringstream out;
  playtest::Runner runner(out, "");
  std::vector<std::string> errors;
  const std::string script = "wait 14100\ntap play_btn\ntap next_btns\nwait 3000\n";
  ASSERT_TRUE(runner.run(playtest::parseScript("room", script, errors))) << out.str();
  ASSERT_EQ(runner.failed(), 0) << out.str();
  Stage& stage = runner.world().runtime.stage;
  struct Way {
    SoftwareCanvas canvas{800, 480};
    SdlRasterizer raster;
    PictureCache cache{raster};
    FrameList list;
    PixelBox draw(Stage& s, bool whole) {
      cache.renderStage(s, list);
      if (whole) list.forget();
      return list.replay(canvas.renderer());
    }
  } byRegion, whole;
  int regions = 0, frames = 0;
  for (int f = 0; f < 150; ++f) {
    runner.world().runtime.clock.advanceFrames(1);
    const PixelBox drawn = byRegion.draw(stage, false);
    whole.draw(stage, true);
    if (drawn.empty()) continue;
    ++frames;
    if (!(drawn == PixelBox{0, 0, 800, 480})) {
      ++regions;
      EXPECT_LT(drawn.area(), 800 * 480 / 20) << "frame " << f;
    }
    auto a = byRegion.canvas.snapshot(), b = whole.canvas.snapshot();
    ASSERT_EQ(std::memcmp(a->data(), b->data(), a->byteSize()), 0) << "frame " << f;
  }
  EXPECT_GE(regions, 2) << "the clock changes once a second; " << frames << " frames drawn";
}

}  // namespace
}  // namespace velmora::rt
