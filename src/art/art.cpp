/*
 * Draws shared controls and scenery by layering flat shapes, so within each function the later
 * calls cover the earlier ones. Nothing is kept between calls: position, size and colours come
 * from the arguments and the palette. The button's shine and the gradient's bands get their
 * in-between colours from the same linear blend.
 */
#include "art/art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/text_measure.h"

namespace velmora::art {

namespace {
// Blends each channel, alpha included, in int so that it can fall as well as rise; `t` must stay
// within 0..1 or the narrowing to a byte can wrap. From 35 to 255 at 0.2 gives 79.
Color mix(Color a, Color b, double t) {
  auto m = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
  return Color{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}
}  // namespace

namespace {
// Between a button's end and its label.
constexpr double kLabelPad = 12;
}  // namespace

void button(Drawing& d, double w, double h, const std::string& label, Color body, Color edge, bool enabled,
            double textSize) {
  Rect r = Rect::of(-w / 2, -h / 2, w, h);
  double radius = h / 2.5;
  // The label sits in the middle of the body, enabled or not, clear of its
  // rounded ends; a label too long for that is set smaller.
  const Rect labelBox = Rect::of(r.x + kLabelPad, r.y + (h - textSize * 1.2) / 2, w - 2 * kLabelPad, textSize * 1.3);
  if (!enabled) {
    d.roundRect(r, radius, kDisabledBody, rt::Stroke{kInactiveEdge, 2});
    d.text(label, labelBox, textSize, kDisabledLabel, rt::TextAlign::Center, true, true);
    return;
  }
  // The lip goes first, so the body hides all but its lowest 5 units, which reach below the
  // nominal height.
  d.roundRect(Rect::of(r.x, r.y + 5, w, h), radius, edge);
  d.roundRect(r, radius, body, rt::Stroke{edge, 2});
  // The shine keeps to the top edge, above the label.
  d.roundRect(Rect::of(r.x + 10, r.y + 4, w - 20, h * 0.16), h * 0.08, mix(body, kSnow, 0.2));
  d.text(label, labelBox, textSize, kSnow, rt::TextAlign::Center, true, true);
}

double tagWidth(const std::string& words, double size, bool bold, double pad, double least, double most) {
  // `least` must not exceed `most`, as std::clamp requires. A text 50.3 wide with `pad` 12 gives
  // 51 + 24 = 75.
  return std::clamp(std::ceil(rt::textWidth(words, size, bold)) + 2 * pad, least, most);
}

void star(Drawing& d, double cx, double cy, double outer, double inner, Color fill, Color edge) {
  std::vector<rt::Point> pts;
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + i * M_PI / 5;
    double rad = i % 2 == 0 ? outer : inner;
    pts.push_back({cx + rad * std::cos(a), cy + rad * std::sin(a)});
  }
  d.polygon(pts, fill, rt::Stroke{edge, 2});
}

void paperPanel(Drawing& d, Rect r) {
  d.roundRect(Rect::of(r.x + 4, r.y + 6, r.w, r.h), 18, Color::rgb(0x000000, 0.35));
  d.roundRect(r, 18, kPaper, rt::Stroke{Color::rgb(0xb89f74), 3});
}

void gradient(Drawing& d, Rect r, Color top, Color bottom, int bands) {
  double bh = r.h / bands;
  for (int i = 0; i < bands; ++i) {
    // Each band is one unit taller so that no seam shows; the last overhangs `r` by that unit.
    // Dividing by `bands - 1` makes the last band exactly `bottom`.
    d.rect(Rect::of(r.x, r.y + i * bh, r.w, bh + 1), mix(top, bottom, bands > 1 ? double(i) / (bands - 1) : 0));
  }
}

void snowyPine(Drawing& d, rt::Point foot, double h) {
  d.rect(Rect::of(foot.x - h * 0.05, foot.y - h * 0.16, h * 0.1, h * 0.16), Color::rgb(0x3b2a1a));
  for (int tier = 0; tier < 3; ++tier) {
    // Bases rise by 0.26h while tiers are 0.36h tall, so each overlaps the one below.
    const double base = foot.y - h * (0.14 + 0.26 * tier), half = h * (0.34 - 0.08 * tier);
    d.polygon({{foot.x - half, base}, {foot.x + half, base}, {foot.x, base - h * 0.36}}, Color::rgb(0x1f4d3a));
    d.polygon({{foot.x - half * 0.55, base - h * 0.16}, {foot.x + half * 0.55, base - h * 0.16}, {foot.x, base - h * 0.36}},
              Color::rgb(0xf1f5fb));
  }
}

}  // namespace velmora::art
