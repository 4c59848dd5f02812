/*
 * Records draws and filtered groups as steps, gathers them into pieces that each carry a digest
 * and a pixel box, and on replay repaints only where this frame's pieces differ from the last
 * one's. The order is beginFrame, then draws and groups, then replay, which keeps the pieces for
 * the next comparison and empties the step list. Digests and boxes are worked out in output pixels
 * as steps arrive, so the pixel scale has to be set before beginFrame.
 */
#include "frame_list.h"

#include <algorithm>
#include <cmath>

#include "pixel_filters.h"

namespace velmora::rt {

namespace {

std::uint64_t hashPlace(std::uint64_t h, const Matrix& m, double alpha) {
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty, alpha}) h = hashDouble(h, v);
  return h;
}

}  // namespace

void FrameList::setPixelScale(double sx, double sy) {
  // Zero, negative, infinite and NaN scales all fall back to 1.
  sx_ = sx > 0 && std::isfinite(sx) ? sx : 1;
  sy_ = sy > 0 && std::isfinite(sy) ? sy : 1;
}

void FrameList::beginFrame(int width, int height, Color background) {
  width_ = width, height_ = height, background_ = background;
  // The small subtraction absorbs floating-point noise: 100 * 1.1 comes out just above 110 and
  // would otherwise round up to 111.
  outW_ = std::max(0, static_cast<int>(std::ceil(width * sx_ - 1e-6)));
  outH_ = std::max(0, static_cast<int>(std::ceil(height * sy_ - 1e-6)));
  steps_.clear();
  pieces_.clear();
  open_.clear();
}

PixelBox FrameList::boxOf(const Step& s) const {
  const PixelBox whole{0, 0, outW_, outH_};
  const auto* text = std::get_if<TextCmd>(&s.cmd);
  if (text && text->box.empty) return whole;  // unclipped text may land anywhere
  const Rect r = (Matrix::scale(sx_, sy_) * s.m).mapRect(commandBounds(s.cmd)).inflated(2);
  // Nothing to draw gives an empty box, while bounds that are not finite count as the whole
  // picture, so a change there is never missed.
  if (r.empty || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) {
    return r.empty ? PixelBox{} : whole;
  }
  // Clamped first, because converting a double outside int's range is undefined.
  auto at = [](double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); };
  return PixelBox{at(std::floor(r.x)), at(std::floor(r.y)), at(std::ceil(r.right())), at(std::ceil(r.bottom()))}
      .clipped(whole);
}

void FrameList::draw(const DrawCommand& cmd, const Matrix& m, double alpha) {
  steps_.push_back(Step{Step::Draw, cmd, m, alpha, {}});
  const std::uint64_t key = hashPlace(drawnKey(cmd), Matrix::scale(sx_, sy_) * m, alpha);
  const PixelBox box = boxOf(steps_.back());
  if (open_.empty()) {
    pieces_.push_back(Piece{steps_.size() - 1, steps_.size(), key, box});
  } else {
    // Inside a group, draws fold into the one open piece, in order, so changing any of them
    // changes the whole group's digest.
    piece_.key = hashMix(piece_.key, key);
    piece_.box = piece_.box.united(box);
  }
}

void FrameList::beginGroup(const FilterList& filters) {
  if (open_.empty()) piece_ = Piece{steps_.size(), steps_.size(), 0x6709, {}};
  piece_.key = hashFilters(hashMix(piece_.key, 0xb0), filters);
  open_.push_back(filters);
  steps_.push_back(Step{Step::Begin, {}, {}, 1, filters});
}

void FrameList::endGroup() {
  if (open_.empty()) return;
  steps_.push_back(Step{Step::End, {}, {}, 1, {}});
  piece_.key = hashMix(piece_.key, 0xe0);
  // What the group's filters spread beyond what was drawn in it.
  int rx = 0, ry = 0;
  // Reaches add up over the filters and again at each enclosing group: an inner reach of 4 and an
  // outer of 6 widen the box by 10 on each side, before clipping.
  for (const Filter& f : scaledFilters(open_.back(), sx_, sy_)) rx += filterReachX(f), ry += filterReachY(f);
  if (!piece_.box.empty()) {
    piece_.box = PixelBox{piece_.box.x0 - rx, piece_.box.y0 - ry, piece_.box.x1 + rx, piece_.box.y1 + ry}.clipped(
        PixelBox{0, 0, outW_, outH_});
  }
  open_.pop_back();
  if (open_.empty()) closePiece();
}

void FrameList::closePiece() {
  piece_.end = steps_.size();
  pieces_.push_back(piece_);
}

PixelBox FrameList::replay(Renderer& r) {
  while (!open_.empty()) endGroup();  // a group left open ends with the frame
  const PixelBox whole{0, 0, outW_, outH_};
  PixelBox region;
  if (!comparable_ || lastW_ != outW_ || lastH_ != outH_ || !(lastBackground_ == background_)) {
    region = whole;
  } else {
    // The pieces both frames begin and end with are drawn the same; those
    // between, in either frame, can change the pixels they cover.
    const std::size_t n = pieces_.size(), m = last_.size();
    // With A B C before and A X C now, head and tail are both 1, leaving X and B. Tail stops short
    // of head so that no piece is matched twice.
    std::size_t head = 0, tail = 0;
    while (head < n && head < m && pieces_[head].key == last_[head].key) ++head;
    while (tail < n - head && tail < m - head && pieces_[n - 1 - tail].key == last_[m - 1 - tail].key) ++tail;
    for (std::size_t i = head; i < n - tail; ++i) region = region.united(pieces_[i].box);
    // Old boxes count too, since what moved or vanished must be painted over.
    for (std::size_t i = head; i < m - tail; ++i) region = region.united(last_[i].box);
    region = region.clipped(whole);
  }
  if (!region.empty()) {
    // beginRegion comes last so it is called only once a partial redraw is worthwhile; if it
    // declines, the full frame is drawn.
    const bool partial =
        !(region == whole) && region.area() * 2 <= whole.area() && r.beginRegion(width_, height_, background_, region);
    if (!partial) {
      r.beginFrame(width_, height_, background_);
      region = whole;
    }
    for (const Piece& p : pieces_) {
      if (partial && !p.box.intersects(region)) continue;  // lies wholly outside what is drawn
      for (std::size_t i = p.first; i < p.end; ++i) {
        const Step& s = steps_[i];
        if (s.kind == Step::Draw) r.draw(s.cmd, s.m, s.alpha);
        else if (s.kind == Step::Begin) r.beginGroup(s.filters);
        else r.endGroup();
      }
    }
    r.endFrame();
  }
  // Only keys and boxes stay meaningful in last_; its step indices refer to the list cleared
  // below.
  last_ = std::move(pieces_);
  pieces_.clear();
  steps_.clear();  // lets go of the pictures the frame drew
  comparable_ = true;
  lastW_ = outW_, lastH_ = outH_, lastBackground_ = background_;
  return region;
}

}  // namespace velmora::rt
