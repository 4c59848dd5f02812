// Item pictures for ids 1 to 20, and the dispatcher.
#include "art/item_art.h"

#include "art/item_pen.h"
#include "art/art.h"

namespace velmora::art {

namespace {

const Color kSteel = Color::rgb(0xadb5bd);
const Color kSteelDark = Color::rgb(0x6c757d);
const Color kWhite = Color::rgb(0xffffff);

// For the ids that no clip gives: a token with a question mark.
void unknownItem(const ItemPen& p) {
  p.circle(0, 0, 24, Color::rgb(0x868e96));
  p.text("?", -24, -20, 48, 40, 34, kWhite);
}

// The looks that differ from an item's usual picture; false for any other.
bool drawChangedLook(const ItemPen& p, int id, Look look) {
  if (id == 2 && look == Look::Filled) {  // the glass with water
    drawItemsUpTo20(p, 2);
    p.poly({{-14, 2}, {14, 2}, {12, 26}, {-12, 26}}, Color::rgb(0x74c0fc, 0.8), false);
    p.line({{-11, -20}, {-8, 20}}, Color::rgb(0xffffff, 0.9), 3);
    return true;
  }
  if (id == 7 && look == Look::Opened) {  // the bottle without its cork
    p.rect(-14, -12, 28, 42, Color::rgb(0xb5651d), 9);
    p.rect(-6, -28, 12, 20, Color::rgb(0xb5651d), 3);
    p.ellipse(0, -28, 4, 2, Color::rgb(0x3b1f08), false);
    p.rect(-11, 2, 22, 16, Color::rgb(0xf8f1e0), 2);
    p.line({{-6, 10}, {6, 10}}, Color::rgb(0xb5651d), 2);
    return true;
  }
  if (id == 18 && look == Look::Opened) {  // the flask poured out
    p.rect(-5, -28, 10, 18, Color::rgb(0xe7f5ff, 0.7), 2);
    p.circle(0, 8, 20, Color::rgb(0xe7f5ff, 0.7));
    p.ellipse(0, 25, 9, 2.5, Color::rgb(0x9d4edd, 0.6), false);
    p.ellipse(-7, 0, 3, 6, Color::rgb(0xffffff, 0.9), false);
    return true;
  }
  return false;
}

}  // namespace

void item(rt::Drawing& d, int id, double size, rt::Point at, Look look) {
  ItemPen pen{d, size / kItemSize, at};
  if (look != Look::Usual && drawChangedLook(pen, id, look)) return;
  if (drawItemsUpTo20(pen, id) || drawItemsFrom21(pen, id)) return;
  unknownItem(pen);
}

bool drawItemsUpTo20(const ItemPen& p, int id) {
  switch (id) {
    case 1:  // gas: a red jerrycan
      p.rect(-19, -14, 38, 42, Color::rgb(0xd63a2f), 5);
      p.rect(-15, -24, 18, 11, Color::rgb(0xb02a22), 3);
      p.rect(-11, -21, 10, 5, Color::rgb(0x3b0d0a), 1, false);
      p.poly({{8, -14}, {16, -28}, {23, -24}, {16, -12}}, Color::rgb(0xffd43b));
      p.line({{-13, -8}, {13, 22}}, Color::rgb(0xf08070), 3);
      p.line({{13, -8}, {-13, 22}}, Color::rgb(0xf08070), 3);
      return true;
    case 2:  // glass: an empty tumbler (filled, see drawChangedLook)
      p.poly({{-17, -26}, {17, -26}, {12, 28}, {-12, 28}}, Color::rgb(0xd0ebff, 0.6));
      p.ellipse(0, 24, 11, 3, Color::rgb(0xa5d8ff, 0.7), false);
      p.line({{-11, -20}, {-8, 20}}, Color::rgb(0xffffff, 0.9), 3);
      return true;
    case 3:  // tupe: a straight tube
      p.bar({{-22, 20}, {22, -20}}, Color::rgb(0x9aa4ad), 13);
      p.ellipse(22, -20, 8, 8, Color::rgb(0x495057));
      p.ellipse(-22, 20, 8, 8, Color::rgb(0xced4da));
      return true;
    case 4:  // egg
      p.ellipse(0, 3, 20, 27, Color::rgb(0xf8ecd1));
      p.circle(-7, -6, 2.5, Color::rgb(0xb08968), false);
      p.circle(6, 8, 2, Color::rgb(0xb08968), false);
      p.circle(4, -12, 1.8, Color::rgb(0xb08968), false);
      p.ellipse(-8, -12, 4, 7, Color::rgb(0xffffff, 0.8), false);
      return true;
    case 5:  // pasi: a pouch of seeds
      p.rect(-18, -24, 36, 50, Color::rgb(0xe9c46a), 3);
      p.rect(-18, -24, 36, 9, Color::rgb(0xd4a017), 2);
      p.rect(-11, -6, 22, 22, Color::rgb(0xfff3bf), 4);
      for (Point q : Pts{{-5.0, 0.0}, {4.0, 2.0}, {-2.0, 9.0}, {5.0, 10.0}})
        p.ellipse(q.x, q.y, 2.5, 3.5, Color::rgb(0x7f5539), false);
      return true;
    case 7:  // bottle: an amber bottle with a cork and a label
      p.rect(-14, -12, 28, 42, Color::rgb(0xb5651d), 9);
      p.rect(-6, -28, 12, 20, Color::rgb(0xb5651d), 3);
      p.rect(-5, -32, 10, 8, Color::rgb(0xc8a165), 2);
      p.rect(-11, 2, 22, 16, Color::rgb(0xf8f1e0), 2);
      p.line({{-6, 10}, {6, 10}}, Color::rgb(0xb5651d), 2);
      return true;
    case 8:  // tool1: a ring spanner
      p.bar({{-22, 22}, {12, -12}}, kSteel, 8);
      p.circle(15, -15, 12, kSteel);
      p.circle(15, -15, 5.5, Color::rgb(0x343a40));
      p.circle(-22, 22, 7, kSteel);
      return true;
    case 9:  // a round piece: a golden disc
      p.circle(0, 0, 25, Color::rgb(0xd4a017));
      p.circle(0, 0, 17, Color::rgb(0xf2c14e));
      p.ring(0, 0, 10, Color::rgb(0xa07810), 2.5);
      p.circle(0, 0, 4, Color::rgb(0xa07810), false);
      return true;
    case 10:  // a symbol piece: a purple tile with a star
      p.rect(-25, -25, 50, 50, Color::rgb(0x7048e8), 9);
      star(p.d, p.p(0, 1).x, p.p(0, 1).y, 18 * p.s, 8 * p.s, kGold, Color::rgb(0x5f3dc4));
      return true;
    case 11:  // octobus: an octopus
      for (double x : {-16.0, -8.0, 0.0, 8.0, 16.0})
        p.bar({{x * 0.6, 4}, {x, 18}, {x * 1.3, 28}}, Color::rgb(0xc2569b), 5);
      p.ellipse(0, -8, 19, 17, Color::rgb(0xd6619f));
      p.circle(-7, -9, 5, kWhite);
      p.circle(7, -9, 5, kWhite);
      p.circle(-6, -8, 2.5, Color::rgb(0x212529), false);
      p.circle(8, -8, 2.5, Color::rgb(0x212529), false);
      return true;
    case 12:  // pot1: a terracotta flower pot
      p.poly({{-19, -10}, {19, -10}, {13, 28}, {-13, 28}}, Color::rgb(0xc8553d));
      p.rect(-24, -20, 48, 11, Color::rgb(0xe07a5f), 2);
      p.line({{-10, 4}, {10, 4}}, Color::rgb(0xa03e2a), 2);
      return true;
    case 13:  // puchi: a drawstring pouch
      p.ellipse(0, 9, 21, 19, Color::rgb(0x8d6e4c));
      p.poly({{-9, -10}, {9, -10}, {15, -24}, {-15, -24}}, Color::rgb(0xa98467));
      p.line({{-11, -9}, {11, -9}}, Color::rgb(0xe03131), 3.5);
      p.circle(12, -6, 3, Color::rgb(0xe03131), false);
      return true;
    case 14:  // game: a handheld game
      p.rect(-28, -17, 56, 34, Color::rgb(0x3d5a80), 10);
      p.rect(-11, -11, 22, 18, Color::rgb(0x98c1d9), 2);
      p.rect(-23, -3, 9, 3, kWhite, 0, false);
      p.rect(-20, -6, 3, 9, kWhite, 0, false);
      p.circle(17, -4, 3.2, Color::rgb(0xee6c4d), false);
      p.circle(22, 2, 3.2, Color::rgb(0xee6c4d), false);
      return true;
    case 15:  // hammer
      p.bar({{-20, 26}, {6, -4}}, Color::rgb(0x8b5a2b), 6);
      p.poly({{-6, -20}, {20, 2}, {12, 11}, {-14, -11}}, kSteelDark);
      p.poly({{14, -4}, {22, 3}, {15, 11}, {8, 4}}, Color::rgb(0x495057));
      return true;
    case 16:  // stone: a pebble with a carving worn too faint to follow at this size
      p.poly({{-24, 4}, {-18, -18}, {2, -25}, {22, -14}, {26, 8}, {12, 24}, {-12, 24}}, Color::rgb(0x8d99ae));
      p.line({{-12, 10}, {-8, 2}}, Color::rgb(0xc9d1dc), 2);
      p.line({{2, -4}, {8, -10}}, Color::rgb(0xc9d1dc), 2);
      p.line({{-2, 14}, {6, 12}}, Color::rgb(0xc9d1dc), 2);
      return true;
    case 17:  // gas1: a burner with its flame
      p.poly({{0, -31}, {7, -19}, {0, -13}, {-7, -19}}, Color::rgb(0xff922b));
      p.poly({{0, -25}, {3, -18}, {0, -15}, {-3, -18}}, Color::rgb(0xffe066), false);
      p.rect(-4, -14, 8, 10, kSteel, 1);
      p.rect(-12, -5, 24, 34, Color::rgb(0x1c7ed6), 5);
      p.rect(-12, 6, 24, 6, Color::rgb(0xffffff, 0.85), 0, false);
      return true;
    case 18:  // bottle1: a round flask of purple liquid
      p.rect(-5, -28, 10, 18, Color::rgb(0xe7f5ff, 0.7), 2);
      p.rect(-6, -31, 12, 6, Color::rgb(0xc8a165), 2);
      p.circle(0, 8, 20, Color::rgb(0xe7f5ff, 0.7));
      p.ellipse(0, 13, 16, 11, Color::rgb(0x9d4edd), false);
      p.ellipse(-7, 0, 3, 6, Color::rgb(0xffffff, 0.9), false);
      return true;
    case 20:  // flower
      p.bar({{0, -6}, {0, 30}}, Color::rgb(0x2f9e44), 3);
      p.ellipse(-9, 16, 9, 4, Color::rgb(0x40c057));
      p.ellipse(9, 10, 9, 4, Color::rgb(0x40c057));
      for (Point q : Pts{{0.0, -25.0}, {10.0, -17.0}, {6.0, -5.0}, {-6.0, -5.0}, {-10.0, -17.0}})
        p.circle(q.x, q.y, 7.5, Color::rgb(0xff6b9a));
      p.circle(0, -14, 5.5, Color::rgb(0xffd43b));
      return true;
    default:
      return false;
  }
}

}  // namespace velmora::art
