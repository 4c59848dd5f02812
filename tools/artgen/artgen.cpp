// Draws the title screen's background pictures: three winter scenes made
// from gradients and noise (pixel math) and from the game's own drawing
// commands (polygons, circles, filtered groups) through the software
// renderer. Fixed seeds, so every build draws the same pictures.
//
//   velmora_artgen <output directory>
//
// writes winter_dusk.png, winter_night.png and frozen_lake.png, 1200 x 720
// (the 5:3 of the design canvas, with room to spare for larger screens).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/software_canvas.h"
#include "runtime/drawing.h"

namespace {

using namespace velmora::rt;

// The scenes place many things by fixed pixel positions, such as the cabin at (760, 600), so
// changing the size does not rescale them. The width must also stay a multiple of 8 for hills().
constexpr int kW = 1200, kH = 720;

Color mix(Color a, Color b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  // Works in int, so the difference may be negative when a channel gets darker. The result is
  // rounded, not cut: half way from 0 to 255 gives 128. Alpha is mixed like the colours.
  auto ch = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
  return Color{ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// A colour ramp: stops at fractions 0..1 of the picture's height.
struct Stop {
  // Stops must be listed with strictly rising fractions, as ramp() divides by the distance between
  // neighbours.
  double at;
  Color color;
};

Color ramp(const std::vector<Stop>& stops, double t) {
  // Needs at least one stop. Above the first stop and below the last the colour stays flat.
  if (t <= stops.front().at) return stops.front().color;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      double u = (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
      // Smoothstep instead of a straight blend: the slope is zero at each stop, so no edge shows
      // where two stretches meet. A quarter of the way between stops, u = 0.25 gives 0.156.
      return mix(stops[i - 1].color, stops[i].color, u * u * (3 - 2 * u));
    }
  }
  return stops.back().color;
}

// The sky: a vertical ramp, a soft radial glow and a little noise against banding.
PixelData sky(const std::vector<Stop>& stops, Point glowAt, double glowRadius, Color glow, std::mt19937& rng) {
  PixelData p(kW, kH);
  std::uniform_real_distribution<double> jitter(-1.2, 1.2);
  for (int y = 0; y < kH; ++y) {
    Color row = ramp(stops, static_cast<double>(y) / kH);
    for (int x = 0; x < kW; ++x) {
      // Vertical distance counts 1.6 times, which makes the glow an ellipse wider than it is high.
      // With a radius of 420, d reaches 1 at 420 pixels to the side but at 262.5 up or down.
      double d = std::hypot(x - glowAt.x, (y - glowAt.y) * 1.6) / glowRadius;
      // The glow's alpha serves as its strength at the centre, not as transparency; the finished
      // pixel is opaque. At d = 1 about 8% of that strength is left.
      Color c = mix(row, glow, glow.a / 255.0 * std::exp(-d * d * 2.5));
      // One value is shared by the three channels, so the noise changes brightness without
      // tinting. It is drawn from the scene's own generator, so another number of draws here would
      // also change the ridges and trees painted afterwards.
      double n = jitter(rng);
      // Clamped before the cast, because converting a double outside 0..255 to a byte is
      // undefined.
      auto sh = [n](int v) { return static_cast<std::uint8_t>(std::clamp(v + n, 0.0, 255.0)); };
      p.set(x, y, Color{sh(c.r), sh(c.g), sh(c.b), 255});
    }
  }
  return p;
}

// A mountain ridge by midpoint displacement, as the top edge of a polygon
// closed along the bottom of the picture.
std::vector<Point> ridge(double base, double rough, double lift, std::mt19937& rng, int level = 7) {
  // The two end points. y grows downwards, so subtracting lift raises them: base 390 and lift 150
  // give 345 and 285.
  std::vector<double> h = {base - lift * 0.3, base - lift * 0.7};
  std::uniform_real_distribution<double> u(-1, 1);
  double amp = lift;
  // Each pass puts a shifted midpoint between neighbours, turning n points into 2n - 1. Seven
  // passes make 129 points, 9.375 pixels apart at this width.
  for (int l = 0; l < level; ++l) {
    std::vector<double> next;
    for (std::size_t i = 0; i + 1 < h.size(); ++i) {
      next.push_back(h[i]);
      next.push_back((h[i] + h[i + 1]) / 2 + u(rng) * amp);
    }
    next.push_back(h.back());
    h.swap(next);
    // A smaller rough makes the fine detail fade faster and the ridge smoother. The first pass
    // shifts by up to the full lift, the second by up to lift * rough.
    amp *= rough;
  }
  std::vector<Point> pts;
  for (std::size_t i = 0; i < h.size(); ++i) pts.push_back({kW * static_cast<double>(i) / (h.size() - 1), h[i]});
  return pts;
}

// The top edge must run from left to right. The bottom right corner then comes before the bottom
// left one, and the outline does not cross itself.
std::vector<Point> closedBelow(std::vector<Point> top) {
  top.push_back({kW, kH});
  top.push_back({0, kH});
  return top;
}

// Snow on the peaks: a band under the ridge line, `depth` thick at the
// highest peak and thinning to nothing at the snow line, which lies
// `fraction` of the way from the highest peak to the lowest saddle; its
// lower edge is ragged.
std::vector<Point> snowCaps(const std::vector<Point>& top, double depth, double fraction) {
  // The smallest y is the highest peak. The iterators point into top, which must not be empty and
  // is left unchanged while pts grows.
  auto [lo, hi] = std::minmax_element(top.begin(), top.end(), [](Point a, Point b) { return a.y < b.y; });
  const double snowLine = lo->y + (hi->y - lo->y) * fraction;
  std::vector<Point> pts = top;
  // Walks the ridge backwards, so that the upper edge from left to right and the lower edge from
  // right to left form one closed band.
  for (auto it = top.rbegin(); it != top.rend(); ++it) {
    // 1 at the highest peak, 0 at the snow line and anywhere lower, where both edges coincide and
    // the band has no area. The lower bound of 1 on the divisor keeps a flat ridge from dividing
    // by zero.
    double t = std::clamp((snowLine - it->y) / std::max(1.0, snowLine - lo->y), 0.0, 1.0);
    // Stays between 0.5 and 1, so it can thin the band but never make it thicker than depth. It
    // depends on x alone and uses no random draws.
    double ragged = 0.75 + 0.25 * std::sin(it->x * 0.09) * std::sin(it->x * 0.023 + 1.3);
    pts.push_back({it->x, it->y + depth * std::sqrt(t) * ragged});
  }
  return pts;
}

// Rolling snow hills: a sum of sines.
std::vector<Point> hills(double base, double a1, double f1, double a2, double f2, double phase) {
  std::vector<Point> pts;
  // Steps of 8 reach 1200 exactly, so the last point sits on the right edge. A width that is not a
  // multiple of 8 would leave the surface short of it.
  for (int x = 0; x <= kW; x += 8) {
    // t covers 0 to 1 over the width, so f1 and f2 are radians across the whole picture: 5 is
    // about 0.8 of a wave. The surface stays within a1 + a2 of base.
    double t = x / static_cast<double>(kW);
    pts.push_back({static_cast<double>(x), base + a1 * std::sin(t * f1 + phase) + a2 * std::sin(t * f2 + phase * 2.3)});
  }
  return closedBelow(pts);
}

struct Painter {
  Renderer& r;
  void add(const Drawing& d, double alpha = 1) {
    for (const auto& c : d.commands()) r.draw(c, Matrix{}, alpha);
  }
  void fill(std::vector<Point> pts, Color c, double alpha = 1) { add(Drawing().polygon(std::move(pts), c), alpha); }
  void disc(Point at, double radius, Color c, double alpha = 1) { add(Drawing().circle(at, radius, c), alpha); }
  // What body draws is filtered together as one layer. Begin and end are paired here, so callers
  // cannot leave a group open.
  void group(FilterList filters, const std::function<void()>& body) {
    r.beginGroup(filters);
    body();
    r.endGroup();
  }
};

// A pine of three to five tiers with snow lying on the left of each tier.
void pine(Painter& p, double x, double base, double height, Color wood, Color needles, Color snow) {
  // The count goes round rather than growing with height: 50 gives three tiers, 110 four, 170
  // five, and 200 three again.
  const int tiers = 3 + static_cast<int>(height / 60) % 3;
  const double trunk = height * 0.12;
  p.add(Drawing().rect(Rect::of(x - height * 0.03, base - trunk, height * 0.06, trunk), wood));
  // Tiers overlap by a quarter, so n of them stand 0.75n + 0.25 tier heights tall. Solving for the
  // tier height puts the tip exactly at base - height.
  double tierH = (height - trunk) / (tiers * 0.75 + 0.25);
  for (int k = 0; k < tiers; ++k) {
    double y = base - trunk - k * tierH * 0.75;
    // Each tier is narrower than the one below by 18% of the lowest width. At five tiers the top
    // one still has 28%; the formula would go negative from the seventh tier on.
    double w = height * 0.42 * (1 - 0.18 * k);
    p.fill({{x - w / 2, y}, {x + w / 2, y}, {x, y - tierH}}, needles);
    p.fill({{x - w / 2, y}, {x - w * 0.05, y - tierH * 0.5}, {x, y - tierH * 0.92}, {x - w * 0.12, y - tierH * 0.35},
            {x - w * 0.2, y - 2}},
           snow, 0.85);
  }
}

void forest(Painter& p, std::mt19937& rng, double base, double minH, double maxH, int count, Color wood, Color needles,
            Color snow) {
  // Trunks may stand up to 20 pixels outside the picture, so that trees are also cut by its edges
  // instead of thinning out there.
  std::uniform_real_distribution<double> ux(-20, kW + 20), uh(minH, maxH), ub(-6, 6);
  std::vector<std::pair<double, double>> trees;
  for (int i = 0; i < count; ++i) trees.push_back({ux(rng), uh(rng)});
  // Short trees are painted first, so taller ones cover them and seem nearer.
  std::sort(trees.begin(), trees.end(), [](auto& a, auto& b) { return a.second < b.second; });
  // Taller trees also stand a little lower: with minH 50, one of 110 is moved down by 9 pixels.
  // The random offset is drawn after sorting, so the sort order is part of what fixes the picture.
  for (auto& [x, h] : trees) pine(p, x, base + ub(rng) + (h - minH) * 0.15, h, wood, needles, snow);
}

void specks(Painter& p, std::mt19937& rng, double top, int count, Color c) {
  std::uniform_real_distribution<double> ux(0, kW), uy(top, kH), ur(0.6, 1.8), ua(0.2, 0.7);
  for (int i = 0; i < count; ++i) {
    // Drawn one by one: the order in which a call's arguments are worked
    // out is the compiler's, and every build must make the same pictures.
    const Point at{ux(rng), uy(rng)};
    const double r = ur(rng);
    const double a = ua(rng);
    p.disc(at, r, c, a);
  }
}

// x is the left wall and base the foot of the wall; heights are subtracted from base. The order of
// painting matters, as each part covers some of what came before.
void cabin(Painter& p, double x, double base) {
  const Color wall = Color::rgb(0x4a3328), roof = Color::rgb(0x2b2230), snow = Color::rgb(0xf2f5fb);
  p.add(Drawing().rect(Rect::of(x, base - 70, 120, 70), wall));
  // The eaves reach 14 pixels past the 120 pixel wall on both sides.
  p.fill({{x - 14, base - 66}, {x + 60, base - 118}, {x + 134, base - 66}}, roof);
  // The snow follows the roof as a bent strip. At the top it runs from 4 pixels above the roof's
  // peak to 8 below it, so it hides the roof's upper edge.
  p.fill({{x - 16, base - 64}, {x + 60, base - 122}, {x + 136, base - 64}, {x + 126, base - 60}, {x + 60, base - 110},
          {x - 6, base - 60}},
         snow);
  p.add(Drawing().rect(Rect::of(x + 86, base - 136, 14, 40), Color::rgb(0x3a2a2a)));
  // The lit window glows into the dusk.
  p.group({GlowFilter{Color::rgb(0xffb648), 0.9, 28, 28, 2, 2}},
          [&] { p.add(Drawing().rect(Rect::of(x + 22, base - 50, 26, 24), Color::rgb(0xffd27a))); });
  // The window bars are drawn after the group, so they stay sharp and dark and are not part of the
  // glow.
  p.add(Drawing().rect(Rect::of(x + 34, base - 50, 2, 24), wall).rect(Rect::of(x + 22, base - 39, 26, 2), wall));
  // This drift runs across the whole picture and down to its bottom, not just along the wall. It
  // hides the cabin's foot and whatever was painted below about base, including earlier specks.
  p.fill(hills(base + 4, 3, 9, 2, 23, 0.4), Color::rgb(0xe4eaf5));
}

// Painted from back to front, with the calls that draw random numbers in a fixed order. Moving one
// of them changes the shapes that follow, even where nothing overlaps.
void winterDusk(Painter& p, std::mt19937& rng) {
  auto far = ridge(390, 0.55, 150, rng);
  // Just the far range and its snow go through the blur, as one layer; the nearer range and the
  // trees stay sharp.
  p.group({BlurFilter{3, 3, 2}}, [&] {
    p.fill(closedBelow(far), Color::rgb(0x8d86ad));
    p.fill(snowCaps(far, 40, 0.45), Color::rgb(0xf1d6d8), 0.8);
  });
  auto mid = ridge(455, 0.5, 110, rng);
  p.fill(closedBelow(mid), Color::rgb(0x5b5a85));
  p.fill(snowCaps(mid, 22, 0.4), Color::rgb(0xd9c6d8), 0.7);
  forest(p, rng, 520, 50, 110, 70, Color::rgb(0x1e2036), Color::rgb(0x262b4a), Color::rgb(0xc8c3dc));
  p.fill(hills(540, 14, 5, 6, 17, 1.1), Color::rgb(0xb9bedb));
  p.fill(hills(585, 18, 4, 7, 13, 2.0), Color::rgb(0xe6e4f0));
  specks(p, rng, 560, 300, Color::rgb(0xffffff));
  // Placed between two hills: it covers the slope at 585, and the foreground hill around 650 then
  // covers the ground in front of it.
  cabin(p, 760, 600);
  p.fill(hills(650, 20, 3, 8, 11, 0.2), Color::rgb(0xf6f2f4));
  specks(p, rng, 640, 200, Color::rgb(0xffffff));
  forest(p, rng, 700, 160, 260, 5, Color::rgb(0x24192a), Color::rgb(0x1b1d33), Color::rgb(0xe9e3f0));
}

void winterNight(Painter& p, std::mt19937& rng) {
  std::uniform_real_distribution<double> ux(0, kW), uy(0, kH * 0.6), ua(0.15, 0.9), big(0, 1);
  for (int i = 0; i < 420; ++i) {
    Point at{ux(rng), uy(rng)};
    // Stars fade towards the horizon. The factor is 1 at the top and 0.2 at y = 432, the lowest a
    // star can be, so it never reaches zero.
    double a = ua(rng) * (1 - at.y / (kH * 0.75));
    // About 3 in 100 stars get a glow. The others draw a second number for their size, with about
    // one in five larger, so the number of draws depends on the branch taken.
    if (big(rng) > 0.97) {
      p.group({GlowFilter{Color::rgb(0xbcd0ff), 0.8, 8, 8, 2, 2}}, [&] { p.disc(at, 1.6, Color::rgb(0xffffff), a); });
    } else {
      p.disc(at, big(rng) > 0.8 ? 1.2 : 0.8, Color::rgb(0xe8efff), a);
    }
  }
  // The moon stands left of the title's name plate, clear of it.
  const Point moon{190, 120};
  // Painted after the stars, so those behind the moon are covered by its opaque disc.
  p.group({GlowFilter{Color::rgb(0xdde6ff), 0.7, 60, 60, 1.5, 2}},
          [&] { p.disc(moon, 46, Color::rgb(0xf6f3e4)); });
  // Both spots lie well inside the moon: the farther one reaches about 29 pixels from its centre,
  // against a radius of 46.
  p.disc({moon.x - 12, moon.y - 10}, 9, Color::rgb(0xe2dfcf));
  p.disc({moon.x + 15, moon.y + 18}, 6, Color::rgb(0xe6e2d2));
  auto far = ridge(420, 0.55, 120, rng);
  p.fill(closedBelow(far), Color::rgb(0x26355e));
  p.fill(snowCaps(far, 35, 0.45), Color::rgb(0x8fa3cf), 0.8);
  p.fill(hills(500, 22, 4, 9, 15, 0.7), Color::rgb(0x4a5f93));
  forest(p, rng, 530, 40, 90, 60, Color::rgb(0x0b1024), Color::rgb(0x101a36), Color::rgb(0x8ea2cc));
  p.fill(hills(570, 26, 3, 10, 12, 2.4), Color::rgb(0x7d92c4));
  p.fill(hills(640, 24, 2.5, 8, 9, 4.0), Color::rgb(0xc3d1ee));
  forest(p, rng, 700, 170, 300, 6, Color::rgb(0x0b0f20), Color::rgb(0x0c142c), Color::rgb(0xb2c3e6));
  // Here the specks come last and also fall in front of the big trees, unlike in the dusk scene,
  // where those trees are painted over them.
  specks(p, rng, 600, 400, Color::rgb(0xffffff));
}

void frozenLake(Painter& p, std::mt19937& rng) {
  std::uniform_real_distribution<double> ux(0, kW), uy(40, 150), us(60, 150);
  // Each cloud is a flat ellipse with a smaller one up and to the right of it. The blur works on
  // the nine clouds together, so their edges melt into each other.
  p.group({BlurFilter{24, 24, 2}}, [&] {
    for (int i = 0; i < 9; ++i) {
      Point at{ux(rng), uy(rng)};
      double s = us(rng);
      p.add(Drawing().ellipse(at, s, s * 0.35, Color::rgb(0xffffff)).ellipse({at.x + s * 0.5, at.y - s * 0.15}, s * 0.6,
                                                                                s * 0.3, Color::rgb(0xffffff)),
            0.6);
    }
  });
  auto far = ridge(400, 0.55, 170, rng);
  p.fill(closedBelow(far), Color::rgb(0x9fb3cd));
  p.fill(snowCaps(far, 70, 0.55), Color::rgb(0xf7fbff), 0.95);
  // The ice: pale band with the mountains mirrored faintly in it.
  p.add(Drawing().rect(Rect::of(0, 430, kW, 190), Color::rgb(0xc9dcea)));
  std::vector<Point> mirrored;
  // Reflects the ridge about the shore line at y = 430 and flattens it to 60%: a peak at 330, 100
  // above the line, lands at 490.
  for (const auto& q : far) mirrored.push_back({q.x, 430 + (430 - q.y) * 0.6});
  // Closes the outline along the shore line, right corner first, since the ridge points end on the
  // right.
  mirrored.push_back({kW, 430});
  mirrored.push_back({0, 430});
  p.fill(mirrored, Color::rgb(0x8ea6c2), 0.35);
  std::uniform_real_distribution<double> lx(0, kW), ly(440, 600), lw(80, 320);
  for (int i = 0; i < 30; ++i) {
    // x and y are separate declarations and so are drawn in a fixed order, as the pictures must
    // not depend on the compiler.
    double x = lx(rng), y = ly(rng);
    p.add(Drawing().line({{x, y}, {x + lw(rng), y + 1}}, Stroke{Color::rgb(0xf2f8fc), 1.5}), 0.5);
  }
  // Snow banks and pines along both shores.
  p.fill(hills(440, 10, 6, 4, 19, 0.3), Color::rgb(0xeef4fa), 1);
  // hills() fills down to the bottom of the picture, so the bank just painted has covered the ice.
  // This brings the ice back from 470 to 630 and leaves the bank as a strip above it. The
  // reflection is then laid on again, more faintly.
  p.add(Drawing().rect(Rect::of(0, 470, kW, 160), Color::rgb(0xc9dcea)));
  p.fill(mirrored, Color::rgb(0x8ea6c2), 0.2);
  forest(p, rng, 455, 40, 80, 40, Color::rgb(0x2c2a2a), Color::rgb(0x1f3b3d), Color::rgb(0xf1f6fa));
  p.fill(hills(640, 26, 3, 10, 14, 1.7), Color::rgb(0xf4f8fc));
  forest(p, rng, 700, 180, 300, 6, Color::rgb(0x2a2323), Color::rgb(0x183132), Color::rgb(0xf7fbff));
  specks(p, rng, 620, 300, Color::rgb(0xb8cce0));
}

struct Scene {
  const char* file;
  std::vector<Stop> sky;
  Point glowAt;
  double glowRadius;
  Color glow;
  // Gets the generator as sky() left it, so a scene's shapes depend on the seed and on the draws
  // made for its sky.
  void (*paint)(Painter&, std::mt19937&);
  unsigned seed;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output directory>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  // This overload does not throw and ec is not looked at. A folder that could not be made shows up
  // later, when saving the picture fails and names its path.
  std::filesystem::create_directories(out, ec);
  const Scene scenes[] = {
      {"winter_dusk.png",
       {{0, Color::rgb(0x191c3c)}, {0.32, Color::rgb(0x4b3f78)}, {0.55, Color::rgb(0xd98a86)}, {0.7, Color::rgb(0xf6c08e)}},
       {380, 470},
       420,
       Color::rgb(0xffd6a0, 0.7),
       winterDusk,
       11},
      {"winter_night.png",
       {{0, Color::rgb(0x03061a)}, {0.45, Color::rgb(0x0f1c45)}, {0.7, Color::rgb(0x2a3f78)}},
       {880, 140},
       520,
       Color::rgb(0x3a4f8a, 0.6),
       winterNight,
       23},
      {"frozen_lake.png",
       {{0, Color::rgb(0x7fb0de)}, {0.4, Color::rgb(0xb9d6ef)}, {0.62, Color::rgb(0xeef4f9)}},
       {300, 200},
       500,
       Color::rgb(0xfff6df, 0.5),
       frozenLake,
       37},
  };
  int failures = 0;
  for (const Scene& s : scenes) {
    // A new generator for each scene, so adding, removing or reordering scenes leaves the other
    // pictures as they were.
    std::mt19937 rng(s.seed);
    SoftwareCanvas canvas(kW, kH);
    if (!canvas.valid()) {
      std::fprintf(stderr, "artgen: no canvas: %s\n", canvas.error().c_str());
      // Without a canvas the run ends at once, while a failed save further down is counted and the
      // next scenes are still tried. Both end with exit code 1; wrong usage gives 2.
      return 1;
    }
    // The sky must be loaded before painting, because the scene is drawn on top of it. It also
    // takes its random draws first.
    canvas.load(sky(s.sky, s.glowAt, s.glowRadius, s.glow, rng));
    SdlRenderer& r = canvas.sdlRenderer();
    // At scale 1 the scenes' coordinates are pixels of the picture.
    r.setOutputScale(1, 1);
    r.beginOverlay(kW, kH);
    Painter painter{r};
    s.paint(painter, rng);
    // Ends the frame opened by beginOverlay before the canvas is saved; the painting has to happen
    // between the two.
    r.endFrame();
    std::string error;
    const std::string path = (out / s.file).string();
    if (!canvas.savePng(path, error)) {
      std::fprintf(stderr, "artgen: %s: %s\n", path.c_str(), error.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
