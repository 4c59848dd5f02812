#pragma once
// The two scenes without a room of their own, drawn as the passages they
// are: a corridor ("f5") and a stair landing ("f6"). Both draw on the
// canvas right of the inventory bar.
#include "runtime/drawing.h"

namespace velmora::art {

void corridor(rt::Drawing& d);
void landing(rt::Drawing& d);
// The end screen's night over the whole canvas: the house left behind,
// its door open and lit, footprints from it through the snow.
void escapedNight(rt::Drawing& d);

}  // namespace velmora::art
