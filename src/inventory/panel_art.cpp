/*
 * Paints the examine panel's pictures, each built from its arguments alone, so the caller chooses
 * frame, progress and words. The four content pictures begin with the same disc of radius kHalf
 * and layer the rest over it, so the order of calls is the order of depth. opening and rested
 * share kRestedAt and kRestedSize, so the item ends its move exactly where the resting picture
 * puts it.
 */
#include "inventory/panel_art.h"

#include <cmath>

#include "art/item_art.h"
#include "art/art.h"
#include "runtime/words.h"

namespace velmora::panelart {

namespace {

constexpr Point kRestedAt{-58, 6};
constexpr double kRestedSize = 118;
const Color kDash = Color::rgb(0x8a6d3b, 0.9);

double clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

void dashedRing(rt::Drawing& d, Point c, double r, Color colour, int dashes, double width) {
  for (int i = 0; i < dashes; ++i) {
    // Each dash fills half of its step: with 18 dashes a step is 20 degrees, 10 drawn and 10 left
    // open.
    const double a0 = 2 * M_PI * i / dashes, a1 = a0 + M_PI / dashes;
    std::vector<Point> arc;
    for (int k = 0; k <= 4; ++k) {
      const double a = a0 + (a1 - a0) * k / 4;
      arc.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    d.line(std::move(arc), rt::Stroke{colour, width});
  }
}

// Rays of light around `c`, `len` long.
void burst(rt::Drawing& d, Point c, double inner, double len, Color glow) {
  for (int i = 0; i < 12; ++i) {
    const double a = 2 * M_PI * i / 12 + 0.13;
    d.line({{c.x + inner * std::cos(a), c.y + inner * std::sin(a)},
            {c.x + (inner + len) * std::cos(a), c.y + (inner + len) * std::sin(a)}},
           rt::Stroke{glow.withAlpha(0.75), 6});
  }
}

}  // namespace

void hint(rt::Drawing& d, const std::string& text) {
  // Without this an empty text would still leave a dark band.
  if (text.empty()) return;
  // A longer line widens its band, up to 12 short of the sheet's sides.
  const double w = art::tagWidth(text, 15, true, 12, 340, 392);
  d.roundRect(rt::Rect::of(-w / 2, 99, w, 22), 11, Color::rgb(0x1f1a17, 0.78));
  d.text(text, rt::Rect::of(-w / 2, 100, w, 20), 15, art::kPaper, rt::TextAlign::Center, true);
}

void waitingForTap(rt::Drawing& d, int item, const std::string& text, int frame, Point at, double size) {
  d.circle({0, 0}, kHalf, Color::rgb(0xe8dcc0));
  art::item(d, item, size, at);
  // A badge at the item's lower right corner: this can be tapped.
  const Point b{at.x + size * 0.34, at.y + size * 0.33};
  // The badge's radius stays between 23 and 27, whatever the frame number.
  const double pulse = 1 + 0.08 * std::sin(frame);
  d.circle(b, 25 * pulse, art::kGo, rt::Stroke{art::kGoEdge, 3});
  d.text(rt::tr("panel.tap_badge"), rt::Rect::of(b.x - 25, b.y - 10, 50, 20), 16, art::kSnow, rt::TextAlign::Center,
         true);
  hint(d, text);
}

void waitingForItem(rt::Drawing& d, int item, const std::string& text) {
  d.circle({0, 0}, kHalf, Color::rgb(0xe8dcc0));
  art::item(d, item, kBig);
  dashedRing(d, {0, 0}, kHalf - 4, kDash, 18, 4);
  // A socket badge: an empty dashed slot with a plus, "something goes here".
  const Point b{68, -66};
  d.circle(b, 24, Color::rgb(0xfff8e7), rt::Stroke{kDash, 2});
  dashedRing(d, b, 15, kDash, 8, 2.5);
  d.line({{b.x - 7, b.y}, {b.x + 7, b.y}}, rt::Stroke{kDash, 3});
  d.line({{b.x, b.y - 7}, {b.x, b.y + 7}}, rt::Stroke{kDash, 3});
  hint(d, text);
}

void opening(rt::Drawing& d, int item, int opener, Color glow, const std::vector<int>& offers,
             const std::vector<Point>& offerAt, double t, art::Look opened) {
  d.circle({0, 0}, kHalf, Color::rgb(0xe8dcc0));
  // 0..0.35: the opener sinks in (or the item wobbles); 0.35..0.6: the
  // burst; 0.6..1: the item moves aside and the offers rise to their place.
  const double shake = t < 0.35 ? std::sin(t * 60) * 7 * (1 - t / 0.35) : 0;
  // The move overlaps the burst: it starts at t 0.55, and at 0.775 settle is 0.5, which makes the
  // item 154 in size, halfway from 190 to 118.
  const double settle = clamp01((t - 0.55) / 0.45);
  // With nothing to offer, the item needs no room beside it and stays centred at full size.
  const Point at = lerp({shake, 0}, offers.empty() ? Point{0, 0} : kRestedAt, settle);
  const double size = kBig + (offers.empty() ? 0 : (kRestedSize - kBig) * settle);
  const double glowT = clamp01((t - 0.3) / 0.3);
  if (glowT > 0) {
    d.circle(at, size * (0.35 + 0.25 * glowT), glow.withAlpha(0.25 + 0.35 * glowT));
    burst(d, at, size * 0.45, 10 + 30 * glowT * (1 - settle * 0.5), glow);
  }
  // The look changes at t 0.45, halfway through the growing glow, so the light covers the switch.
  art::item(d, item, size, at, glowT >= 0.5 ? opened : art::Look::Usual);
  // The opener shrinks from 70 to 28 while sinking, rests briefly in the middle, then is no longer
  // drawn from 0.4 on.
  if (opener && t < 0.4) {
    const double sink = clamp01(t / 0.35);
    art::item(d, opener, 70 * (1 - 0.6 * sink), lerp({70, -70}, {0, 0}, sink));
  }
  // Offers and places are paired by index; the shorter list ends the loop.
  for (std::size_t k = 0; k < offers.size() && k < offerAt.size(); ++k) {
    if (settle <= 0) continue;
    // Each offer starts from the item's current, moving centre and reaches its own place at full
    // kOffer size when settle is 1.
    art::item(d, offers[k], kOffer * (0.4 + 0.6 * settle), lerp(at, offerAt[k], settle));
  }
}

void rested(rt::Drawing& d, int item, Color glow, const std::string& text, art::Look look) {
  d.circle({0, 0}, kHalf, Color::rgb(0xe8dcc0));
  d.circle(kRestedAt, kRestedSize * 0.55, glow.withAlpha(0.45));
  art::item(d, item, kRestedSize, kRestedAt, look);
  hint(d, text);
}

}  // namespace velmora::panelart
