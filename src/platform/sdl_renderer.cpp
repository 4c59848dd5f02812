#include "sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "premultiplied.h"
#include "runtime/line_break.h"
#include "runtime/pixel_filters.h"

namespace velmora::rt {

namespace {

// Gives the same area with non-negative sizes: x 30, w -10 becomes x 20, w 10. The origin moves
// before the sign flips, as it needs the negative size.
Rect normalized(Rect r) {
  if (r.w < 0) r.x += r.w, r.w = -r.w;
  if (r.h < 0) r.y += r.h, r.h = -r.h;
  return r;
}

std::vector<Point> corners(const Rect& r) {
  return {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
}

// Straight colour from a premultiplied read-back.
void unpremultiply(PixelData& pic) {
  std::uint8_t* p = pic.data();
  const std::uint8_t* straight = straightChannels();
  for (std::size_t i = 0; i < pic.byteSize(); i += 4) {
    const unsigned a = p[i + 3];
    if (a == 255) continue;
    const std::uint8_t* col = straight + a * 256;
    p[i] = col[p[i]], p[i + 1] = col[p[i + 1]], p[i + 2] = col[p[i + 2]];
  }
}

}  // namespace

// Lines of text kept as textures: a screen's worth. Text that keeps
// changing (a clock) would otherwise hold a texture of every value it took.
constexpr std::size_t kKeptTextLines = 64;

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), text_(renderer, kKeptTextLines) {
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    window_ = SDL_RenderGetWindow(renderer_);
  }
}

// Frees the textures made here but not the SDL_Renderer, which has to be still alive at this
// point.
SdlRenderer::~SdlRenderer() {
  for (auto& [key, b] : bitmaps_) SDL_DestroyTexture(b.texture);
  for (SDL_Texture* t : targets_) SDL_DestroyTexture(t);
  for (SDL_Texture* t : scratch_) SDL_DestroyTexture(t);
}

// Zero, negative, infinite or NaN scales fall back to 1. The output size is worked out from the
// scales only in start(), so change them between frames.
void SdlRenderer::setOutputScale(double sx, double sy) {
  scaleX_ = sx > 0 && std::isfinite(sx) ? sx : 1;
  scaleY_ = sy > 0 && std::isfinite(sy) ? sy : 1;
}

void SdlRenderer::setOutputOffset(int x, int y) {
  offsetX_ = x;
  offsetY_ = y;
}

void SdlRenderer::start(int width, int height) {
  while (!groups_.empty()) endGroup();  // a frame left unfinished
  outW_ = std::max(0, static_cast<int>(std::ceil(width * scaleX_ - 1e-6)));
  outH_ = std::max(0, static_cast<int>(std::ceil(height * scaleY_ - 1e-6)));
  base_ = SDL_GetRenderTarget(renderer_);
  surface_ = nullptr;
  if (software_ && !base_) surface_ = ownSurface_ ? ownSurface_ : window_ ? SDL_GetWindowSurface(window_) : nullptr;
  groups_.clear();
  blend_ = SDL_BLENDMODE_BLEND;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  baseClip_ = SDL_Rect{0, 0, outW_, outH_};
  applyTarget(base_);
}

namespace {

bool allOpaque(const PixelData& p) {
  const std::uint8_t* d = p.data();
  for (std::size_t i = 3; i < p.byteSize(); i += 4) {
    if (d[i] != 255) return false;
  }
  return true;
}

}  // namespace

void SdlRenderer::beginFrame(int width, int height, Color background) {
  start(width, height);
  // Cleared with the first draw, unless that draw covers the whole frame.
  clearPending_ = true;
  clearColor_ = background;
}

void SdlRenderer::settleClear(const DrawCommand* first, const Matrix& m, double alpha) {
  if (!clearPending_) return;
  clearPending_ = false;
  if (first && coversFrame(*first, m, alpha)) return;
  const Color bg = premultiplied(clearColor_);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderClear(renderer_);
}

// No clear, so drawing lands on top of what the target already holds.
void SdlRenderer::beginOverlay(int width, int height) { start(width, height); }

bool SdlRenderer::beginRegion(int width, int height, Color background, const PixelBox& region) {
  // Only SDL's software renderer drawing on memory of its own keeps the
  // last frame's picture: other renderers' buffers are undefined once shown.
  if (!software_ || SDL_GetRenderTarget(renderer_) != nullptr || (!ownSurface_ && !window_)) return false;
  start(width, height);
  const PixelBox r = region.clipped(PixelBox{0, 0, outW_, outH_});
  if (r.empty()) return false;
  baseClip_ = SDL_Rect{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
  applyTarget(base_);
  const Color bg = premultiplied(background);
  setBlend(SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderFillRect(renderer_, &baseClip_);
  return true;
}

void SdlRenderer::endFrame() {
  settleClear(nullptr, {}, 0);
  while (!groups_.empty()) endGroup();
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (offsetX_ != 0 || offsetY_ != 0) SDL_RenderSetViewport(renderer_, nullptr);
  dropFreedBitmaps();
}

void SdlRenderer::applyTarget(SDL_Texture* target) {
  SDL_SetRenderTarget(renderer_, target);
  current_ = target;
  if (target == base_ && (offsetX_ != 0 || offsetY_ != 0)) {
    SDL_Rect viewport{offsetX_, offsetY_, outW_, outH_};
    SDL_RenderSetViewport(renderer_, &viewport);
  }
  SDL_Rect clip = target == base_ ? baseClip_ : SDL_Rect{0, 0, outW_, outH_};
  SDL_RenderSetClipRect(renderer_, &clip);
}

// Grows the dirty box of the innermost filtered group to take in `px`, given in output pixels.
// Outer groups are left alone: they learn of the area when endGroup composites the inner one into
// them.
void SdlRenderer::markDirty(const Rect& px) {
  if (px.empty) return;
  for (auto g = groups_.rbegin(); g != groups_.rend(); ++g) {
    if (g->passthrough) continue;
    // Rounded outwards and cut to the output: an x range of 10.2 to 19.5 marks pixels 10 to 20. An
    // area wholly outside collapses and is ignored below.
    int x0 = std::clamp(static_cast<int>(std::floor(px.x)), 0, outW_);
    int y0 = std::clamp(static_cast<int>(std::floor(px.y)), 0, outH_);
    int x1 = std::clamp(static_cast<int>(std::ceil(px.right())), 0, outW_);
    int y1 = std::clamp(static_cast<int>(std::ceil(px.bottom())), 0, outH_);
    if (x1 <= x0 || y1 <= y0) return;
    // An empty box means nothing has been marked yet; merging with it would wrongly pull in its
    // coordinates.
    if (g->x1 <= g->x0) {
      g->x0 = x0, g->y0 = y0, g->x1 = x1, g->y1 = y1;
    } else {
      g->x0 = std::min(g->x0, x0), g->y0 = std::min(g->y0, y0);
      g->x1 = std::max(g->x1, x1), g->y1 = std::max(g->y1, y1);
    }
    return;
  }
}

// Alpha must lie in 0 to 1 for the result to fit a byte, which draw() sees to. 255 at 0.5 rounds
// to 128.
SDL_Color SdlRenderer::vertexColor(Color c, double alpha) const {
  return SDL_Color{c.r, c.g, c.b, static_cast<std::uint8_t>(std::lround(c.a * alpha))};
}

// blend_ mirrors the renderer's draw blend mode, so a mode changed without this method would make
// later calls skip wrongly.
void SdlRenderer::setBlend(SDL_BlendMode mode) {
  if (mode == blend_) return;
  blend_ = mode;
  SDL_SetRenderDrawBlendMode(renderer_, mode);
}

// Transforms a local-space mesh to pixels and draws it as plain triangles, three vertices each and
// no index list. The mesh itself stays untouched, which lets one kept mesh serve under many
// matrices and colours. A textured mesh uses the blend mode set on its texture, so callers set
// that first.
void SdlRenderer::submit(const Mesh& mesh, const Matrix& m, SDL_Color color, SDL_Texture* texture) {
  if (mesh.pos.empty() || color.a == 0) return;
  bool textured = texture && mesh.uv.size() == mesh.pos.size();
  // A flat mesh uses the draw blend mode; an opaque one needs no blending.
  if (!textured) setBlend(color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  verts_.resize(mesh.pos.size());
  for (std::size_t i = 0; i < mesh.pos.size(); ++i) {
    Point p = m.apply(mesh.pos[i]);
    SDL_FPoint uv{0, 0};
    if (textured) uv = SDL_FPoint{static_cast<float>(mesh.uv[i].x), static_cast<float>(mesh.uv[i].y)};
    verts_[i] = SDL_Vertex{SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)}, color, uv};
  }
  SDL_RenderGeometry(renderer_, textured ? texture : nullptr, verts_.data(), static_cast<int>(verts_.size()),
                     nullptr, 0);
}

void SdlRenderer::draw(const DrawCommand& cmd, const Matrix& m, double alpha) {
  alpha = std::min(alpha, 1.0);
  if (!(alpha > 0) || outW_ <= 0 || outH_ <= 0) return;
  Matrix full = Matrix::scale(scaleX_, scaleY_) * m;
  double det = full.determinant();
  if (det == 0 || !std::isfinite(det) || !std::isfinite(full.tx) || !std::isfinite(full.ty)) return;
  // Pixels per local unit along the most stretched axis, for curve detail and text size.
  double k = std::max(std::hypot(full.a, full.b), std::hypot(full.c, full.d));
  settleClear(&cmd, full, alpha);

  const auto* text = std::get_if<TextCmd>(&cmd);
  if (!capturing()) {
    // Only a filtered group needs to know where the command lands.
  } else if (text && text->box.empty) {
    markDirty(Rect::of(0, 0, outW_, outH_));  // unclipped text may land anywhere
  } else {
    markDirty(full.mapRect(commandBounds(cmd)).inflated(2));
  }

  // Outlines are kept per command and scale; a textured stroke is not kept
  // (its texture's size shapes the mesh).
  const bool vector = std::holds_alternative<RectCmd>(cmd) || std::holds_alternative<EllipseCmd>(cmd) ||
                      std::holds_alternative<PolygonCmd>(cmd) || std::holds_alternative<LineCmd>(cmd);
  meshKey_ = vector ? hashDouble(commandKey(cmd), k) : 0;
  if (const auto* c = std::get_if<RectCmd>(&cmd)) drawRect(*c, full, alpha, k);
  else if (const auto* c = std::get_if<EllipseCmd>(&cmd)) drawEllipse(*c, full, alpha, k);
  else if (const auto* c = std::get_if<PolygonCmd>(&cmd)) drawPolygon(*c, full, alpha, k);
  else if (const auto* c = std::get_if<LineCmd>(&cmd)) drawStroke(c->points, false, c->stroke, full, alpha, k);
  else if (text) drawText(*text, full, alpha);
  else if (const auto* c = std::get_if<BitmapCmd>(&cmd)) drawBitmap(*c, full, alpha);
  else if (const auto* c = std::get_if<SpritesCmd>(&cmd)) drawSprites(*c, full, alpha);
  meshKey_ = 0;
}

const Mesh& SdlRenderer::tessellated(std::uint64_t part, const std::function<void(Mesh&)>& build) {
  if (meshKey_ == 0) {
    mesh_.clear();
    build(mesh_);
    return mesh_;
  }
  const std::uint64_t key = hashMix(meshKey_, part);
  if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
  // Art that keeps changing shape would grow the store without end; it is
  // started again once it holds more than a few screens need.
  constexpr std::size_t kMaxMeshBytes = 256u << 10;
  if (meshBytes_ >= kMaxMeshBytes) meshes_.clear(), meshBytes_ = 0;
  Mesh& made = meshes_[key];
  build(made);
  made.pos.shrink_to_fit(), made.uv.shrink_to_fit();
  meshBytes_ += (made.pos.capacity() + made.uv.capacity()) * sizeof(Point) + 64;
  return made;
}

bool SdlRenderer::capturing() const {
  return std::any_of(groups_.begin(), groups_.end(), [](const Group& g) { return !g.passthrough; });
}

namespace {

// Whether v lies on a whole pixel; the rounded value in `out`.
bool whole(double v, int& out) {
  double r = std::round(v);
  // The size limit keeps the cast within int. 12.0000004 counts as 12, while 12.3 is refused.
  if (std::abs(v - r) > 1e-6 || std::abs(r) > 1e8) return false;
  out = static_cast<int>(r);
  return true;
}

// A quick test that v might lie on a whole pixel (within what `whole`
// allows), without a call into the maths library: 1.5 * 2^52 added and
// taken away rounds a double of moderate size to an integer.
bool nearWhole(double v) {
  constexpr double kRound = 6755399441055744.0;
  if (!(std::abs(v) < 1e8)) return false;
  // The tolerance is wider than the one in `whole`, so 5.0000015 passes here and is refused there;
  // a pass is only a hint.
  return std::abs(v - ((v + kRound) - kRound)) <= 2e-6;  // not folded: the build never allows reassociation
}

// The pixel rectangle `r` covers under `m` when `m` only scales and moves
// and the corners land on whole pixels.
bool pixelRect(const Rect& r, const Matrix& m, SDL_Rect& out) {
  // Rotation, skew and mirroring are refused, since a plain rectangle or copy cannot show them.
  if (m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0)) return false;
  int x0, y0, x1, y1;
  if (!whole(m.a * r.x + m.tx, x0) || !whole(m.d * r.y + m.ty, y0) || !whole(m.a * r.right() + m.tx, x1) ||
      !whole(m.d * r.bottom() + m.ty, y1))
    return false;
  // The size comes from the rounded edges: x 10, w 5 at scale 2 and offset 1 gives edges 21 and
  // 31, so 10 pixels.
  out = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

// Where SDL's software renderer puts the corner at v: on the whole pixel
// when it lies on one (a copy), else at the float vertex cut to an integer
// toward zero (the quad it turns back into a copy).
bool placedAt(double v, int& out) {
  if (whole(v, out)) return true;
  if (!(std::abs(v) < 1e8)) return false;
  out = static_cast<int>(static_cast<float>(v));
  return true;
}

}  // namespace

// Returns true when the fill is dealt with, including a zero-sized one that draws nothing; false
// sends drawRect to the mesh path. `c.fill` must be set.
bool SdlRenderer::fillPlainRect(const RectCmd& c, const Matrix& m, double alpha) {
  SDL_Color color = vertexColor(*c.fill, alpha);
  SDL_Rect px;
  if (color.a != 255 || c.radius > 0 || !pixelRect(normalized(c.rect), m, px)) return false;
  if (px.w > 0 && px.h > 0) {
    setBlend(SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
    SDL_RenderFillRect(renderer_, &px);
  }
  return true;
}

void SdlRenderer::drawRect(const RectCmd& c, const Matrix& m, double alpha, double k) {
  Rect r = normalized(c.rect);
  // A corner is a quarter of a circle, so 40 segments give 10 per corner. The radius includes half
  // the stroke and is in pixels, so the outer edge decides the detail.
  int perCorner = std::max(2, arcSegments((c.radius + (c.stroke ? c.stroke->width / 2 : 0)) * k) / 4);
  bool round = c.radius > 0;
  if (c.fill && !fillPlainRect(c, m, alpha)) {
    const Mesh& fill = tessellated(1, [&](Mesh& out) {
      fillConvex(out, round ? roundRectOutline(r, c.radius, perCorner) : corners(r));
    });
    submit(fill, m, vertexColor(*c.fill, alpha), nullptr);
  }
  if (!c.stroke) return;
  // Textured strokes and widths of 0 or less need a path to follow, not a ring.
  if (c.stroke->texture || !(c.stroke->width > 0)) {
    drawStroke(round ? roundRectOutline(r, c.radius, perCorner) : corners(r), true, *c.stroke, m, alpha, k);
    return;
  }
  // The ring between the outline grown and shrunk by half the width.
  double h = c.stroke->width / 2;
  Rect outer = r.inflated(h), inner = r.inflated(-h);
  const Mesh& ring = tessellated(2, [&](Mesh& mesh) {
    // With radius 8 and width 10 the outer corners get radius 13 and the inner ones 3. Square
    // corners stay square outside, and the inner radius stops at 0.
    std::vector<Point> out = roundRectOutline(outer, round ? c.radius + h : 0, perCorner);
    // A stroke as wide as the rectangle leaves no hole, so the whole outer shape is filled.
    if (inner.w > 0 && inner.h > 0) fillBand(mesh, out, roundRectOutline(inner, std::max(0.0, c.radius - h), perCorner));
    else fillConvex(mesh, out);
  });
  submit(ring, m, vertexColor(c.stroke->color, alpha), nullptr);
}

void SdlRenderer::drawEllipse(const EllipseCmd& c, const Matrix& m, double alpha, double k) {
  double rx = std::abs(c.rx), ry = std::abs(c.ry);
  double h = c.stroke ? std::max(0.0, c.stroke->width / 2) : 0;
  // Detail follows the larger radius plus half the stroke, and the same count serves the fill and
  // both edges of the ring.
  int n = arcSegments((std::max(rx, ry) + h) * k);
  if (c.fill) {
    const Mesh& fill = tessellated(1, [&](Mesh& out) { fillConvex(out, ellipseOutline(c.center, rx, ry, n)); });
    submit(fill, m, vertexColor(*c.fill, alpha), nullptr);
  }
  if (!c.stroke) return;
  if (c.stroke->texture || h == 0) {
    drawStroke(ellipseOutline(c.center, rx, ry, n), true, *c.stroke, m, alpha, k);
    return;
  }
  const Mesh& ring = tessellated(2, [&](Mesh& mesh) {
    std::vector<Point> out = ellipseOutline(c.center, rx + h, ry + h, n);
    // When half the stroke reaches the centre along either axis there is no hole left, and the
    // outer ellipse is filled whole.
    if (rx > h && ry > h) fillBand(mesh, out, ellipseOutline(c.center, rx - h, ry - h, n));
    else fillConvex(mesh, out);
  });
  submit(ring, m, vertexColor(c.stroke->color, alpha), nullptr);
}

void SdlRenderer::drawPolygon(const PolygonCmd& c, const Matrix& m, double alpha, double k) {
  if (c.fill && c.points.size() > 2) {
    // Polygons may be concave or cross themselves, so they are not filled as convex shapes. Fewer
    // than three points enclose nothing but can still be stroked below.
    const Mesh& fill = tessellated(1, [&](Mesh& out) { fillNonZero(out, {c.points}); });
    submit(fill, m, vertexColor(*c.fill, alpha), nullptr);
  }
  if (c.stroke) drawStroke(c.points, true, *c.stroke, m, alpha, k);
}

// Strokes a path with a texture or a plain colour. A missing or empty texture, or one that cannot
// be created, falls through to the stroke's colour.
void SdlRenderer::drawStroke(const std::vector<Point>& pts, bool closed, const Stroke& s, const Matrix& m,
                             double alpha, double k) {
  if (pts.empty()) return;
  // A width of 0 is a hairline: one pixel wide at any scale.
  double width = s.width > 0 ? s.width : 1 / k;
  int discSegments = arcSegments(width / 2 * k);
  if (s.texture && s.texture->width() > 0 && s.texture->height() > 0) {
    if (SDL_Texture* tex = bitmapTexture(s.texture)) {
      mesh_.clear();
      std::vector<Point> path = pts;
      // texturedStroke gets no closed flag, so the first point is repeated to draw the closing
      // side.
      if (closed && pts.size() > 2) path.push_back(pts.front());
      texturedStroke(mesh_, path, width, s.texture->width(), s.texture->height(), discSegments);
      SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);  // its joins overlap
      SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
      submit(mesh_, m, vertexColor(Color{255, 255, 255, 255}, alpha), tex);
      return;
    }
  }
  SDL_Color color = vertexColor(s.color, alpha);
  const bool translucent = color.a < 255;
  // The stroke of a closed shape and a line's stroke are kept apart from
  // the shape's fill and ring.
  const Mesh& stroke = tessellated(translucent ? 4 : 3, [&](Mesh& mesh) {
    auto pieces = strokePieces(pts, width, closed, discSegments);
    if (translucent) {
      // Translucent: the exact outline, so joins do not show darker overlaps.
      fillNonZero(mesh, pieces);
    } else {
      for (const auto& piece : pieces) fillConvex(mesh, piece);
    }
  });
  submit(stroke, m, color, nullptr);
}

void SdlRenderer::drawText(const TextCmd& c, const Matrix& m, double alpha) {
  if (!(c.size > 0) || c.text.empty()) return;
  const TextSetting set = textSetting(c, m);
  SDL_Color color = vertexColor(c.color, alpha);
  double y = set.top;
  std::size_t begin = 0;
  while (begin <= c.text.size()) {
    // Lines below a box are never seen, so they are neither broken nor
    // rendered: a text of a million lines costs what its box shows.
    if (!c.box.empty && y >= c.box.bottom()) break;
    std::size_t end = c.text.find('\n', begin);
    if (end == std::string::npos) end = c.text.size();
    const auto& lines = text_.paragraph(std::string_view(c.text).substr(begin, end - begin), set.px, c.bold,
                                        set.face, set.maxWidth);
    for (const std::string& text : lines) {
      if (!c.box.empty && y >= c.box.bottom()) break;
      drawTextLine(c, text_.line(text, set.px, c.bold, set.face), y, set.unit, m, color);
      y += set.skip;
    }
    begin = end + 1;
  }
}

SdlRenderer::TextSetting SdlRenderer::textSetting(const TextCmd& c, const Matrix& m) {
  TextSetting set;
  double k = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
  set.px = std::clamp(static_cast<int>(std::lround(c.size * k)), 1, 512);
  set.unit = c.size / set.px;  // local units per rendered pixel
  set.face = text_.face(c.text);
  // A box with a width breaks its lines to it.
  set.maxWidth = !c.box.empty && c.box.w > 0 ? c.box.w / set.unit : 0;
  set.top = c.box.y;
  if (c.shrink && set.maxWidth > 0) {
    // Set smaller where it does not fit, in the same units, so that it is
    // drawn smaller; its lines centred on the height the full size takes.
    const int full = set.px;
    const int smallest = std::max(1, static_cast<int>(std::ceil(full * TextCmd::kShrinkFloor - 1e-9)));
    set.px = text_.fittingSize(c.text, full, smallest, c.bold, set.face, set.maxWidth, c.box.h / set.unit);
    if (set.px < full) {
      const double lines = static_cast<double>(text_.lineCount(c.text, set.px, c.bold, set.face, set.maxWidth));
      const double skip = text_.lineSkip(set.px, c.bold, set.face) * set.unit;
      const double fullSkip = text_.lineSkip(full, c.bold, set.face) * set.unit;
      set.top += std::clamp((fullSkip - skip) * lines / 2, 0.0, std::max(0.0, c.box.h - skip * lines));
    }
  }
  set.skip = text_.lineSkip(set.px, c.bold, set.face) * set.unit;
  return set;
}

TextLayout SdlRenderer::layoutText(const TextCmd& c, const Matrix& m) {
  TextLayout out;
  if (!(c.size > 0)) return out;
  const TextSetting set = textSetting(c, Matrix::scale(scaleX_, scaleY_) * m);
  out.lineSkip = set.skip;
  std::size_t begin = 0;
  while (begin <= c.text.size()) {
    std::size_t end = c.text.find('\n', begin);
    if (end == std::string::npos) end = c.text.size();
    for (const std::string& line :
         text_.paragraph(std::string_view(c.text).substr(begin, end - begin), set.px, c.bold, set.face, set.maxWidth)) {
      out.lines.push_back(line);
    }
    begin = end + 1;
  }
  for (std::string_view part : unbreakableParts(c.text)) {
    const double w = text_.width(part, set.px, c.bold, set.face) * set.unit;
    if (w > out.widestPart) out.widestPart = w, out.widestPartText = std::string(part);
  }
  return out;
}

void SdlRenderer::drawTextLine(const TextCmd& c, const TextCache::Line& line, double y, double unit, const Matrix& m,
                               SDL_Color color) {
  if (!line.texture) return;
  double w = line.width * unit, h = line.height * unit;
  double x = c.align == TextAlign::Left     ? c.box.x
             : c.align == TextAlign::Center ? c.box.x + (c.box.w - w) / 2
                                            : c.box.right() - w;
  // Clip the line's quad to the box, cutting the texture coordinates with it.
  double x0 = x, y0 = y, x1 = x + w, y1 = y + h;
  if (!c.box.empty) {
    x0 = std::max(x0, c.box.x), y0 = std::max(y0, c.box.y);
    x1 = std::min(x1, c.box.right()), y1 = std::min(y1, c.box.bottom());
  }
  if (x1 > x0 && y1 > y0) {
    Point u0{(x0 - x) / w, (y0 - y) / h}, u1{(x1 - x) / w, (y1 - y) / h};
    mesh_.clear();
    mesh_.tri({x0, y0}, u0, {x1, y0}, {u1.x, u0.y}, {x1, y1}, u1);
    mesh_.tri({x0, y0}, u0, {x1, y1}, u1, {x0, y1}, {u0.x, u1.y});
    SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
    submit(mesh_, m, color, line.texture);
  }
}

// A bitmap shown at its own size on whole pixels is a plain copy.
// The copy takes the texture's opacity as it stands when queued; the
// geometry path carries it in its vertices instead.
bool SdlRenderer::copyWhole(const Rect& dest, const PixelData& pixels, const Matrix& m, SDL_Texture* tex,
                            std::uint8_t alpha) {
  SDL_Rect px;
  // The size must match exactly: a 32x32 picture covering 64x64 pixels is left to the geometry
  // path.
  if (!pixelRect(normalized(dest), m, px) || px.w != pixels.width() || px.h != pixels.height()) return false;
  SDL_SetTextureAlphaMod(tex, alpha);
  SDL_RenderCopy(renderer_, tex, nullptr, &px);
  // Put back because the geometry path already carries opacity in its vertices and would otherwise
  // apply it twice.
  SDL_SetTextureAlphaMod(tex, 255);
  return true;
}

void SdlRenderer::drawBitmap(const BitmapCmd& c, const Matrix& m, double alpha) {
  if (!c.pixels || c.pixels->width() <= 0 || c.pixels->height() <= 0 || c.dest.empty) return;
  const std::uint8_t a = vertexColor(Color{255, 255, 255, 255}, alpha).a;
  if (a == 0) return;
  if (m.b == 0 && m.c == 0 && c.dest.w > 0 && c.dest.h > 0 && framePixels()) {
    const PixelData* shown = shownAs(c.pixels, m.a * c.dest.w / c.pixels->width(),
                                     m.d * c.dest.h / c.pixels->height(), c.smooth);
    int px = 0, py = 0;
    if (shown && placedAt(m.a * c.dest.x + m.tx, px) && placedAt(m.d * c.dest.y + m.ty, py)) {
      blendInto(frame_, frameClip_, px + offsetX_, py + offsetY_, *shown, a);
      return;
    }
  }
  bool opaque = false;
  SDL_Texture* tex = bitmapTexture(c.pixels, &opaque);
  if (!tex) return;
  SDL_Color color = vertexColor(Color{255, 255, 255, 255}, alpha);
  SDL_SetTextureBlendMode(tex, opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, c.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  if (copyWhole(c.dest, *c.pixels, m, tex, color.a)) return;
  const Rect& d = c.dest;
  mesh_.clear();
  mesh_.tri({d.x, d.y}, {0, 0}, {d.right(), d.y}, {1, 0}, {d.right(), d.bottom()}, {1, 1});
  mesh_.tri({d.x, d.y}, {0, 0}, {d.right(), d.bottom()}, {1, 1}, {d.x, d.bottom()}, {0, 1});
  submit(mesh_, m, vertexColor(Color{255, 255, 255, 255}, alpha), tex);
}

// An opaque bitmap copied at its own size over the whole frame (the
// picture cache's picture of the stage's still bottom) leaves nothing of
// the clear to be seen. Whether a picture is opaque is looked at once per
// version of it.
bool SdlRenderer::coversFrame(const DrawCommand& cmd, const Matrix& m, double alpha) {
  const auto* b = std::get_if<BitmapCmd>(&cmd);
  if (!b || !b->pixels || alpha < 1 || m.b != 0 || m.c != 0 || !surface_ || current_ != nullptr) return false;
  const PixelData& p = *b->pixels;
  if (b->dest.w != p.width() || b->dest.h != p.height() || std::abs(m.a - 1) > 1e-9 || std::abs(m.d - 1) > 1e-9) {
    return false;
  }
  int x = 0, y = 0;
  if (!placedAt(m.a * b->dest.x + m.tx, x) || !placedAt(m.d * b->dest.y + m.ty, y)) return false;
  if (x > 0 || y > 0 || x + p.width() < outW_ || y + p.height() < outH_) return false;
  if (opaqueSeen_.identity != p.identity() || opaqueSeen_.version != p.version()) {
    opaqueSeen_ = {p.identity(), p.version(), allOpaque(p)};
  }
  return opaqueSeen_.opaque;
}

bool SdlRenderer::framePixels() {
  if (!frameBlits_ || !surface_ || current_ != nullptr) return false;
  const SDL_PixelFormat* f = surface_->format;
  if (SDL_MUSTLOCK(surface_) || f->BytesPerPixel != 4 || f->Rmask != 0xff0000 || f->Gmask != 0xff00 ||
      f->Bmask != 0xff || (f->Amask != 0 && f->Amask != 0xff000000u)) {
    return false;
  }
  SDL_RenderFlush(renderer_);  // what SDL has queued lies under what is written here
  frame_ = FramePixels{static_cast<std::uint32_t*>(surface_->pixels), surface_->pitch, surface_->w, surface_->h,
                       f->Amask != 0};
  frameClip_ = PixelBox{offsetX_ + baseClip_.x, offsetY_ + baseClip_.y, offsetX_ + baseClip_.x + baseClip_.w,
                        offsetY_ + baseClip_.y + baseClip_.h}
                   .clipped(PixelBox{0, 0, surface_->w, surface_->h});
  return frame_.pixels != nullptr;
}

const PixelData* SdlRenderer::shownAs(const std::shared_ptr<const PixelData>& pixels, double sx, double sy,
                                      bool smooth) {
  if (std::abs(sx - 1) <= 1e-9 && std::abs(sy - 1) <= 1e-9) return pixels.get();
  // Small pictures only (the snow's flakes): a copy of a large one would
  // hold as much memory as the texture it saves.
  constexpr int kMaxSide = 64, kMaxScaledSide = 128;
  if (!(sx > 0) || !(sy > 0) || pixels->width() > kMaxSide || pixels->height() > kMaxSide) return nullptr;
  const double w = std::round(pixels->width() * sx), h = std::round(pixels->height() * sy);
  if (!(w >= 1 && h >= 1 && w <= kMaxScaledSide && h <= kMaxScaledSide)) return nullptr;
  ScaledPicture& kept = scaled_[pixels.get()];
  const bool same = !kept.owner.owner_before(pixels) && !pixels.owner_before(kept.owner) && !kept.owner.expired();
  if (!same || !kept.pixels || kept.version != pixels->version() || kept.pixels->width() != w ||
      kept.pixels->height() != h || kept.smooth != smooth) {
    kept = ScaledPicture{pixels, pixels->version(), smooth,
                         std::make_shared<PixelData>(scaledPicture(*pixels, static_cast<int>(w), static_cast<int>(h), smooth))};
  }
  return kept.pixels.get();
}

// Draws the gathered run and empties it. The first call may pass a null texture, which is harmless
// as nothing has been gathered then.
void SdlRenderer::flushSprites(SDL_Texture* tex) {
  if (spriteVerts_.empty()) return;
  SDL_RenderGeometry(renderer_, tex, spriteVerts_.data(), static_cast<int>(spriteVerts_.size()), nullptr, 0);
  spriteVerts_.clear();
}

// Each sprite as drawBitmap would draw a bitmap of its picture at its
// place, in the same order: a copy where it lands on whole pixels, else two
// textured triangles, which are gathered into one call per run of sprites
// showing the same picture.
void SdlRenderer::drawSprites(const SpritesCmd& c, const Matrix& m, double alpha) {
  if (!c.at || c.pictures.empty()) return;
  const SDL_Color color = vertexColor(Color{255, 255, 255, 255}, alpha);
  if (color.a == 0) return;
  // Only a matrix that just scales and moves keeps a sprite on the pixel
  // grid's axes: for a copy into the frame's pixels or a whole-pixel copy.
  const bool axisAligned = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
  const bool direct = axisAligned && framePixels();
  struct Kind {
    const PixelData* shown = nullptr;  // what goes straight into the frame's pixels
    SDL_Texture* tex = nullptr;
    bool looked = false;  // tex asked for
    float w = 0, h = 0;
  };
  std::vector<Kind> kinds(c.pictures.size());
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    const auto& p = c.pictures[k];
    if (!p || p->width() <= 0 || p->height() <= 0) continue;
    kinds[k].w = static_cast<float>(p->width()), kinds[k].h = static_cast<float>(p->height());
    if (direct) kinds[k].shown = shownAs(p, m.a, m.d, c.smooth);
  }
  auto texture = [&](std::size_t k) {
    Kind& kind = kinds[k];
    if (kind.looked) return kind.tex;
    kind.looked = true;
    bool opaque = false;
    kind.tex = bitmapTexture(c.pictures[k], &opaque);
    if (kind.tex) {
      SDL_SetTextureBlendMode(kind.tex, opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(kind.tex, c.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    return kind.tex;
  };
  const float *xs = c.at->xs(), *ys = c.at->ys();
  const std::size_t n = c.at->count();
  SDL_Texture* runTex = nullptr;
  bool handedToSdl = false;  // SDL holds work that lies under the next copy into the frame
  spriteVerts_.clear();
  spriteVerts_.reserve(std::min<std::size_t>(n, 1 << 16) * 6);
  for (std::size_t i = 0, k = 0; i < n; ++i) {
    const std::size_t at = k;
    if (++k == kinds.size()) k = 0;
    const Kind& kind = kinds[at];
    if (kind.w == 0) continue;
    const double x0 = xs[i], y0 = ys[i], x1 = x0 + kind.w, y1 = y0 + kind.h;
    if (kind.shown) {
      int px = 0, py = 0;
      if (!placedAt(m.a * x0 + m.tx, px) || !placedAt(m.d * y0 + m.ty, py)) continue;
      if (handedToSdl) {
        flushSprites(runTex);
        SDL_RenderFlush(renderer_);
        handedToSdl = false;
      }
      blendInto(frame_, frameClip_, px + offsetX_, py + offsetY_, *kind.shown, color.a);
      continue;
    }
    SDL_Texture* tex = texture(at);
    if (!tex) continue;
    handedToSdl = true;
    if (tex != runTex) {
      flushSprites(runTex);
      runTex = tex;
    }
    // Most sprites sit between pixels: the cheap test on x turns them away
    // before the exact one.
    if (axisAligned && nearWhole(m.a * x0 + m.tx)) {
      int wx0 = 0, wy0 = 0;
      if (whole(m.a * x0 + m.tx, wx0) && whole(m.d * y0 + m.ty, wy0)) {
        flushSprites(runTex);
        if (copyWhole(Rect::of(x0, y0, kind.w, kind.h), *c.pictures[at], m, tex, color.a)) continue;
      }
    }
    const Point tl = m.apply({x0, y0}), tr = m.apply({x1, y0}), br = m.apply({x1, y1}), bl = m.apply({x0, y1});
    const std::size_t v0 = spriteVerts_.size();
    spriteVerts_.resize(v0 + 6);
    SDL_Vertex* v = spriteVerts_.data() + v0;
    auto put = [&](SDL_Vertex& out, Point p, float u, float w) {
      out.position = SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)};
      out.color = color;
      out.tex_coord = SDL_FPoint{u, w};
    };
    put(v[0], tl, 0, 0), put(v[1], tr, 1, 0), put(v[2], br, 1, 1);
    put(v[3], tl, 0, 0), put(v[4], br, 1, 1), put(v[5], bl, 0, 1);
  }
  flushSprites(runTex);
}



SDL_Texture* SdlRenderer::bitmapTexture(const std::shared_ptr<const PixelData>& pixels, bool* opaque) {
  auto it = bitmaps_.find(pixels.get());
  if (it != bitmaps_.end()) {
    BitmapTexture& b = it->second;
    // The address may have been reused by new data after the old was freed.
    bool same = !b.owner.owner_before(pixels) && !pixels.owner_before(b.owner) && !b.owner.expired();
    if (!same || b.width != pixels->width() || b.height != pixels->height()) {
      SDL_DestroyTexture(b.texture);
      bitmaps_.erase(it);
      it = bitmaps_.end();
    } else if (b.version != pixels->version()) {
      SDL_UpdateTexture(b.texture, nullptr, pixels->data(), pixels->width() * 4);
      b.version = pixels->version();
      b.opaque = allOpaque(*pixels);
    }
  }
  if (it == bitmaps_.end()) {
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         pixels->width(), pixels->height());
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(tex, nullptr, pixels->data(), pixels->width() * 4);
    // The software renderer's texture is one more copy of the pixels in
    // memory, made again in a blink: a large one is let go with the frame.
    constexpr std::size_t kKeptBytes = 1u << 20;
    const bool transient = software_ && pixels->byteSize() > kKeptBytes;
    it = bitmaps_.emplace(pixels.get(), BitmapTexture{pixels, pixels->version(), tex, pixels->width(),
                                                      pixels->height(), allOpaque(*pixels), transient}).first;
  }
  if (opaque) *opaque = it->second.opaque;
  return it->second.texture;
}

void SdlRenderer::dropFreedBitmaps() {
  std::erase_if(bitmaps_, [](auto& entry) {
    if (!entry.second.owner.expired() && !entry.second.transient) return false;
    SDL_DestroyTexture(entry.second.texture);
    return true;
  });
  std::erase_if(scaled_, [](auto& entry) { return entry.second.owner.expired(); });
}

void SdlRenderer::releaseGroupTargets() {
  for (SDL_Texture*& t : targets_) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
  }
  for (SDL_Texture*& t : scratch_) {
    if (t) SDL_DestroyTexture(t);
    t = nullptr;
  }
}

std::size_t SdlRenderer::heldGroupTargets() const {
  return static_cast<std::size_t>(std::count_if(targets_.begin(), targets_.end(), [](SDL_Texture* t) { return t; }));
}

// Keeps one texture per nesting depth, so groups that follow one another reuse it; beginGroup
// clears it first. A change of output size replaces it.
SDL_Texture* SdlRenderer::groupTarget(std::size_t depth) {
  if (targets_.size() <= depth) targets_.resize(depth + 1, nullptr);
  SDL_Texture*& t = targets_[depth];
  int w = 0, h = 0;
  if (t && (SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0 || w != outW_ || h != outH_)) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  if (!t) t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW_, outH_);
  return t;
}

SDL_Texture* SdlRenderer::scratchTexture(std::size_t depth, int w, int h) {
  if (scratch_.size() <= depth) scratch_.resize(depth + 1, nullptr);
  SDL_Texture*& t = scratch_[depth];
  int tw = 0, th = 0;
  if (t && (SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0 || tw < w || th < h)) {
    // Grows in both directions at once: a 300x50 texture asked for 100x200 becomes 300x200, so
    // alternating sizes do not recreate it each time.
    w = std::max(w, tw), h = std::max(h, th);
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  if (!t) {
    t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  return t;
}

void SdlRenderer::beginGroup(const FilterList& filters) {
  settleClear(nullptr, {}, 0);
  Group g;
  g.filters = scaledFilters(filters, scaleX_, scaleY_);
  std::size_t depth = std::count_if(groups_.begin(), groups_.end(), [](const Group& x) { return !x.passthrough; });
  g.target = filters.empty() || outW_ <= 0 || outH_ <= 0 ? nullptr : groupTarget(depth);
  g.passthrough = g.target == nullptr;
  if (g.target) {
    ++groupsDrawn_;
    applyTarget(g.target);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
  }
  groups_.push_back(std::move(g));
}

void SdlRenderer::endGroup() {
  if (groups_.empty()) return;
  Group g = std::move(groups_.back());
  groups_.pop_back();
  if (g.passthrough) return;
  SDL_Texture* below = base_;
  std::size_t depth = 0;
  // With this group already popped, the last filtered one left is the target to return to, and
  // their number is the depth of this group's textures.
  for (const Group& x : groups_) {
    if (!x.passthrough) below = x.target, ++depth;
  }
  if (g.x1 <= g.x0 || g.y1 <= g.y0) {
    applyTarget(below);
    return;
  }
  int rx = 0, ry = 0;
  // Filters run one after another, so their reaches add up. Content at 10 to 50 with a reach of 8
  // needs 2 to 58, cut to the output.
  for (const Filter& f : g.filters) rx += filterReachX(f), ry += filterReachY(f);
  int x0 = std::max(0, g.x0 - rx), y0 = std::max(0, g.y0 - ry);
  int x1 = std::min(outW_, g.x1 + rx), y1 = std::min(outH_, g.y1 + ry);
  SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
  PixelData pic(area.w, area.h);
  // Has to happen before applyTarget(below), as it reads from the current target. The target is
  // then switched even if the read failed, so later drawing does not land in this group.
  bool read = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, pic.data(), area.w * 4) == 0;
  applyTarget(below);
  if (!read) return;
  // Drawing onto a clear target leaves colours multiplied by alpha. The copy below multiplies by
  // alpha again, so without this step soft edges would turn dark.
  unpremultiply(pic);
  applyFilters(pic, g.filters);
  SDL_Texture* tex = scratchTexture(depth, area.w, area.h);
  if (!tex) return;
  SDL_Rect src{0, 0, area.w, area.h};
  SDL_UpdateTexture(tex, &src, pic.data(), area.w * 4);
  SDL_RenderCopy(renderer_, tex, &src, &area);
  // The filtered picture is new content for the group around this one, and its area includes the
  // spread of the filters.
  markDirty(Rect::of(area.x, area.y, area.w, area.h));
}

}  // namespace velmora::rt
