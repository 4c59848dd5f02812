#pragma once
// The inventory operations of the root that the room contents call: taking
// an item, taking one piece of a counted item, and the calls that take an
// item out of the bar for good. Kept in one place so that the scene clips
// name what they want done, not how the bar does it.
#include "runtime/clip.h"

namespace velmora {

class Ads;

namespace rooms {

// Puts item `id` into the bar with its fly-in (`subtakeInv`).
void takeItem(rt::Clip& from, int id);
// One piece of the counted item `id` (9 round pieces, 10 symbol pieces):
// sets `pieceFlag` to 1, hides `piece`, and either brings the stack into the
// bar (it was empty) or raises its count with the count animation.
void takeCountedPiece(rt::Clip& piece, double& pieceFlag, int id);

inline constexpr int kRoundPiece = 9;
inline constexpr int kSymbolPiece = 10;

// Calls that take one item out of the bar for good, or settle the glass.
void consumeFirstCluePaper(Ads& ads);   // `clue1fun`: item 37
void consumeStone(Ads& ads);            // `stonefun`: item 16
void settleGlass(Ads& ads);             // `glassfun`: back to the bar, or gone after its third use

}  // namespace rooms
}  // namespace velmora
