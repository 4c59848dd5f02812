// The tile puzzle's picture: a lakeside at dusk, made pixel by pixel once
// and cut into sixteen pieces.
#include <algorithm>
#include <array>
#include <cmath>

#include "rooms/main/tile_board.h"
#include "rooms/main/tile_logic.h"

namespace velmora {

using rt::Color;

namespace {

// Equals Tile::kSize, so a piece fills a board tile pixel for pixel.
constexpr int kPiece = 64;
constexpr int kWhole = kPiece * tiles::kSide;

Color lerp(Color a, Color b, double t) {
  // Clamping lets callers pass ratios outside 0 to 1, as the tree's and hills' shading may do.
  t = std::clamp(t, 0.0, 1.0);
  auto m = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
  return Color{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

bool inCircle(double x, double y, double cx, double cy, double r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// The first test that matches decides the pixel, so the order runs from front to back: tree, boat,
// hills, sun, moon, stars, sky. Moving a test changes what covers what.
Color landscape(int px, int py) {
  const double x = px, y = py;
  const double horizon = 168;
  const double farHill = 118 + 16 * std::sin(x / 23.0) + 9 * std::sin(x / 7.0 + 2);
  const double nearHill = 146 + 18 * std::sin(x / 41.0 + 1.3) + 6 * std::sin(x / 13.0);
  // The tree on the left shore and the boat on the lake.
  if (x >= 36 && x <= 46 && y >= 120 && y <= 190) return Color::rgb(0x4a2e14);
  if (inCircle(x, y, 41, 108, 26) || inCircle(x, y, 24, 126, 16) || inCircle(x, y, 58, 126, 16)) {
    return lerp(Color::rgb(0x2b8a3e), Color::rgb(0x0b3d1a), (y - 82) / 60);
  }
  // The hull narrows downwards, from about x 133 to 211 at y 208 to x 150 to 194 at y 222.
  if (y >= 208 && y <= 222 && x >= 150 - (222 - y) * 1.2 && x <= 206 + (222 - y) * 1.2 - 12) return Color::rgb(0x862e2e);
  if (x >= 176 && x <= 179 && y >= 168 && y <= 208) return Color::rgb(0x3b2a18);
  if (y >= 172 && y <= 204 && x >= 179 && x <= 179 + (y - 172) * 0.9) return Color::rgb(0xf8f0e3);
  if (y < horizon) {
    if (y > nearHill) return lerp(Color::rgb(0x2b3a67), Color::rgb(0x14213d), (y - nearHill) / 30);
    if (y > farHill) return lerp(Color::rgb(0x6c4f8c), Color::rgb(0x3f3a6e), (y - farHill) / 40);
    if (inCircle(x, y, 196, 112, 24)) return lerp(Color::rgb(0xfff3bf), Color::rgb(0xffa94d), (y - 88) / 48);
    // A second, offset circle cuts the disc into a crescent.
    if (inCircle(x, y, 58, 40, 18) && !inCircle(x, y, 66, 34, 15)) return Color::rgb(0xfff9db);
    // Hashing the coordinates scatters the stars identically on each run; unsigned overflow simply
    // wraps.
    const unsigned h = unsigned(px) * 73856093u ^ unsigned(py) * 19349663u;
    if (y < 80 && h % 97 == 0) return Color::rgb(0xffffff);
    return lerp(Color::rgb(0x1b2a5e), Color::rgb(0xff8a5c), y / horizon);
  }
  // The lake, with the sun's reflection in ripples.
  const double ripple = std::sin(y * 1.3 + x / 9.0);
  // The reflection's half width shrinks from 30 at the horizon to about 4 at the bottom row.
  if (std::fabs(x - 196) < 30 - (y - horizon) * 0.3 && ripple > 0.2) return Color::rgb(0xffc078);
  return lerp(Color::rgb(0x4263eb), Color::rgb(0x0b1a3a), (y - horizon) / (kWhole - horizon));
}

}  // namespace

std::shared_ptr<const rt::PixelData> tilePicture(int k) {
  // Built on the first call and kept, so later calls share the same pixel data.
  static const std::array<std::shared_ptr<const rt::PixelData>, tiles::kCount> pieces = [] {
    std::array<std::shared_ptr<const rt::PixelData>, tiles::kCount> out;
    for (int i = 0; i < tiles::kCount; ++i) {
      auto p = std::make_shared<rt::PixelData>(kPiece, kPiece);
      // For i = 6 the piece starts at pixel (128, 64) of the whole picture.
      const int ox = (i % tiles::kSide) * kPiece, oy = (i / tiles::kSide) * kPiece;
      for (int y = 0; y < kPiece; ++y) {
        for (int x = 0; x < kPiece; ++x) p->set(x, y, landscape(ox + x, oy + y));
      }
      out[i] = p;
    }
    return out;
  }();
  // Out of range numbers are clamped: 0 gives piece 1 and 17 gives piece 16.
  return pieces[std::clamp(k, 1, tiles::kCount) - 1];
}

}  // namespace velmora
