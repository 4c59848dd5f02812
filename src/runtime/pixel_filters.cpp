#include "pixel_filters.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmora::rt {

namespace {

// One box pass: `inner` whole pixels on each side of the centre, the next
// pixel on each side weighted by `edge`; `norm` is one over the box width.
struct Box {
  int inner = 0;
  double edge = 0;
  double norm = 1;
  bool active = false;
};

int passes(int quality) { return std::clamp(quality, 1, 15); }

Box boxFor(double width) {
  if (!(width > 1)) return Box{};  // also rejects NaN
  width = std::min(width, 1.0e6);
  double r = (width - 1) / 2;
  int inner = static_cast<int>(std::floor(r));
  return Box{inner, r - inner, 1.0 / width, true};
}

// Box pass along each row; `C` interleaved channels per pixel. The middle
// of the row, where the box lies wholly inside it, runs without bounds checks.
template <int C>
void blurRows(const float* in, float* out, int w, int h, const Box& b) {
  const int r = b.inner;
  const float edge = static_cast<float>(b.edge), norm = static_cast<float>(b.norm);
  for (int y = 0; y < h; ++y) {
    const float* src = in + static_cast<std::size_t>(y) * w * C;
    float* dst = out + static_cast<std::size_t>(y) * w * C;
    auto at = [&](int x, int c) { return x >= 0 && x < w ? src[x * C + c] : 0.0f; };
    float sum[C] = {};
    for (int k = 0; k <= std::min(r, w - 1); ++k)
      for (int c = 0; c < C; ++c) sum[c] += src[k * C + c];
    auto step = [&](int x, auto get) {
      for (int c = 0; c < C; ++c) {
        float e = get(x - r - 1, c) + get(x + r + 1, c);
        dst[x * C + c] = std::max(0.0f, (sum[c] + edge * e) * norm);
        sum[c] += get(x + r + 1, c) - get(x - r, c);
      }
    };
    // x - r - 1 >= 0 and x + r + 1 < w in the middle.
    int midStart = std::min(w, r + 1), midEnd = std::max(midStart, w - r - 1);
    for (int x = 0; x < midStart; ++x) step(x, at);
    for (int x = midStart; x < midEnd; ++x) step(x, [&](int i, int c) { return src[i * C + c]; });
    for (int x = midEnd; x < w; ++x) step(x, at);
  }
}

// Box pass down the columns, all columns at once so memory is read row by
// row; `rowLen` floats per row. The running sums are floats so the loops
// vectorise; over a picture's height their rounding drift stays far below
// one 8-bit step.
void blurColumns(const float* in, float* out, int rowLen, int h, const Box& b) {
  thread_local std::vector<float> sums;
  sums.assign(static_cast<std::size_t>(rowLen), 0.0f);
  float* sum = sums.data();
  const float edge = static_cast<float>(b.edge), norm = static_cast<float>(b.norm);
  auto row = [&](int y) { return in + static_cast<std::size_t>(y) * rowLen; };
  for (int k = 0; k <= std::min(b.inner, h - 1); ++k) {
    const float* r = row(k);
    for (int i = 0; i < rowLen; ++i) sum[i] += r[i];
  }
  for (int y = 0; y < h; ++y) {
    int top = y - b.inner - 1, bottom = y + b.inner + 1;
    float* dst = out + static_cast<std::size_t>(y) * rowLen;
    const float* up = top >= 0 ? row(top) : nullptr;
    const float* down = bottom < h ? row(bottom) : nullptr;
    if (up && down) {
      for (int i = 0; i < rowLen; ++i) dst[i] = std::max(0.0f, (sum[i] + edge * (up[i] + down[i])) * norm);
    } else if (up || down) {
      const float* one = up ? up : down;
      for (int i = 0; i < rowLen; ++i) dst[i] = std::max(0.0f, (sum[i] + edge * one[i]) * norm);
    } else {
      for (int i = 0; i < rowLen; ++i) dst[i] = std::max(0.0f, sum[i] * norm);
    }
    if (down)
      for (int i = 0; i < rowLen; ++i) sum[i] += down[i];
    if (top + 1 >= 0) {
      const float* leaving = row(top + 1);
      for (int i = 0; i < rowLen; ++i) sum[i] -= leaving[i];
    }
  }
}

// Working planes, kept between calls: a fresh frame-sized buffer per call
// costs more in page faults than the blur itself.
std::vector<float>& scratch(int which, std::size_t size) {
  thread_local std::vector<float> buffers[2];
  if (buffers[which].size() < size) buffers[which].resize(size);
  return buffers[which];
}

// Blurs a plane of `C` channels in place (`plane` holds at least w*h*C
// floats; `tmp` is as large).
template <int C>
void blurPlane(std::vector<float>& plane, std::vector<float>& tmp, int w, int h, double blurX, double blurY,
               int quality) {
  Box bx = boxFor(blurX), by = boxFor(blurY);
  if (w <= 0 || h <= 0 || (!bx.active && !by.active)) return;
  for (int p = 0; p < passes(quality); ++p) {
    if (bx.active) {
      blurRows<C>(plane.data(), tmp.data(), w, h, bx);
      plane.swap(tmp);
    }
    if (by.active) {
      blurColumns(plane.data(), tmp.data(), w * C, h, by);
      plane.swap(tmp);
    }
  }
}

std::uint8_t toByte(double v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); }
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

int reachOf(double blur, int quality) {
  Box b = boxFor(blur);
  return b.active ? passes(quality) * (b.inner + 1) : 0;
}

}  // namespace

void boxBlur(PixelData& picture, double blurX, double blurY, int quality) {
  if (!boxFor(blurX).active && !boxFor(blurY).active) return;
  const int w = picture.width(), h = picture.height();
  const std::size_t n = static_cast<std::size_t>(w) * h;
  std::uint8_t* px = picture.data();
  std::vector<float>* plane = &scratch(0, n * 4);
  std::vector<float>* tmp = &scratch(1, n * 4);
  float* f = plane->data();
  for (std::size_t i = 0; i < n; ++i) {
    float a = px[i * 4 + 3], k = a * (1.0f / 255.0f);
    for (int c = 0; c < 3; ++c) f[i * 4 + c] = px[i * 4 + c] * k;
    f[i * 4 + 3] = a;
  }
  blurPlane<4>(*plane, *tmp, w, h, blurX, blurY, quality);
  f = plane->data();
  for (std::size_t i = 0; i < n; ++i) {
    std::uint8_t a = toByte(f[i * 4 + 3]);
    float scale = a == 0 ? 0.0f : 255.0f / f[i * 4 + 3];
    for (int c = 0; c < 3; ++c) px[i * 4 + c] = toByte(f[i * 4 + c] * scale);
    px[i * 4 + 3] = a;
  }
  picture.touch();
}

void applyGlow(PixelData& picture, const GlowFilter& glow) {
  const int w = picture.width(), h = picture.height();
  const std::size_t n = static_cast<std::size_t>(w) * h;
  std::uint8_t* px = picture.data();
  std::vector<float>* mask = &scratch(0, n);
  std::vector<float>* tmp = &scratch(1, n);
  for (std::size_t i = 0; i < n; ++i) (*mask)[i] = px[i * 4 + 3];
  blurPlane<1>(*mask, *tmp, w, h, glow.blurX, glow.blurY, glow.quality);
  const float* blurred = mask->data();

  const double gain = std::max(0.0, glow.strength) * std::clamp(glow.alpha, 0.0, 1.0) * (glow.color.a / 255.0);
  const double tint[3] = {double(glow.color.r), double(glow.color.g), double(glow.color.b)};
  for (std::size_t i = 0; i < n; ++i) {
    double ga = std::min(255.0, blurred[i] * gain) / 255.0;  // glow coverage 0..1
    double pa = px[i * 4 + 3] / 255.0;
    double under = ga * (1 - pa);                          // glow showing through
    double outA = pa + under;
    if (outA <= 0) {
      px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = px[i * 4 + 3] = 0;
      continue;
    }
    for (int c = 0; c < 3; ++c) px[i * 4 + c] = toByte((px[i * 4 + c] * pa + tint[c] * under) / outA);
    px[i * 4 + 3] = toByte(outA * 255.0);
  }
  picture.touch();
}

void applyFilters(PixelData& picture, const FilterList& filters) {
  for (const Filter& f : filters) {
    if (const auto* blur = std::get_if<BlurFilter>(&f)) {
      boxBlur(picture, blur->blurX, blur->blurY, blur->quality);
    } else if (const auto* glow = std::get_if<GlowFilter>(&f)) {
      applyGlow(picture, *glow);
    }
  }
}

int filterReachX(const Filter& f) {
  if (const auto* blur = std::get_if<BlurFilter>(&f)) return reachOf(blur->blurX, blur->quality);
  const auto& glow = std::get<GlowFilter>(f);
  return reachOf(glow.blurX, glow.quality);
}

int filterReachY(const Filter& f) {
  if (const auto* blur = std::get_if<BlurFilter>(&f)) return reachOf(blur->blurY, blur->quality);
  const auto& glow = std::get<GlowFilter>(f);
  return reachOf(glow.blurY, glow.quality);
}

}  // namespace velmora::rt
