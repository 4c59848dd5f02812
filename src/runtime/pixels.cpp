#include "pixels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace velmora::rt {

PixelData::Identity::Identity() {
  static std::uint64_t next = 0;  // the runtime runs on one thread
  value = ++next;
}

PixelData::PixelData(int width, int height, Color fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      bytes_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
  // The bytes start as zeros: transparent needs no fill.
  if (fill.r | fill.g | fill.b | fill.a) this->fill(fill);
  else touch();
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
  // A picture about to be made is cleared this way, so it is done a word
  // at a time (a byte at a time where the four bytes are one).
  if (c.r == c.g && c.g == c.b && c.b == c.a) {
    std::fill(bytes_.begin(), bytes_.end(), c.r);
  } else {
    const std::uint8_t one[4] = {c.r, c.g, c.b, c.a};
    std::uint32_t word = 0;
    std::memcpy(&word, one, 4);
    std::uint8_t* out = bytes_.data();
    for (std::size_t i = 0; i + 4 <= bytes_.size(); i += 4) std::memcpy(out + i, &word, 4);
  }
  touch();
}

}  // namespace velmora::rt
