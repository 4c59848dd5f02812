/*
 * Builds the un-premultiplying table once, on first use.
 */
#include "premultiplied.h"

#include <algorithm>
#include <vector>

namespace velmora::rt {

const std::uint8_t* straightChannels() {
  static const std::vector<std::uint8_t> table = [] {
    std::vector<std::uint8_t> t(256 * 256, 0);
    for (unsigned a = 1; a < 256; ++a) {
      // Rounds to nearest: v 64 under a 128 gives 16384 / 128 = 128. Where v exceeds a, the result
      // is capped at 255.
      for (unsigned v = 0; v < 256; ++v) t[a * 256 + v] = static_cast<std::uint8_t>(std::min(255u, (v * 255u + a / 2) / a));
    }
    return t;
  }();
  return table.data();
}

}  // namespace velmora::rt
