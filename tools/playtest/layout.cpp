#include "layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "art/answers.h"
#include "controls.h"
#include "platform/software_canvas.h"
#include "runtime/recording_renderer.h"
#include "runtime/render_tree.h"

namespace velmora::playtest {

namespace {

using rt::Clip;
using rt::Color;
using rt::Point;
using rt::Rect;

// Grid step of the pointer probes, in design units: where a label meets a
// control's box, and over the banner.
constexpr double kProbeStep = 2;
// A glyph pixel: the text's own coverage at least this (of 255) in its mask;
// the contrast is the one that 90 % of those pixels reach.
constexpr int kGlyphCoverage = 192;
constexpr double kContrastShare = 0.10;
// A label counts as covered when more than this share of its glyph pixels
// changed by more than kCoverTolerance after it was drawn.
constexpr double kMaxCoveredShare = 0.05;
constexpr int kCoverTolerance = 32;
// Boxes that meet by less than this are neighbours, not an overlap.
constexpr double kOverlapSlack = 1;

double linear(std::uint8_t v) {
  double c = v / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(Color c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }

Color over(Color top, double alpha, Color below) {
  auto mix = [alpha](std::uint8_t t, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(t * alpha + b * (1 - alpha)));
  };
  return Color{mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255};
}

Rect stageBoxOf(const rt::RecordedEntry& e) {
  Rect b = rt::commandBounds(e.command);
  if (b.empty) return b;
  Point corners[4] = {e.matrix.apply({b.x, b.y}), e.matrix.apply({b.right(), b.y}),
                      e.matrix.apply({b.x, b.bottom()}), e.matrix.apply({b.right(), b.bottom()})};
  double l = corners[0].x, t = corners[0].y, r = l, bt = t;
  for (const Point& p : corners) {
    l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), bt = std::max(bt, p.y);
  }
  return Rect::of(l, t, r - l, bt - t);
}

// A command over the whole canvas that hides what is under it: the layer
// of a screen of its own.
bool coversCanvas(const rt::RecordedEntry& e, const rt::Stage& stage) {
  if (e.alpha < 0.3) return false;
  const Rect b = stageBoxOf(e);
  if (b.empty || b.x > 0.5 || b.y > 0.5 || b.right() < stage.width() - 0.5 || b.bottom() < stage.height() - 0.5) {
    return false;
  }
  if (const auto* r = std::get_if<rt::RectCmd>(&e.command)) return r->fill && r->fill->a >= 77;
  return std::holds_alternative<rt::BitmapCmd>(e.command);
}

bool isLabel(const rt::RecordedEntry& e) {
  const auto* t = std::get_if<rt::TextCmd>(&e.command);
  if (!t || e.alpha * t->color.a / 255.0 < 0.05) return false;
  return t->text.find_first_not_of(" \n\t") != std::string::npos;
}

struct Label {
  std::string text;
  const Clip* clip = nullptr;
  std::size_t index = 0;  // its place among the draws
  Rect ink;
  double contrast = 21;
  double covered = 0;
};

std::string named(const Label& l) {
  std::string t = l.text;
  std::replace(t.begin(), t.end(), '\n', ' ');
  if (t.size() > 40) t = t.substr(0, 37) + "...";
  return "the text \"" + t + "\" of " + pathOf(l.clip);
}

std::string ratio(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f:1", v);
  return buf;
}

bool within(const Clip* c, const Clip* ancestor) {
  for (; c; c = c->parent()) {
    if (c == ancestor) return true;
  }
  return false;
}

// The clip a stage point lies on, in the draw stream's entries [from, to):
// the topmost command there (or, with `any`, every one) whose clip is a
// control; calls `found` with each such control.
template <class Found>
void controlsAt(const std::vector<const rt::RecordedEntry*>& draws, const std::vector<Rect>& boxes,
                std::size_t from, std::size_t to, Point p, bool topmostOnly, Found found) {
  for (std::size_t k = to; k-- > from;) {
    if (!boxes[k].contains(p)) continue;
    const rt::RecordedEntry& e = *draws[k];
    if (!rt::commandContains(e.command, e.matrix.inverted().apply(p))) continue;
    if (const Clip* c = controlAt(e.clip)) found(c);
    if (topmostOnly) return;
  }
}

bool overlaps(const Rect& a, const Rect& b) {
  return a.inflated(-kOverlapSlack).intersects(b.inflated(-kOverlapSlack));
}

// Draws the recorded stream into a canvas, label by label: the pixels
// behind each label, the label's own glyphs, and what was drawn over it.
std::vector<Label> readLabels(const rt::Stage& stage, const std::vector<const rt::RecordedEntry*>& draws,
                              Color background) {
  // Labels under a later layer over the whole canvas are not read.
  std::vector<bool> underLayer(draws.size(), false);
  bool layerAbove = false;
  for (std::size_t i = draws.size(); i-- > 0;) {
    underLayer[i] = layerAbove;
    layerAbove = layerAbove || coversCanvas(*draws[i], stage);
  }

  const int w = static_cast<int>(stage.width()), h = static_cast<int>(stage.height());
  rt::SoftwareCanvas canvas(w, h), maskCanvas(w, h);
  struct Pending {
    Label label;
    std::vector<std::pair<int, int>> glyph;  // pixels of the label's own ink
    std::vector<Color> behind, drawn;        // at those pixels
    Color colour;
    double alpha = 1;
  };
  std::vector<Pending> pending;
  // Filters (glows, blurs) are left out: they only soften what is there,
  // and a group would hide its pixels until it ends.
  rt::Renderer& r = canvas.renderer();
  r.beginFrame(w, h, background);
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const rt::RecordedEntry& e = *draws[i];
    if (!isLabel(e) || underLayer[i]) {
      r.draw(e.command, e.matrix, e.alpha);
      continue;
    }
    rt::TextCmd white = std::get<rt::TextCmd>(e.command);
    const Color colour = white.color;
    white.color = Color{255, 255, 255, 255};
    // The rows the text can reach: its box, and a line's height either side
    // for glyphs that overflow it. Text may run past the box's sides, so
    // whole rows are read.
    const Rect box = stageBoxOf(e);
    const double scale = std::sqrt(std::fabs(e.matrix.determinant()));
    const int top = std::clamp(static_cast<int>(std::floor(box.y - white.size * scale)), 0, h);
    const int bottom = std::clamp(static_cast<int>(std::ceil(box.bottom() + white.size * scale)), top, h);
    if (bottom <= top) {
      r.draw(e.command, e.matrix, e.alpha);
      continue;
    }
    rt::PixelData mask(w, bottom - top), behind(w, bottom - top), drawn(w, bottom - top);
    rt::Renderer& m = maskCanvas.renderer();
    m.beginFrame(w, h, Color{0, 0, 0, 255});
    m.draw(white, e.matrix, 1);
    m.endFrame();
    maskCanvas.readInto(mask, 0, top);
    canvas.readInto(behind, 0, top);
    r.draw(e.command, e.matrix, e.alpha);
    canvas.readInto(drawn, 0, top);

    Pending p;
    p.label.text = white.text;
    p.label.clip = e.clip;
    p.label.index = i;
    p.colour = colour;
    p.alpha = e.alpha * colour.a / 255.0;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < bottom - top; ++y) {
      for (int x = 0; x < w; ++x) {
        const int cover = mask.data()[(static_cast<std::size_t>(y) * w + x) * 4];
        if (cover < 64) continue;
        x0 = std::min(x0, x), y0 = std::min(y0, y + top), x1 = std::max(x1, x), y1 = std::max(y1, y + top);
        if (cover < kGlyphCoverage) continue;
        p.glyph.push_back({x, y + top});
        p.behind.push_back(behind.at(x, y));
        p.drawn.push_back(drawn.at(x, y));
      }
    }
    if (x1 < 0) continue;  // nothing of it on the canvas
    p.label.ink = Rect::of(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    pending.push_back(std::move(p));
  }
  r.endFrame();
  rt::PixelData final(w, h);
  canvas.readInto(final);

  std::vector<Label> labels;
  for (Pending& p : pending) {
    std::vector<double> ratios;
    int covered = 0;
    for (std::size_t k = 0; k < p.glyph.size(); ++k) {
      ratios.push_back(contrastRatio(over(p.colour, p.alpha, p.behind[k]), p.behind[k]));
      const Color now = final.at(p.glyph[k].first, p.glyph[k].second), was = p.drawn[k];
      const int diff = std::max({std::abs(now.r - was.r), std::abs(now.g - was.g), std::abs(now.b - was.b)});
      covered += diff > kCoverTolerance;
    }
    if (!ratios.empty()) {
      auto at = ratios.begin() + static_cast<std::ptrdiff_t>(kContrastShare * (ratios.size() - 1));
      std::nth_element(ratios.begin(), at, ratios.end());
      p.label.contrast = *at;
      p.label.covered = double(covered) / p.glyph.size();
    }
    labels.push_back(std::move(p.label));
  }
  return labels;
}

}  // namespace

double contrastRatio(Color a, Color b) {
  double la = luminance(a), lb = luminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05) / (lb + 0.05);
}

std::vector<std::string> layoutProblems(const rt::Stage& stage, std::optional<Rect> banner) {
  std::vector<std::string> problems;

  if (banner) {
    std::set<const Clip*> under;
    for (double y = banner->y; y <= banner->bottom(); y += kProbeStep) {
      for (double x = banner->x; x <= banner->right(); x += kProbeStep) {
        const Clip* c = controlAt(stage.targetAt({x, y}));
        if (c && under.insert(c).second) {
          char at[48];
          std::snprintf(at, sizeof at, " (%.0f,%.0f)", x, y);
          problems.push_back("the control " + pathOf(c) + " takes a tap under the banner, at" + at);
        }
      }
    }
  }

  rt::RecordingRenderer rec;
  rt::renderStage(stage, rec);
  std::vector<const rt::RecordedEntry*> draws;
  std::vector<Rect> boxes;
  Color background{0, 0, 0, 255};
  for (const auto& e : rec.entries()) {
    if (e.kind == rt::RecordedEntry::Kind::BeginFrame) background = e.background;
    if (e.kind != rt::RecordedEntry::Kind::Draw) continue;
    // The ripple that answers a tap passes over whatever it lands on for a
    // moment and takes no input: it is not part of the screen's layout.
    if (dynamic_cast<const RippleMark*>(e.clip)) continue;
    draws.push_back(&e);
    boxes.push_back(stageBoxOf(e));
  }
  const std::vector<Label> labels = readLabels(stage, draws, background);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const Label& l = labels[i];
    if (l.contrast < kMinContrast) {
      problems.push_back(named(l) + " has a contrast of " + ratio(l.contrast) + " against what is behind it");
    }
    if (l.covered > kMaxCoveredShare) {
      problems.push_back(named(l) + " is " + std::to_string(std::lround(l.covered * 100)) +
                         " % covered by what is drawn over it");
    }
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const Label& o = labels[j];
      // The same words twice from one clip: a shadow under its text.
      if (o.clip == l.clip && o.text == l.text) continue;
      if (overlaps(l.ink, o.ink)) problems.push_back(named(l) + " overlaps " + named(o));
    }
    // The controls its letters lie on (the topmost art under them) or that
    // are drawn over them, other than its own, one it sits in, or a tap
    // area of its own clip (the dial a digit is painted on).
    std::set<const Clip*> met;
    auto note = [&](const Clip* c) {
      if (within(l.clip, c) || within(c, l.clip) || !met.insert(c).second) return;
      problems.push_back(named(l) + " overlaps the control " + pathOf(c));
    };
    const Rect ink = l.ink.inflated(-kOverlapSlack);
    for (double y = ink.y; y <= ink.bottom(); y += kProbeStep) {
      for (double x = ink.x; x <= ink.right(); x += kProbeStep) {
        controlsAt(draws, boxes, 0, l.index, {x, y}, true, note);
        controlsAt(draws, boxes, l.index + 1, draws.size(), {x, y}, false, note);
      }
    }
  }
  return problems;
}

}  // namespace velmora::playtest
