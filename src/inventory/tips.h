#pragma once
// The tips of the hint offer: the steps of the game in the order a player
// can take them, each with the room it happens in, the thing to look at and
// the action itself. A step is done when the ledger of progress says so
// (an item taken, an item used up) or when its flag is set; the tip is the
// first step not yet done. Every step before it is done, and each step
// needs only what comes before it, so the tip never names a step the
// player cannot take yet.
#include <string>
#include <vector>

namespace velmora::tips {

struct Step {
  enum class Kind { Take, Use, Flag, Piece };
  Kind kind;
  int item = 0;                  // Take, Use: the ledger's item
  const bool* flag = nullptr;    // Flag
  const double* piece = nullptr; // Piece: 1 once picked up
  const char* room = nullptr;    // the scene's label; null: in the bar
  const char* target = nullptr;  // the clip that glows, from the root
  const char* thing = nullptr;   // what to look at: its catalog key
  const char* action = nullptr;  // what to do: its catalog key
};

const std::vector<Step>& steps();

bool done(const Step& s);
// The first step not yet done; null once the player is out.
const Step* next();

// The tip's words at `stage`, in the language in use: 1 a nudge towards
// the room, with the way there from the scene `here` (the root's label),
// 2 the thing, 3 the action.
std::string text(const Step& s, int stage, const std::string& here = {});

}  // namespace velmora::tips
