#include "shell/offline_notice.h"

#include <cmath>
#include <vector>

#include "art/art.h"
#include "runtime/words.h"

namespace velmora {

using rt::Color;
using rt::Rect;

// Covers the whole canvas, so nothing behind it is tapped while the game
// waits.
void OfflineNotice::drawFrame(int, rt::Drawing& d) {
  d.rect(Rect::of(0, 0, 800, 480), Color::rgb(0x0b1020, 0.8));
  art::paperPanel(d, Rect::of(170, 110, 460, 260));
  // A wireless sign, three arcs over a dot, with a stroke through it.
  for (int i = 0; i < 3; ++i) {
    double r = 14 + i * 12;
    std::vector<rt::Point> arc;
    for (int k = 0; k <= 12; ++k) {
      double a = (-135 + 90.0 * k / 12) * 3.14159265 / 180;
      arc.push_back({400 + r * std::cos(a), 192 + r * std::sin(a)});
    }
    d.line(arc, rt::Stroke{Color::rgb(0x5c6068), 5});
  }
  d.circle({400, 190}, 6, Color::rgb(0x5c6068));
  d.line({{368, 136}, {432, 198}}, rt::Stroke{art::kDanger, 6});
  d.text(rt::tr("offline.title"), Rect::of(170, 214, 460, 40), 32, art::kInk, rt::TextAlign::Center, true);
  d.text(rt::tr("offline.body"), Rect::of(190, 262, 420, 90), 18, art::kInk, rt::TextAlign::Center);
}

}  // namespace velmora
