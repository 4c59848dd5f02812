// Pixel data copied straight into a frame gives the pixels SDL's own blit
// of the same texture gives, to the byte, for every opacity and clipping.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/frame_blit.h"

namespace velmora::rt {
namespace {

// A source whose pixels run through every alpha with random colours, and
// transparent and opaque ones among them.
PixelData source(int w, int h, std::mt19937& rng) {
  PixelData p(w, h);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int i = y * w + x;
      // The test for 7 comes before the one for 5, so pixel 35 is transparent, not opaque. The
      // 1073 pixels of the large picture run through 256 four times, which fills the gaps: pixel 5
      // gets alpha 255, but pixel 261 gets alpha 5.
      const auto a = static_cast<std::uint8_t>(i % 7 == 0 ? 0 : i % 5 == 0 ? 255 : i % 256);
      p.set(x, y, Color{std::uint8_t(byte(rng)), std::uint8_t(byte(rng)), std::uint8_t(byte(rng)), a});
    }
  }
  return p;
}

struct Surface {
  Surface(int w, int h, Uint32 format, std::mt19937& rng) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)) {
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int i = 0; i < w * h; ++i) px[i] = static_cast<std::uint32_t>(rng());
  }
  // Makes a second surface with the same format and pixels but memory of its own. Copying the
  // pointer instead would let one blend show in both surfaces and free the surface twice.
  Surface(const Surface& other) : s(SDL_ConvertSurfaceFormat(other.s, other.s->format->format, 0)) {}
  ~Surface() { SDL_FreeSurface(s); }
  // The result points into this surface's pixels, so it must not outlive the Surface. Its last
  // value is true for ARGB8888 and false for RGB888, which has no alpha mask.
  FramePixels frame() const {
    return FramePixels{static_cast<std::uint32_t*>(s->pixels), s->pitch, s->w, s->h, s->format->Amask != 0};
  }
  SDL_Surface* s;
};

TEST(FrameBlit, GivesSdlsPixelsForEveryOpacityAndClip) {
  struct Case {
    const char* what;
    Uint32 format;
    std::uint8_t alpha;
    int x, y;
    SDL_Rect clip;
  };
  const Case cases[] = {
      {"full opacity", SDL_PIXELFORMAT_ARGB8888, 255, 3, 2, {0, 0, 64, 48}},
      {"full opacity, no alpha kept", SDL_PIXELFORMAT_RGB888, 255, 3, 2, {0, 0, 64, 48}},
      {"faded", SDL_PIXELFORMAT_ARGB8888, 200, 3, 2, {0, 0, 64, 48}},
      {"faded, no alpha kept", SDL_PIXELFORMAT_RGB888, 77, 3, 2, {0, 0, 64, 48}},
      {"barely there", SDL_PIXELFORMAT_ARGB8888, 1, 3, 2, {0, 0, 64, 48}},
      {"off the top-left corner", SDL_PIXELFORMAT_ARGB8888, 255, -5, -9, {0, 0, 64, 48}},
      {"past the bottom-right corner", SDL_PIXELFORMAT_ARGB8888, 128, 40, 30, {0, 0, 64, 48}},
      {"cut by a clip", SDL_PIXELFORMAT_ARGB8888, 255, 1, 1, {7, 5, 13, 11}},
      {"outside the clip", SDL_PIXELFORMAT_ARGB8888, 255, 1, 1, {50, 40, 5, 5}},
  };
  std::mt19937 rng(11);
  // 37 wide: rows of four pixels at a time and a tail of one.
  const PixelData pic = source(37, 29, rng);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface sdl(64, 48, c.format, rng);
    // Copied before anything is drawn, so both blends start from the same random background.
    Surface ours(sdl);
    SDL_Surface* tex = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pic.data()), pic.width(),
                                                          pic.height(), 32, pic.width() * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(tex, nullptr) << SDL_GetError();
    SDL_SetSurfaceBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(tex, c.alpha);
    SDL_SetClipRect(sdl.s, &c.clip);
    // SDL writes the clipped rectangle back into at, so the later call takes its position from c.
    SDL_Rect at{c.x, c.y, pic.width(), pic.height()};
    ASSERT_EQ(SDL_BlitSurface(tex, nullptr, sdl.s, &at), 0) << SDL_GetError();
    SDL_FreeSurface(tex);

    // PixelBox takes the right and bottom edges, not a size: the clip {7, 5, 13, 11} becomes 7, 5,
    // 20, 16.
    blendInto(ours.frame(), PixelBox{c.clip.x, c.clip.y, c.clip.x + c.clip.w, c.clip.y + c.clip.h}, c.x, c.y, pic,
              c.alpha);
    int differing = 0;
    const auto* a = static_cast<const std::uint32_t*>(sdl.s->pixels);
    const auto* b = static_cast<const std::uint32_t*>(ours.s->pixels);
    // Whole 32-bit words are compared, so the unused byte of RGB888 must match too.
    for (int i = 0; i < 64 * 48; ++i) differing += a[i] != b[i];
    EXPECT_EQ(differing, 0);
  }
}

TEST(FrameBlit, DrawsNothingAtOpacityZeroOrWithNoFrame) {
  std::mt19937 rng(5);
  const PixelData pic = source(8, 8, rng);
  Surface s(16, 16, SDL_PIXELFORMAT_ARGB8888, rng);
  Surface before(s);
  // The picture lies wholly inside the frame and the box, so only the zero opacity can keep it
  // from being drawn.
  blendInto(s.frame(), PixelBox{0, 0, 16, 16}, 2, 2, pic, 0);
  blendInto(FramePixels{}, PixelBox{0, 0, 16, 16}, 2, 2, pic, 255);
  EXPECT_EQ(std::memcmp(s.s->pixels, before.s->pixels, 16 * 16 * 4), 0);
}

}  // namespace
}  // namespace velmora::rt
