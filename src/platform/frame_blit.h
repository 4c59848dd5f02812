#pragma once
// Pixel data copied straight into a frame of 32-bit 0xAARRGGBB words (the
// layout of SDL's ARGB8888 and XRGB8888 surfaces), blended with the same
// integer arithmetic SDL's software renderer uses for that copy of a
// straight-alpha RGBA texture at its own size: a frame drawn partly here and
// partly by SDL holds the pixels SDL alone would have given it.
//
// At full opacity each pixel is blended by its own alpha (SDL's per-pixel
// alpha blit, which works in steps of 1/256); faded, its alpha is first
// scaled by the opacity and the colour premultiplied (SDL's modulated blit,
// which divides by 255). Both run four pixels at a time.
#include <cstdint>

#include "runtime/geom.h"
#include "runtime/pixels.h"

namespace velmora::rt {

struct FramePixels {
  std::uint32_t* pixels = nullptr;
  int pitch = 0;  // bytes from one row to the next
  int width = 0, height = 0;
  bool alpha = true;  // the top byte is kept (ARGB8888); otherwise it is unused and left 0 where written faded
};

// Draws `src` with its top-left corner at (x, y) of `frame`, only inside
// `clip` (and the frame), at opacity `alpha` (0..255; 0 draws nothing).
void blendInto(const FramePixels& frame, const PixelBox& clip, int x, int y, const PixelData& src, std::uint8_t alpha);

// `src` resampled to w x h (at least 1 x 1): each pixel sampled at its
// centre, from the nearest source pixel or, `smooth`, between the four
// around it with premultiplied colour, so that no colour of a transparent
// pixel bleeds in. For small pictures drawn scaled, made once and copied.
PixelData scaledPicture(const PixelData& src, int w, int h, bool smooth);

}  // namespace velmora::rt
