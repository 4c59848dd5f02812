#pragma once
// The inventory's part of the game's root: the held list and the bar, the
// fly-in, the examine panel and the tap decision, counted items and the
// drop table, with their fields and operations. The game shell's root
// (`Ads`) is built on it; what the inventory asks of the shell in turn is
// the input lock and the save (RootCalls and writeSlot below), so that
// nothing here depends on the shell.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "inventory/inventory_fields.h"
#include "rooms/root_calls.h"
#include "runtime/clip.h"
#include "runtime/guard.h"
#include "runtime/runtime.h"
#include "runtime/scheduler.h"
#include "services/game_context.h"

namespace velmora {

class InventoryRoot : public rt::Clip, public GameRoot, public rooms::RootCalls {
 public:
  InventoryRoot(rt::Timeline timeline, GameContext& game) : Clip(std::move(timeline)), game_(game) {}

#define VELMORA_DECLARE_FIELD(type, name, start) type name = start;
  VELMORA_INVENTORY_HELD_FIELDS(VELMORA_DECLARE_FIELD)
  VELMORA_ADS_INVENTORY_FIELDS(VELMORA_DECLARE_FIELD)
#undef VELMORA_DECLARE_FIELD
  rt::TimerId cleartimer = 0;  // drop resolution delays
  // The item the last hand-over gave to its target's animation; usifun
  // settles the blue crystal only while it is the one handed over, and
  // then clears it.
  int handedOver = 0;

  GameContext& game() override { return game_; }
  rt::Runtime& runtime() { return game_.runtime; }
  rt::Log& log() { return *game_.platform.log; }
  rt::Scheduler& clock() override { return game_.runtime.clock; }

  // What the scenes ask of the bar.
  void takeItem(int id) override { subtakeInv(id); }
  void takePiece(int id, double& pieceFlag, rt::Clip& piece) override { takeCountedPiece(id, pieceFlag, piece); }
  void settleUsedItem(int id) override;

  // ---- the bar and pick-up (inventory/pickup.cpp) ----
  // The bar item clip tapped last: the one examined or dragged.
  std::weak_ptr<rt::Clip> anothermov;
  // Puts item `id` into the bar with the fly-in of the proxy `called`.
  void subtakeInv(int id);
  // Re-layout: the item at held-list index K slides to slot marker K.
  void funloop();
  // Takes item `id` out of the bar for good, whether a drop used it up or
  // a scene consumed it: its id leaves the held list, its bar clip `item`
  // is parked off the bar at x `parkX` (and y `parkY` when given), and the
  // bar is laid out again.
  void retireItem(int id, rt::Clip* item, double parkX, std::optional<double> parkY = std::nullopt);
  // Gives the bar items their ids and tap handler, and the panel's close
  // button its handler.
  void inventrys();
  // The first-entry set-up's inventory steps, in the order it runs them:
  // the counts on the stackable items, then the bar laid out from `array`
  // without the slide, then inventrys().
  void showCountedItemCounts();
  void restoreInventoryLayout();
  // The bar's part of the end-of-game freeze: the items take no tap and no
  // release is resolved (the shell stops the clocks and the controls).
  void freezeBar();
  // Retires item `id` with its clip parked at (1500, 1500) and saves: the
  // body of every consume operation.
  void consumeItem(int id) override;

  // ---- consume operations (inventory/pickup.cpp) ----
  void gasfun();
  void obj2TakeFun();
  void eggfun();
  void bottlefun();
  void toolfun();
  void octobusfun();
  void gamefun();
  void stonefun();
  void juckfun();
  void blockfun();
  void obj26TakeFun();
  void bowlfun();
  void clue2fun();
  void clue1fun();
  void greenbottlefun();
  void glassfun1();

  // ---- the examine panel and the tap decision (inventory/examine.cpp) ----
  // The tap decision on a press: an item that would open the panel waits
  // to see whether the press is a tap or moves away into a drag; any other
  // item is dragged at once.
  void pannalscontentclicks(const rt::PointerEvent& e);
  // The two outcomes, for the item the press found (`ans`, `anothermov`).
  void openPanelAt(int frame);
  void startItemDrag();
  void btncloserfuns(const rt::PointerEvent& e);

  // ---- counted items (inventory/counted.cpp) ----
  void RoundStartFun1();
  void SymbolStartFun1();
  void StickStartFun1();
  void NailStartFun1();
  void RoundtextFun();
  void SymboltextFun();
  void SticktextFun();
  void NailtextFun();
  void RoundCountFun1();
  void SymbolCountFun1();
  void StickCountFun1();
  void NailCountFun1();
  void RoundCountFun2();
  void SymbolCountFun2();
  void StickCountFun2();
  void NailCountFun2();
  void RoundTakeFun();
  void SymbolTakeFun();
  // The same for any counted id (9, 10, 21, 63); other ids do nothing.
  void countAnimation(int id);
  void showCount(int id);
  void spendPiece(int id);
  void giveBackPiece(int id);
  // The counter of the stack whose piece is on the pointer: taken off at
  // the press, neither placed nor given back yet. Null when no drag carries
  // a piece.
  double* counterInFlight() const;
  // What a scene clip does when the player taps one piece of a counted
  // item: sets the piece's flag to 1, hides the piece and drops its
  // pointer handlers, raises the counter, and either flies the stack into
  // the bar (it was empty) or plays the count animation.
  void takeCountedPiece(int id, double& pieceFlag, rt::Clip& piece);

  // ---- the drop table and its endings (inventory/drop_*.cpp) ----
  void hitfunscheck(const rt::PointerEvent& e);
  void boolabcdstru();
  // Tells the player why a release did nothing: a tap on a bar item that
  // cannot be examined shows its name beside the bar; a drop that fits
  // nowhere says so where it was let go.
  void answerRefusedDrop(int item, rt::Point releasedAt);
  void coomonremo();
  void allhidefun();
  void showobjects();
  // The hand-over ending: the target's animation takes the item on.
  void handOver();
  void Round_Fun();
  void checkfun();
  void glassfun();
  void usifun();
  // The stage's pointer-up handler hitfunscheck, while a drag runs.
  void listenForRelease();
  void stopListeningForRelease();
  bool awaitingRelease() const;

  // Writes the whole saved state of the game as it is now (the shell's
  // save slot): a pick-up is saved at once.
  virtual void writeSlot() = 0;

 protected:
  GameContext& game_;
};

// The inventory's root of the game `clip` is in; null outside a game.
InventoryRoot* inventoryOf(const rt::Clip& clip);

}  // namespace velmora
