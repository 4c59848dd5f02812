#pragma once
// The clues: where the game shows each lock's code, drawn from the lock's
// own DialLockSpec row with the lock's own dial pictures, so that a clue
// always shows exactly what the dials must show. A code that two clues
// give is split between them: each shows its dials and leaves the others'
// faces empty.
#include "rooms/dial_lock.h"
#include "runtime/drawing.h"

namespace velmora::rooms {

// Which dials of a lock a clue gives: a bit per dial, d1 the lowest.
using DialMask = unsigned;
inline constexpr DialMask kAllDials = ~0u;
// The shape plaque's code is split: the painting of "f1" gives d1 and d3,
// the second clue paper the dial between them.
inline constexpr DialMask kPaintingGives = 0b101;
inline constexpr DialMask kShapeNoteGives = 0b010;

// The code of `spec` as a row of the lock's dial faces centred on `c`, `r`
// the radius of one face and `step` between centres; a dial the clue does
// not give shows an empty face, with a question mark where `marks` (a
// thumbnail too small to read one leaves it out).
void drawCode(rt::Drawing& d, const DialLockSpec& spec, rt::Point c, double r, double step,
              DialMask shown = kAllDials, bool marks = true);

// The clue items as the examine panel shows them, readable, in a size x
// size square centred on `at`: the note of the dial safe (37), the note of
// the shape plaque (36) and the carved stone of the trace boards (16).
// False, drawing nothing, for any other item.
bool drawClueItem(rt::Drawing& d, int id, double size, rt::Point at);

}  // namespace velmora::rooms
