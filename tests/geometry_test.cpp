// Rotation read-back, stage bounds under transforms, and the overlap test.
#include <gtest/gtest.h>

#include "runtime_fixtures.h"

namespace velmora::test {
namespace {

using rt::Rect;

TEST(Rotation, ReadsBackWithinMinus180To180) {
  // Whole turns are taken off until the value is in range: 200 - 360 = -160, and -750 + 720 = -30.
  // A half turn reads as 180, so 540 gives 180 and not -180.
  const std::vector<std::pair<double, double>> cases = {
      {0, 0}, {45, 45}, {180 + 20, -160}, {-190, 170}, {360, 0}, {540, 180}, {-720 - 30, -30}, {179.5, 179.5},
  };
  Journal j;
  auto c = makeProbe({"c"}, &j);
  for (const auto& [set, read] : cases) {
    c->setRotation(set);
    EXPECT_DOUBLE_EQ(c->rotation(), read) << "set " << set;
  }
  // 170 + 20 = 190 is past the half turn and reads back as 190 - 360 = -170.
  c->setRotation(170);
  c->setRotation(c->rotation() + 20);
  EXPECT_DOUBLE_EQ(c->rotation(), -170) << "adding to a read-back value keeps turning the same way";
}

// Emptiness is checked first because an empty rectangle has no meaningful numbers; the tolerance
// absorbs rounding in the sines and cosines.
void expectRect(const Rect& r, double x, double y, double w, double h, const char* what) {
  EXPECT_FALSE(r.empty) << what;
  EXPECT_NEAR(r.x, x, 1e-9) << what;
  EXPECT_NEAR(r.y, y, 1e-9) << what;
  EXPECT_NEAR(r.w, w, 1e-9) << what;
  EXPECT_NEAR(r.h, h, 1e-9) << what;
}

TEST(Bounds, StageBoundsFollowEveryTransformOnThePath) {
  Journal j;
  auto root = makeProbe({"root"}, &j);
  auto box = root->addChild(makeProbe({"box", frames(1), {}, Rect::of(0, 0, 100, 50)}, &j));
  box->x = 10;
  box->y = 20;
  expectRect(box->stageBounds(), 10, 20, 100, 50, "plain");

  box->scaleX = 2;
  expectRect(box->stageBounds(), 10, 20, 200, 50, "scaled");

  box->scaleX = 1;
  // The corners span x -50..0 and y 0..100 after the turn; adding the position (10, 20) gives
  // -40..10 by 20..120.
  box->setRotation(90);  // clockwise: (x, y) -> (-y, x)
  expectRect(box->stageBounds(), -40, 20, 50, 100, "rotated");

  box->setRotation(0);
  // The parent's transform applies to the box's position too: 100 + 10 * 0.5 = 105 across and 20 *
  // 0.5 = 10 down, with both sides halved.
  root->scaleX = root->scaleY = 0.5;
  root->x = 100;
  expectRect(box->stageBounds(), 105, 10, 50, 25, "scaled parent");

  // The child reaches from 100 to 120 in the box, so the union is 120 wide and shows as 60 at half
  // scale.
  auto hidden = box->addChild(makeProbe({"hidden", frames(1), {}, Rect::of(100, 0, 20, 10)}, &j));
  hidden->visible = false;
  expectRect(box->stageBounds(), 105, 10, 60, 25, "a hidden child still counts");
  expectRect(root->stageBounds(), 105, 10, 60, 25, "the root's bounds are its children's");
}

TEST(Bounds, OverlapOfTwoClipsInStageCoordinates) {
  Journal j;
  auto root = makeProbe({"root"}, &j);
  Clip* a = root->addChild(makeProbe({"a", frames(1), {}, Rect::of(-10, -10, 20, 20)}, &j));
  auto holder = root->addChild(makeProbe({"holder"}, &j));
  Clip* b = holder->addChild(makeProbe({"b", frames(1), {}, Rect::of(-10, -10, 20, 20)}, &j));
  struct Case {
    const char* what;
    double holderX, holderScale, bX, bRotation;
    bool overlap;
  };
  // Clip a spans -10..10. At 20 the other spans 10..30 and shares only the edge, which counts as
  // overlap. The scaled holder puts b at 100 + 0.1 * -900 = 10 with a half width of 1, so it spans
  // 9..11. Turned by 45 degrees, b's half width grows to about 14.14, and its box starts at 24 -
  // 14.14 = 9.86, inside a.
  const std::vector<Case> cases = {
      {"same place", 0, 1, 0, 0, true},
      {"apart", 0, 1, 25, 0, false},
      {"edges touch", 0, 1, 20, 0, true},
      {"parent moved away", 100, 1, 0, 0, false},
      {"parent scale brings it back", 100, 0.1, -900, 0, true},
      {"rotation widens the box", 0, 1, 24, 45, true},
  };
  for (const auto& c : cases) {
    // Each case sets all four values, so nothing carries over from the one before.
    holder->x = c.holderX;
    holder->scaleX = holder->scaleY = c.holderScale;
    b->x = c.bX;
    b->setRotation(c.bRotation);
    EXPECT_EQ(a->hitTestObject(*b), c.overlap) << c.what;
    // The answer must not depend on which clip is asked.
    EXPECT_EQ(b->hitTestObject(*a), c.overlap) << c.what;
  }
}

TEST(Bounds, EmptyClipHasNoAreaAndOverlapsNothing) {
  Journal j;
  auto root = makeProbe({"root"}, &j);
  Clip* empty = root->addChild(makeProbe({"empty"}, &j));
  // The box surrounds the point where the empty clip stands, so a test by position alone would
  // report an overlap.
  Clip* box = root->addChild(makeProbe({"box", frames(1), {}, Rect::of(-5, -5, 10, 10)}, &j));
  EXPECT_TRUE(empty->stageBounds().empty);
  EXPECT_FALSE(empty->hitTestObject(*box));
}

}  // namespace
}  // namespace velmora::test

namespace velmora::rt {
namespace {

TEST(SpritesGeometry, BoundsAndHitsCoverEachSpriteAtItsPicturesSize) {
  auto wide = std::make_shared<PixelData>(10, 4), empty = std::make_shared<PixelData>(0, 0);
  // Three positions share two pictures, which are taken in turn: sprite 2 wraps round to the
  // first. Sprite 0 covers 0..10 by 0..4 and sprite 2 covers -20..-10 by 30..34, which gives the
  // union below.
  auto at = std::make_shared<SpriteList>(std::vector<float>{0, 100, -20}, std::vector<float>{0, 50, 30});
  Drawing d;
  d.sprites(at, {wide, empty});
  // Sprites 0 and 2 show the 10 x 4 picture; sprite 1 shows nothing.
  EXPECT_EQ(d.bounds(), Rect::of(-20, 0, 30, 34));
  EXPECT_TRUE(d.contains({5, 2}));
  EXPECT_TRUE(d.contains({-15, 33}));
  EXPECT_FALSE(d.contains({101, 51})) << "the empty picture";
  EXPECT_FALSE(d.contains({5, 20})) << "between the sprites";
  Drawing none;
  // Positions without pictures draw nothing, so there are neither bounds nor hits.
  none.sprites(at, {});
  EXPECT_TRUE(none.bounds().empty);
  EXPECT_FALSE(none.contains({5, 2}));
}

TEST(SpritesGeometry, ContentKeyFollowsMovesAndPicturesWithoutARewrite) {
  // Hands out its own vectors' storage, so a change to them shows at once but is announced only by
  // touch().
  class Moving : public SpritePositions {
   public:
    std::vector<float> x{1, 2}, y{3, 4};
    std::size_t count() const override { return x.size(); }
    const float* xs() const override { return x.data(); }
    const float* ys() const override { return y.data(); }
  };
  auto at = std::make_shared<Moving>();
  auto pic = std::make_shared<PixelData>(3, 3);
  Drawing d;
  d.sprites(at, {pic});
  const std::uint64_t k0 = d.contentKey();
  EXPECT_EQ(d.contentKey(), k0) << "nothing changed";
  // The drawing is not rebuilt; writing in place and then touching the positions is enough to
  // change its key.
  at->x[0] = 9;
  at->touch();
  const std::uint64_t k1 = d.contentKey();
  EXPECT_NE(k1, k0) << "moved";
  // No pixel is altered here: the key follows the touch, not a comparison of the contents.
  pic->touch();
  EXPECT_NE(d.contentKey(), k1) << "new pixels";
  // Equal drawings of other positions differ; a copy as it stands is its own batch.
  Drawing other;
  // The list copies the current coordinates, so it holds equal numbers but is a separate object
  // with a key of its own.
  other.sprites(std::make_shared<SpriteList>(*at), {pic});
  EXPECT_NE(other.contentKey(), d.contentKey());
  EXPECT_EQ(SpriteList(*at).xs()[0], 9);
}

}  // namespace
}  // namespace velmora::rt
