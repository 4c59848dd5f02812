#pragma once
// CPU implementations of the display filters on pixel data. Pixel data holds
// straight RGBA; the filters work on premultiplied colour internally so that
// transparent pixels never bleed their (meaningless) colour into neighbours.
// Pixels outside the picture count as fully transparent, so content blurred
// towards an edge fades out there: callers that want the whole halo pass a
// picture padded by `filterReach`.
#include "filters.h"
#include "pixels.h"

namespace velmora::rt {

// `quality` passes of a box blur (at least one). Each pass averages over a
// box `blurX` pixels wide and `blurY` high; fractional widths weight the two
// outermost pixels partially, so the result changes smoothly with the
// amount. A width of 1 or less leaves that axis unchanged.
void boxBlur(PixelData& picture, double blurX, double blurY, int quality);

// Outer glow: the picture's alpha is blurred like `boxBlur`, multiplied by
// strength, the glow's alpha and the colour's own alpha, clamped to opaque,
// tinted with the colour and laid under the picture.
void applyGlow(PixelData& picture, const GlowFilter& glow);

// Applies each filter in order.
void applyFilters(PixelData& picture, const FilterList& filters);

// How many pixels a filter can spread content beyond its source, per side.
int filterReachX(const Filter& f);
int filterReachY(const Filter& f);

}  // namespace velmora::rt
