#include "drawing.h"

#include <cmath>

namespace velmora::rt {

Drawing& Drawing::add(DrawCommand cmd) {
  cmds_.push_back(std::move(cmd));
  return *this;
}

Drawing& Drawing::rect(Rect r, std::optional<Color> fill, std::optional<Stroke> stroke) {
  return add(RectCmd{r, 0, fill, std::move(stroke)});
}

Drawing& Drawing::roundRect(Rect r, double radius, std::optional<Color> fill, std::optional<Stroke> stroke) {
  return add(RectCmd{r, radius, fill, std::move(stroke)});
}

Drawing& Drawing::circle(Point c, double radius, std::optional<Color> fill, std::optional<Stroke> stroke) {
  return add(EllipseCmd{c, radius, radius, fill, std::move(stroke)});
}

Drawing& Drawing::ellipse(Point c, double rx, double ry, std::optional<Color> fill, std::optional<Stroke> stroke) {
  return add(EllipseCmd{c, rx, ry, fill, std::move(stroke)});
}

Drawing& Drawing::polygon(std::vector<Point> pts, std::optional<Color> fill, std::optional<Stroke> stroke) {
  return add(PolygonCmd{std::move(pts), fill, std::move(stroke)});
}

Drawing& Drawing::line(std::vector<Point> pts, Stroke stroke) { return add(LineCmd{std::move(pts), std::move(stroke)}); }

Drawing& Drawing::text(std::string text, Rect box, double size, Color color, TextAlign align, bool bold) {
  return add(TextCmd{std::move(text), box, size, color, align, bold});
}

Drawing& Drawing::bitmap(std::shared_ptr<const PixelData> pixels, Rect dest, bool smooth) {
  return add(BitmapCmd{std::move(pixels), dest, smooth});
}

namespace {

double halfStroke(const std::optional<Stroke>& s) { return s ? s->width / 2 : 0; }

Rect pointsBounds(const std::vector<Point>& pts) {
  if (pts.empty()) return Rect{};
  double l = pts[0].x, t = pts[0].y, r = l, b = t;
  for (const Point& p : pts) {
    l = std::min(l, p.x);
    t = std::min(t, p.y);
    r = std::max(r, p.x);
    b = std::max(b, p.y);
  }
  return Rect::of(l, t, r - l, b - t);
}

double distanceToSegment(Point p, Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  double t = len2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
  t = std::clamp(t, 0.0, 1.0);
  double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
  return std::sqrt(qx * qx + qy * qy);
}

bool nearOutline(const std::vector<Point>& pts, bool closed, Point p, double half) {
  if (pts.size() == 1) return distanceToSegment(p, pts[0], pts[0]) <= half;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    if (distanceToSegment(p, pts[i], pts[i + 1]) <= half) return true;
  }
  return closed && pts.size() > 2 && distanceToSegment(p, pts.back(), pts.front()) <= half;
}

// Non-zero winding number test.
bool insidePolygon(const std::vector<Point>& pts, Point p) {
  int winding = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    Point a = pts[i], b = pts[(i + 1) % pts.size()];
    double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    if (a.y <= p.y) {
      if (b.y > p.y && cross > 0) ++winding;
    } else if (b.y <= p.y && cross < 0) {
      --winding;
    }
  }
  return winding != 0;
}

bool insideRoundRect(const Rect& r, double radius, Point p) {
  if (!r.contains(p)) return false;
  double rad = std::min({radius, r.w / 2, r.h / 2});
  if (rad <= 0) return true;
  double cx = std::clamp(p.x, r.x + rad, r.right() - rad);
  double cy = std::clamp(p.y, r.y + rad, r.bottom() - rad);
  double dx = p.x - cx, dy = p.y - cy;
  return dx * dx + dy * dy <= rad * rad;
}

struct BoundsOf {
  Rect operator()(const RectCmd& c) const { return c.rect.inflated(halfStroke(c.stroke)); }
  Rect operator()(const EllipseCmd& c) const {
    return Rect::of(c.center.x - c.rx, c.center.y - c.ry, 2 * c.rx, 2 * c.ry).inflated(halfStroke(c.stroke));
  }
  Rect operator()(const PolygonCmd& c) const { return pointsBounds(c.points).inflated(halfStroke(c.stroke)); }
  Rect operator()(const LineCmd& c) const {
    Rect r = pointsBounds(c.points);
    if (!c.points.empty() && r.empty) r = Rect::of(c.points[0].x, c.points[0].y, 0, 0);
    return r.inflated(c.stroke.width / 2);
  }
  Rect operator()(const TextCmd& c) const { return c.box; }
  Rect operator()(const BitmapCmd& c) const { return c.dest; }
};

struct ContainsOf {
  Point p;
  bool operator()(const RectCmd& c) const {
    if (c.fill && insideRoundRect(c.rect, c.radius, p)) return true;
    if (c.stroke) {
      double h = c.stroke->width / 2;
      return c.rect.inflated(h).contains(p) && !c.rect.inflated(-h).contains(p);
    }
    return false;
  }
  bool operator()(const EllipseCmd& c) const {
    double h = halfStroke(c.stroke);
    auto inside = [&](double grow) {
      double rx = c.rx + grow, ry = c.ry + grow;
      if (rx <= 0 || ry <= 0) return false;
      double dx = (p.x - c.center.x) / rx, dy = (p.y - c.center.y) / ry;
      return dx * dx + dy * dy <= 1.0;
    };
    if (c.fill && inside(0)) return true;
    return c.stroke && inside(h) && !inside(-h);
  }
  bool operator()(const PolygonCmd& c) const {
    if (c.fill && c.points.size() > 2 && insidePolygon(c.points, p)) return true;
    return c.stroke && nearOutline(c.points, true, p, c.stroke->width / 2);
  }
  bool operator()(const LineCmd& c) const { return nearOutline(c.points, false, p, c.stroke.width / 2); }
  bool operator()(const TextCmd& c) const { return c.box.contains(p); }
  bool operator()(const BitmapCmd& c) const { return c.dest.contains(p); }
};

}  // namespace

Rect commandBounds(const DrawCommand& cmd) { return std::visit(BoundsOf{}, cmd); }

bool commandContains(const DrawCommand& cmd, Point p) { return std::visit(ContainsOf{p}, cmd); }

Rect Drawing::bounds() const {
  Rect r;
  for (const auto& c : cmds_) r = r.united(commandBounds(c));
  return r;
}

bool Drawing::contains(Point p) const {
  for (const auto& c : cmds_) {
    if (commandContains(c, p)) return true;
  }
  return false;
}

}  // namespace velmora::rt
