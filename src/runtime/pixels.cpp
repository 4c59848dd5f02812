/*
 * Keeps four bytes per pixel and reaches them by coordinates: reads outside the picture give
 * transparent black and writes there do nothing. Both ways of writing colour here end in `touch`,
 * so caches see a new version.
 */
#include "pixels.h"

#include <algorithm>

namespace velmora::rt {

PixelData::Identity::Identity() {
  static std::uint64_t next = 0;  // the runtime runs on one thread
  value = ++next;
}

PixelData::PixelData(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      bytes_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
  this->fill(fill);
}

Color PixelData::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color{0, 0, 0, 0};
  // With width 10, (3, 2) is pixel 23 and starts at byte 92.
  const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return Color{p[0], p[1], p[2], p[3]};
}

void PixelData::set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
  touch();
}

void PixelData::fill(Color c) {
  for (std::size_t i = 0; i < bytes_.size(); i += 4) {
    bytes_[i] = c.r;
    bytes_[i + 1] = c.g;
    bytes_[i + 2] = c.b;
    bytes_[i + 3] = c.a;
  }
  touch();
}

}  // namespace velmora::rt
