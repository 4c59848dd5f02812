#include "rooms/room_art.h"

#include <cmath>

#include "shell/art.h"

namespace velmora::rooms {

Color mix(Color a, Color b, double t) {
  auto m = [t](int x, int y) { return static_cast<std::uint8_t>(std::lround(x + (y - x) * t)); };
  return Color{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

void drawRoom(Drawing& d, const RoomColors& c) {
  art::gradient(d, Rect::of(0, 0, kRoomWidth, kFloorY), c.wallTop, c.wallBottom, 16);
  // Faint wallpaper stripes.
  for (double x = 24; x < kRoomWidth; x += 48) {
    d.rect(Rect::of(x, 70, 10, kFloorY - 70), Color::rgb(0xffffff, 0.035));
  }
  d.rect(Rect::of(0, 62, kRoomWidth, 8), c.trim);
  // Floor planks.
  art::gradient(d, Rect::of(0, kFloorY, kRoomWidth, kRoomHeight - kFloorY), c.floor, mix(c.floor, Color::rgb(0), 0.45),
                8);
  for (double y = kFloorY + 28; y < kRoomHeight; y += 30) {
    d.line({{0, y}, {kRoomWidth, y}}, rt::Stroke{Color::rgb(0x000000, 0.25), 1.5});
  }
  d.rect(Rect::of(0, kFloorY - 14, kRoomWidth, 16), c.trim);
  d.rect(Rect::of(0, kFloorY - 14, kRoomWidth, 3), mix(c.trim, Color::rgb(0xffffff), 0.3));
}

void drawCloseUpBackdrop(Drawing& d, Color top, Color bottom) {
  art::gradient(d, Rect::of(0, 0, kRoomWidth, kRoomHeight), top, bottom, 20);
  // A darkened rim all round.
  for (int i = 0; i < 6; ++i) {
    double inset = i * 7;
    d.rect(Rect::of(inset, inset, kRoomWidth - 2 * inset, kRoomHeight - 2 * inset), std::nullopt,
           rt::Stroke{Color::rgb(0x000000, 0.16), 8});
  }
}

void drawWindow(Drawing& d, Rect r, Color frame) {
  d.rect(r.inflated(6), frame);
  art::gradient(d, r, Color::rgb(0x0b1a3a), Color::rgb(0x33507a), 10);
  d.circle({r.x + r.w * 0.72, r.y + r.h * 0.3}, std::min(r.w, r.h) * 0.12, Color::rgb(0xfff3bf));
  for (int i = 0; i < 7; ++i) {
    double x = r.x + std::fmod(37.0 * (i + 1), r.w), y = r.y + std::fmod(23.0 * (i + 2), r.h * 0.6);
    d.circle({x, y}, 1.4, Color::rgb(0xffffff, 0.8));
  }
  d.rect(Rect::of(r.x + r.w / 2 - 3, r.y, 6, r.h), frame);
  d.rect(Rect::of(r.x, r.y + r.h / 2 - 3, r.w, 6), frame);
}

void drawWood(Drawing& d, Rect r, Color wood) {
  const Color dark = mix(wood, Color::rgb(0), 0.4);
  d.rect(r, wood, rt::Stroke{dark, 2});
  d.rect(Rect::of(r.x, r.y, r.w, std::min(10.0, r.h / 4)), mix(wood, Color::rgb(0xffffff), 0.15),
         rt::Stroke{dark, 2});
  for (double y = r.y + 18; y < r.bottom() - 6; y += 16) {
    d.line({{r.x + 6, y}, {r.right() - 6, y + 2}}, rt::Stroke{mix(wood, dark, 0.5), 1});
  }
}

void drawCaption(Drawing& d, const char* text) {
  d.roundRect(Rect::of(226, 58, 260, 32), 14, Color::rgb(0x000000, 0.45));
  d.text(text, Rect::of(226, 63, 260, 26), 18, art::kPaper, rt::TextAlign::Center, true);
}

void drawShadow(Drawing& d, Rect r) {
  d.ellipse({r.x + r.w / 2, r.bottom()}, r.w * 0.55, 10, Color::rgb(0x000000, 0.3));
}

}  // namespace velmora::rooms
