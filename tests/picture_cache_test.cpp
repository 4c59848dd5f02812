// The picture cache against drawing every command: the same pixels on still
// frames (within the rounding of colour kept with straight alpha), new
// pixels as soon as anything drawn changes, and few pictures made for art
// that keeps changing.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/software_canvas.h"
#include "runner.h"
#include "runtime/picture_cache.h"
#include "runtime/render_tree.h"

namespace velmora::rt {
namespace {

constexpr int kW = 800, kH = 480;

// Largest difference of any channel between two pictures, and how many
// pixels differ by more than `tol`.
struct Diff {
  int worst = 0;
  int over = 0;
};
Diff compare(const PixelData& a, const PixelData& b, int tol) {
  Diff d;
  for (std::size_t i = 0; i < a.byteSize(); i += 4) {
    int px = 0;
    for (int c = 0; c < 4; ++c) px = std::max(px, std::abs(int(a.data()[i + c]) - int(b.data()[i + c])));
    d.worst = std::max(d.worst, px);
    if (px > tol) ++d.over;
  }
  return d;
}

// Draws a stage both ways into two canvases of the stage's size.
struct TwoWays {
  SoftwareCanvas direct{kW, kH}, cached{kW, kH};
  SdlRasterizer raster;
  PictureCache cache{raster};

  PixelDataPtr plain(const Stage& s) {
    renderStage(s, direct.renderer());
    return direct.snapshot();
  }
  PixelDataPtr viaCache(const Stage& s) {
    cache.renderStage(s, cached.renderer());
    return cached.snapshot();
  }
};

// A clip with a few shapes in a colour of its own, redrawn when it changes.
class Shapes : public Clip {
 public:
  Color color{40, 120, 200, 255};
  bool withText = false;
  void setColor(Color c) {
    color = c;
    redraw();
  }

 protected:
  void drawFrame(int, Drawing& d) override {
    d.roundRect(Rect::of(0, 0, 60, 40), 8, color, Stroke{Color{0, 0, 0, 255}, 2, {}});
    d.circle({30, 20}, 12, Color{250, 230, 90, 255});
    d.polygon({{0, 50}, {50, 45}, {30, 80}}, Color{200, 40, 60, 160});
    if (withText) d.text("Key", Rect::of(0, 82, 60, 20), 14, Color{0, 0, 0, 255});
  }
};

class PictureCacheTest : public ::testing::Test {
 public:
  MemoryLog log;
  Stage stage{log};
  TwoWays two;
  std::shared_ptr<Clip> root = Clip::create<Clip>();
  Shapes* a = nullptr;
  Shapes* b = nullptr;

  void SetUp() override {
    auto bg = Clip::create<Shapes>();
    bg->scaleX = 8, bg->scaleY = 4;  // a backdrop of the same shapes, large
    root->addChild(bg);
    a = static_cast<Shapes*>(root->addChild(Clip::create<Shapes>()));
    a->x = 100.25, a->y = 60;
    a->withText = true;
    a->redraw();
    b = static_cast<Shapes*>(root->addChild(Clip::create<Shapes>()));
    b->x = 300, b->y = 200;
    b->filters = {GlowFilter{Color{255, 255, 0, 255}, 1, 6, 6, 2, 2}};
    stage.setRoot(root);
  }

  // Frames until the cache shows pictures, then the last one both ways.
  Diff settle(int frames = 4, int tol = 3) {
    for (int i = 1; i < frames; ++i) two.viaCache(stage);
    return compare(*two.plain(stage), *two.viaCache(stage), tol);
  }
};

TEST_F(PictureCacheTest, StillArtShowsTheSamePixelsFromPictures) {
  Diff d = settle();
  EXPECT_GT(two.cache.stats().shown, 0) << "nothing was shown from a picture";
  EXPECT_EQ(two.cache.stats().made, 0) << "still art was made again";
  EXPECT_EQ(d.over, 0) << "worst channel difference " << d.worst;
}

TEST_F(PictureCacheTest, PicturesStopAtTheByteCapAndTheRestIsDrawnDirect) {
  settle();
  const std::size_t uncapped = two.cache.stats().bytes;
  ASSERT_GT(uncapped, 0u);
  // Room is checked before a picture is made, so the last one may pass the
  // cap by its own size: a cap of one byte keeps a single picture.
  for (std::size_t cap : {std::size_t{0}, std::size_t{1}}) {
    SCOPED_TRACE(cap);
    two.cache.clear();
    two.cache.setMaxBytes(cap);
    Diff d = settle(8);
    EXPECT_EQ(two.cache.stats().pictures, cap);
    EXPECT_EQ(d.over, 0) << "what has no picture is drawn as it is; worst difference " << d.worst;
  }
}

// The cap holds with the picture about to be made counted in, and counts
// every copy of a picture where the renderer keeps one of its own.
TEST(PictureCacheCap, HoldsWithTheNextPictureAndEveryCopyCounted) {
  MemoryLog log;
  Stage stage(log);
  auto root = Clip::create<Clip>();
  for (int i = 0; i < 3; ++i) root->addChild(Clip::create<Shapes>())->x = 10 + 100 * i;
  stage.setRoot(root);
  struct Case {
    int copies;
    double capInPictures;
    std::size_t pictures;
  } cases[] = {{1, 2.5, 2}, {1, 3.5, 3}, {2, 2.5, 1}, {2, 6.5, 3}};
  std::size_t one = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.copies << " copies, a cap of " << c.capInPictures << " pictures");
    TwoWays two;
    two.cache.setCopies(c.copies);
    if (one == 0) {
      // How large one clip's picture is, with no cap.
      for (int f = 0; f < 6; ++f) {
        root->graphics().clear();
        root->graphics().rect(Rect::of(0, 300, 10 + f, 10), Color{0, 0, 0, 255});  // the root changes every frame
        two.viaCache(stage);
      }
      ASSERT_EQ(two.cache.stats().pictures, 3u);
      one = two.cache.stats().bytes / 3;
      two.cache.clear();
    }
    two.cache.setMaxBytes(static_cast<std::size_t>(one * c.capInPictures));
    for (int f = 0; f < 6; ++f) {
      root->graphics().clear();
      root->graphics().rect(Rect::of(0, 300, 20 + f, 10), Color{0, 0, 0, 255});
      two.viaCache(stage);
    }
    EXPECT_EQ(two.cache.stats().pictures, c.pictures);
    EXPECT_LE(two.cache.stats().bytes * c.copies, two.cache.maxBytes());
    EXPECT_EQ(compare(*two.plain(stage), *two.viaCache(stage), 3).over, 0) << "the rest is drawn as it is";
  }
  // The root coming to rest gets the one picture of them all (at the bottom
  // of the stage, of the whole screen) in a cap that holds it but not it and
  // the clips' pictures besides, since it takes their place.
  TwoWays two;
  two.cache.setMaxBytes(std::size_t{kW} * kH * 4 + one / 2);
  for (int f = 0; f < 6; ++f) {
    root->graphics().clear();
    root->graphics().rect(Rect::of(0, 300, 30 + f, 10), Color{0, 0, 0, 255});
    two.viaCache(stage);
  }
  ASSERT_EQ(two.cache.stats().pictures, 3u);
  for (int f = 0; f < 12; ++f) two.viaCache(stage);
  EXPECT_EQ(two.cache.stats().pictures, 1u) << "the root's picture";
  EXPECT_EQ(two.cache.stats().shown, 1);
}

TEST_F(PictureCacheTest, ChangedArtIsDrawnNewAtOnce) {
  settle();
  struct Case {
    const char* what;
    std::function<void(PictureCacheTest&)> change;
  };
  const Case cases[] = {
      {"colour of a clip's art", [](PictureCacheTest& t) { t.a->setColor(Color{10, 200, 30, 255}); }},
      {"art of a filtered clip", [](PictureCacheTest& t) { t.b->setColor(Color{250, 0, 250, 255}); }},
      {"a clip hidden", [](PictureCacheTest& t) { t.a->visible = false; }},
      {"a clip moved by whole pixels", [](PictureCacheTest& t) { t.b->x += 37; }},
      {"a clip faded", [](PictureCacheTest& t) { t.a->alpha = 0.5; }},
      {"a clip rotated", [](PictureCacheTest& t) { t.b->setRotation(30); }},
      {"a filter changed", [](PictureCacheTest& t) { t.b->filters = {BlurFilter{3, 3, 1}}; }},
      {"a child added", [](PictureCacheTest& t) { t.a->addChild(Clip::create<Shapes>())->x = 70; }},
  };
  for (const Case& c : cases) {
    c.change(*this);
    // The very frame of the change shows it, and so do the next ones.
    for (int frame = 0; frame < 4; ++frame) {
      Diff d = compare(*two.plain(stage), *two.viaCache(stage), 3);
      EXPECT_EQ(d.over, 0) << c.what << ", frame " << frame << ": worst difference " << d.worst;
    }
  }
}

TEST_F(PictureCacheTest, PixelDataChangedInPlaceIsShown) {
  auto pic = std::make_shared<PixelData>(40, 30, Color{0, 0, 255, 255});
  root->graphics().bitmap(pic, Rect::of(500, 300, 40, 30));
  root->graphics().circle({520, 315}, 10, Color{255, 255, 255, 255});
  settle();
  pic->fill(Color{255, 0, 0, 255});
  pic->touch();
  PixelDataPtr shown = two.viaCache(stage);
  EXPECT_EQ(shown->at(502, 302), (Color{255, 0, 0, 255}));
}

TEST_F(PictureCacheTest, MovingArtReusesItsPictureAndRestsExact) {
  settle();
  // Whole-pixel steps show the same picture elsewhere with the same pixels.
  // The first step breaks up the picture of the whole stage into pictures
  // of the parts that held still; after it nothing is made.
  for (int i = 0; i < 5; ++i) {
    b->x += 3, b->y -= 2;
    Diff d = compare(*two.plain(stage), *two.viaCache(stage), 3);
    if (i > 0) {
      EXPECT_EQ(two.cache.stats().made, 0) << "step " << i;
    }
    EXPECT_EQ(d.over, 0) << "step " << i << ": worst " << d.worst;
  }
  // Fractional steps (a tween) are placed on the nearest pixel; at rest the
  // picture is made again where the clip stands.
  int made = 0;
  for (int i = 0; i < 5; ++i) {
    a->x += 0.37;
    two.viaCache(stage);
    made += two.cache.stats().made;
  }
  EXPECT_EQ(made, 0) << "a slide made pictures";
  Diff d = compare(*two.plain(stage), *two.viaCache(stage), 3);
  EXPECT_EQ(two.cache.stats().made, 1) << "the picture is made again at rest";
  EXPECT_EQ(d.over, 0) << "at rest: worst " << d.worst;
  two.viaCache(stage);  // the stage is one picture again
  d = compare(*two.plain(stage), *two.viaCache(stage), 3);
  EXPECT_EQ(two.cache.stats().made, 0);
  EXPECT_EQ(d.over, 0);
}

TEST_F(PictureCacheTest, FadingShowsThePictureFainterAndRestsExact) {
  settle();
  a->alpha = 0.95;  // breaks up the stage's picture, as above
  two.viaCache(stage);
  int made = 0;
  for (int i = 1; i <= 6; ++i) {
    a->alpha = 1 - i * 0.1;
    two.viaCache(stage);
    made += two.cache.stats().made;
  }
  EXPECT_EQ(made, 0) << "a fade made pictures";
  two.viaCache(stage);  // at rest: baked at its opacity
  Diff d = compare(*two.plain(stage), *two.viaCache(stage), 3);
  EXPECT_EQ(d.over, 0) << "worst " << d.worst;
}

TEST_F(PictureCacheTest, ArtThatKeepsChangingIsNotMadeEveryFrame) {
  int made = 0;
  for (int i = 0; i < 60; ++i) {
    // Changes every other frame, like a far snow layer.
    if (i % 2 == 0) a->setColor(Color{static_cast<std::uint8_t>(i * 4), 80, 80, 255});
    two.viaCache(stage);
    if (i >= 4) made += two.cache.stats().made;
  }
  EXPECT_LE(made, 10);
  Diff d = compare(*two.plain(stage), *two.viaCache(stage), 3);
  EXPECT_EQ(d.over, 0);
}

// Passes every command on, noting the bitmaps among them.
struct NotedBitmaps : Renderer {
  Renderer& to;
  std::vector<std::shared_ptr<const PixelData>> bitmaps;
  explicit NotedBitmaps(Renderer& r) : to(r) {}
  void beginFrame(int w, int h, Color bg) override {
    bitmaps.clear();
    to.beginFrame(w, h, bg);
  }
  void draw(const DrawCommand& cmd, const Matrix& m, double a) override {
    if (const auto* b = std::get_if<BitmapCmd>(&cmd)) bitmaps.push_back(b->pixels);
    to.draw(cmd, m, a);
  }
  void beginGroup(const FilterList& f) override { to.beginGroup(f); }
  void endGroup() override { to.endGroup(); }
  void endFrame() override { to.endFrame(); }
};

bool opaque(const PixelData& p) {
  for (std::size_t i = 3; i < p.byteSize(); i += 4) {
    if (p.data()[i] != 255) return false;
  }
  return true;
}

// One child keeps changing: what lies under it is one opaque picture of the
// whole stage, what lies over it is drawn over that, and every frame shows
// the pixels drawn command by command.
TEST_F(PictureCacheTest, StillArtUnderWhatChangesIsOneOpaquePicture) {
  struct Case {
    const char* what;
    std::size_t at;  // where the changing clip stands among the root's children
    int pictures;    // shown per frame once settled
  };
  const Case cases[] = {
      {"on top", 2, 1},
      {"in the middle", 1, 2},  // the glowing clip above it has its own picture
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shapes* changing = a;
    root->addChildAt(root->removeChild(a), static_cast<int>(c.at));
    two.cache.clear();
    NotedBitmaps noted(two.cached.renderer());
    for (int frame = 0; frame < 80; ++frame) {
      changing->setColor(Color{static_cast<std::uint8_t>(frame * 3), 90, 160, 255});
      changing->x = 100 + frame % 7;
      two.cache.renderStage(stage, noted);
      PixelDataPtr shown = two.cached.snapshot();
      Diff d = compare(*two.plain(stage), *shown, 3);
      EXPECT_EQ(d.over, 0) << "frame " << frame << ": worst " << d.worst;
    }
    EXPECT_EQ(two.cache.stats().made, 0) << "the still art's picture was made again";
    EXPECT_EQ(two.cache.stats().shown, c.pictures);
    ASSERT_FALSE(noted.bitmaps.empty());
    const PixelData& under = *noted.bitmaps.front();
    EXPECT_EQ(under.width(), kW);
    EXPECT_EQ(under.height(), kH);
    EXPECT_TRUE(opaque(under)) << "the picture under the changing clip blends";
  }
}

// The backdrop and the changing clip share a parent under the root (a sky
// under the snow): the backdrop still goes into the root's opaque picture.
TEST_F(PictureCacheTest, StillArtAtTheBottomOfAChangingClipJoinsThePictureUnderIt) {
  auto group = Clip::create<Clip>();
  group->addChild(root->removeChild(root->children()[0].get()));  // the backdrop
  group->addChild(root->removeChild(a));
  root->addChildAt(group, 0);  // b, glowing, stays on top
  NotedBitmaps noted(two.cached.renderer());
  for (int frame = 0; frame < 80; ++frame) {
    a->setColor(Color{static_cast<std::uint8_t>(frame * 3), 90, 160, 255});
    two.cache.renderStage(stage, noted);
    PixelDataPtr shown = two.cached.snapshot();
    Diff d = compare(*two.plain(stage), *shown, 3);
    EXPECT_EQ(d.over, 0) << "frame " << frame << ": worst " << d.worst;
  }
  EXPECT_EQ(two.cache.stats().made, 0);
  EXPECT_EQ(two.cache.stats().shown, 2) << "the backdrop, and the glowing clip over the changing one";
  ASSERT_FALSE(noted.bitmaps.empty());
  const PixelData& under = *noted.bitmaps.front();
  EXPECT_EQ(under.width(), kW);
  EXPECT_TRUE(opaque(under));
}

TEST_F(PictureCacheTest, StageKeyChangesExactlyWhenSomethingDrawnChanges) {
  std::uint64_t k = two.cache.stageKey(stage);
  EXPECT_EQ(k, two.cache.stageKey(stage));
  struct Case {
    const char* what;
    std::function<void(PictureCacheTest&)> change;
  };
  const Case cases[] = {
      {"x", [](PictureCacheTest& t) { t.a->x += 0.5; }},
      {"alpha", [](PictureCacheTest& t) { t.b->alpha = 0.9; }},
      {"art", [](PictureCacheTest& t) { t.a->setColor(Color{1, 2, 3, 255}); }},
      {"visible", [](PictureCacheTest& t) { t.a->visible = false; }},
      {"graphics", [](PictureCacheTest& t) { t.root->graphics().rect(Rect::of(0, 0, 5, 5), Color{}); }},
      {"root scale", [](PictureCacheTest& t) { t.root->scaleX = 1.5; }},
      {"filters", [](PictureCacheTest& t) { t.b->filters.clear(); }},
  };
  for (const Case& c : cases) {
    c.change(*this);
    std::uint64_t now = two.cache.stageKey(stage);
    EXPECT_NE(now, k) << c.what;
    k = now;
  }
  // Redrawing the same art is no change.
  a->redraw();
  EXPECT_EQ(two.cache.stageKey(stage), k);
}

// The game's own screens, brought there by playtest scripts: still frames
// drawn from pictures match the frames drawn command by command.
TEST(PictureCacheScreens, MatchDirectDrawing) {
  const std::string toRoom = "wait 14100\ntap play_btn\ntap next_btns\ncall inventrys\n";
  struct Case {
    const char* screen;
    std::string script;
  };
  const Case cases[] = {
      {"title", "wait 15000\n"},
      {"room", toRoom + "wait 1000\n"},
      {"close-up", toRoom + "set MyVar.box_taken true\ntap Right_btn\nwait 20\ntap Left_btn\nwait 20\n"
                            "tap dor1.dor.m3\nwait 10\ntap dor1.dor.m3.box.cc\nwait 1000\n"},
      {"panel", toRoom + "call subtakeInv 37\nwait 1600\ntap pannals.content.md37\nwait 1000\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    playtest::Runner runner(out, "");
    std::vector<std::string> errors;
    ASSERT_TRUE(runner.run(playtest::parseScript(c.screen, c.script, errors))) << out.str();
    ASSERT_EQ(runner.failed(), 0) << out.str();
    Stage& stage = runner.world().runtime.stage;
    TwoWays two;
    int shown = 0;
    for (int frame = 0; frame < 6; ++frame) {
      runner.world().runtime.clock.advanceFrames(1);
      // Glows pass through straight alpha twice on the way into a picture:
      // their faint pixels may be off by a few levels.
      Diff d = compare(*two.plain(stage), *two.viaCache(stage), 6);
      shown += two.cache.stats().shown;
      // The title's snow moves every frame; a layer that moves every other
      // frame may be shown from a picture placed on whole pixels.
      int allowed = std::string(c.screen) == "title" ? kW * kH / 1000 : 0;
      EXPECT_LE(d.over, allowed) << c.screen << " frame " << frame << " worst " << d.worst;
    }
    EXPECT_GT(shown, 0) << c.screen;
  }
}

}  // namespace
}  // namespace velmora::rt
