#pragma once
// What the room contents ask of the game's root, and nothing more: the
// input lock, taking an item or one piece of a counted item, taking an item
// out of the bar, settling an item that serves several targets, the end of
// play, and the clock. The game's root implements it; the scene clips name
// what they want done, not how the shell or the bar does it.
#include "runtime/clip.h"
#include "runtime/scheduler.h"

namespace velmora::rooms {

class RootCalls {
 public:
  // The input lock, one on/off state: while on, nothing under the root
  // takes a tap (the stage still gets pointer up).
  virtual void lockInput() = 0;
  virtual void unlockInput() = 0;
  // Puts item `id` into the bar with its fly-in.
  virtual void takeItem(int id) = 0;
  // One piece of the counted item `id`: sets `pieceFlag` to 1, hides
  // `piece`, and either brings the stack into the bar (it was empty) or
  // raises its count with the count animation.
  virtual void takePiece(int id, double& pieceFlag, rt::Clip& piece) = 0;
  // Takes item `id` out of the bar for good.
  virtual void consumeItem(int id) = 0;
  // Item `id`, just used on one of its several targets (the glass, 2; the
  // blue crystal, 26): back to the bar, or out of it once every target has
  // had it.
  virtual void settleUsedItem(int id) = 0;
  // The end of play: the clocks stop, the controls and the bar go deaf.
  virtual void freezePlay() = 0;
  // The game's clock.
  virtual rt::Scheduler& clock() = 0;

 protected:
  ~RootCalls() = default;
};

// The root calls of the game `c` is in; null for a clip outside a game.
RootCalls* rootOf(const rt::Clip& c);

// The same, for a scene clip that may be outside a game (then nothing
// happens).
void takeItem(const rt::Clip& from, int id);
void takeCountedPiece(rt::Clip& piece, double& pieceFlag, int id);
void consumeItem(const rt::Clip& from, int id);
void settleUsedItem(const rt::Clip& from, int id);

// The counted items that scenes offer piece by piece.
inline constexpr int kRoundPiece = 9;
inline constexpr int kSymbolPiece = 10;
// Items that scene clips hand back or take out of the bar by name.
inline constexpr int kGlass = 2;
inline constexpr int kGasCan = 1;
inline constexpr int kStone = 16;
inline constexpr int kBlueCrystal = 26;
inline constexpr int kBlock = 25;
inline constexpr int kSecondCluePaper = 36;
inline constexpr int kFirstCluePaper = 37;

}  // namespace velmora::rooms
