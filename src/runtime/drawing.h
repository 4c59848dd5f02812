#pragma once
// A clip's own art as data: a list of vector drawing commands in the clip's
// local coordinates. The same list is drawn by every renderer, measured for
// bounds and hit-tested for pointer input, so what a player sees is what a
// player can tap.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "color.h"
#include "filters.h"
#include "geom.h"
#include "pixels.h"
#include "sprites.h"

namespace velmora::rt {

struct Stroke {
  Color color{0, 0, 0, 255};
  double width = 1;
  // When set, the line is painted with this bitmap repeated along it
  // instead of the flat colour.
  std::shared_ptr<const PixelData> texture;
};

struct RectCmd {
  Rect rect;
  double radius = 0;  // corner radius; 0 is a sharp rectangle
  std::optional<Color> fill;
  std::optional<Stroke> stroke;
};

struct EllipseCmd {
  Point center;
  double rx = 0;
  double ry = 0;
  std::optional<Color> fill;
  std::optional<Stroke> stroke;
};

// A closed polygon; filled with the non-zero winding rule.
struct PolygonCmd {
  std::vector<Point> points;
  std::optional<Color> fill;
  std::optional<Stroke> stroke;
};

// An open polyline of a width. Hit-tested within half its width.
struct LineCmd {
  std::vector<Point> points;
  Stroke stroke;
};

enum class TextAlign { Left, Center, Right };

// Text laid out in `box` (the text field's area) in the embedded font.
// Lines break at '\n'; the first line's top sits at the box's top.
struct TextCmd {
  std::string text;
  Rect box;
  double size = 16;
  Color color{0, 0, 0, 255};
  TextAlign align = TextAlign::Left;
  bool bold = false;
  // A label that must keep to its box (a button's word, a tag): where it
  // does not fit at `size`, it is set smaller, a pixel at a time, down to
  // no less than kShrinkFloor of it, until it does; the smaller lines stay
  // centred on the height the full-size ones would take.
  bool shrink = false;
  static constexpr double kShrinkFloor = 0.75;
};

// Pixel data drawn into `dest` (local coordinates); `smooth` picks linear
// filtering when it is scaled.
struct BitmapCmd {
  std::shared_ptr<const PixelData> pixels;
  Rect dest;
  bool smooth = true;
};

// Many copies of a few bitmaps in one command: sprite i shows
// pictures[i mod pictures.size()] at the picture's own size, its top-left at
// the sprite's position. They are drawn in index order, so the picture is
// the one the same bitmaps drawn one by one would give. The positions are
// shared with whoever moves them (see sprites.h): a frame that moves every
// sprite rewrites no command.
struct SpritesCmd {
  std::shared_ptr<const SpritePositions> at;
  std::vector<std::shared_ptr<const PixelData>> pictures;
  bool smooth = true;

  // The picture sprite i shows; the caller checks that there are pictures.
  const PixelData& picture(std::size_t i) const { return *pictures[i % pictures.size()]; }
};

using DrawCommand = std::variant<RectCmd, EllipseCmd, PolygonCmd, LineCmd, TextCmd, BitmapCmd, SpritesCmd>;

class Drawing {
 public:
  // Builders; each returns *this so art reads as one expression.
  Drawing& rect(Rect r, std::optional<Color> fill, std::optional<Stroke> stroke = std::nullopt);
  Drawing& roundRect(Rect r, double radius, std::optional<Color> fill, std::optional<Stroke> stroke = std::nullopt);
  Drawing& circle(Point c, double radius, std::optional<Color> fill, std::optional<Stroke> stroke = std::nullopt);
  Drawing& ellipse(Point c, double rx, double ry, std::optional<Color> fill,
                   std::optional<Stroke> stroke = std::nullopt);
  Drawing& polygon(std::vector<Point> pts, std::optional<Color> fill, std::optional<Stroke> stroke = std::nullopt);
  Drawing& line(std::vector<Point> pts, Stroke stroke);
  // `shrink`: see TextCmd::shrink.
  Drawing& text(std::string text, Rect box, double size, Color color, TextAlign align = TextAlign::Left,
                bool bold = false, bool shrink = false);
  Drawing& bitmap(std::shared_ptr<const PixelData> pixels, Rect dest, bool smooth = true);
  Drawing& sprites(std::shared_ptr<const SpritePositions> at, std::vector<std::shared_ptr<const PixelData>> pictures,
                   bool smooth = true);
  Drawing& add(DrawCommand cmd);

  void clear() {
    cmds_.clear();
    hashed_ = false;
  }
  bool isEmpty() const { return cmds_.empty(); }
  const std::vector<DrawCommand>& commands() const { return cmds_; }

  // A 64-bit digest of what the commands draw: equal drawings have equal
  // keys, so that a picture made from one can stand in for the other. The
  // commands' part is worked out once per change of the list; bitmaps add
  // their pixel data's identity and version, and sprites their positions'
  // too, read on every call, since those change without the list changing.
  std::uint64_t contentKey() const;

  // Local bounds of everything drawn, strokes included.
  Rect bounds() const;
  // Whether a local point lies on painted area (fill, stroke, text box or bitmap).
  bool contains(Point p) const;

 private:
  std::vector<DrawCommand> cmds_;
  mutable std::uint64_t hash_ = 0;
  mutable bool hashed_ = false;
  mutable bool hasShared_ = false;  // a bitmap, sprites or a textured stroke among the commands
};

// A digest of one command's own values (its shape, colours and strokes),
// without the shared data it may point at (pixels, sprite positions).
std::uint64_t commandKey(const DrawCommand& cmd);
// What one command draws now: its own values, and the identities and
// versions of the shared data it points at.
std::uint64_t drawnKey(const DrawCommand& cmd);

// Digest helpers shared with the picture cache.
std::uint64_t hashMix(std::uint64_t h, std::uint64_t v);
std::uint64_t hashDouble(std::uint64_t h, double v);
std::uint64_t hashFilters(std::uint64_t h, const FilterList& filters);

Rect commandBounds(const DrawCommand& cmd);
bool commandContains(const DrawCommand& cmd, Point p);

}  // namespace velmora::rt
