// The clue items drawn readable, as the examine panel shows them. Their
// bar and room pictures (item_art*.cpp) only show that there is writing or
// a carving on them: a clue is read, and counts, once it is examined.
#include "art/item_art.h"
#include "art/item_pen.h"

namespace velmora::art {

namespace {

const Color kWhite = Color::rgb(0xffffff);

void sheet(const ItemPen& p, Color c) { p.poly({{-20, -26}, {22, -23}, {19, 28}, {-23, 25}}, c); }

}  // namespace

void clue(rt::Drawing& d, int id, double size, rt::Point at) {
  const ItemPen p{d, size / kItemSize, at};
  switch (id) {
    case 16:  // the carved stone: its path of four points
      p.poly({{-24, 4}, {-18, -18}, {2, -25}, {22, -14}, {26, 8}, {12, 24}, {-12, 24}}, Color::rgb(0x8d99ae));
      p.line({{-14, 8}, {-6, -10}, {4, 4}, {12, -12}}, Color::rgb(0xedf2f4), 2.5);
      for (Point q : Pts{{-14.0, 8.0}, {-6.0, -10.0}, {4.0, 4.0}, {12.0, -12.0}}) {
        p.circle(q.x, q.y, 2.6, Color::rgb(0xedf2f4), false);
      }
      return;
    case 36:  // the note of the shape lock: square, triangle, square
      sheet(p, Color::rgb(0xfdf6e3));
      p.poly({{-17, -12}, {-7, -12}, {-7, -2}, {-17, -2}}, Color::rgb(0x1c7ed6));
      p.poly({{-5, -2}, {0, -12}, {5, -2}}, Color::rgb(0x1c7ed6));
      p.poly({{7, -12}, {17, -12}, {17, -2}, {7, -2}}, Color::rgb(0x1c7ed6));
      p.line({{-14, 12}, {6, 12}}, Color::rgb(0x868e96), 1.5);
      p.line({{-14, 18}, {0, 18}}, Color::rgb(0x868e96), 1.5);
      return;
    case 37:  // the lined note with the safe's numbers in red
      sheet(p, kWhite);
      for (double y : {-14.0, -4.0, 6.0, 16.0}) p.line({{-18, y}, {18, y + 1}}, Color::rgb(0xa5d8ff), 1);
      // A deep red that reads on the paper and on its blue lines.
      p.text("8 10 4", -20, -20, 40, 14, 10, Color::rgb(0xa61e1e));
      p.text("5 11", -20, -2, 40, 14, 10, Color::rgb(0xa61e1e));
      return;
    default:
      item(d, id, size, at);
  }
}

}  // namespace velmora::art
