/*
 * Turns each renderer call into one entry appended to a list, and turns entries into text on
 * request. Recording copies the arguments into the entry and formats nothing; the text is built
 * afresh from the stored entries whenever lines are asked for. The describe overloads build on one
 * another, from numbers and colours up to commands and whole entries, so a change to a small one
 * shows in every text that contains it.
 */
#include "recording_renderer.h"

#include <cmath>
#include <cstdio>

namespace velmora::rt {

void RecordingRenderer::beginFrame(int width, int height, Color background) {
  RecordedEntry e;
  e.kind = RecordedEntry::Kind::BeginFrame;
  e.width = width;
  e.height = height;
  e.background = background;
  entries_.push_back(std::move(e));
}

void RecordingRenderer::draw(const DrawCommand& cmd, const Matrix& m, double alpha) {
  RecordedEntry e;
  e.kind = RecordedEntry::Kind::Draw;
  e.command = cmd;
  // Sprites' positions move on after this frame: the entry keeps them as
  // they are now.
  if (auto* s = std::get_if<SpritesCmd>(&e.command)) {
    // Copying the command copied only the pointer to the positions, so the list itself is cloned
    // here; a null list stays null.
    if (s->at) s->at = std::make_shared<SpriteList>(*s->at);
  }
  e.matrix = m;
  e.alpha = alpha;
  // The clip comes from the latest ownArtOf call and is null before the first one. Neither
  // beginFrame nor clear resets it.
  e.clip = clip_;
  entries_.push_back(std::move(e));
}

// Begin and end entries are paired by their order alone; nothing here checks that they balance.
void RecordingRenderer::beginGroup(const FilterList& filters) {
  RecordedEntry e;
  e.kind = RecordedEntry::Kind::BeginGroup;
  e.filters = filters;
  entries_.push_back(std::move(e));
}

void RecordingRenderer::endGroup() {
  RecordedEntry e;
  e.kind = RecordedEntry::Kind::EndGroup;
  entries_.push_back(std::move(e));
}

void RecordingRenderer::endFrame() {
  RecordedEntry e;
  e.kind = RecordedEntry::Kind::EndFrame;
  entries_.push_back(std::move(e));
}

std::vector<std::string> RecordingRenderer::lines() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const RecordedEntry& e : entries_) out.push_back(describe(e));
  return out;
}

std::vector<std::string> RecordingRenderer::drawLines() const {
  std::vector<std::string> out;
  for (const RecordedEntry& e : entries_)
    if (e.kind == RecordedEntry::Kind::Draw) out.push_back(describe(e));
  return out;
}

// Rounds to three decimals, then trims. The decimal point stops the zero trimming, so 10 goes
// "10.000", "10.", "10" and keeps its own zero, while 2.5 ends as "2.5".
std::string formatNumber(double v) {
  if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  // Small negatives round to a signed zero: -0.0004 prints as "-0.000" and trims to "-0", which
  // would otherwise differ from a plain 0 in comparisons.
  if (s == "-0") s = "0";
  return s;
}

std::string describe(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
  return buf;
}

std::string describe(const Matrix& m) {
  return "m[" + formatNumber(m.a) + " " + formatNumber(m.b) + " " + formatNumber(m.c) + " " + formatNumber(m.d) +
         " " + formatNumber(m.tx) + " " + formatNumber(m.ty) + "]";
}

namespace {

std::string pos(double x, double y) { return formatNumber(x) + "," + formatNumber(y); }

std::string rectText(const Rect& r) {
  if (r.empty) return "empty";
  return pos(r.x, r.y) + " " + formatNumber(r.w) + "x" + formatNumber(r.h);
}

// Each point brings its own leading space, so callers add no separator before the list, and an
// empty list adds nothing.
std::string pointsText(const std::vector<Point>& pts) {
  std::string s;
  for (const Point& p : pts) s += " (" + pos(p.x, p.y) + ")";
  return s;
}

std::string strokeText(const Stroke& s) {
  std::string out = "stroke " + describe(s.color) + " w" + formatNumber(s.width);
  if (s.texture) out += " tex " + std::to_string(s.texture->width()) + "x" + std::to_string(s.texture->height());
  return out;
}

// Yields an empty string when both are absent; otherwise it starts with a space, so it can be
// appended straight to a shape's text.
std::string paintText(const std::optional<Color>& fill, const std::optional<Stroke>& stroke) {
  std::string s;
  // Appended piece by piece: GCC 12 misreports `" " + std::string` at -O3 (-Wrestrict).
  if (fill) s.append(" fill ").append(describe(*fill));
  if (stroke) s.append(" ").append(strokeText(*stroke));
  return s;
}

// Newlines are escaped to keep an entry on one line. Backslashes are escaped too, so a typed
// backslash followed by n stays distinct from a real newline.
std::string quoted(const std::string& text) {
  std::string s = "\"";
  for (char ch : text) {
    if (ch == '\n') s += "\\n";
    else if (ch == '"' || ch == '\\') s += std::string("\\") + ch;
    else s += ch;
  }
  return s + "\"";
}

// The visitor for drawing commands, with one overload per command type. std::visit needs a match
// for every alternative, so a new command type without a usable overload here fails to compile.
struct CommandText {
  std::string operator()(const RectCmd& c) const {
    std::string s = "rect " + rectText(c.rect);
    if (c.radius != 0) s += " r" + formatNumber(c.radius);
    return s + paintText(c.fill, c.stroke);
  }
  std::string operator()(const EllipseCmd& c) const {
    return "ellipse " + pos(c.center.x, c.center.y) + " r" + formatNumber(c.rx) + "x" + formatNumber(c.ry) +
           paintText(c.fill, c.stroke);
  }
  std::string operator()(const PolygonCmd& c) const {
    return "polygon" + pointsText(c.points) + paintText(c.fill, c.stroke);
  }
  std::string operator()(const LineCmd& c) const { return "line" + pointsText(c.points) + " " + strokeText(c.stroke); }
  std::string operator()(const TextCmd& c) const {
    // Indexed by the numeric value of the alignment, so the order of these names must follow the
    // enum's.
    static const char* const aligns[] = {"left", "center", "right"};
    return "text " + quoted(c.text) + " " + rectText(c.box) + " size" + formatNumber(c.size) + " " +
           describe(c.color) + " " + aligns[static_cast<int>(c.align)] + (c.bold ? " bold" : "") +
           (c.shrink ? " shrink" : "");
  }
  std::string operator()(const BitmapCmd& c) const {
    std::string size = c.pixels ? std::to_string(c.pixels->width()) + "x" + std::to_string(c.pixels->height()) : "null";
    return "bitmap " + size + " -> " + rectText(c.dest) + (c.smooth ? " smooth" : "");
  }
  std::string operator()(const SpritesCmd& c) const {
    // A missing position list counts as zero sprites, which also keeps the loop over positions
    // below from touching the null pointer.
    const std::size_t n = c.at ? c.at->count() : 0;
    std::string s = "sprites " + std::to_string(n) + " of";
    for (std::size_t k = 0; k < c.pictures.size(); ++k) {
      const auto& p = c.pictures[k];
      // The first size follows a space and later ones a comma, as in "of 9x9,12x4"; a null picture
      // keeps its place in the list as "null".
      s.append(k == 0 ? " " : ",").append(p ? std::to_string(p->width()) + "x" + std::to_string(p->height()) : "null");
    }
    if (c.pictures.empty()) s += " none";
    for (std::size_t i = 0; i < n; ++i) s.append(" (").append(pos(c.at->xs()[i], c.at->ys()[i])).append(")");
    return s + (c.smooth ? " smooth" : "");
  }
};

}  // namespace

std::string describe(const DrawCommand& cmd) { return std::visit(CommandText{}, cmd); }

std::string describe(const Filter& f) {
  if (const auto* b = std::get_if<BlurFilter>(&f))
    return "blur " + formatNumber(b->blurX) + "x" + formatNumber(b->blurY) + " q" + std::to_string(b->quality);
  // Whatever is not a blur is taken to be a glow; std::get throws std::bad_variant_access if the
  // variant holds something else.
  const auto& g = std::get<GlowFilter>(f);
  return "glow " + describe(g.color) + " a" + formatNumber(g.alpha) + " blur " + formatNumber(g.blurX) + "x" +
         formatNumber(g.blurY) + " s" + formatNumber(g.strength) + " q" + std::to_string(g.quality);
}

std::string describe(const RecordedEntry& e) {
  switch (e.kind) {
    case RecordedEntry::Kind::BeginFrame:
      return "frame " + std::to_string(e.width) + "x" + std::to_string(e.height) + " bg " + describe(e.background);
    case RecordedEntry::Kind::Draw:
      // The recorded clip is left out of the text, so equal art drawn by two different clips gives
      // equal lines.
      return describe(e.command) + " @ " + describe(e.matrix) + " a" + formatNumber(e.alpha);
    case RecordedEntry::Kind::BeginGroup: {
      std::string s = "group";
      // Filters keep their order, with "; " between them; a group without filters is just "group".
      for (std::size_t i = 0; i < e.filters.size(); ++i) s += (i == 0 ? " " : "; ") + describe(e.filters[i]);
      return s;
    }
    case RecordedEntry::Kind::EndGroup:
      return "endgroup";
    case RecordedEntry::Kind::EndFrame:
      return "endframe";
  }
  return "?";
}

}  // namespace velmora::rt
