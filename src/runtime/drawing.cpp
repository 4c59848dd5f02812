/*
 * Builds a list of drawing commands and answers three questions about it: the area it covers,
 * whether a point hits it, and a 64-bit key for what it would draw. The shape methods wrap their
 * arguments in a command struct and append it through one shared helper; bounds, hits and keys are
 * then worked out by visitors with an overload per command type. Keys come in two parts: the
 * commands' own fields, cached until a command is added, and the identities and versions of shared
 * pixels and sprite positions, read again on each call because they can change while the command
 * stays the same.
 */
#include "drawing.h"

#include <cmath>
#include <cstring>
#include <functional>

#include "text_look.h"

// GCC 12 at -O3 reports the commands moved when the list grows as maybe
// uninitialised (the variant's move visits every alternative); they are not.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace velmora::rt {

Drawing& Drawing::add(DrawCommand cmd) {
  // Commands stay in call order, and the key depends on that order. Appending must also drop the
  // cached hash, or contentKey would go on returning the key of the shorter list.
  cmds_.push_back(std::move(cmd));
  hashed_ = false;
  return *this;
}

Drawing& Drawing::rect(Rect r, std::optional<Color> fill, std::optional<Stroke> stroke) {
  // A radius of 0 makes this a plain rectangle: insideRoundRect then skips its corner test.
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

Drawing& Drawing::text(std::string text, Rect box, double size, Color color, TextAlign align, bool bold,
                       bool shrink) {
  return add(TextCmd{std::move(text), box, size, color, align, bold, shrink});
}

Drawing& Drawing::bitmap(std::shared_ptr<const PixelData> pixels, Rect dest, bool smooth) {
  return add(BitmapCmd{std::move(pixels), dest, smooth});
}

Drawing& Drawing::sprites(std::shared_ptr<const SpritePositions> at,
                          std::vector<std::shared_ptr<const PixelData>> pictures, bool smooth) {
  return add(SpritesCmd{std::move(at), std::move(pictures), smooth});
}

namespace {

// Keeps one entry per picture, with 0 by 0 for a null one, so that indexes into the sizes still
// match indexes into the pictures.
std::vector<Point> pictureSizes(const SpritesCmd& c) {
  std::vector<Point> sizes;
  sizes.reserve(c.pictures.size());
  for (const auto& p : c.pictures) sizes.push_back(p ? Point{double(p->width()), double(p->height())} : Point{0, 0});
  return sizes;
}

// A stroke is centred on its outline, so half its width lies outside the shape: a width of 6
// widens the bounds by 3 on each side.
double halfStroke(const std::optional<Stroke>& s) { return s ? s->width / 2 : 0; }

Rect pointsBounds(const std::vector<Point>& pts) {
  // The first point seeds the extremes below, so an empty list has to leave before pts[0] is read.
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

// Projects p onto the line through a and b, as a fraction t of the segment, then clamps t so that
// points past an end measure to that end. For p (5,3), a (0,0), b (4,0): t is 20/16 = 1.25,
// clamped to 1, so the distance runs to (4,0) and is the root of 10. When a equals b, t is 0,
// which avoids dividing by zero and gives the distance to that point.
double distanceToSegment(Point p, Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  double t = len2 == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
  t = std::clamp(t, 0.0, 1.0);
  double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
  return std::sqrt(qx * qx + qy * qy);
}

bool nearOutline(const std::vector<Point>& pts, bool closed, Point p, double half) {
  // A lone point has no segments for the loop below, so it is tested as a round dot of radius
  // `half`.
  if (pts.size() == 1) return distanceToSegment(p, pts[0], pts[0]) <= half;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    if (distanceToSegment(p, pts[i], pts[i + 1]) <= half) return true;
  }
  // The closing edge needs at least three points; with two it would be the same segment again. The
  // size test also keeps back() and front() from being called on an empty list.
  return closed && pts.size() > 2 && distanceToSegment(p, pts.back(), pts.front()) <= half;
}

// Non-zero winding number test.
bool insidePolygon(const std::vector<Point>& pts, Point p) {
  // Counts the edges that a ray from p towards +x crosses: +1 where y grows along the edge, -1
  // where it falls. In the square (0,0), (10,0), (10,10), (0,10) with p (5,5), only the edge at x
  // = 10 counts, giving 1. An area wound twice in the same direction gives 2 and is still inside,
  // where an even-odd rule would make it a hole.
  int winding = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    Point a = pts[i], b = pts[(i + 1) % pts.size()];
    double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    // Each edge includes its lower y and leaves out its upper one, so a vertex level with p,
    // shared by two edges that continue in the same direction, counts once. Horizontal edges count
    // in neither branch.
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
  // Limits the corner radius to half the shorter side: a 100 by 40 rectangle with radius 30 gets
  // corners of 20.
  double rad = std::min({radius, r.w / 2, r.h / 2});
  if (rad <= 0) return true;
  // Finds the nearest point of the inner rectangle that holds the corner centres. Beside a
  // straight edge one of the differences is 0 and the test passes; in a corner it becomes a circle
  // test around that corner's centre.
  double cx = std::clamp(p.x, r.x + rad, r.right() - rad);
  double cy = std::clamp(p.y, r.y + rad, r.bottom() - rad);
  double dx = p.x - cx, dy = p.y - cy;
  return dx * dx + dy * dy <= rad * rad;
}

// Visitor for commandBounds. Shapes grow by half their stroke; text and bitmaps report the box
// they were given, not the extent of their glyphs or opaque pixels.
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
  Rect operator()(const SpritesCmd& c) const { return c.at ? spritesBounds(*c.at, pictureSizes(c)) : Rect{}; }
};

// Visitor for commandContains. Fill and stroke are tested separately, so a shape with a stroke but
// no fill is hit on its outline and not in its middle.
struct ContainsOf {
  Point p;
  bool operator()(const RectCmd& c) const {
    if (c.fill && insideRoundRect(c.rect, c.radius, p)) return true;
    if (c.stroke) {
      double h = c.stroke->width / 2;
      // The stroke is a band reaching h to either side of the edge: a width of 4 covers from 2
      // outside to 2 inside.
      return c.rect.inflated(h).contains(p) && !c.rect.inflated(-h).contains(p);
    }
    return false;
  }
  bool operator()(const EllipseCmd& c) const {
    double h = halfStroke(c.stroke);
    auto inside = [&](double grow) {
      double rx = c.rx + grow, ry = c.ry + grow;
      // A radius shrunk to nothing contains no point. With radius 3 and a stroke of width 8,
      // inside(-4) is false throughout, so the stroke has no hole and covers everything within 7
      // of the centre.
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
  bool operator()(const SpritesCmd& c) const {
    // Without pictures the sizes would be empty, and the modulo below would divide by zero.
    if (!c.at || c.pictures.empty()) return false;
    const std::vector<Point> sizes = pictureSizes(c);
    const float *xs = c.at->xs(), *ys = c.at->ys();
    for (std::size_t i = 0, n = c.at->count(); i < n; ++i) {
      // Sprites take the pictures in rotation: with 3 pictures, sprite 7 uses picture 1. Its
      // position is the top left corner of the picture.
      const Point& s = sizes[i % sizes.size()];
      if (s.x > 0 && s.y > 0 && Rect::of(xs[i], ys[i], s.x, s.y).contains(p)) return true;
    }
    return false;
  }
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

// The result depends on the order of calls, so fields must be mixed in a fixed order for equal
// content to give equal keys.
std::uint64_t hashMix(std::uint64_t h, std::uint64_t v) {
  // One round of a 64-bit multiply-xorshift mix over the running value.
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 31);
}

std::uint64_t hashDouble(std::uint64_t h, double v) {
  if (v == 0) v = 0;  // -0 and 0 draw the same
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return hashMix(h, bits);
}

namespace {

std::uint64_t hashColor(std::uint64_t h, Color c) {
  // Packs the four channels into separate bytes, red highest: 255, 128, 0, 255 becomes 0xFF8000FF.
  return hashMix(h, (std::uint64_t(c.r) << 24) | (std::uint64_t(c.g) << 16) | (std::uint64_t(c.b) << 8) | c.a);
}

std::uint64_t hashRect(std::uint64_t h, const Rect& r) {
  // Empty rectangles share one marker, whatever coordinates they carry.
  if (r.empty) return hashMix(h, 0xE3);
  return hashDouble(hashDouble(hashDouble(hashDouble(h, r.x), r.y), r.w), r.h);
}

std::uint64_t hashPoints(std::uint64_t h, const std::vector<Point>& pts) {
  // Mixing the count first marks where the list ends and the fields after it begin.
  h = hashMix(h, pts.size());
  for (const Point& p : pts) h = hashDouble(hashDouble(h, p.x), p.y);
  return h;
}

std::uint64_t hashFill(std::uint64_t h, const std::optional<Color>& fill) {
  // The tags 1 and 2 keep a missing fill apart from a fill that is present but fully transparent.
  return fill ? hashColor(hashMix(h, 1), *fill) : hashMix(h, 2);
}

// The stroke's texture is left to the per-call part (pixelsKey).
std::uint64_t hashStroke(std::uint64_t h, const Stroke& s) {
  return hashMix(hashDouble(hashColor(h, s.color), s.width), s.texture ? 1 : 0);
}

std::uint64_t hashStroke(std::uint64_t h, const std::optional<Stroke>& s) {
  return s ? hashStroke(hashMix(h, 3), *s) : hashMix(h, 4);
}

// Visitor that mixes a command's own fields into the running value h. Each overload starts with
// its own tag, 11 to 17, so a rectangle and an ellipse with the same numbers get different keys. A
// field added to a command that changes its look must be mixed in here too, or a stale key would
// match.
struct HashOf {
  std::uint64_t h;
  std::uint64_t operator()(const RectCmd& c) const {
    return hashStroke(hashFill(hashDouble(hashRect(hashMix(h, 11), c.rect), c.radius), c.fill), c.stroke);
  }
  std::uint64_t operator()(const EllipseCmd& c) const {
    std::uint64_t v = hashDouble(hashDouble(hashMix(h, 12), c.center.x), c.center.y);
    return hashStroke(hashFill(hashDouble(hashDouble(v, c.rx), c.ry), c.fill), c.stroke);
  }
  std::uint64_t operator()(const PolygonCmd& c) const {
    return hashStroke(hashFill(hashPoints(hashMix(h, 13), c.points), c.fill), c.stroke);
  }
  std::uint64_t operator()(const LineCmd& c) const { return hashStroke(hashPoints(hashMix(h, 14), c.points), c.stroke); }
  std::uint64_t operator()(const TextCmd& c) const {
    std::uint64_t v = hashMix(h, 15);
    // std::hash promises equal results only within one run of the program, so these keys can't be
    // stored and compared in a later run.
    v = hashMix(v, std::hash<std::string>{}(c.text));
    v = hashMix(v, textLook());  // the face it is set in
    v = hashColor(hashDouble(hashRect(v, c.box), c.size), c.color);
    // Bold and shrink take the two low bits and the alignment the bits above: alignment value 2
    // with both flags set gives 8 + 1 + 2 = 11.
    return hashMix(v, static_cast<std::uint64_t>(c.align) * 4 + (c.bold ? 1 : 0) + (c.shrink ? 2 : 0));
  }
  std::uint64_t operator()(const BitmapCmd& c) const {
    return hashMix(hashRect(hashMix(h, 16), c.dest), c.smooth ? 1 : 0);
  }
  // The positions and pictures are left to the per-call part.
  std::uint64_t operator()(const SpritesCmd& c) const {
    return hashMix(hashMix(hashMix(h, 17), c.pictures.size()), c.smooth ? 1 : 0);
  }
};

// Stands for the picture by identity, version and size without reading its pixels, so the cost
// doesn't grow with the image. A null picture still mixes in a 0, which keeps its place in a list
// of sprites.
std::uint64_t hashPixels(std::uint64_t h, const PixelData* p) {
  if (!p) return hashMix(h, 0);
  h = hashMix(hashMix(h, p->identity()), p->version());
  return hashMix(h, (std::uint64_t(p->width()) << 32) | std::uint32_t(p->height()));
}

const PixelData* textureOf(const DrawCommand& cmd) {
  // A line holds its stroke directly, while the other shapes hold an optional one, hence the
  // separate case. Text, bitmaps and sprites leave s null and yield no texture.
  if (const auto* l = std::get_if<LineCmd>(&cmd)) return l->stroke.texture.get();
  const std::optional<Stroke>* s = nullptr;
  if (const auto* r = std::get_if<RectCmd>(&cmd)) s = &r->stroke;
  else if (const auto* e = std::get_if<EllipseCmd>(&cmd)) s = &e->stroke;
  else if (const auto* p = std::get_if<PolygonCmd>(&cmd)) s = &p->stroke;
  return s && *s ? (*s)->texture.get() : nullptr;
}

// Whether the command draws data shared with others, which changes
// without the command changing: pixels, or sprites' positions.
bool drawsShared(const DrawCommand& cmd) {
  // Must agree with hashShared: where this returns false, that function would hand h back
  // unchanged.
  if (const auto* b = std::get_if<BitmapCmd>(&cmd)) return b->pixels != nullptr;
  if (std::holds_alternative<SpritesCmd>(cmd)) return true;
  return textureOf(cmd) != nullptr;
}

// That shared data's identities and versions.
std::uint64_t hashShared(std::uint64_t h, const DrawCommand& cmd) {
  if (const auto* b = std::get_if<BitmapCmd>(&cmd)) return b->pixels ? hashPixels(h, b->pixels.get()) : h;
  if (const auto* s = std::get_if<SpritesCmd>(&cmd)) {
    h = s->at ? hashMix(hashMix(hashMix(h, s->at->identity()), s->at->version()), s->at->count()) : hashMix(h, 0);
    for (const auto& p : s->pictures) h = hashPixels(h, p.get());
    return h;
  }
  const PixelData* t = textureOf(cmd);
  return t ? hashPixels(h, t) : h;
}

}  // namespace

// The fixed seed makes the key depend on the command alone, not on its place in a drawing. Shared
// pixels and positions are left out; drawnKey adds them.
std::uint64_t commandKey(const DrawCommand& cmd) { return std::visit(HashOf{0x9E3779B97F4A7C15ull}, cmd); }

std::uint64_t hashFilters(std::uint64_t h, const FilterList& filters) {
  h = hashMix(h, filters.size());
  for (const Filter& f : filters) {
    if (const auto* b = std::get_if<BlurFilter>(&f)) {
      h = hashMix(hashDouble(hashDouble(hashMix(h, 1), b->blurX), b->blurY), b->quality);
    } else {
      // Takes whatever is not a blur to be a glow; std::get throws for another alternative, so a
      // new filter type needs its own branch before this.
      const auto& g = std::get<GlowFilter>(f);
      h = hashMix(h, (std::uint64_t(g.color.r) << 24) | (g.color.g << 16) | (g.color.b << 8) | g.color.a);
      h = hashDouble(hashDouble(hashDouble(hashDouble(h, g.alpha), g.blurX), g.blurY), g.strength);
      h = hashMix(h, g.quality);
    }
  }
  return h;
}

// The key of one command as it would draw now: it changes when shared pixels or positions get a
// new version, even though commandKey stays the same.
std::uint64_t drawnKey(const DrawCommand& cmd) {
  const std::uint64_t own = commandKey(cmd);
  return drawsShared(cmd) ? hashShared(own, cmd) : own;
}

std::uint64_t Drawing::contentKey() const {
  // Runs again only after the cache was dropped. It also records whether any command draws shared
  // data, which decides if the second pass is needed.
  if (!hashed_) {
    std::uint64_t h = hashMix(0, cmds_.size());
    hasShared_ = false;
    for (const auto& c : cmds_) {
      // Each command starts from the hash of those before it, so swapping two different commands
      // changes the key.
      h = std::visit(HashOf{h}, c);
      if (drawsShared(c)) hasShared_ = true;
    }
    hash_ = h;
    hashed_ = true;
  }
  // Without shared data the cached value is complete, and repeated calls cost no walk over the
  // commands.
  if (!hasShared_) return hash_;
  // Works on a copy: hash_ must keep the commands' part alone, or versions would pile up in it
  // from call to call.
  std::uint64_t h = hash_;
  for (const auto& c : cmds_) {
    if (drawsShared(c)) h = hashShared(h, c);
  }
  return h;
}

}  // namespace velmora::rt
