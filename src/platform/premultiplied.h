#pragma once
// Converting between straight colour and the premultiplied colour SDL's
// render targets and our canvases hold.
#include <cstdint>

#include "runtime/color.h"

namespace velmora::rt {

// The straight value of premultiplied channel value v under opacity a is
// straightChannels()[a * 256 + v] (0 where a is 0): read-backs convert
// through it without a division per channel.
const std::uint8_t* straightChannels();

// `c` with its colour premultiplied by its opacity.
inline Color premultiplied(Color c) {
  auto pre = [&](unsigned v) { return static_cast<std::uint8_t>((v * c.a + 127) / 255); };
  return Color{pre(c.r), pre(c.g), pre(c.b), c.a};
}

// `c` premultiplied, as a 0xAARRGGBB word.
inline std::uint32_t premultipliedArgb(Color c) {
  const Color p = premultiplied(c);
  return (std::uint32_t{p.a} << 24) | (std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b;
}

}  // namespace velmora::rt
