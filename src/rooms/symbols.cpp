/*
 * Draws each symbol as a single circle, rectangle or polygon whose measures are fractions of `r`
 * around the centre `c`, so one description serves every size. Y grows downward, which is why the
 * top of a shape lies at `c.y - r`. The two picture functions go through drawSymbol, so a clue and
 * a dial given the same number show the same shape and colour.
 */
#include "rooms/symbols.h"

#include <cmath>
#include <string>
#include <vector>

namespace velmora::rooms {

using rt::Color;
using rt::Point;

namespace {

// Spaces the corners evenly, starting at angle `turn`. Three sides from -90 degrees give corners
// at -90, 30 and 150, a triangle pointing up.
std::vector<Point> regular(Point c, double r, int sides, double turn) {
  std::vector<Point> pts;
  for (int i = 0; i < sides; ++i) {
    double a = turn + 2 * M_PI * i / sides;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

std::vector<Point> starPoints(Point c, double outer, double inner) {
  std::vector<Point> pts;
  for (int i = 0; i < 10; ++i) {
    // Ten steps of 36 degrees from the top: even ones are tips, odd ones the notches between them.
    double a = -M_PI / 2 + i * M_PI / 5;
    double rad = i % 2 == 0 ? outer : inner;
    pts.push_back({c.x + rad * std::cos(a), c.y + rad * std::sin(a)});
  }
  return pts;
}

}  // namespace

void drawSymbol(rt::Drawing& d, int picture, Point c, double r) {
  // The outline scales with the symbol but never drops below 1: r = 50 gives 4, r = 10 gives 1
  // instead of 0.8.
  const rt::Stroke edge{Color::rgb(0x1f1a17), std::max(1.0, r * 0.08)};
  switch (picture) {
    case 1:
      d.circle(c, r * 0.85, Color::rgb(0xe03131), edge);
      break;
    case 2:
      d.polygon(regular(c, r, 3, -M_PI / 2), Color::rgb(0xf76707), edge);
      break;
    case 3:
      d.rect(rt::Rect::of(c.x - r * 0.75, c.y - r * 0.75, r * 1.5, r * 1.5), Color::rgb(0xfcc419), edge);
      break;
    case 4:
      d.polygon({{c.x, c.y - r}, {c.x + r * 0.7, c.y}, {c.x, c.y + r}, {c.x - r * 0.7, c.y}}, Color::rgb(0x2f9e44), edge);
      break;
    case 5:
      d.polygon(starPoints(c, r, r * 0.45), Color::rgb(0x0ca678), edge);
      break;
    case 6: {
      const double a = r * 0.3, b = r * 0.9;
      d.polygon({{c.x - a, c.y - b}, {c.x + a, c.y - b}, {c.x + a, c.y - a}, {c.x + b, c.y - a}, {c.x + b, c.y + a},
                 {c.x + a, c.y + a}, {c.x + a, c.y + b}, {c.x - a, c.y + b}, {c.x - a, c.y + a}, {c.x - b, c.y + a},
                 {c.x - b, c.y - a}, {c.x - a, c.y - a}},
                Color::rgb(0x1971c2), edge);
      break;
    }
    case 7: {
      std::vector<Point> pts;
      for (int i = 0; i <= 40; ++i) {
        double t = 2 * M_PI * i / 40;
        double x = 16 * std::pow(std::sin(t), 3);
        // The curve's y points up, hence the minus sign below. It reaches down to -17 at t = pi,
        // so dividing by 17 keeps the heart within `r`.
        double y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        pts.push_back({c.x + x * r / 17, c.y - y * r / 17 - r * 0.05});
      }
      d.polygon(pts, Color::rgb(0x9c36b5), edge);
      break;
    }
    case 8: {
      // A crescent: an outer arc and an inner arc, opening to the right.
      std::vector<Point> pts;
      for (int i = 0; i <= 24; ++i) {
        double a = M_PI * 0.25 + 1.5 * M_PI * i / 24;
        pts.push_back({c.x + r * 0.9 * std::cos(a), c.y + r * 0.9 * std::sin(a)});
      }
      // Runs backwards so that the outline returns along the inner arc without crossing itself.
      // That arc's centre is shifted right by 0.35r, which leaves the crescent thickest at the
      // left, 0.63r.
      for (int i = 24; i >= 0; --i) {
        double a = M_PI * 0.25 + 1.5 * M_PI * i / 24;
        pts.push_back({c.x + r * 0.35 + r * 0.62 * std::cos(a), c.y + r * 0.62 * std::sin(a)});
      }
      d.polygon(pts, Color::rgb(0xf06595), edge);
      break;
    }
    case 9:
      d.polygon(regular(c, r * 0.9, 6, 0), Color::rgb(0x8b5a2b), edge);
      break;
    case 10: {
      std::vector<Point> pts{{c.x, c.y - r}};
      for (int i = 0; i <= 20; ++i) {
        // Sweeps from -27 to 207 degrees through the bottom; the polygon's straight closing sides
        // then meet at the tip.
        double a = -M_PI * 0.15 + M_PI * 1.3 * i / 20;
        pts.push_back({c.x + r * 0.55 * std::cos(a), c.y + r * 0.38 + r * 0.55 * std::sin(a)});
      }
      d.polygon(pts, Color::rgb(0x15aabf), edge);
      break;
    }
    case 11:
      d.polygon({{c.x + r * 0.15, c.y - r}, {c.x - r * 0.55, c.y + r * 0.1}, {c.x - r * 0.05, c.y + r * 0.1},
                 {c.x - r * 0.2, c.y + r}, {c.x + r * 0.55, c.y - r * 0.15}, {c.x + r * 0.05, c.y - r * 0.15}},
                Color::rgb(0xf2c14e), edge);
      break;
    // Takes 12 and also any number outside the set, so a wrong picture number still draws a ring.
    default:
      d.circle(c, r * 0.85, std::nullopt, rt::Stroke{Color::rgb(0x868e96), r * 0.3});
      break;
  }
}

void symbolPicture(rt::Drawing& d, int picture, Point c, double r) { drawSymbol(d, picture, c, r); }

void numberedSymbolPicture(rt::Drawing& d, int picture, Point c, double r) {
  // For r = 50 the symbol is centred 31 above `c` with radius 18, and the number's box runs from
  // 15 above to 50 below.
  drawSymbol(d, picture, {c.x, c.y - r * 0.62}, r * 0.36);
  d.text(std::to_string(picture), rt::Rect::of(c.x - r * 1.2, c.y - r * 0.3, r * 2.4, r * 1.3), r * 1.05,
         Color::rgb(0x1f1a17), rt::TextAlign::Center, true);
}

}  // namespace velmora::rooms
