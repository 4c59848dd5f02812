// The background slideshow under the snow: entries, the snapshot and the
// cross-fade, failed and late loads.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "snow_fixture.h"

namespace velmora::effects {
namespace {

using test::kBlue;
using test::kInf;
using test::kNaN;
using test::kRed;
using test::SnowTest;
using test::solid;

// The scale is the larger of the two ratios, so the picture fills the area and the excess is cut
// equally on both sides. For 400 x 100 the ratios are 2 and 4.8; at 4.8 the picture is 1920 wide,
// so x is (800 - 1920) / 2 = -560. A width of 0 has no ratio and gives scale 1 with no offset.
TEST(SnowBackgroundRules, CoverFitCentresAndFills) {
  struct Case {
    double w, h;
    CoverFit want;
  };
  for (Case c : {Case{400, 100, {4.8, -560, 0}}, Case{1600, 960, {0.5, 0, 0}}, Case{100, 400, {8, 0, -1360}},
                 Case{0, 10, {1, 0, 0}}}) {
    CoverFit f = coverFit(c.w, c.h, 800, 480);
    EXPECT_DOUBLE_EQ(f.scale, c.want.scale);
    EXPECT_DOUBLE_EQ(f.x, c.want.x);
    EXPECT_DOUBLE_EQ(f.y, c.want.y);
  }
}

// A duration counts only when it is finite and above 3 seconds: 3.5 gives 3.5 * 30 = 105 frames.
// Everything else, 3.0 itself included, falls back to 300 frames, not to a shorter time.
TEST_F(SnowTest, EntryDurationSetsTheCountdown) {
  struct Case {
    std::optional<double> duration;
    int frames;
  };
  for (Case c : {Case{3.0, 300}, Case{2.5, 300}, Case{std::nullopt, 300}, Case{3.5, 105}, Case{kNaN, 300},
                 Case{kInf, 300}, Case{-4.0, 300}}) {
    SCOPED_TRACE(c.duration ? *c.duration : -1);
    make().load({{.url = "a.png", .duration = c.duration}});
    EXPECT_EQ(snow->background()->countdown(), c.frames);
  }
}

TEST_F(SnowTest, EntryWindAndGravityEaseOnlyWhatTheyGive) {
  images.add("a.png", solid(kRed));
  make().load({{.url = "a.png"}});
  EXPECT_EQ(snow->easeFramesLeft(), 0) << "neither given";

  make().load({{.url = "a.png", .wind = 1.5}});
  frames(72);
  EXPECT_EQ(snow->wind(), 1.5);
  EXPECT_EQ(snow->gravity(), 0.4);

  // NaN counts as not given, so the wind stays at its starting 0 while gravity still eases to 2.0
  // within the same 72 frames.
  make().load({{.url = "a.png", .wind = kNaN, .gravity = 2.0}});
  frames(72);
  EXPECT_EQ(snow->wind(), 0);
  EXPECT_EQ(snow->gravity(), 2.0);
}

TEST_F(SnowTest, OneEntryListCrossFadesFromItsOwnSnapshot) {
  images.add("red.png", solid(kRed));
  make().transitionDuration = 1;  // 30 frames
  snow->load({{.url = "red.png", .duration = 3.5}});
  SnowBackground& bg = *snow->background();
  frames(1);  // arrives, fades from 0
  ASSERT_TRUE(bg.image()->pixels());
  EXPECT_EQ(bg.image()->alpha, 0);
  EXPECT_DOUBLE_EQ(bg.image()->scaleX, 20) << "40 x 24 covering 800 x 480";
  // The fade takes 30 frames after the one in which the image arrived, so at frame 30 alpha is
  // still below 1 and frame 31 completes it.
  frames(29);
  EXPECT_LT(bg.image()->alpha, 1);
  frames(1);
  EXPECT_EQ(bg.image()->alpha, 1);
  EXPECT_FALSE(bg.snapshot().pixels()) << "nothing to snapshot on the first load";

  // Going from 105 to -1 takes 106 frames, of which 31 have run. The reload is asked for in the
  // frame after that, number 107, and the loader answers in frame 108.
  frames(106 - 31);  // countdown 105 -> -1
  EXPECT_EQ(images.requested().size(), 1u);
  frames(1);
  ASSERT_EQ(images.requested().size(), 2u);
  EXPECT_EQ(images.requested()[1], "red.png");
  // What showed is now the snapshot; the image waits for its reload.
  auto shot = bg.snapshot().pixels();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 800);
  EXPECT_EQ(shot->height(), 480);
  EXPECT_EQ(shot->at(400, 240), kRed);
  EXPECT_EQ(shot->at(5, 5), kRed);
  EXPECT_FALSE(bg.image()->pixels());
  frames(1);
  ASSERT_TRUE(bg.image()->pixels());
  EXPECT_EQ(bg.image()->alpha, 0) << "fades in again over its own snapshot";
  EXPECT_EQ(bg.fadeCounter(), 29);
}

TEST_F(SnowTest, FailedLoadKeepsThePreviousImage) {
  images.add("red.png", solid(kRed));
  make().load({{.url = "red.png", .duration = 3.5}, {.url = "gone.png", .duration = 3.5}});
  SnowBackground& bg = *snow->background();
  // The same timing as for a single entry: the countdown of 105 runs out after 106 frames, and
  // frame 107 moves on to the second entry.
  frames(107);  // red shown, then gone.png requested
  ASSERT_EQ(images.requested().size(), 2u);
  frames(1);  // gone.png fails
  // The snapshot taken when the load began is what stays on screen. The image above it is empty,
  // and a fade counter of -1 means that no fade was started for the failed load.
  EXPECT_EQ(bg.snapshot().pixels()->at(400, 240), kRed);
  EXPECT_TRUE(bg.snapshot().visible);
  EXPECT_FALSE(bg.image()->pixels());
  EXPECT_EQ(bg.fadeCounter(), -1);
  int lines = 0;
  for (const auto& l : log.lines()) lines += l.find("gone.png") != std::string::npos;
  EXPECT_EQ(lines, 1);
  // The cycle goes on: red comes back at the next entry.
  frames(106);
  EXPECT_EQ(images.requested().size(), 3u);
  frames(1);
  EXPECT_TRUE(bg.image()->pixels());
}

TEST_F(SnowTest, AShorterListStartsFromItsFirstEntry) {
  images.add("a.png", solid(kRed));
  images.add("b.png", solid(kBlue));
  make().load({{.url = "a.png"}, {.url = "a.png"}, {.url = "a.png"}});
  snow->load();  // skips ahead: the position is 2 now
  // Position 2 lies beyond a list of one entry, so it must go back to the start before the entry
  // is read.
  snow->load({{.url = "b.png"}});
  ASSERT_EQ(images.requested().size(), 3u);
  EXPECT_EQ(images.requested()[2], "b.png");
  frames(1);
  ASSERT_TRUE(snow->background()->image()->pixels());
  EXPECT_EQ(snow->background()->image()->pixels()->at(0, 0), kBlue);
}

// Hands the answers back when the test says, in any order.
class HeldImageLoader : public rt::ImageLoader {
 public:
  void load(const std::string&, std::function<void(const rt::ImageResult&)> done) override {
    pending.push_back(std::move(done));
  }
  std::vector<std::function<void(const rt::ImageResult&)>> pending;
};

// The snow is created here and not through make(), because it needs the held loader. The newer
// request is answered first; the older answer must then change nothing, or red would replace blue.
// No frame runs, so the fade still stands at its full 60.
TEST_F(SnowTest, ASlowImageArrivingAfterItsSuccessorIsDropped) {
  HeldImageLoader held;
  snow = rt::Clip::create<SnowEffect>(runtime.stage, raster, held, SnowOptions{.seed = 7});
  snow->load({{.url = "slow.png"}, {.url = "quick.png"}});
  snow->load();  // the next entry is due before the first arrived
  ASSERT_EQ(held.pending.size(), 2u);
  held.pending[1](rt::ImageResult{solid(kBlue), ""});
  held.pending[0](rt::ImageResult{solid(kRed), ""});
  EXPECT_EQ(snow->background()->image()->pixels()->at(0, 0), kBlue);
  EXPECT_EQ(snow->background()->fadeCounter(), 60);
}

// With a fade, alpha would be 0 in the frame of arrival. Without a usable duration it must be 1 in
// that same frame, NaN included.
TEST_F(SnowTest, ZeroOrNegativeTransitionShowsTheImageAtOnce) {
  images.add("a.png", solid(kRed));
  for (double t : {0.0, -2.0, kNaN}) {
    SCOPED_TRACE(t);
    make().transitionDuration = t;
    snow->load({{.url = "a.png"}});
    frames(1);
    EXPECT_EQ(snow->background()->image()->alpha, 1);
  }
}

TEST_F(SnowTest, ImageArrivingAfterTheComponentIsGoneIsDropped) {
  images.add("a.png", solid(kRed));
  make().load({{.url = "a.png"}});
  // The fixture holds the only reference, so this destroys the component while its answer is still
  // queued. Draining then runs that one answer, which must not touch the destroyed snow.
  snow.reset();
  EXPECT_EQ(tasks.drain(), 1);
}

}  // namespace
}  // namespace velmora::effects
