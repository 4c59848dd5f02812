#pragma once
// Filters a renderer applies to a clip's whole picture (own art and children).
#include <variant>
#include <vector>

#include "color.h"

namespace velmora::rt {

// Quality is the number of box-blur passes (1 low, 2 medium, 3 high).
struct BlurFilter {
  double blurX = 4;
  double blurY = 4;
  int quality = 1;
};

// An outer glow: the picture's alpha, blurred, tinted, scaled by strength,
// drawn under the picture.
struct GlowFilter {
  Color color{255, 0, 0, 255};
  double alpha = 1;
  double blurX = 6;
  double blurY = 6;
  double strength = 2;
  int quality = 1;
};

using Filter = std::variant<BlurFilter, GlowFilter>;
using FilterList = std::vector<Filter>;

// `filters` as they act on a picture drawn fx x fy times larger: their
// blurs grow with it.
inline FilterList scaledFilters(const FilterList& filters, double fx, double fy) {
  FilterList out = filters;
  for (Filter& f : out) std::visit([&](auto& v) { v.blurX *= fx, v.blurY *= fy; }, f);
  return out;
}

}  // namespace velmora::rt
