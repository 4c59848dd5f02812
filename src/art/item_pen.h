#pragma once
// A pen for the item pictures: they are designed in a 64-unit square
// centred on the origin, and the pen scales every coordinate and line
// width to the size asked for.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "runtime/drawing.h"

namespace velmora::art {

using rt::Color;
using rt::Point;

using Pts = std::initializer_list<Point>;

inline constexpr Color kOutline = Color::rgb(0x2a2018);

struct ItemPen {
  rt::Drawing& d;
  double s;   // units to pixels
  Point o{};  // where the picture's centre goes

  Point p(double x, double y) const { return {o.x + x * s, o.y + y * s}; }
  rt::Stroke edge(Color c = kOutline, double w = 1.6) const { return rt::Stroke{c, w * s}; }

  void rect(double x, double y, double w, double h, Color fill, double radius = 0, bool outline = true) const {
    d.roundRect(rt::Rect::of(o.x + x * s, o.y + y * s, w * s, h * s), radius * s, fill,
                outline ? std::optional<rt::Stroke>(edge()) : std::nullopt);
  }
  void circle(double cx, double cy, double r, std::optional<Color> fill, bool outline = true) const {
    d.circle(p(cx, cy), r * s, fill, outline ? std::optional<rt::Stroke>(edge()) : std::nullopt);
  }
  void ring(double cx, double cy, double r, Color c, double w) const { d.circle(p(cx, cy), r * s, std::nullopt, edge(c, w)); }
  void ellipse(double cx, double cy, double rx, double ry, Color fill, bool outline = true) const {
    d.ellipse(p(cx, cy), rx * s, ry * s, fill, outline ? std::optional<rt::Stroke>(edge()) : std::nullopt);
  }
  void poly(std::initializer_list<Point> pts, Color fill, bool outline = true) const {
    std::vector<Point> out;
    for (Point q : pts) out.push_back(p(q.x, q.y));
    d.polygon(std::move(out), fill, outline ? std::optional<rt::Stroke>(edge()) : std::nullopt);
  }
  void line(std::initializer_list<Point> pts, Color c, double w) const {
    std::vector<Point> out;
    for (Point q : pts) out.push_back(p(q.x, q.y));
    d.line(std::move(out), rt::Stroke{c, w * s});
  }
  // A line with a dark rim, for handles, tubes and stems.
  void bar(std::initializer_list<Point> pts, Color c, double w) const {
    line(pts, kOutline, w + 3);
    line(pts, c, w);
  }
  void text(const std::string& t, double x, double y, double w, double h, double size, Color c, bool bold = true) const {
    d.text(t, rt::Rect::of(o.x + x * s, o.y + y * s, w * s, h * s), size * s, c, rt::TextAlign::Center, bold);
  }
};

// The pictures, split by id range over two files.
bool drawItemsUpTo20(const ItemPen& pen, int id);
bool drawItemsFrom21(const ItemPen& pen, int id);

}  // namespace velmora::art
