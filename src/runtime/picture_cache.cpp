#include "picture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pixel_filters.h"

namespace velmora::rt {

namespace {

std::uint64_t hashMatrix(std::uint64_t h, const Matrix& m) {
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h = hashDouble(h, v);
  return h;
}

bool near(double a, double b) { return std::abs(a - b) <= 1e-6; }
// Leaves out tx and ty, so a clip that merely moves still matches the picture it has.
bool sameLinear(const Matrix& p, const Matrix& q) {
  return near(p.a, q.a) && near(p.b, q.b) && near(p.c, q.c) && near(p.d, q.d);
}
bool sameMatrix(const Matrix& p, const Matrix& q) { return sameLinear(p, q) && near(p.tx, q.tx) && near(p.ty, q.ty); }

// Art worth a picture of its own, drawn under the pixel transform `px`:
// anything but a lone plain rectangle, which the renderer fills as fast as
// it would copy a picture, or a lone bitmap shown at its own size, which it
// copies. A bitmap shown scaled (a background fitted to the screen) is
// worth one: its picture at the size it is seen is a plain copy.
bool worthAPicture(const Clip& c, const Matrix& px) {
  std::size_t n = c.art().commands().size() + c.graphics().commands().size();
  if (n == 0) return false;
  if (n > 1 || !c.filters.empty()) return true;
  const DrawCommand& only = c.art().isEmpty() ? c.graphics().commands()[0] : c.art().commands()[0];
  if (const auto* b = std::get_if<BitmapCmd>(&only)) {
    if (!b->pixels) return false;
    return px.b != 0 || px.c != 0 || std::abs(px.a * b->dest.w - b->pixels->width()) > 1e-6 ||
           std::abs(px.d * b->dest.h - b->pixels->height()) > 1e-6;
  }
  const auto* r = std::get_if<RectCmd>(&only);
  return !(r && r->radius == 0 && !r->stroke);
}

void drawOwn(const Clip& c, Renderer& r, const Matrix& m, double a) {
  r.ownArtOf(c);
  for (const auto& cmd : c.art().commands()) r.draw(cmd, m, a);
  for (const auto& cmd : c.graphics().commands()) r.draw(cmd, m, a);
}

}  // namespace

void drawClipTree(const Clip& c, Renderer& r, const Matrix& m, double a, double fx, double fy) {
  // The filters act on the clip and its children together, so the group stays open until the whole
  // subtree is drawn.
  bool group = !c.filters.empty();
  if (group) r.beginGroup(fx == 1 && fy == 1 ? c.filters : scaledFilters(c.filters, fx, fy));
  drawOwn(c, r, m, a);
  for (const auto& k : c.children()) {
    if (k->visible) drawClipTree(*k, r, m * k->localMatrix(), a * k->alpha, fx, fy);
  }
  if (group) r.endGroup();
}

void PictureCache::setPixelScale(double sx, double sy) {
  // Zero, negative, infinite and NaN scales fall back to 1; `show` divides by these values.
  double nx = sx > 0 && std::isfinite(sx) ? sx : 1, ny = sy > 0 && std::isfinite(sy) ? sy : 1;
  if (nx != sx_ || ny != sy_) nodes_.clear();  // every picture is of the old size
  sx_ = nx, sy_ = ny;
}

// Digests the same things as `keyOf` but touches no node, so asking for a stage key between frames
// does not disturb the held counts. The clip's own transform and alpha are left to the caller to
// mix in, as `stageKey` does for the root.
std::uint64_t PictureCache::pureKey(const Clip& c) const {
  std::uint64_t h = hashFilters(hashMix(c.art().contentKey(), c.graphics().contentKey()), c.filters);
  for (const auto& k : c.children()) {
    if (!k->visible) continue;
    h = hashDouble(hashMatrix(hashMix(h, pureKey(*k)), k->localMatrix()), k->alpha);
  }
  return h;
}

std::uint64_t PictureCache::stageKey(const Stage& stage) const {
  const Clip* root = stage.root();
  if (!root || !root->visible) return 0;
  return hashDouble(hashMatrix(hashMix(1, pureKey(*root)), root->localMatrix()), root->alpha);
}

std::uint64_t PictureCache::keyOf(const Clip& c) {
  Node& n = nodes_[&c];
  if (n.clip.lock().get() != &c) n = Node{c.weak_from_this()};  // a new clip at a freed one's address
  std::uint64_t own = hashMix(c.art().contentKey(), c.graphics().contentKey());
  std::uint64_t h = hashFilters(own, c.filters);
  // The base runs while children hold still, in drawing order.
  std::uint64_t base = hashMix(own, 0xba5e);
  std::size_t baseKids = 0;
  const Clip* stop = nullptr;  // the first child that did not hold still
  for (const auto& k : c.children()) {
    if (!k->visible) continue;
    std::uint64_t kk = keyOf(*k);
    h = hashDouble(hashMatrix(hashMix(h, kk), k->localMatrix()), k->alpha);
    if (stop) continue;
    if (settled(nodes_[k.get()].tree)) {
      base = hashDouble(hashMatrix(hashMix(base, kk), k->localMatrix()), k->alpha), ++baseKids;
    } else {
      stop = k.get();
    }
  }
  // What holds still at the bottom of that child (a sky under the snow)
  // goes into the base too, unless the child's filters must see it whole.
  bool partial = false;
  if (stop && stop->filters.empty()) {
    const Node& s = nodes_[stop];
    if (s.deep) {
      partial = true;
      base = hashDouble(hashMatrix(hashMix(base, s.baseKey), stop->localMatrix()), stop->alpha);
    }
  }
  // `nodes_` may have grown meanwhile: look the node up again.
  Node& m = nodes_[&c];
  bool seenBefore = m.seen + 1 == frame_;
  step(m.tree, m.treePic, seenBefore && m.key == h);
  step(m.own, m.ownPic, seenBefore && m.ownKey == own);
  base = hashMix(base, baseKids);
  step(m.base, m.basePic, seenBefore && m.baseKey == base);
  m.key = h;
  m.ownKey = own;
  m.baseKey = base;
  m.baseKids = baseKids;
  m.partial = partial;
  m.deep = (baseKids > 0 || partial) && settled(m.own);
  m.seen = frame_;
  return h;
}

bool PictureCache::settled(const Node::Run& run) {
  return run.held >= std::clamp(2 * run.gap, 2, 64);
}

void PictureCache::step(Node::Run& run, Picture& pic, bool same) {
  if (same) {
    ++run.held;
    if (pic.pixels && ++run.shown >= 300 && run.needed > 1) {
      run.needed /= 2;  // it has held still ten seconds: trust it sooner
      run.shown = 0;
    }
    return;
  }
  run.gap = run.held;
  run.held = 0;
  if (pic.pixels) {
    run.needed = std::min(run.needed * 2, 64);
    run.shown = 0;
    pic = Picture{};
  }
}

Rect PictureCache::pixelBounds(const Clip& c, std::size_t kids, const Matrix& px) const {
  Rect r;
  for (const Drawing* d : {&c.art(), &c.graphics()}) {
    for (const auto& cmd : d->commands()) {
      const auto* text = std::get_if<TextCmd>(&cmd);
      if (text && text->box.empty) return Rect::of(0, 0, outW_, outH_);  // unclipped text may land anywhere
      r = r.united(px.mapRect(commandBounds(cmd)));
    }
  }
  const Node* base = kids == kBase ? &nodes_.at(&c) : nullptr;
  std::size_t whole = base ? base->baseKids : kids;
  for (const auto& k : c.children()) {
    if (!k->visible) continue;
    if (whole > 0) {
      --whole;
      r = r.united(pixelBounds(*k, kAll, px * k->localMatrix()));
    } else {
      if (base && base->partial) r = r.united(pixelBounds(*k, kBase, px * k->localMatrix()));
      break;
    }
  }
  r = r.inflated(2);  // edges the rasteriser rounds outwards
  if (!c.filters.empty() && !r.empty) {
    double rx = 0, ry = 0;
    for (const Filter& f : scaledFilters(c.filters, sx_, sy_)) rx += filterReachX(f), ry += filterReachY(f);
    r = Rect::of(r.x - rx, r.y - ry, r.w + 2 * rx, r.h + 2 * ry);
  }
  return r;
}

namespace {

// Cuts the fully transparent border off a picture (a bar's picture is
// mostly empty screen), moving its top-left corner with it.
void crop(std::shared_ptr<PixelData>& pic, int& x0, int& y0) {
  const int w = pic->width(), h = pic->height();
  const std::uint8_t* d = pic->data();
  int l = w, t = h, r = -1, b = -1;
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = d + static_cast<std::size_t>(y) * w * 4;
    for (int x = 0; x < w; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      l = std::min(l, x), r = std::max(r, x);
      t = std::min(t, y), b = std::max(b, y);
    }
  }
  if (r < 0) r = l = 0, b = t = 0;  // nothing drawn: keep one transparent pixel
  // A cut that keeps most of the picture is not worth a second copy of it.
  const long kept = static_cast<long>(r - l + 1) * (b - t + 1), all = static_cast<long>(w) * h;
  if (kept * 4 > all * 3) return;
  auto out = std::make_shared<PixelData>(r - l + 1, b - t + 1);
  for (int y = t; y <= b; ++y) {
    std::memcpy(out->data() + static_cast<std::size_t>(y - t) * out->width() * 4,
                d + (static_cast<std::size_t>(y) * w + l) * 4, static_cast<std::size_t>(out->width()) * 4);
  }
  pic = std::move(out);
  x0 += l, y0 += t;
}

// A picture made over the opaque clear stands for the frame itself, whose
// alpha means nothing: the software blend leaves it a few levels under 255
// where translucent art was drawn. It is made opaque with the colour the
// frame would hold (the premultiplied value it was read back from), so it
// is copied without blending and shows the same pixels.
void makeOpaque(PixelData& pic) {
  std::uint8_t* p = pic.data();
  for (std::size_t i = 0; i < pic.byteSize(); i += 4) {
    unsigned a = p[i + 3];
    if (a == 255) continue;
    for (int c = 0; c < 3; ++c) p[i + c] = static_cast<std::uint8_t>((p[i + c] * a + 127) / 255);
    p[i + 3] = 255;
  }
}

}  // namespace

bool PictureCache::make(Picture& pic, std::uint64_t key, const Clip& c, std::size_t kids, const Matrix& px,
                        double alpha) {
  // The stage's root is drawn first on the frame's clear: its pictures start
  // from the clear as well, so that they are opaque and copied without blending.
  const bool bottom = &c == bottom_;
  Rect b = bottom ? Rect::of(0, 0, outW_, outH_) : pixelBounds(c, kids, px);
  if (b.empty) return false;
  int x0 = std::max(0, static_cast<int>(std::floor(b.x))), y0 = std::max(0, static_cast<int>(std::floor(b.y)));
  int x1 = std::min(outW_, static_cast<int>(std::ceil(b.right())));
  int y1 = std::min(outH_, static_cast<int>(std::ceil(b.bottom())));
  if (x1 <= x0 || y1 <= y0) return false;
  const Color clear = bottom ? background_ : Color{0, 0, 0, 0};
  if (pic.pixels && pic.pixels->width() == x1 - x0 && pic.pixels->height() == y1 - y0) {
    pic.pixels->fill(clear);
  } else {
    pic.pixels.reset();  // the old picture goes before the new one is made
    pic.pixels = std::make_shared<PixelData>(x1 - x0, y1 - y0, clear);
  }
  Matrix at = Matrix::translate(-x0, -y0) * px;
  raster_.render(*pic.pixels, [&](Renderer& r) {
    // Own art or a base: drawn inside the clip's filters, which the frame applies.
    if (kids == kAll) drawClipTree(c, r, at, alpha, sx_, sy_);
    else if (kids == kBase) drawBase(c, r, at, alpha);
    else drawOwn(c, r, at, alpha);
  });
  if (bottom) makeOpaque(*pic.pixels);
  pic.clipped = x0 > b.x || y0 > b.y || x1 < b.right() || y1 < b.bottom();
  crop(pic.pixels, x0, y0);
  pic.pixels->touch();
  heldBytes_ += pic.pixels->byteSize();
  pic.key = key;
  pic.at = px;
  pic.alpha = alpha;
  pic.x = x0;
  pic.y = y0;
  pic.bottom = bottom;
  ++stats_.made;
  return true;
}

void PictureCache::drawBase(const Clip& c, Renderer& r, const Matrix& m, double a) const {
  drawOwn(c, r, m, a);
  const Node& n = nodes_.at(&c);
  std::size_t whole = n.baseKids;
  for (const auto& k : c.children()) {
    if (!k->visible) continue;
    if (whole > 0) {
      --whole;
      drawClipTree(*k, r, m * k->localMatrix(), a * k->alpha, sx_, sy_);
    } else {
      if (n.partial) drawBase(*k, r, m * k->localMatrix(), a * k->alpha);
      break;
    }
  }
}

void PictureCache::show(Picture& pic, std::uint64_t key, const Clip& c, std::size_t kids, Renderer& r,
                        const Matrix& m, double a) {
  Matrix px = Matrix::scale(sx_, sy_) * m;
  bool remake = !pic.pixels || pic.key != key || !sameLinear(px, pic.at) || pic.bottom != (&c == bottom_);
  bool resting = sameMatrix(px, pic.last) && a == pic.lastAlpha;
  bool firstAsk = pic.lastAlpha < 0;
  double dx = 0, dy = 0;
  if (!remake) {
    dx = std::round(px.tx - pic.at.tx), dy = std::round(px.ty - pic.at.ty);
    // Moved by whole pixels only, the picture shifted is exact as well.
    bool exact = near(px.tx - pic.at.tx, dx) && near(px.ty - pic.at.ty, dy) && a == pic.alpha;
    if (!exact) {
      if (resting || a > pic.alpha) {
        remake = true;  // come to rest somewhere new, or brighter than the picture holds
      } else if (pic.clipped) {
        // Moving: the part on screen must lie within the shifted picture,
        // which holds only what was on screen when it was made.
        Rect need = pixelBounds(c, kids, px).inflated(-2);
        double l = std::max(need.x, 0.0), t = std::max(need.y, 0.0);
        double rr = std::min(need.right(), double(outW_)), bb = std::min(need.bottom(), double(outH_));
        bool covered = rr <= l || bb <= t ||
                       (l >= pic.x + dx && t >= pic.y + dy && rr <= pic.x + dx + pic.pixels->width() &&
                        bb <= pic.y + dy + pic.pixels->height());
        if (!covered) remake = true;
      }
    }
  }
  pic.last = px;
  pic.lastAlpha = a;
  pic.used = true;
  if (remake) {
    // A clip that is fading gets a picture at full opacity, shown fainter;
    // one that holds still gets its own opacity baked in, as drawn direct.
    if (!make(pic, key, c, kids, px, resting || firstAsk ? a : 1.0)) {
      pic.pixels.reset();
      return;
    }
    dx = dy = 0;
  }
  ++stats_.shown;
  const PixelData& p = *pic.pixels;
  Matrix place = Matrix::scale(1 / sx_, 1 / sy_) * Matrix::translate(pic.x + dx, pic.y + dy);
  r.draw(BitmapCmd{pic.pixels, Rect::of(0, 0, p.width(), p.height()), false}, place, a / pic.alpha);
}

void PictureCache::visit(const Clip& c, Renderer& r, const Matrix& m, double a, bool baseShown) {
  if (!(a > 0)) return;  // draws nothing at all
  Node& n = nodes_[&c];
  const bool worth = worthAPicture(c, Matrix::scale(sx_, sy_) * m);
  if (!baseShown && n.tree.held >= n.tree.needed && (worth || !c.children().empty()) &&
      roomFor(n.treePic, c, kAll, m)) {
    show(n.treePic, n.key, c, kAll, r, m, a);
    return;
  }
  bool group = !c.filters.empty();
  if (group) r.beginGroup(c.filters);
  // A base is worth it when it holds more than one piece of art, or, at the
  // bottom of the stage, any: there it is opaque and copied without blending.
  const std::size_t pieces =
      n.baseKids + (n.partial ? 1 : 0) + (c.art().isEmpty() && c.graphics().isEmpty() ? 0 : 1);
  if (baseShown) {
    // Drawn in the parent's base.
  } else if ((n.baseKids > 0 || n.partial) && pieces >= (&c == bottom_ ? 1u : 2u) &&
             n.base.held >= n.base.needed && roomFor(n.basePic, c, kBase, m)) {
    show(n.basePic, n.baseKey, c, kBase, r, m, a);
    baseShown = true;
  } else if (n.own.held >= n.own.needed && worth && roomFor(n.ownPic, c, 0, m)) {
    show(n.ownPic, n.ownKey, c, 0, r, m, a);
  } else {
    drawOwn(c, r, m, a);
  }
  // What the base holds: the own art, the first children whole and the
  // bottom of the one after them.
  std::size_t skip = baseShown ? n.baseKids : 0;
  bool partial = baseShown && n.partial;
  for (const auto& k : c.children()) {
    if (!k->visible) continue;
    if (skip > 0) {
      --skip;
      continue;
    }
    visit(*k, r, m * k->localMatrix(), a * k->alpha, partial);
    partial = false;
  }
  if (group) r.endGroup();
}

std::size_t PictureCache::heldUnder(const Clip& c, std::size_t kids) const {
  auto it = nodes_.find(&c);
  if (it == nodes_.end()) return 0;
  const Node& n = it->second;
  std::size_t bytes = 0;
  for (const Picture* p : {&n.treePic, &n.ownPic, &n.basePic}) {
    if (p->pixels) bytes += p->pixels->byteSize();
  }
  if (kids == 0) return bytes;
  std::size_t whole = kids == kBase ? n.baseKids : kids;
  for (const auto& k : c.children()) {
    if (!k->visible) continue;
    if (whole > 0) {
      --whole;
      bytes += heldUnder(*k, kAll);
    } else {
      if (kids == kBase && n.partial) bytes += heldUnder(*k, kBase);
      break;
    }
  }
  return bytes;
}

bool PictureCache::roomFor(const Picture& pic, const Clip& c, std::size_t kids, const Matrix& m) const {
  if (pic.pixels) return true;
  if (heldBytes_ == 0) return maxBytes_ > 0;  // one picture alone may pass the limit
  // The limit holds with the new picture in it, as large as its bounds, and
  // without the pictures of what it takes in, which are let go once it shows.
  Rect b = &c == bottom_ ? Rect::of(0, 0, outW_, outH_) : pixelBounds(c, kids, Matrix::scale(sx_, sy_) * m);
  if (b.empty) return true;
  const double w = std::clamp(b.w, 0.0, double(outW_)), h = std::clamp(b.h, 0.0, double(outH_));
  const auto bytes = static_cast<std::size_t>(w * h * 4);
  const std::size_t kept = heldBytes_ - std::min(heldBytes_, heldUnder(c, kids));
  return (kept + bytes) * copies_ <= maxBytes_;
}

void PictureCache::sweep() {
  stats_.pictures = stats_.bytes = 0;
  for (auto it = nodes_.begin(); it != nodes_.end();) {
    Node& n = it->second;
    if (n.seen != frame_ || n.clip.expired()) {
      it = nodes_.erase(it);
      continue;
    }
    for (Picture* p : {&n.treePic, &n.ownPic, &n.basePic}) {
      if (!p->used) *p = Picture{};
      p->used = false;
      if (p->pixels) ++stats_.pictures, stats_.bytes += p->pixels->byteSize();
    }
    ++it;
  }
  heldBytes_ = stats_.bytes;
}

void PictureCache::renderStage(const Stage& stage, Renderer& r, Color background) {
  ++frame_;
  stats_.made = stats_.shown = 0;
  outW_ = std::max(0, static_cast<int>(std::ceil(stage.width() * sx_ - 1e-6)));
  outH_ = std::max(0, static_cast<int>(std::ceil(stage.height() * sy_ - 1e-6)));
  r.beginFrame(static_cast<int>(stage.width()), static_cast<int>(stage.height()), background);
  const Clip* root = stage.root();
  background_ = background;
  bottom_ = root && root->filters.empty() && root->alpha == 1 && background.a == 255 ? root : nullptr;
  if (root && root->visible) {
    if (enabled_) {
      keyOf(*root);
      visit(*root, r, root->localMatrix(), root->alpha);
    } else {
      drawClipTree(*root, r, root->localMatrix(), root->alpha);
    }
  }
  r.endFrame();
  if (enabled_) sweep();
  else nodes_.clear(), heldBytes_ = 0;
}

}  // namespace velmora::rt
