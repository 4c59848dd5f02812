/*
 * Numbers each positions object as it is created and computes the box around a batch whose sizes
 * repeat in a cycle.
 */
#include "sprites.h"

namespace velmora::rt {

SpritePositions::SpritePositions() {
  static std::uint64_t next = 0;  // the runtime runs on one thread
  identity_ = ++next;
}

SpriteList::SpriteList(std::vector<float> x, std::vector<float> y) : x_(std::move(x)), y_(std::move(y)) {}

SpriteList::SpriteList(const SpritePositions& other)
    : x_(other.xs(), other.xs() + other.count()), y_(other.ys(), other.ys() + other.count()) {}

Rect spritesBounds(const SpritePositions& at, const std::vector<Point>& sizes) {
  if (sizes.empty()) return Rect{};
  const float *xs = at.xs(), *ys = at.ys();
  double l = 0, t = 0, r = 0, b = 0;
  bool any = false;
  for (std::size_t i = 0, n = at.count(), k = 0; i < n; ++i) {
    const Point& s = sizes[k];
    // The size index moves on before the skip below, so an unsized sprite still uses up its turn
    // in the cycle.
    if (++k == sizes.size()) k = 0;
    // Written as a negated test so that a NaN width or height is skipped too.
    if (!(s.x > 0 && s.y > 0)) continue;
    const double x = xs[i], y = ys[i];
    if (!any) {
      l = x, t = y, r = x + s.x, b = y + s.y;
      any = true;
      continue;
    }
    l = std::min(l, x), t = std::min(t, y);
    r = std::max(r, x + s.x), b = std::max(b, y + s.y);
  }
  return any ? Rect::of(l, t, r - l, b - t) : Rect{};
}

}  // namespace velmora::rt
