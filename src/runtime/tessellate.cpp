/*
 * Cuts outlines, fills and strokes into triangles appended to a Mesh. Outline builders return open
 * point lists whose last point joins back to the first, and fillConvex and fillBand triangulate
 * such lists directly. strokePieces returns overlapping pieces that fillNonZero can merge into one
 * flat shape. texturedStroke skips that merge and emits overlapping triangles with texture
 * coordinates, so there emission order decides what lies on top. The mesh is never cleared here,
 * and mixing plain and textured triangles in one mesh would break the pairing of uv with pos.
 */
#include "tessellate.h"

#include <algorithm>
#include <cmath>

namespace velmora::rt {

namespace {

// Twice the signed area of o-a-b, zero when the points are collinear: (0,0), (2,0), (0,3) gives 6.
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum over the closed contour; the sign tells the winding and an empty contour gives 0.
double signedArea(const std::vector<Point>& c) {
  double s = 0;
  for (std::size_t i = 0; i < c.size(); ++i) {
    const Point& p = c[i];
    const Point& q = c[(i + 1) % c.size()];
    s += p.x * q.y - q.x * p.y;
  }
  return s / 2;
}

// Same winding for every piece so that overlapping pieces add up.
void orient(std::vector<Point>& c) {
  // With mixed windings, +1 and -1 would cancel to 0 where two pieces overlap and fillNonZero
  // would leave a hole there.
  if (signedArea(c) < 0) std::reverse(c.begin(), c.end());
}

std::vector<Point> disc(Point c, double r, int segments) { return ellipseOutline(c, r, r, segments); }

// A non-horizontal contour edge stored with y0 < y1, which keeps the division in xAt nonzero.
// `dir` remembers the original direction: 1 towards larger y, -1 towards smaller.
struct Edge {
  double x0, y0, x1, y1;
  int dir;
  double xAt(double y) const { return x0 + (x1 - x0) * (y - y0) / (y1 - y0); }
};

// Height at which two edges cross strictly inside both, if they do.
bool crossingY(const Edge& a, const Edge& b, double& y) {
  double rx = a.x1 - a.x0, ry = a.y1 - a.y0, sx = b.x1 - b.x0, sy = b.y1 - b.y0;
  double den = rx * sy - ry * sx;
  if (den == 0) return false;
  double qx = b.x0 - a.x0, qy = b.y0 - a.y0;
  double t = (qx * sy - qy * sx) / den, u = (qx * ry - qy * rx) / den;
  // Crossings at end points are dropped because fillNonZero already cuts at every edge's ends.
  if (t <= 0 || t >= 1 || u <= 0 || u >= 1) return false;
  y = a.y0 + t * ry;
  return true;
}

}  // namespace

void Mesh::tri(Point a, Point b, Point c) {
  if (std::abs(cross(a, b, c)) < 1e-12) return;
  pos.insert(pos.end(), {a, b, c});
}

void Mesh::tri(Point a, Point ua, Point b, Point ub, Point c, Point uc) {
  // Skips positions and coordinates together, so both arrays stay the same length.
  if (std::abs(cross(a, b, c)) < 1e-12) return;
  pos.insert(pos.end(), {a, b, c});
  uv.insert(uv.end(), {ua, ub, uc});
}

void Mesh::quad(Point a, Point b, Point c, Point d) {
  tri(a, b, c);
  tri(a, c, d);
}

int arcSegments(double radiusPx) {
  if (!(radiusPx > 0.5)) return 8;
  // A chord spanning angle `step` strays radius * (1 - cos(step / 2)) from the arc; setting that
  // to 0.25 gives this formula. Radius 10 gives a step of about 0.448 and so 15 segments.
  double step = 2 * std::acos(std::max(-1.0, 1 - 0.25 / radiusPx));
  return std::clamp(static_cast<int>(std::ceil(2 * M_PI / step)), 8, 256);
}

std::vector<Point> ellipseOutline(Point center, double rx, double ry, int segments) {
  std::vector<Point> out;
  segments = std::max(3, segments);
  out.reserve(segments);
  for (int i = 0; i < segments; ++i) {
    double t = 2 * M_PI * i / segments;
    out.push_back({center.x + rx * std::cos(t), center.y + ry * std::sin(t)});
  }
  return out;
}

std::vector<Point> roundRectOutline(const Rect& r, double radius, int perCorner) {
  perCorner = std::max(1, perCorner);
  double rad = std::clamp(radius, 0.0, std::min(r.w, r.h) / 2);
  const Point centers[4] = {{r.x + rad, r.y + rad}, {r.right() - rad, r.y + rad},
                            {r.right() - rad, r.bottom() - rad}, {r.x + rad, r.bottom() - rad}};
  std::vector<Point> out;
  out.reserve(4 * (perCorner + 1));
  for (int k = 0; k < 4; ++k) {
    double start = M_PI + k * M_PI / 2;  // top-left corner first, clockwise on screen
    // Both ends of the quarter arc are included, so perCorner 4 yields 20 points; the straight
    // sides are the gaps between corners.
    for (int i = 0; i <= perCorner; ++i) {
      double t = start + (M_PI / 2) * i / perCorner;
      out.push_back({centers[k].x + rad * std::cos(t), centers[k].y + rad * std::sin(t)});
    }
  }
  return out;
}

void fillConvex(Mesh& mesh, const std::vector<Point>& outline) {
  // Writing i + 1 < size, not i < size - 1, keeps an empty outline from wrapping the unsigned
  // size.
  for (std::size_t i = 1; i + 1 < outline.size(); ++i) mesh.tri(outline[0], outline[i], outline[i + 1]);
}

void fillBand(Mesh& mesh, const std::vector<Point>& outer, const std::vector<Point>& inner) {
  std::size_t n = std::min(outer.size(), inner.size());
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t j = (i + 1) % n;
    mesh.quad(outer[i], outer[j], inner[j], inner[i]);
  }
}

void fillNonZero(Mesh& mesh, const std::vector<std::vector<Point>>& contours) {
  std::vector<Edge> edges;
  std::vector<double> ys;
  for (const auto& c : contours) {
    for (std::size_t i = 0; i < c.size() && c.size() > 2; ++i) {
      Point p = c[i], q = c[(i + 1) % c.size()];
      // One non-finite coordinate abandons the whole fill before anything reaches the mesh; NaN
      // would also break the sorts below.
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) return;
      if (p.y == q.y) continue;  // horizontal edges bound no span
      edges.push_back(p.y < q.y ? Edge{p.x, p.y, q.x, q.y, 1} : Edge{q.x, q.y, p.x, p.y, -1});
      // Upper ends are added later. Lower ends need no push of their own: a descending edge ends
      // at the height where the next non-horizontal edge starts.
      ys.push_back(p.y);
    }
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  for (std::size_t i = 0; i < edges.size(); ++i) {
    // Edges are sorted by y0, so the first one starting at or beyond this edge's end rules out all
    // later ones.
    for (std::size_t j = i + 1; j < edges.size() && edges[j].y0 < edges[i].y1; ++j) {
      double y;
      if (crossingY(edges[i], edges[j], y)) ys.push_back(y);
    }
    ys.push_back(edges[i].y1);
  }
  std::sort(ys.begin(), ys.end());
  // Heights closer than 1e-9 merge, which avoids sliver slabs.
  ys.erase(std::unique(ys.begin(), ys.end(), [](double a, double b) { return b - a < 1e-9; }), ys.end());

  std::vector<const Edge*> active;
  std::vector<std::pair<double, const Edge*>> row;
  std::size_t next = 0;
  for (std::size_t s = 0; s + 1 < ys.size(); ++s) {
    // Edges are ordered at the slab's middle, away from the vertices and crossings on its borders
    // where several can share one x.
    double ya = ys[s], yb = ys[s + 1], ym = (ya + yb) / 2;
    while (next < edges.size() && edges[next].y0 < ym) active.push_back(&edges[next++]);
    std::erase_if(active, [&](const Edge* e) { return e->y1 <= ym; });
    row.clear();
    for (const Edge* e : active) row.emplace_back(e->xAt(ym), e);
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int winding = 0;
    const Edge* left = nullptr;
    // A span runs from where the winding leaves 0 to where it returns. Two overlapping pieces give
    // directions 1, 1, -1, -1 and windings 1, 2, 1, 0, hence one quad from the first edge to the
    // fourth.
    for (const auto& [x, e] : row) {
      int before = winding;
      winding += e->dir;
      if (before == 0 && winding != 0) {
        left = e;
      } else if (before != 0 && winding == 0 && left) {
        mesh.quad({left->xAt(ya), ya}, {e->xAt(ya), ya}, {e->xAt(yb), yb}, {left->xAt(yb), yb});
      }
    }
  }
}

std::vector<std::vector<Point>> strokePieces(const std::vector<Point>& pts, double width, bool closed,
                                             int discSegments) {
  std::vector<std::vector<Point>> pieces;
  double h = width / 2;
  if (pts.empty() || !(h > 0)) return pieces;
  for (const Point& p : pts) {
    pieces.push_back(disc(p, h, discSegments));
    orient(pieces.back());
  }
  // Closing a two-point line would only repeat its segment, so it is treated as open.
  std::size_t count = closed && pts.size() > 2 ? pts.size() : pts.size() - 1;
  for (std::size_t i = 0; i < count; ++i) {
    Point p = pts[i], q = pts[(i + 1) % pts.size()];
    double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
    // Coinciding points have no direction to divide by; their discs already cover the spot.
    if (len == 0) continue;
    double nx = -dy / len * h, ny = dx / len * h;
    pieces.push_back({{p.x + nx, p.y + ny}, {q.x + nx, q.y + ny}, {q.x - nx, q.y - ny}, {p.x - nx, p.y - ny}});
    orient(pieces.back());
  }
  return pieces;
}

namespace {

// Start of the tile holding `v` (tiles of `size` from 0), nudged so that a
// value exactly on a boundary belongs to the tile it starts.
double tileStart(double v, double size) { return std::floor(v / size + 1e-9) * size; }

void texturedDot(Mesh& mesh, Point c, double h, double u, double texW, double texH, int segments) {
  std::vector<Point> rim = disc(c, h, segments);
  Point uc{u, 0.5};
  auto uvOf = [&](Point p) {
    // Clamped, not wrapped: a wrapped corner would make the texture run backwards across the
    // triangle.
    return Point{std::clamp(u + (p.x - c.x) / texW, 0.0, 1.0), std::clamp(0.5 + (p.y - c.y) / texH, 0.0, 1.0)};
  };
  for (std::size_t i = 0; i < rim.size(); ++i) {
    Point a = rim[i], b = rim[(i + 1) % rim.size()];
    mesh.tri(c, uc, a, uvOf(a), b, uvOf(b));
  }
}

}  // namespace

void texturedStroke(Mesh& mesh, const std::vector<Point>& pts, double width, double texW, double texH,
                    int discSegments) {
  double h = width / 2;
  if (pts.empty() || !(h > 0) || !(texW > 0) || !(texH > 0)) return;
  // Joins and caps first, so the texture running along each segment lies on top.
  double along = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (i > 0) along += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
    // Position within the current tile: 25 along with texW 10 gives 0.5.
    double u = (along - tileStart(along, texW)) / texW;
    texturedDot(mesh, pts[i], h, u, texW, texH, discSegments);
  }
  along = 0;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    Point p = pts[i], q = pts[i + 1];
    double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
    if (len == 0) continue;
    Point dir{dx / len, dy / len}, nrm{-dir.y, dir.x};
    auto at = [&](double s, double o) {
      // `s` counts from the start of the whole line, so the length before this segment is
      // subtracted.
      return Point{p.x + dir.x * (s - along) + nrm.x * o, p.y + dir.y * (s - along) + nrm.y * o};
    };
    // Splits at tile borders so u never wraps inside a triangle: a first segment of 25 with texW
    // 10 gives 0-10, 10-20 and 20-25, the last with u from 0 to 0.5. The 1e-9 margin stops
    // rounding from adding a sliver.
    for (double a = along; a < along + len - 1e-9;) {
      double tile = tileStart(a, texW), b = std::min(along + len, tile + texW);
      double u0 = std::clamp((a - tile) / texW, 0.0, 1.0), u1 = std::clamp((b - tile) / texW, 0.0, 1.0);
      // Across the line, texture rows measured from the texture's top with
      // the line's centre on its middle row.
      for (double o = -h; o < h - 1e-9;) {
        // Shifting by half a texture puts row 0 at o = -texH / 2. With h 3 and texH 4 the strips
        // are -3 to -2 (v 0.75 to 1), -2 to 2 (v 0 to 1) and 2 to 3 (v 0 to 0.25).
        double t = o + texH / 2, rowStart = tileStart(t, texH);
        double o2 = std::min(h, rowStart + texH - texH / 2);
        double v0 = std::clamp((t - rowStart) / texH, 0.0, 1.0);
        double v1 = std::clamp((o2 + texH / 2 - rowStart) / texH, 0.0, 1.0);
        mesh.tri(at(a, o), {u0, v0}, at(b, o), {u1, v0}, at(b, o2), {u1, v1});
        mesh.tri(at(a, o), {u0, v0}, at(b, o2), {u1, v1}, at(a, o2), {u0, v1});
        o = o2;
      }
      a = b;
    }
    // Carries the distance on, so the pattern continues across the vertex in step with the dots.
    along += len;
  }
}

}  // namespace velmora::rt
