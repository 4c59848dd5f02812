#pragma once
// The ledger of progress: for every item, the flag that says it was
// picked up, where that happens, and the flags that say it was used up and
// on what; for each counted stack, the pieces that can be picked up and the
// flags of the places each one goes. The rows are data (ledger.cpp); the
// logic that walks them (ledger_check.cpp) says whether the game can still
// be finished and mends a loaded record that lost what its flags promise.
//
// Every item of the game lies on the one road to the door: whatever is
// taken and lost before its use makes the escape impossible. So an item
// that was taken is either held or used, and a stack holds the pieces
// taken less the pieces placed.
#include <string>
#include <vector>

#include "state/fields.h"

namespace velmora {
class InventoryRoot;
}

namespace velmora::ledger {

// An item given once.
struct Item {
  int id;
  const bool* taken;               // set when it flies into the bar
  const char* foundIn;             // where it is picked up, in the player's words
  std::vector<const bool*> usedWhen;  // all of these set: it has been used up
  const char* usedOn;              // what uses it up
};

// A counted stack: like pieces picked up one by one and placed one by one.
struct Stack {
  int id;
  double* counter;                 // pieces in the stack now
  std::vector<const double*> pieces;  // each 1 once that piece was picked up
  std::vector<const bool*> placed;    // each set once a piece was placed there
  const char* pieceName;           // "round piece"
};

const std::vector<Item>& items();
const std::vector<Stack>& stacks();

// What is on its way while the player drags: the item the proxy carries and
// whether a counted piece was taken off its stack for it.
struct InFlight {
  int item = 0;
  bool piece = false;
};

struct Verdict {
  bool winnable = true;
  std::string why;  // the first reason it is not, in words; empty when it is
};

// Whether the game can still be finished from the registry (MyVar) and the
// held list as they stand, with `flying` counted as still in its stack.
Verdict check(const IntList& held, InFlight flying = {});
// The same for the game as the root holds it, a drag in progress included.
Verdict check(InventoryRoot& root);

// Brings a loaded held list and the stacks' counters in line with the
// flags, keeping the player's progress: an item taken and not used is
// held; a stack holds the pieces taken less the pieces placed, and is held
// while it holds any. Returns what was mended, in words ("" when nothing).
std::string mend(IntList& held);

}  // namespace velmora::ledger
