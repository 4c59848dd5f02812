#pragma once
// Where a batch of sprites stands, for a drawing command that shows many
// copies of a few bitmaps at once. The owner moves the sprites in place and
// calls `touch()` after each move; drawings that refer to the positions see
// the change through the version, with no command rewritten.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geom.h"

namespace velmora::rt {

class SpritePositions {
 public:
  SpritePositions();
  virtual ~SpritePositions() = default;
  SpritePositions(const SpritePositions&) = delete;
  SpritePositions& operator=(const SpritePositions&) = delete;

  // Sprite i's top-left corner is (xs()[i], ys()[i]) in local coordinates.
  virtual std::size_t count() const = 0;
  virtual const float* xs() const = 0;
  virtual const float* ys() const = 0;

  // Bumped on every move; (identity, version) names one set of positions.
  std::uint64_t version() const { return version_; }
  void touch() { ++version_; }
  std::uint64_t identity() const { return identity_; }

 private:
  std::uint64_t identity_;
  std::uint64_t version_ = 1;
};

// Positions kept in two vectors of their own: a batch made by hand, or a
// copy of another's positions as they stand.
class SpriteList : public SpritePositions {
 public:
  SpriteList() = default;
  SpriteList(std::vector<float> x, std::vector<float> y);
  // A copy of `other`'s current positions.
  explicit SpriteList(const SpritePositions& other);

  std::size_t count() const override { return std::min(x_.size(), y_.size()); }
  const float* xs() const override { return x_.data(); }
  const float* ys() const override { return y_.data(); }

 private:
  std::vector<float> x_, y_;
};

// The box holding every sprite when sprite i is sizes[i mod sizes.size()]
// (width, height) large; empty for no sprites or no sizes.
Rect spritesBounds(const SpritePositions& at, const std::vector<Point>& sizes);

}  // namespace velmora::rt
