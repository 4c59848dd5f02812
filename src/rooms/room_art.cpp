/*
 * Paints room backgrounds, close-up surfaces, furniture and text bands straight onto the drawing
 * it is given, keeping no state between calls. Later shapes cover earlier ones, so the order of
 * calls within a function is part of the picture. Shades and highlights are mostly derived from
 * the caller's colour through mix(), and the larger pieces are built from the smaller helpers.
 */
#include "rooms/room_art.h"

#include <algorithm>
#include <cmath>

#include "art/art.h"
#include "runtime/text_measure.h"
#include "runtime/words.h"

namespace velmora::rooms {

Color mix(Color a, Color b, double t) {
  // Blends one channel: t = 0 gives x and t = 1 gives y, so 200 towards 0 at 0.45 gives 110. Keep
  // t within 0..1, since the cast to eight bits does not clamp.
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
  // Runs from y 316 to 332, so it covers the seam between wall and floor at 330 and has to come
  // after both.
  d.rect(Rect::of(0, kFloorY - 14, kRoomWidth, 16), c.trim);
  d.rect(Rect::of(0, kFloorY - 14, kRoomWidth, 3), mix(c.trim, Color::rgb(0xffffff), 0.3));
}

void drawCloseUpBackdrop(Drawing& d, Color top, Color bottom) {
  art::gradient(d, Rect::of(0, 0, kRoomWidth, kRoomHeight), top, bottom, 20);
  // A darkened rim all round.
  for (int i = 0; i < 6; ++i) {
    // Outlines 8 wide at steps of 7 leave no gap between them, and the middle stays unpainted.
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
    // The remainders scatter the stars without random numbers, so every redraw puts them in the
    // same places. In a window 100 wide the third star is at 111 mod 100 = 11. Width and height
    // must not be zero, or the remainder is not a number.
    double x = r.x + std::fmod(37.0 * (i + 1), r.w), y = r.y + std::fmod(23.0 * (i + 2), r.h * 0.6);
    d.circle({x, y}, 1.4, Color::rgb(0xffffff, 0.8));
  }
  d.rect(Rect::of(r.x + r.w / 2 - 3, r.y, 6, r.h), frame);
  d.rect(Rect::of(r.x, r.y + r.h / 2 - 3, r.w, 6), frame);
}

void drawWood(Drawing& d, Rect r, Color wood) {
  const Color dark = mix(wood, Color::rgb(0), 0.4);
  d.rect(r, wood, rt::Stroke{dark, 2});
  // The lighter top strip is 10 high, or a quarter of the height on pieces lower than 40.
  d.rect(Rect::of(r.x, r.y, r.w, std::min(10.0, r.h / 4)), mix(wood, Color::rgb(0xffffff), 0.15),
         rt::Stroke{dark, 2});
  // Pieces 24 high or less get no grain lines.
  for (double y = r.y + 18; y < r.bottom() - 6; y += 16) {
    d.line({{r.x + 6, y}, {r.right() - 6, y + 2}}, rt::Stroke{mix(wood, dark, 0.5), 1});
  }
}

void drawCaption(Drawing& d, const std::string& text) {
  // The band has a fixed width, centred on x 356; unlike the hint line it does not grow with its
  // text.
  d.roundRect(Rect::of(226, 58, 260, 32), 14, Color::rgb(0x000000, 0.45));
  d.text(text, Rect::of(226, 63, 260, 26), 18, art::kPaper, rt::TextAlign::Center, true);
}

void drawHintLine(Drawing& d, const std::string& text, double y) {
  // The band takes the words as they are drawn, with room at each end;
  // never narrower than 320.
  const double w = std::clamp(30 + std::ceil(rt::textWidth(text, kHintSize)), 320.0, 600.0);
  const double x = (kRoomWidth - w) / 2;
  d.roundRect(Rect::of(x, y, w, 24), 12, Color::rgb(0x000000, 0.4));
  d.text(text, Rect::of(x, y + 3, w, 20), kHintSize, art::kPaper, rt::TextAlign::Center);
}

void drawShadow(Drawing& d, Rect r) {
  // Centred on the bottom edge of the piece, so call this first and let the body hide the upper
  // half.
  d.ellipse({r.x + r.w / 2, r.bottom()}, r.w * 0.55, 10, Color::rgb(0x000000, 0.3));
}

void drawFurniture(Drawing& d, Furniture piece, Rect r, Color c) {
  const Color dark = mix(c, Color::rgb(0), 0.5);
  switch (piece) {
    case Furniture::Cabinet:
      drawShadow(d, r);
      drawWood(d, r, c);
      d.line({{r.x + r.w / 2, r.y + 12}, {r.x + r.w / 2, r.bottom() - 6}}, rt::Stroke{dark, 2});
      d.circle({r.x + r.w / 2 - 8, r.y + r.h / 2}, 4, art::kGold);
      d.circle({r.x + r.w / 2 + 8, r.y + r.h / 2}, 4, art::kGold);
      break;
    case Furniture::Chest:
      drawShadow(d, r);
      drawWood(d, r, c);
      d.rect(Rect::of(r.x + r.w / 2 - 10, r.y + 8, 20, 18), art::kGold, rt::Stroke{dark, 2});
      break;
    case Furniture::TableBox:
      drawWood(d, Rect::of(r.x - 16, r.bottom(), r.w + 32, 12), Color::rgb(0x6b4226));
      // The legs end at kFloorY + 72 = 402 wherever the box stands: with its bottom at 260 they
      // start at 272 and are 130 long. The box's bottom must lie above 390 for them to have any
      // length.
      d.rect(Rect::of(r.x - 6, r.bottom() + 12, 10, kFloorY + 60 - r.bottom()), Color::rgb(0x4a2e14));
      d.rect(Rect::of(r.right() - 4, r.bottom() + 12, 10, kFloorY + 60 - r.bottom()), Color::rgb(0x4a2e14));
      d.roundRect(r, 8, c, rt::Stroke{dark, 2});
      d.rect(Rect::of(r.x + 10, r.y + r.h / 2 - 4, r.w - 20, 8), dark);
      break;
    case Furniture::WallBox:
      d.roundRect(r, 6, c, rt::Stroke{dark, 2});
      d.roundRect(r.inflated(-12), 4, mix(c, Color::rgb(0xffffff), 0.12), rt::Stroke{dark, 1.5});
      d.circle({r.right() - 24, r.y + r.h / 2}, 8, art::kGold);
      break;
    case Furniture::Door:
      d.rect(r.inflated(8), Color::rgb(0x2b1a0c));
      drawWood(d, r, c);
      // Both panels sit at fixed offsets from the top and reach down to 170, so a door has to be
      // taller than that.
      d.rect(Rect::of(r.x + 12, r.y + 20, r.w - 24, 60), std::nullopt, rt::Stroke{dark, 2});
      d.rect(Rect::of(r.x + 12, r.y + 100, r.w - 24, 70), std::nullopt, rt::Stroke{dark, 2});
      d.circle({r.right() - 16, r.y + r.h / 2}, 6, art::kGold);
      break;
    case Furniture::Dials:
      d.roundRect(r, 8, c, rt::Stroke{dark, 2});
      for (int i = 0; i < 3; ++i) {
        // The centres stand at one, two and three quarters of the width: 50, 100 and 150 on a
        // piece 200 wide.
        d.circle({r.x + r.w * (i + 1) / 4, r.y + r.h / 2}, std::min(r.w, r.h) * 0.13, Color::rgb(0xf1ead8),
                 rt::Stroke{dark, 1.5});
      }
      break;
  }
}

void drawEmptyCloseUp(Drawing& d, Color top, Color bottom) {
  drawCloseUpBackdrop(d, top, bottom);
  const Rect r = Rect::of(176, 96, 360, 280);
  drawWood(d, r.inflated(12), Color::rgb(0x6b4226));
  d.rect(r, Color::rgb(0x1e150e));
  d.rect(Rect::of(r.x, r.y + r.h / 2 - 4, r.w, 8), Color::rgb(0x5c3d1e));
  // Starts 50 below the middle, which keeps the words clear of the shelf.
  d.text(rt::tr("rooms.empty"), Rect::of(r.x, r.y + r.h / 2 + 50, r.w, 30), 22, Color::rgb(0xffffff, 0.25),
         rt::TextAlign::Center, true);
}

}  // namespace velmora::rooms
