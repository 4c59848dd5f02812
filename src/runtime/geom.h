#pragma once
// Plain 2D geometry: points, axis-aligned rectangles and affine matrices.
#include <algorithm>
#include <cmath>

namespace velmora::rt {

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Axis-aligned rectangle; width or height 0 with `empty` true means "no area".
struct Rect {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;
  bool empty = true;

  static Rect of(double x, double y, double w, double h) { return Rect{x, y, w, h, false}; }
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  Point centre() const { return Point{x + w / 2, y + h / 2}; }
  bool contains(Point p) const { return !empty && p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom(); }
  // Overlap in the sense of a bounding-box hit test: touching edges count.
  bool intersects(const Rect& o) const {
    return !empty && !o.empty && x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
  }
  Rect united(const Rect& o) const {
    if (empty) return o;
    if (o.empty) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return Rect::of(l, t, r - l, b - t);
  }
  Rect inflated(double d) const { return empty ? *this : Rect::of(x - d, y - d, w + 2 * d, h + 2 * d); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A rectangle of whole pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
  bool intersects(const PixelBox& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  PixelBox united(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  PixelBox clipped(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// Affine matrix mapping (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translate(double x, double y) { return Matrix{1, 0, 0, 1, x, y}; }
  static Matrix scale(double sx, double sy) { return Matrix{sx, 0, 0, sy, 0, 0}; }
  // Rotation in degrees, positive clockwise on a y-down screen.
  static Matrix rotate(double degrees) {
    double r = degrees * M_PI / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return Matrix{cs, sn, -sn, cs, 0, 0};
  }
  // this * o: apply o first, then this.
  Matrix operator*(const Matrix& o) const {
    return Matrix{a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
                  b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Point apply(Point p) const { return Point{a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  double determinant() const { return a * d - b * c; }
  // Inverse; a singular matrix (a clip scaled to 0) inverts to all zeros,
  // which maps every point to the origin and so hits nothing sensible.
  Matrix inverted() const {
    double det = determinant();
    if (det == 0) return Matrix{0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Bounding box of a rectangle after this transform.
  Rect mapRect(const Rect& r) const {
    if (r.empty) return r;
    Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}), apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    return Rect::of(l, t, rr - l, bb - t);
  }
};

}  // namespace velmora::rt
