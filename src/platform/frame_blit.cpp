#include "frame_blit.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace velmora::rt {

namespace {

static_assert(std::endian::native == std::endian::little, "source pixels are read as little-endian words");

// Eight 32-bit lanes; the compiler turns the arithmetic into vector code
// where the target has it and into plain code where it has not.
typedef std::uint32_t V8 __attribute__((vector_size(32)));

#define VELMORA_INLINE inline __attribute__((always_inline))

// x / 255 for 0 <= x <= 255 * 255, as the integer division gives it. (A
// macro, as vectors of eight are passed to no function: without AVX their
// calling convention differs, and the vector code is only ever inlined.)
#define VELMORA_DIV255(x) ((((x) + 1) + ((x) >> 8)) >> 8)
VELMORA_INLINE std::uint32_t div255(std::uint32_t x) { return VELMORA_DIV255(x); }

// SDL's per-pixel alpha blit of a straight RGBA texture onto 0xAARRGGBB:
// red and blue side by side in one word, each moved by (s - d) * a / 256;
// an opaque pixel is copied, a transparent one leaves the frame alone.
// `s` holds the source's bytes R, G, B, A read as a little-endian word.
VELMORA_INLINE std::uint32_t blendFull(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  std::uint32_t s1 = s & 0xff00ff;
  s1 = (s1 >> 16) | (s1 << 16);
  const std::uint32_t sg = s & 0xff00;
  std::uint32_t d1 = d & 0xff00ff;
  d1 = (d1 + ((s1 - d1) * a >> 8)) & 0xff00ff;
  std::uint32_t dg = d & 0xff00;
  dg = (dg + ((sg - dg) * a >> 8)) & 0xff00;
  const std::uint32_t da = a + ((d >> 24) * (a ^ 0xff) >> 8);
  // Every case worked out and one picked: which one a pixel takes cannot
  // be foretold, and a wrong guess costs more than the arithmetic.
  const std::uint32_t blended = d1 | dg | (da << 24), opaque = 0xff000000u | sg | s1;
  const std::uint32_t out = a == 255 ? opaque : blended;
  return a == 0 ? d : out;
}

// The same for eight pixels, every case computed and the right one picked.
VELMORA_INLINE void blendFull8(const std::uint8_t* src, std::uint32_t* dst) {
  V8 s, d;
  std::memcpy(&s, src, sizeof s);
  std::memcpy(&d, dst, sizeof d);
  const V8 a = s >> 24;
  V8 s1 = s & 0xff00ff;
  s1 = (s1 >> 16) | (s1 << 16);
  const V8 sg = s & 0xff00;
  V8 d1 = d & 0xff00ff;
  d1 = (d1 + ((s1 - d1) * a >> 8)) & 0xff00ff;
  V8 dg = d & 0xff00;
  dg = (dg + ((sg - dg) * a >> 8)) & 0xff00;
  const V8 da = a + ((d >> 24) * (a ^ 0xff) >> 8);
  const V8 blended = d1 | dg | (da << 24);
  const V8 opaque = (sg | s1) | 0xff000000u;
  const V8 isOpaque = reinterpret_cast<V8>(a == 255), isClear = reinterpret_cast<V8>(a == 0);
  const V8 out = (isClear & d) | (~isClear & ((isOpaque & opaque) | (~isOpaque & blended)));
  std::memcpy(dst, &out, sizeof out);
}

// Eight opaque pixels: their colour, reordered.
VELMORA_INLINE void copy8(const std::uint8_t* src, std::uint32_t* dst) {
  V8 s;
  std::memcpy(&s, src, sizeof s);
  const V8 out = (s & 0xff00ff00) | ((s & 0xff) << 16) | ((s >> 16) & 0xff);
  std::memcpy(dst, &out, sizeof out);
}

// SDL's modulated blit: the alpha scaled by the opacity `m` (below 255), the
// colour premultiplied by it, then the frame kept by (255 - alpha) / 255,
// each step rounded down. `keepAlpha` false: the top byte is written 0.
VELMORA_INLINE std::uint32_t blendFaded(std::uint32_t s, std::uint32_t d, std::uint32_t m, bool keepAlpha) {
  const std::uint32_t sa = div255((s >> 24) * m), k = 255 - sa;
  const std::uint32_t r = div255((s & 0xff) * sa) + div255(k * ((d >> 16) & 0xff));
  const std::uint32_t g = div255(((s >> 8) & 0xff) * sa) + div255(k * ((d >> 8) & 0xff));
  const std::uint32_t b = div255(((s >> 16) & 0xff) * sa) + div255(k * (d & 0xff));
  const std::uint32_t a = keepAlpha ? (sa + div255(k * (d >> 24))) << 24 : 0;
  return a | (r << 16) | (g << 8) | b;
}

VELMORA_INLINE void blendFaded8(const std::uint8_t* src, std::uint32_t* dst, std::uint32_t m, bool keepAlpha) {
  V8 s, d;
  std::memcpy(&s, src, sizeof s);
  std::memcpy(&d, dst, sizeof d);
  const V8 sam = (s >> 24) * m, sa = VELMORA_DIV255(sam), k = 255 - sa;
  const V8 sr = (s & 0xff) * sa, sg = ((s >> 8) & 0xff) * sa, sb = ((s >> 16) & 0xff) * sa;
  const V8 dr = k * ((d >> 16) & 0xff), dg = k * ((d >> 8) & 0xff), db = k * (d & 0xff);
  const V8 r = VELMORA_DIV255(sr) + VELMORA_DIV255(dr);
  const V8 g = VELMORA_DIV255(sg) + VELMORA_DIV255(dg);
  const V8 b = VELMORA_DIV255(sb) + VELMORA_DIV255(db);
  V8 out = (r << 16) | (g << 8) | b;
  if (keepAlpha) {
    const V8 da = k * (d >> 24);
    out |= (sa + VELMORA_DIV255(da)) << 24;
  }
  std::memcpy(dst, &out, sizeof out);
}

std::uint32_t word(const std::uint8_t* p) {
  std::uint32_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

struct Rows {
  const std::uint8_t* src;
  std::size_t srcPitch;  // bytes
  std::uint8_t* dst;
  std::ptrdiff_t dstPitch;
  int width, height;
  std::uint32_t alpha;
  bool keepAlpha;
};

// Eight pixels at a time; at full opacity eight that are all opaque are
// copied and eight that are all clear skipped, which is most of a picture.
#if defined(__x86_64__) && !defined(__EMSCRIPTEN__)
__attribute__((target_clones("avx2", "default")))
#endif
void blendRows(const Rows& rows) {
  constexpr std::uint64_t kAlphas = 0xff000000ff000000ull;
  const Rows w = rows;  // held in registers: the frame's stores may not touch it
  for (int row = 0; row < w.height; ++row) {
    const std::uint8_t* s = w.src + row * w.srcPitch;
    auto* d = reinterpret_cast<std::uint32_t*>(w.dst + row * w.dstPitch);
    int i = 0;
    if (w.alpha == 255) {
      for (; i + 8 <= w.width; i += 8) {
        std::uint64_t q[4];
        std::memcpy(q, s + i * 4, sizeof q);
        if (((q[0] | q[1] | q[2] | q[3]) & kAlphas) == 0) continue;
        if ((q[0] & q[1] & q[2] & q[3] & kAlphas) == kAlphas) {
          copy8(s + i * 4, d + i);
        } else {
          blendFull8(s + i * 4, d + i);
        }
      }
      for (; i < w.width; ++i) d[i] = blendFull(word(s + i * 4), d[i]);
    } else {
      for (; i + 8 <= w.width; i += 8) blendFaded8(s + i * 4, d + i, w.alpha, w.keepAlpha);
      for (; i < w.width; ++i) d[i] = blendFaded(word(s + i * 4), d[i], w.alpha, w.keepAlpha);
    }
  }
}

}  // namespace

namespace {

// The part of `src` at (x, y) inside the clip and the frame; false when none is.
bool clipped(const FramePixels& frame, const PixelBox& clip, int x, int y, const PixelData& src, std::uint8_t alpha,
             Rows& out) {
  const int x0 = std::max({x, clip.x0, 0}), y0 = std::max({y, clip.y0, 0});
  const int x1 = std::min({x + src.width(), clip.x1, frame.width});
  const int y1 = std::min({y + src.height(), clip.y1, frame.height});
  if (x1 <= x0 || y1 <= y0) return false;
  const std::size_t srcPitch = static_cast<std::size_t>(src.width()) * 4;
  out = Rows{src.data() + static_cast<std::size_t>(y0 - y) * srcPitch + static_cast<std::size_t>(x0 - x) * 4,
             srcPitch,
             reinterpret_cast<std::uint8_t*>(frame.pixels) + static_cast<std::ptrdiff_t>(y0) * frame.pitch +
                 static_cast<std::ptrdiff_t>(x0) * 4,
             frame.pitch,
             x1 - x0,
             y1 - y0,
             alpha,
             frame.alpha};
  return true;
}

}  // namespace

void blendInto(const FramePixels& frame, const PixelBox& clip, int x, int y, const PixelData& src,
               std::uint8_t alpha) {
  Rows rows;
  if (frame.pixels && alpha != 0 && clipped(frame, clip, x, y, src, alpha, rows)) blendRows(rows);
}

PixelData scaledPicture(const PixelData& src, int w, int h, bool smooth) {
  w = std::max(1, w), h = std::max(1, h);
  PixelData out(w, h);
  const int sw = src.width(), sh = src.height();
  if (sw <= 0 || sh <= 0) return out;
  const double kx = static_cast<double>(sw) / w, ky = static_cast<double>(sh) / h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5) * kx, v = (y + 0.5) * ky;  // in source pixels
      if (!smooth) {
        out.set(x, y, src.at(std::min(sw - 1, static_cast<int>(u)), std::min(sh - 1, static_cast<int>(v))));
        continue;
      }
      const double fx = u - 0.5, fy = v - 0.5;
      const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
      const double tx = fx - x0, ty = fy - y0;
      double acc[4] = {0, 0, 0, 0};
      for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
          const Color c = src.at(std::clamp(x0 + i, 0, sw - 1), std::clamp(y0 + j, 0, sh - 1));
          const double wgt = (i ? tx : 1 - tx) * (j ? ty : 1 - ty) * c.a;
          acc[0] += wgt * c.r, acc[1] += wgt * c.g, acc[2] += wgt * c.b, acc[3] += wgt;
        }
      }
      const double a = acc[3];
      auto channel = [&](double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
      out.set(x, y, a <= 0 ? Color{0, 0, 0, 0} : Color{channel(acc[0] / a), channel(acc[1] / a), channel(acc[2] / a), channel(a)});
    }
  }
  out.touch();
  return out;
}

}  // namespace velmora::rt
