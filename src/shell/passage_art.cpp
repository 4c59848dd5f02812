#include "shell/passage_art.h"

#include <tuple>

#include "art/art.h"

namespace velmora::art {

using rt::Point;

namespace {

constexpr double kLeft = 88;  // right of the inventory bar

void wallLamp(Drawing& d, Point at) {
  d.circle(at, 26, Color::rgb(0xffe8a3, 0.18));
  d.rect(Rect::of(at.x - 3, at.y + 6, 6, 14), Color::rgb(0x5c3d1e));
  d.polygon({{at.x - 12, at.y + 8}, {at.x + 12, at.y + 8}, {at.x + 8, at.y - 10}, {at.x - 8, at.y - 10}},
            Color::rgb(0xffe8a3), rt::Stroke{Color::rgb(0x8b5a2b), 1.5});
}

}  // namespace

void corridor(Drawing& d) {
  // A long corridor seen down its length: two walls, a ceiling and a floor
  // meeting at a closed door at the far end.
  const Rect far = Rect::of(374, 150, 140, 170);
  d.rect(Rect::of(kLeft, 0, 800 - kLeft, 480), Color::rgb(0x4e3829));
  d.polygon({{kLeft, 0}, {800, 0}, {far.right(), far.y}, {far.x, far.y}}, Color::rgb(0x3b2a1c));
  d.polygon({{kLeft, 480}, {800, 480}, {far.right(), far.bottom()}, {far.x, far.bottom()}}, Color::rgb(0x6b4226));
  d.polygon({{kLeft, 0}, {far.x, far.y}, {far.x, far.bottom()}, {kLeft, 480}}, Color::rgb(0x6b4f3a));
  d.polygon({{800, 0}, {far.right(), far.y}, {far.right(), far.bottom()}, {800, 480}}, Color::rgb(0x5e4532));
  // Floorboards running to the door, and a long runner rug.
  for (int k = 1; k < 6; ++k) {
    const double t = k / 6.0;
    d.line({{kLeft + (800 - kLeft) * t, 480}, {far.x + far.w * t, far.bottom()}}, rt::Stroke{Color::rgb(0x4a2e14), 1.5});
  }
  d.polygon({{330, 480}, {560, 480}, {474, far.bottom()}, {414, far.bottom()}}, Color::rgb(0x862e2e),
            rt::Stroke{Color::rgb(0xc08a3e), 2});
  // The far wall and its door.
  d.rect(far, Color::rgb(0x7a5a42));
  d.rect(Rect::of(far.x + 42, far.y + 40, 56, 130), Color::rgb(0x5c3d1e), rt::Stroke{Color::rgb(0x3b2a1c), 2});
  d.circle({far.x + 88, far.y + 108}, 3.5, kGold);
  // Picture frames on the side walls, smaller as they recede.
  d.polygon({{150, 120}, {250, 138}, {250, 232}, {150, 250}}, Color::rgb(0x2b3a67), rt::Stroke{Color::rgb(0xc08a3e), 4});
  d.polygon({{290, 145}, {330, 151}, {330, 213}, {290, 219}}, Color::rgb(0x2f5d50), rt::Stroke{Color::rgb(0xc08a3e), 3});
  d.polygon({{720, 120}, {640, 136}, {640, 236}, {720, 252}}, Color::rgb(0x5f3d6b), rt::Stroke{Color::rgb(0xc08a3e), 4});
  wallLamp(d, {270, 110});
  wallLamp(d, {610, 110});
}

void landing(Drawing& d) {
  // A stair landing: a wall with a tall window, a banister along the
  // landing's edge and the stair going down on the right.
  d.rect(Rect::of(kLeft, 0, 800 - kLeft, 480), Color::rgb(0x5e4a3a));
  for (double x = kLeft + 20; x < 800; x += 44) d.line({{x, 0}, {x, 300}}, rt::Stroke{Color::rgb(0x54412f), 2});
  d.rect(Rect::of(kLeft, 300, 800 - kLeft, 180), Color::rgb(0x6b4226));
  d.rect(Rect::of(kLeft, 292, 800 - kLeft, 10), Color::rgb(0x3b2a1c));
  // The window, night outside.
  const Rect win = Rect::of(210, 70, 130, 180);
  d.rect(win.inflated(8), Color::rgb(0x3b2a1c));
  gradient(d, win, Color::rgb(0x0b1020), kDusk, 12);
  d.circle({300, 110}, 14, Color::rgb(0xfff3bf));
  d.line({{win.x + win.w / 2, win.y}, {win.x + win.w / 2, win.bottom()}}, rt::Stroke{Color::rgb(0x3b2a1c), 5});
  d.line({{win.x, win.y + 90}, {win.right(), win.y + 90}}, rt::Stroke{Color::rgb(0x3b2a1c), 5});
  // The stair going down to the right, step by step.
  for (int k = 0; k < 6; ++k) {
    const double x = 470 + k * 52, y = 300 + k * 30;
    d.rect(Rect::of(x, y, 800 - x, 30), k % 2 ? Color::rgb(0x7a5230) : Color::rgb(0x8b5a2b),
           rt::Stroke{Color::rgb(0x3b2a1c), 1.5});
  }
  // The banister: a rail on posts along the landing and down the stair.
  d.line({{kLeft + 10, 330}, {470, 330}, {800, 520}}, rt::Stroke{Color::rgb(0x3b2a1c), 8});
  for (double x = kLeft + 30; x < 470; x += 40) d.rect(Rect::of(x, 330, 6, 80), Color::rgb(0x4a2e14));
  d.circle({470, 330}, 9, Color::rgb(0x4a2e14));
  wallLamp(d, {620, 120});
}

void escapedNight(Drawing& d) {
  gradient(d, Rect::of(0, 0, 800, 330), Color::rgb(0x050b1f), Color::rgb(0x2b4470), 16);
  for (int i = 0; i < 40; ++i) {
    const double u = (i * 0.618) - static_cast<int>(i * 0.618), v = (i * 0.377 + 0.1) - static_cast<int>(i * 0.377 + 0.1);
    d.circle({20 + 760 * u, 10 + 200 * v}, i % 5 == 0 ? 1.8 : 1.1, Color::rgb(0xffffff, 0.7));
  }
  d.circle({92, 70}, 44, Color::rgb(0xdbe4ff, 0.1));
  d.circle({92, 70}, 26, Color::rgb(0xf8f9fa));
  // Far hills and the snowfield.
  d.polygon({{0, 300}, {160, 262}, {330, 290}, {520, 250}, {700, 284}, {800, 268}, {800, 340}, {0, 340}},
            Color::rgb(0x9fb3d1));
  d.polygon({{0, 330}, {260, 306}, {520, 328}, {800, 300}, {800, 480}, {0, 480}}, Color::rgb(0xd3deee));
  // The house behind, its door open on the warm room and a lit window.
  const Rect house = Rect::of(36, 214, 170, 120);
  d.polygon({{house.x - 14, house.y}, {house.x + house.w / 2, house.y - 64}, {house.right() + 14, house.y}},
            Color::rgb(0x3b2a1a));
  d.polygon({{house.x - 16, house.y + 2}, {house.x + house.w / 2, house.y - 66}, {house.right() + 16, house.y + 2},
             {house.right() + 6, house.y - 8}, {house.x + house.w / 2, house.y - 54}, {house.x - 6, house.y - 8}},
            Color::rgb(0xf1f5fb));
  d.rect(house, Color::rgb(0x2a3e52), rt::Stroke{Color::rgb(0x1c2a38), 2});
  d.rect(Rect::of(house.x + 22, house.y + 26, 40, 34), Color::rgb(0xffd8a8), rt::Stroke{Color::rgb(0x1c2a38), 3});
  const Rect door = Rect::of(house.x + 100, house.y + 40, 40, 80);
  d.rect(door, Color::rgb(0xffc078));
  d.polygon({{door.x, door.y}, {door.x - 16, door.y + 6}, {door.x - 16, door.bottom() + 4}, {door.x, door.bottom()}},
            Color::rgb(0x6b4a2b));
  d.polygon({{door.x, door.bottom()}, {door.right(), door.bottom()}, {door.right() + 60, 400}, {door.x - 30, 400}},
            Color::rgb(0xffd8a8, 0.35));
  // Footprints from the doorstep to where the player stands.
  for (int i = 0; i < 9; ++i) {
    const double t = i / 8.0;
    const Point f{door.x + 20 + (400 - door.x - 20) * t + (i % 2 ? 8 : -8) * (0.4 + t), door.bottom() + 8 + 140 * t * t};
    d.ellipse(f, 4 + 6 * t, 2 + 3 * t, Color::rgb(0x8aa0c2, 0.75));
  }
  // Pines under snow on the right.
  for (auto [x, y, k] : {std::tuple{640.0, 330.0, 1.0}, std::tuple{730.0, 350.0, 1.3}, std::tuple{590.0, 300.0, 0.7}}) {
    snowyPine(d, {x, y}, 90 * k);
  }
}

}  // namespace velmora::art
