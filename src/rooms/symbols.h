#pragma once
// The picture sets that dials, clues and tokens share, so that a clue drawn
// anywhere (a paper in the examine panel, a plaque in a close-up) shows
// exactly the picture a dial shows.
#include "runtime/drawing.h"

namespace velmora::rooms {

// Twelve symbols, each its own shape and colour:
//  1 red circle      2 orange triangle  3 yellow square   4 green diamond
//  5 teal star       6 blue cross       7 purple heart    8 pink crescent
//  9 brown hexagon  10 cyan drop       11 gold bolt      12 grey ring
inline constexpr int kSymbolCount = 12;
void drawSymbol(rt::Drawing& d, int picture, rt::Point c, double r);

// The symbol set as a dial picture centred on `c`.
void symbolPicture(rt::Drawing& d, int picture, rt::Point c, double r);
// A dial picture that shows its number large with its symbol above: for
// clues that give numbers.
void numberedSymbolPicture(rt::Drawing& d, int picture, rt::Point c, double r);

}  // namespace velmora::rooms
