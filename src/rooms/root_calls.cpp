/*
 * Forwards item requests from scene clips to the root at the top of their tree, dropping them when
 * that top is no RootCalls.
 */
#include "rooms/root_calls.h"

namespace velmora::rooms {

RootCalls* rootOf(const rt::Clip& c) { return c.treeTopAs<RootCalls>(); }

void takeItem(const rt::Clip& from, int id) {
  if (RootCalls* root = rootOf(from)) root->takeItem(id);
}

// `piece` serves both to find the root and as the clip to hide.
void takeCountedPiece(rt::Clip& piece, double& pieceFlag, int id) {
  if (RootCalls* root = rootOf(piece)) root->takePiece(id, pieceFlag, piece);
}

void consumeItem(const rt::Clip& from, int id) {
  if (RootCalls* root = rootOf(from)) root->consumeItem(id);
}

void settleUsedItem(const rt::Clip& from, int id) {
  if (RootCalls* root = rootOf(from)) root->settleUsedItem(id);
}

}  // namespace velmora::rooms
