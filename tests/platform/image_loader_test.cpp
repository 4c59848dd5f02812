/*
 * Checks that pictures from disk and from the web reach the caller with exact pixels or with a
 * reason for the failure. The fixture writes one small picture as PNG and BMP, and the loader, the
 * fake web client and the tests share one task queue. A load only starts the work; the answer
 * comes when the test drains that queue, so a test that never drains sees no callback.
 */
#include "platform/image_loader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "test_files.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "runtime/fakes.h"

namespace velmora::rt {
namespace {

namespace fs = std::filesystem;

// Indexed [y][x]. The partly and fully transparent pixels keep distinct colours, so a decoder that
// multiplies colour by alpha, or clears it at alpha 0, gives different values.
const Color kPixels[2][3] = {
    {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 255, 0}},
    {{10, 20, 30, 40}, {200, 100, 50, 255}, {1, 2, 3, 4}},
};

using velmora::test::slurp;
using velmora::test::spit;

class ImageLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = velmora::test::freshTestDir("image_loader");
    png = dir / "art.png";
    bmp = dir / "art.bmp";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    for (int y = 0; y < 2; ++y) {
      // Rows are found through the pitch, since SDL may pad them. RGBA32 means the bytes r, g, b,
      // a in memory order on either endianness.
      auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < 3; ++x) {
        const Color& c = kPixels[y][x];
        row[x * 4 + 0] = c.r;
        row[x * 4 + 1] = c.g;
        row[x * 4 + 2] = c.b;
        row[x * 4 + 3] = c.a;
      }
    }
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0) << IMG_GetError();
    ASSERT_EQ(SDL_SaveBMP(s, bmp.c_str()), 0) << SDL_GetError();
    SDL_FreeSurface(s);
  }

  // Starts one load and drains the queue until the callback has stored a result, for two seconds
  // at most. The callback must not run inside load itself. On a timeout the result is empty and a
  // failure is recorded, so callers assert on it before reading it.
  std::optional<ImageResult> load(ImageLoader& loader, const std::string& address) {
    std::optional<ImageResult> got;
    loader.load(address, [&](const ImageResult& r) { got = r; });
    EXPECT_FALSE(got) << "delivered inside load";
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!got && std::chrono::steady_clock::now() < until) {
      queue.drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(got) << address;
    return got;
  }

  void expectArt(const ImageResult& r) {
    ASSERT_TRUE(r.pixels) << r.error;
    ASSERT_EQ(r.pixels->width(), 3);
    ASSERT_EQ(r.pixels->height(), 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) EXPECT_EQ(r.pixels->at(x, y), kPixels[y][x]) << x << "," << y;
    }
  }

  fs::path dir, png, bmp;
  TaskQueue queue;
  MemoryLog log;
  // Takes the queue declared above it; members are built in declaration order, so the queue has to
  // stay first.
  FakeWebClient web{queue};
};

TEST_F(ImageLoaderTest, PngFileGivesItsExactPixels) {
  SdlImageLoader loader(queue, log, web);
  auto got = load(loader, png.string());
  ASSERT_TRUE(got);
  expectArt(*got);
  EXPECT_TRUE(web.requested().empty());
}

// Images without alpha, and with a palette, decode to their colours, opaque.
TEST_F(ImageLoaderTest, OpaqueAndPalettedImagesGiveTheirColours) {
  const Color want[2] = {{255, 0, 0, 255}, {20, 200, 90, 255}};
  struct Case {
    const char* what;
    Uint32 format;
  } cases[] = {{"RGB, 24 bits", SDL_PIXELFORMAT_RGB24}, {"a palette of 8 bits", SDL_PIXELFORMAT_INDEX8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, SDL_BITSPERPIXEL(c.format), c.format);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    // Only the INDEX8 surface has a palette. It must be filled before SDL_MapRGB runs, because
    // that call picks the nearest palette entry: here index 0 for the first colour and 1 for the
    // second.
    if (s->format->palette) {
      const SDL_Color colours[2] = {{want[0].r, want[0].g, want[0].b, 255}, {want[1].r, want[1].g, want[1].b, 255}};
      SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
    }
    for (int x = 0; x < 2; ++x) {
      SDL_Rect px{x, 0, 1, 1};
      SDL_FillRect(s, &px, SDL_MapRGB(s->format, want[x].r, want[x].g, want[x].b));
    }
    const fs::path file = dir / "opaque.png";
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    ImageResult r = decodeImage(slurp(file), ImageOptions{});
    ASSERT_TRUE(r.pixels) << r.error;
    ASSERT_EQ(r.pixels->width(), 2);
    for (int x = 0; x < 2; ++x) EXPECT_EQ(r.pixels->at(x, 0), want[x]) << x;
  }
}

TEST_F(ImageLoaderTest, ImageFromTheWebIsDecodedLikeAFile) {
  web.respondOk("https://example.com/news1.png", slurp(png));
  SdlImageLoader loader(queue, log, web);
  auto got = load(loader, "https://example.com/news1.png");
  ASSERT_TRUE(got);
  expectArt(*got);

  // An address with no prepared answer; the same loader must report it after a success.
  got = load(loader, "https://example.com/missing.png");
  ASSERT_TRUE(got);
  EXPECT_FALSE(got->pixels);
  EXPECT_NE(got->error.find("cannot fetch https://example.com/missing.png"), std::string::npos) << got->error;
}

TEST_F(ImageLoaderTest, BadInputsFailWithAReason) {
  spit(dir / "garbage.png", "this is not an image at all");
  spit(dir / "empty.png", "");
  std::string hugePng = slurp(png);
  // Byte 16 follows the 8-byte signature, the chunk length and the chunk type, and is the top byte
  // of the width: 3 becomes 0x7f000003. The header checksum no longer matches, yet the size limit
  // must be the reason given.
  hugePng[16] = 0x7f;  // IHDR width: about two billion pixels
  spit(dir / "huge.png", hugePng);
  spit(dir / "long.bin", std::string(2000, 'x'));
  web.respondOk("http://example.com/garbage", "GIF89a but not really");

  // At most 1000 bytes, 2 pixels wide and 4096 high. The 3x2 picture therefore fails by its width
  // alone.
  SdlImageLoader loader(queue, log, web, ImageOptions{1000, 2, 4096});
  struct Case {
    std::string address;
    const char* errorPart;
  };
  const Case cases[] = {
      {(dir / "garbage.png").string(), "not a readable image"},
      {(dir / "empty.png").string(), "no image data"},
      {(dir / "missing.png").string(), "cannot read"},
      {dir.string(), "cannot read"},
      {(dir / "huge.png").string(), "over the limit"},
      {png.string(), "3x2 pixels is over the limit of 2x4096"},
      {bmp.string(), "3x2 pixels is over the limit of 2x4096"},  // found only by decoding
      {(dir / "long.bin").string(), "larger than 1000 bytes"},
      {"http://example.com/garbage", "not a readable image"},
  };
  for (const auto& c : cases) {
    auto got = load(loader, c.address);
    ASSERT_TRUE(got) << c.address;
    EXPECT_FALSE(got->pixels) << c.address;
    EXPECT_NE(got->error.find(c.errorPart), std::string::npos) << c.address << ": " << got->error;
  }
}

TEST_F(ImageLoaderTest, DestroyedLoaderDeliversNothing) {
  web.respondOk("https://example.com/a.png", slurp(png));
  int calls = 0;
  {
    SdlImageLoader loader(queue, log, web);
    loader.load(png.string(), [&](const ImageResult&) { ++calls; });
    loader.load("https://example.com/a.png", [&](const ImageResult&) { ++calls; });
  }
  queue.drain();  // the web answer arrives after the loader is gone
  // Runs anything that the first drain put on the queue.
  queue.drain();
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace velmora::rt
