#include "runtime/tessellate.h"

#include <gtest/gtest.h>

namespace velmora::rt {
namespace {

double area(const Mesh& m) {
  double s = 0;
  for (std::size_t i = 0; i + 2 < m.pos.size(); i += 3) {
    const Point &a = m.pos[i], &b = m.pos[i + 1], &c = m.pos[i + 2];
    s += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
  }
  return s;
}

// Whether some triangle covers p (strictly inside).
int coverCount(const Mesh& m, Point p) {
  int n = 0;
  for (std::size_t i = 0; i + 2 < m.pos.size(); i += 3) {
    const Point &a = m.pos[i], &b = m.pos[i + 1], &c = m.pos[i + 2];
    double d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    double d2 = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
    double d3 = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
    if ((d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0)) ++n;
  }
  return n;
}

TEST(FillNonZeroTest, AreasOfAwkwardPolygons) {
  std::vector<Point> star;
  for (int i = 0; i < 5; ++i) {
    double t = -M_PI / 2 + i * 4 * M_PI / 5;
    star.push_back({100 * std::cos(t), 100 * std::sin(t)});
  }
  // The star's outline has its inner corners at radius r = R cos(72) / cos(36),
  // and is ten triangles of centre, tip and inner corner: 5 R r sin(36).
  double inner = 100 * std::cos(2 * M_PI / 5) / std::cos(M_PI / 5);
  double starArea = 5 * 100 * inner * std::sin(M_PI / 5);
  struct Case { const char* name; std::vector<std::vector<Point>> contours; double want; } cases[] = {
      {"square", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, 100},
      {"concave U", {{{0, 0}, {2, 0}, {2, 8}, {8, 8}, {8, 0}, {10, 0}, {10, 10}, {0, 10}}}, 100 - 48},
      {"bow tie", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}, 50},
      {"hole wound backwards", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{2, 2}, {2, 8}, {8, 8}, {8, 2}}}, 64},
      {"overlap wound alike", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}}, 175},
      {"degenerate", {{{0, 0}, {5, 5}, {10, 10}}}, 0},
      {"star", {star}, starArea},
  };
  for (const Case& c : cases) {
    Mesh m;
    fillNonZero(m, c.contours);
    EXPECT_NEAR(area(m), c.want, 1e-6 * std::max(1.0, c.want)) << c.name;
  }
}

TEST(FillNonZeroTest, NoPointIsCoveredTwice) {
  Mesh m;
  fillNonZero(m, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}});
  for (double y = 0.25; y < 15; y += 0.5)
    for (double x = 0.25; x < 15; x += 0.5) ASSERT_LE(coverCount(m, {x, y}), 1) << x << "," << y;
  EXPECT_EQ(coverCount(m, {7.25, 7.25}), 1);
  EXPECT_EQ(coverCount(m, {12.25, 2.25}), 0);
}

TEST(StrokeTest, PiecesUnionToTheStrokeArea) {
  // A straight stroke of length 20 and width 4 with round caps: 20*4 + a disc of radius 2.
  Mesh m;
  fillNonZero(m, strokePieces({{0, 0}, {20, 0}}, 4, false, 64));
  double disc = 0.5 * 64 * 4 * std::sin(2 * M_PI / 64);  // the 64-gon inscribed in radius 2
  EXPECT_NEAR(area(m), 80 + disc, 1e-6);
  // A single point is a dot.
  Mesh dot;
  fillNonZero(dot, strokePieces({{3, 3}}, 4, false, 64));
  EXPECT_NEAR(area(dot), disc, 1e-6);
  EXPECT_TRUE(strokePieces({{0, 0}, {1, 1}}, 0, false, 8).empty());
}

TEST(TexturedStrokeTest, CoordinatesStayInsideTheTexture) {
  Mesh m;
  texturedStroke(m, {{0, 0}, {37, 0}, {37, 23}}, 12, 8, 5, 16);
  ASSERT_EQ(m.uv.size(), m.pos.size());
  ASSERT_FALSE(m.pos.empty());
  for (const Point& uv : m.uv) {
    ASSERT_GE(uv.x, 0);
    ASSERT_LE(uv.x, 1);
    ASSERT_GE(uv.y, 0);
    ASSERT_LE(uv.y, 1);
  }
}

TEST(TexturedStrokeTest, TilesRepeatAlongTheLine) {
  Mesh m;
  texturedStroke(m, {{0, 0}, {20, 0}}, 4, 8, 8, 8);
  // Every segment vertex at x = 8 or 16 starts or ends a tile: u is 0 or 1 there.
  bool sawBoundary = false;
  for (std::size_t i = 0; i < m.pos.size(); ++i) {
    if (std::abs(m.pos[i].y) != 2) continue;  // only the band's long edges
    if (m.pos[i].x == 8 || m.pos[i].x == 16) {
      sawBoundary = true;
      EXPECT_TRUE(m.uv[i].x == 0 || m.uv[i].x == 1) << m.uv[i].x;
    }
    if (m.pos[i].x == 20) {
      EXPECT_DOUBLE_EQ(m.uv[i].x, 0.5);
    }
  }
  EXPECT_TRUE(sawBoundary);
}

TEST(OutlineTest, RoundRectKeepsItsPointCountAtAnyRadius) {
  for (double radius : {0.0, 3.0, 100.0}) {
    auto pts = roundRectOutline(Rect::of(0, 0, 20, 10), radius, 4);
    EXPECT_EQ(pts.size(), 20u);
    for (const Point& p : pts) {
      EXPECT_GE(p.x, -1e-9);
      EXPECT_LE(p.x, 20 + 1e-9);
      EXPECT_GE(p.y, -1e-9);
      EXPECT_LE(p.y, 10 + 1e-9);
    }
  }
  EXPECT_GT(arcSegments(200), arcSegments(5));
  EXPECT_EQ(arcSegments(0), 8);
}

}  // namespace
}  // namespace velmora::rt
