#pragma once
#include <cstdint>

namespace velmora::rt {

// Straight (not premultiplied) 8-bit RGBA colour.
struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  // From a 0xRRGGBB value as the game's tables write colours, with an opacity 0..1.
  static constexpr Color rgb(std::uint32_t v, double alpha = 1.0) {
    return Color{static_cast<std::uint8_t>((v >> 16) & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
                 static_cast<std::uint8_t>(v & 0xFF),
                 static_cast<std::uint8_t>(alpha <= 0 ? 0 : alpha >= 1 ? 255 : alpha * 255.0 + 0.5)};
  }
  constexpr std::uint32_t value() const { return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b; }
  constexpr Color withAlpha(double alpha) const { return rgb(value(), alpha); }
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

}  // namespace velmora::rt
