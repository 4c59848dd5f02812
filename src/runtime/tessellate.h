#pragma once
// Turns vector shapes into triangles for renderers that draw triangle
// lists. All coordinates are the caller's (usually a clip's local space);
// `arcSegments` picks how finely curves are cut for the size they will have
// on screen.
#include <vector>

#include "geom.h"

namespace velmora::rt {

// Triangles, three consecutive positions each. `uv` is either empty or holds
// one texture coordinate (0..1) per position.
struct Mesh {
  std::vector<Point> pos;
  std::vector<Point> uv;

  void clear() {
    pos.clear();
    uv.clear();
  }
  // Adds a triangle unless it has no area.
  void tri(Point a, Point b, Point c);
  void tri(Point a, Point ua, Point b, Point ub, Point c, Point uc);
  // Two triangles a-b-c and a-c-d.
  void quad(Point a, Point b, Point c, Point d);
};

// Segments for a full circle of `radiusPx` pixels so that the polygon stays
// within a quarter pixel of the true curve (8 to 256).
int arcSegments(double radiusPx);

std::vector<Point> ellipseOutline(Point center, double rx, double ry, int segments);
// Rounded rectangle outline with `perCorner` segments per corner (at least
// one); the radius is clamped to half the shorter side, and a radius of 0
// still yields the same number of points so that two outlines of one rect
// can be paired into a band.
std::vector<Point> roundRectOutline(const Rect& r, double radius, int perCorner);

// Fan fill of a convex outline.
void fillConvex(Mesh& mesh, const std::vector<Point>& outline);
// The closed band between two outlines of equal length (a stroke ring).
void fillBand(Mesh& mesh, const std::vector<Point>& outer, const std::vector<Point>& inner);
// Fills closed contours with the non-zero winding rule. Exact for any
// input, self-intersecting and multi-contour included: the plane is cut into
// horizontal slabs at every vertex and every edge crossing, and each slab's
// spans are emitted as trapezoids, so no two triangles overlap. Cost grows
// with the square of the edge count, which suits the art's small polygons.
void fillNonZero(Mesh& mesh, const std::vector<std::vector<Point>>& contours);

// Convex pieces of a stroke of `width` along `pts`: a disc at every vertex
// (round joins and caps) and a quad per segment, all wound the same way so
// that `fillNonZero` over them yields the stroke's exact outline. A line
// whose points all coincide is a single dot.
std::vector<std::vector<Point>> strokePieces(const std::vector<Point>& pts, double width, bool closed,
                                             int discSegments);

// A stroke painted with a texture of `texW` x `texH` (in the same units as
// the points) repeated along the line: u runs along the line, v across it
// with the line's centre on the texture's middle row, both tiled so that
// every coordinate stays within 0..1. Round joins and caps sample the
// texture around the point they cover.
void texturedStroke(Mesh& mesh, const std::vector<Point>& pts, double width, double texW, double texH,
                    int discSegments);

}  // namespace velmora::rt
