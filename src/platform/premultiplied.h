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

// `c` premultiplied, as a 0xAARRGGBB word.
inline std::uint32_t premultipliedArgb(Color c) {
  auto pre = [&](unsigned v) { return (v * c.a + 127) / 255; };
  return (std::uint32_t{c.a} << 24) | (pre(c.r) << 16) | (pre(c.g) << 8) | pre(c.b);
}

}  // namespace velmora::rt
