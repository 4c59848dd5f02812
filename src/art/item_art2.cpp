// Item pictures for ids 21 and up.
#include <cmath>

#include "art/item_pen.h"

namespace velmora::art {

namespace {

const Color kSteel = Color::rgb(0xadb5bd);
const Color kWhite = Color::rgb(0xffffff);
const Color kCork = Color::rgb(0xc8a165);

// A gem: a hexagonal prism (tall) or a brilliant cut (wide).
void crystal(const ItemPen& p, Color body, Color light, bool tall) {
  if (tall) {
    p.poly({{0, -30}, {14, -16}, {14, 16}, {0, 30}, {-14, 16}, {-14, -16}}, body);
    p.line({{0, -30}, {0, 30}}, light, 2);
    p.line({{-14, -16}, {0, -6}, {14, -16}}, light, 2);
  } else {
    p.poly({{-26, -8}, {-14, -22}, {14, -22}, {26, -8}, {0, 26}}, body);
    p.line({{-26, -8}, {26, -8}}, light, 2);
    p.line({{-8, -22}, {-12, -8}, {0, 26}, {12, -8}, {8, -22}}, light, 2);
  }
}

// A sheet of paper, slightly turned.
void paper(const ItemPen& p, Color sheet) { p.poly({{-20, -26}, {22, -23}, {19, 28}, {-23, 25}}, sheet); }

}  // namespace

bool drawItemsFrom21(const ItemPen& p, int id) {
  switch (id) {
    case 21:  // a stick
      p.bar({{-24, 22}, {24, -22}}, Color::rgb(0x7f5539), 7);
      p.line({{-6, 6}, {-2, -4}}, Color::rgb(0x9c6644), 2);
      return true;
    case 22:  // tap: a faucet with a drop
      p.rect(-19, -14, 32, 11, Color::rgb(0xced4da), 3);
      p.rect(7, -14, 11, 24, Color::rgb(0xced4da), 3);
      p.rect(-7, -22, 6, 9, Color::rgb(0x868e96), 1);
      p.rect(-13, -27, 18, 6, Color::rgb(0xe03131), 3);
      p.poly({{12.5, 14}, {17, 22}, {12.5, 27}, {8, 22}}, Color::rgb(0x4dabf7));
      return true;
    case 25:  // block: a wooden cube
      p.poly({{0, -26}, {24, -14}, {0, -2}, {-24, -14}}, Color::rgb(0xe0b47a));
      p.poly({{-24, -14}, {0, -2}, {0, 28}, {-24, 16}}, Color::rgb(0xc68b4c));
      p.poly({{24, -14}, {0, -2}, {0, 28}, {24, 16}}, Color::rgb(0xa86f35));
      p.line({{-18, -2}, {-6, 4}}, Color::rgb(0x8b5a2b), 1.5);
      p.line({{8, 8}, {18, 2}}, Color::rgb(0x8b5a2b), 1.5);
      return true;
    case 26:  // usi1: a blue crystal
      crystal(p, Color::rgb(0x339af0), Color::rgb(0xd0ebff), true);
      return true;
    case 27:  // usi2: a red crystal
      crystal(p, Color::rgb(0xe03131), Color::rgb(0xffc9c9), false);
      return true;
    case 28:  // pots: a little cooking pot with a lid
      p.rect(-28, -4, 8, 6, Color::rgb(0x343a40), 2);
      p.rect(20, -4, 8, 6, Color::rgb(0x343a40), 2);
      p.rect(-21, -8, 42, 32, Color::rgb(0x495057), 6);
      p.ellipse(0, -10, 23, 6, Color::rgb(0x868e96));
      p.circle(0, -17, 4, Color::rgb(0x343a40));
      return true;
    case 29:  // tupe1: a bent tube
      p.bar({{-20, -26}, {-20, 4}, {-10, 18}, {24, 18}}, Color::rgb(0x9aa4ad), 12);
      p.ellipse(-20, -26, 7, 4, Color::rgb(0x495057));
      p.ellipse(24, 18, 4, 7, Color::rgb(0xced4da));
      return true;
    case 30:  // box: a wooden box with a brass latch
      p.rect(-25, -8, 50, 32, Color::rgb(0x9c6644), 3);
      p.rect(-27, -21, 54, 14, Color::rgb(0xb07d56), 3);
      p.line({{-25, 8}, {25, 8}}, Color::rgb(0x7f5539), 2);
      p.rect(-5, -11, 10, 12, Color::rgb(0xf2c14e), 2);
      return true;
    case 31:  // knife
      p.rect(-30, -4, 22, 10, Color::rgb(0x343a40), 4);
      p.poly({{-8, -6}, {22, -6}, {30, 0}, {20, 7}, {-8, 7}}, Color::rgb(0xdee2e6));
      p.line({{-4, -2}, {20, -2}}, kWhite, 1.5);
      return true;
    case 32:  // juck: a jug
      p.ring(16, 2, 9, Color::rgb(0x1864ab), 4);
      p.poly({{-14, -22}, {14, -22}, {18, 10}, {12, 26}, {-12, 26}, {-18, 10}}, Color::rgb(0x4dabf7));
      p.poly({{-14, -22}, {-24, -26}, {-16, -14}}, Color::rgb(0x4dabf7));
      p.line({{-12, 0}, {12, 0}}, Color::rgb(0xd0ebff), 3);
      return true;
    case 33:  // tool1 of the panel: a screwdriver
      p.bar({{-2, 4}, {22, -20}}, kSteel, 4);
      p.poly({{-26, 28}, {-30, 22}, {-6, -2}, {2, 6}, {-22, 30}}, Color::rgb(0xf4c430));
      p.line({{-20, 16}, {-10, 6}}, Color::rgb(0xe67700), 2);
      return true;
    case 34:  // game1: a remote control
      p.rect(-12, -29, 24, 58, Color::rgb(0x212529), 7);
      p.circle(0, -20, 4, Color::rgb(0xfa5252), false);
      for (int r = 0; r < 4; ++r)
        for (int c = -1; c <= 1; ++c) p.circle(c * 6.5, -8 + r * 8, 2.4, Color::rgb(0xadb5bd), false);
      return true;
    case 35:  // bowl
      p.poly({{-28, -10}, {28, -10}, {22, 6}, {10, 14}, {-10, 14}, {-22, 6}}, Color::rgb(0xf1f3f5));
      p.ellipse(0, -10, 28, 7, Color::rgb(0xdee2e6));
      p.line({{-24, 0}, {24, 0}}, Color::rgb(0x1c7ed6), 3);
      p.rect(-9, 13, 18, 5, Color::rgb(0xced4da), 2);
      return true;
    case 36:  // paper1: a folded card with blue doodles, unreadable at this size
      p.poly({{-26, -18}, {24, -24}, {28, 18}, {-22, 24}}, Color::rgb(0xf5e6c4));
      p.poly({{-26, -18}, {-1, -21}, {3, 21}, {-22, 24}}, Color::rgb(0xe9d3a4));
      p.line({{-20, -8}, {-15, -12}, {-10, -7}, {-5, -11}}, Color::rgb(0x1c7ed6), 3);
      p.line({{6, -10}, {11, -14}, {16, -9}, {21, -13}}, Color::rgb(0x1c7ed6), 3);
      p.line({{-18, 8}, {-6, 7}}, Color::rgb(0x868e96), 1.5);
      p.line({{8, 6}, {20, 5}}, Color::rgb(0x868e96), 1.5);
      return true;
    case 37:  // paper2: a lined note with red scribbles and a folded corner
      paper(p, kWhite);
      for (double y : {-14.0, -4.0, 6.0, 16.0}) p.line({{-18, y}, {18, y + 1}}, Color::rgb(0xa5d8ff), 1);
      p.poly({{10, -24}, {21, -23}, {20, -12}}, Color::rgb(0xdee2e6));
      p.line({{-15, -10}, {-10, -15}, {-6, -9}, {-1, -15}, {3, -10}}, Color::rgb(0xe03131), 2.5);
      p.line({{-15, 1}, {-11, -4}, {-7, 2}, {-3, -4}}, Color::rgb(0xe03131), 2.5);
      return true;
    case 38:  // greenbottle: a conical flask of glowing green
      p.circle(0, 10, 20, Color::rgb(0xb2f2bb, 0.35), false);
      p.poly({{-6, -26}, {6, -26}, {6, -8}, {22, 26}, {-22, 26}, {-6, -8}}, Color::rgb(0x2b9348));
      p.rect(-7, -31, 14, 7, kCork, 2);
      p.poly({{-12, 12}, {12, 12}, {16, 22}, {-16, 22}}, Color::rgb(0x80ed99), false);
      return true;
    case 39:  // bot: a little robot
      p.line({{0, -22}, {0, -30}}, kSteel, 2.5);
      p.circle(0, -30, 3, Color::rgb(0xfa5252));
      p.rect(-15, -22, 30, 20, Color::rgb(0x74c0fc), 5);
      p.circle(-6, -12, 3.5, kWhite);
      p.circle(6, -12, 3.5, kWhite);
      p.rect(-19, 0, 38, 26, Color::rgb(0x1971c2), 5);
      p.rect(-7, 6, 14, 8, Color::rgb(0xffd43b), 2);
      return true;
    case 40:  // glass2: a lens in a brass rim
      p.circle(0, 0, 24, Color::rgb(0xc5f6fa, 0.55));
      p.ring(0, 0, 24, Color::rgb(0xe0a800), 5);
      p.line({{-12, -10}, {-4, -16}}, kWhite, 3);
      return true;
    case 41:  // mirror: a hand mirror
      p.bar({{0, 10}, {0, 26}}, Color::rgb(0x9c6644), 7);
      p.ellipse(0, -10, 19, 21, Color::rgb(0xe64980));
      p.ellipse(0, -10, 14, 16, Color::rgb(0xe9ecef), false);
      p.line({{-7, -19}, {2, -24}}, kWhite, 3);
      return true;
    case 42:  // pasi1: a jar of green paste
      p.rect(-17, -14, 34, 40, Color::rgb(0xe7f5ff, 0.7), 6);
      p.rect(-15, -2, 30, 26, Color::rgb(0x69db7c), 5, false);
      p.rect(-19, -24, 38, 11, Color::rgb(0x5c940d), 3);
      return true;
    case 43:  // top: a stopper
      p.poly({{-16, -18}, {16, -18}, {10, 22}, {-10, 22}}, kCork);
      p.rect(-20, -26, 40, 10, Color::rgb(0xa47c48), 3);
      p.line({{-10, 0}, {10, 0}}, Color::rgb(0xa47c48), 2);
      return true;
    case 63:  // a nail
      p.bar({{-18, 20}, {16, -14}}, kSteel, 4);
      p.poly({{8, -24}, {26, -6}, {22, -2}, {4, -20}}, Color::rgb(0x868e96));
      return true;
    default:
      return false;
  }
}

}  // namespace velmora::art
