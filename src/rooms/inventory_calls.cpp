/*
 * Passes inventory requests on to the Ads object; when adsOf finds none for the clip, taking an
 * item or piece does nothing.
 */
#include "rooms/inventory_calls.h"

#include "shell/ads.h"

namespace velmora::rooms {

void takeItem(rt::Clip& from, int id) {
  if (Ads* ads = adsOf(from)) ads->subtakeInv(id);
}

void takeCountedPiece(rt::Clip& piece, double& pieceFlag, int id) {
  if (Ads* ads = adsOf(piece)) ads->takeCountedPiece(id, pieceFlag, piece);
}

void consumeFirstCluePaper(Ads& ads) { ads.clue1fun(); }
void consumeStone(Ads& ads) { ads.stonefun(); }
void settleGlass(Ads& ads) { ads.glassfun(); }

}  // namespace velmora::rooms
