#include "layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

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

// Grid steps of the pointer probes, in design units: over the whole canvas
// for the controls' reach, finer inside the banner.
constexpr int kProbeStep = 4;
constexpr int kBannerProbeStep = 2;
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

// The box of the probe points at which a tap reaches each control, the
// control itself or anything inside it.
std::map<const Clip*, Rect> controlReach(const rt::Stage& stage) {
  std::map<const Clip*, Rect> reach;
  for (int y = 0; y < stage.height(); y += kProbeStep) {
    for (int x = 0; x < stage.width(); x += kProbeStep) {
      const Point p{x + 0.5, y + 0.5};
      for (const Clip* c = controlAt(stage.targetAt(p)); c; c = controlAt(c->parent())) {
        Rect& r = reach[c];
        r = r.united(Rect::of(p.x - kProbeStep / 2.0, p.y - kProbeStep / 2.0, kProbeStep, kProbeStep));
      }
    }
  }
  return reach;
}

bool overlaps(const Rect& a, const Rect& b) {
  return a.inflated(-kOverlapSlack).intersects(b.inflated(-kOverlapSlack));
}

// Draws the recorded stream into a canvas, label by label: the pixels
// behind each label, the label's own glyphs, and what was drawn over it.
std::vector<Label> readLabels(const rt::Stage& stage, const std::vector<rt::RecordedEntry>& entries) {
  std::vector<const rt::RecordedEntry*> draws;
  Color background{0, 0, 0, 255};
  for (const auto& e : entries) {
    if (e.kind == rt::RecordedEntry::Kind::Draw) draws.push_back(&e);
    if (e.kind == rt::RecordedEntry::Kind::BeginFrame) background = e.background;
  }
  // Labels under a later layer over the whole canvas are not read.
  std::vector<bool> underLayer(draws.size(), false);
  bool layerAbove = false;
  for (std::size_t i = draws.size(); i-- > 0;) {
    underLayer[i] = layerAbove;
    layerAbove = layerAbove || coversCanvas(*draws[i], stage);
  }

  const int w = static_cast<int>(stage.width()), h = static_cast<int>(stage.height());
  rt::SoftwareCanvas canvas(w, h), maskCanvas(w, h);
  rt::PixelData behind(w, h), drawn(w, h), mask(w, h);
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
    rt::Renderer& m = maskCanvas.renderer();
    m.beginFrame(w, h, Color{0, 0, 0, 255});
    m.draw(white, e.matrix, 1);
    m.endFrame();
    maskCanvas.readInto(mask);
    canvas.readInto(behind);
    r.draw(e.command, e.matrix, e.alpha);
    canvas.readInto(drawn);

    Pending p;
    p.label.text = white.text;
    p.label.clip = e.clip;
    p.colour = colour;
    p.alpha = e.alpha * colour.a / 255.0;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int cover = mask.at(x, y).r;
        if (cover < 64) continue;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        if (cover < kGlyphCoverage) continue;
        p.glyph.push_back({x, y});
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
  const std::map<const Clip*, Rect> reach = controlReach(stage);

  if (banner) {
    std::set<const Clip*> under;
    for (double y = banner->y; y <= banner->bottom(); y += kBannerProbeStep) {
      for (double x = banner->x; x <= banner->right(); x += kBannerProbeStep) {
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
  const std::vector<Label> labels = readLabels(stage, rec.entries());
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
    for (const auto& [control, box] : reach) {
      // Its own control, one it sits in, or a tap area of its own clip
      // (the dial a digit is painted on).
      if (within(l.clip, control) || within(control, l.clip)) continue;
      if (overlaps(l.ink, box)) problems.push_back(named(l) + " overlaps the control " + pathOf(control));
    }
  }
  return problems;
}

}  // namespace velmora::playtest
