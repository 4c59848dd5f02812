// The item pictures: each given item looks different from every other at
// bar size, is centred on its origin and fits its square; the ids that no
// clip gives share one look. The panel's picture is the same drawing, larger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/item_art.h"
#include "inventory/items.h"
#include "platform/software_canvas.h"

namespace velmora {
namespace {

constexpr int kSide = 64;

// Ids 21 and 63 are added by hand, and the "or" keeps each id in the list once even where
// isGivenItem also accepts it.
std::vector<int> givenIds() {
  std::vector<int> ids;
  for (int id = 1; id <= kItemCount; ++id) {
    if (isGivenItem(id) || id == 21 || id == 63) ids.push_back(id);
  }
  return ids;
}

rt::PixelDataPtr picture(rt::SoftwareCanvas& canvas, int id) {
  rt::Drawing d;
  art::item(d, id, art::kItemSize);
  rt::Renderer& r = canvas.renderer();
  r.beginFrame(kSide, kSide, rt::Color{255, 255, 255, 255});
  // Items are drawn around their origin, so the shift by 32 puts them in the middle of the 64
  // pixel canvas.
  for (const auto& cmd : d.commands()) r.draw(cmd, rt::Matrix::translate(kSide / 2.0, kSide / 2.0), 1);
  r.endFrame();
  return canvas.snapshot();
}

// The share of pixels whose colour differs noticeably.
double difference(const rt::PixelData& a, const rt::PixelData& b) {
  int differ = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      rt::Color p = a.at(x, y), q = b.at(x, y);
      // The three channel differences are summed and alpha is ignored: a shift of 20 in each gives
      // 60 and does not count, 21 gives 63 and does.
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) ++differ;
    }
  }
  return double(differ) / (kSide * kSide);
}

TEST(ItemArt, EveryGivenItemLooksDifferentFromEveryOther) {
  rt::SoftwareCanvas canvas(kSide, kSide);
  ASSERT_TRUE(canvas.valid()) << canvas.error();
  const std::vector<int> ids = givenIds();
  // The exact count keeps the pair loop from passing on a shortened list; 40 ids make 780 pairs.
  EXPECT_EQ(ids.size(), 40u);
  std::vector<rt::PixelDataPtr> pictures;
  for (int id : ids) pictures.push_back(picture(canvas, id));
  for (std::size_t i = 0; i < ids.size(); ++i) {
    for (std::size_t j = i + 1; j < ids.size(); ++j) {
      // Of the 4096 pixels at least 492 must differ, with the white surround included in the
      // total.
      EXPECT_GT(difference(*pictures[i], *pictures[j]), 0.12) << "items " << ids[i] << " and " << ids[j];
    }
  }
}

TEST(ItemArt, IdsThatNoClipGivesShareOneLook) {
  rt::SoftwareCanvas canvas(kSide, kSide);
  ASSERT_TRUE(canvas.valid()) << canvas.error();
  auto shared = picture(canvas, 6);
  // A result of 0 means that no pixel passes the threshold in difference, so slight colour changes
  // would still pass.
  for (int id : {19, 23, 24, 44, 65}) EXPECT_EQ(difference(*shared, *picture(canvas, id)), 0) << "item " << id;
  EXPECT_GT(difference(*shared, *picture(canvas, 13)), 0.12);
}

TEST(ItemArt, PicturesAreCentredAndFitTheirSquareAtEverySize) {
  for (double size : {art::kItemSize, 210.0}) {
    for (int id = 1; id <= kItemCount; ++id) {
      rt::Drawing d;
      art::item(d, id, size);
      rt::Rect b = d.bounds();
      SCOPED_TRACE("item " + std::to_string(id) + " at " + std::to_string(size));
      EXPECT_LE(std::fabs(b.x + b.w / 2), size * 0.1) << "centred across";
      EXPECT_LE(std::fabs(b.y + b.h / 2), size * 0.1) << "centred down";
      EXPECT_LE(b.w, size * 1.05);
      EXPECT_LE(b.h, size * 1.05);
      // Only the longer side has to reach three quarters, so narrow pictures pass; at size 210
      // that is 157.5, with 220.5 as the upper limit.
      EXPECT_GE(std::max(b.w, b.h), size * 0.75) << "big enough to read";
    }
  }
}

}  // namespace
}  // namespace velmora
