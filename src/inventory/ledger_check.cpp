// Walks the ledger of progress: whether the game can still be finished,
// and the mending of a loaded record whose held list or counters disagree
// with its flags.
#include <algorithm>
#include <cmath>
#include <string>

#include "inventory/items.h"
#include "inventory/ledger.h"
#include "inventory/parts.h"
#include "runtime/words.h"
#include "state/my_var.h"

namespace velmora::ledger {

namespace {

bool allSet(const std::vector<const bool*>& flags) {
  return std::all_of(flags.begin(), flags.end(), [](const bool* f) { return *f; });
}

bool holds(const IntList& held, int id) { return std::find(held.begin(), held.end(), id) != held.end(); }

// A piece counts as picked up the way the rooms read it: its marker is 1.
int piecesTaken(const Stack& s) {
  return static_cast<int>(std::count_if(s.pieces.begin(), s.pieces.end(), [](const double* p) { return *p == 1; }));
}

int piecesPlaced(const Stack& s) {
  return static_cast<int>(std::count_if(s.placed.begin(), s.placed.end(), [](const bool* f) { return *f; }));
}

// The pieces the stack must hold: those picked up and not yet placed.
int piecesOwed(const Stack& s) { return std::max(0, piecesTaken(s) - piecesPlaced(s)); }

// The verdicts are for logs and test reports: an item is named in English
// whatever language the player reads.
std::string english(const char* key) {
  const rt::Catalog* en = rt::words().catalog(rt::Words::kFallback);
  const std::string* words = en ? en->find(key) : nullptr;
  return words ? *words : key;
}

std::string itemName(const Item& i) {
  return "item " + std::to_string(i.id) + " (" + english(itemInfo(i.id).caption) + ", from " + i.foundIn + ")";
}

std::string pieces(int n, const Stack& s) {
  return std::to_string(n) + " " + s.pieceName + (n == 1 ? "" : "s");
}

const char* kNumberWords[] = {"none", "one", "two", "three"};

std::string howMany(int n) { return n >= 0 && n <= 3 ? kNumberWords[n] : std::to_string(n); }

}  // namespace

Verdict check(const IntList& held, InFlight flying) {
  if (MyVar::done5) return {};
  for (const Item& i : items()) {
    if (*i.taken && !allSet(i.usedWhen) && !holds(held, i.id)) {
      return {false, itemName(i) + " was taken, is not held and was never used on " + i.usedOn};
    }
  }
  for (const Stack& s : stacks()) {
    const double counter = *s.counter + (flying.piece && flying.item == s.id ? 1 : 0);
    const int owed = piecesOwed(s);
    const int inStack = std::isfinite(counter) ? static_cast<int>(std::floor(counter)) : 0;
    if (inStack < owed) {
      return {false, pieces(piecesTaken(s), s) + " taken, " + std::to_string(std::max(inStack, 0)) +
                         " in the stack, " + std::to_string(piecesPlaced(s)) + " placed: " +
                         howMany(owed - std::max(inStack, 0)) + " missing"};
    }
    if (owed > 0 && !holds(held, s.id)) {
      return {false, pieces(owed, s) + " should be in the stack (item " + std::to_string(s.id) +
                         "), but the stack is not held"};
    }
  }
  return {};
}

Verdict check(InventoryRoot& root) {
  InFlight flying;
  rt::Clip* proxy = inv::proxyOf(root);
  if (proxy && root.runtime().stage.dragged() == proxy) {
    flying.item = proxy->id;
    flying.piece = root.dragSpentPiece;
  }
  return check(root.array, flying);
}

std::string mend(IntList& held) {
  std::string said;
  auto say = [&said](const std::string& what) { said += (said.empty() ? "" : "; ") + what; };
  for (const Item& i : items()) {
    if (*i.taken && !allSet(i.usedWhen) && !holds(held, i.id)) {
      held.push_back(i.id);
      say("item " + std::to_string(i.id) + " was taken and not used: it is held again");
    }
  }
  for (const Stack& s : stacks()) {
    const int owed = piecesOwed(s);
    if (*s.counter != owed) {
      say("the stack of item " + std::to_string(s.id) + " held " + countText(*s.counter) + ", its flags say " +
          std::to_string(owed));
      *s.counter = owed;
    }
    if (owed > 0 && !holds(held, s.id)) {
      held.push_back(s.id);
      say("the stack of item " + std::to_string(s.id) + " is held again");
    } else if (owed == 0 && std::erase(held, s.id) > 0) {
      say("the empty stack of item " + std::to_string(s.id) + " left the bar");
    }
  }
  return said;
}

}  // namespace velmora::ledger
