/*
 * Answers questions about an item id from fixed tables: its caption, its examine frame, and the
 * live counter if it is a stack. The examine panel goes from frame to id to caption, while the bar
 * asks countedItem() whether a clip needs a count badge. Each lookup scans its table from the
 * start and reports a miss with a plain value (an entry with id 0, frame 0 or null) instead of
 * failing. The tables are constant; only the counters they point to change.
 */
#include "inventory/items.h"

#include <cmath>

#include "runtime/words.h"
#include "state/my_var.h"

namespace velmora {

namespace {

// clang-format off
const ItemInfo kItems[] = {
  // id  name           caption (its catalog key)
  {1,  "gas",          rt::textKey("item.gas_can")},
  {2,  "glass",        rt::textKey("item.glass")},
  {3,  "tupe",         rt::textKey("item.tube")},
  {4,  "egg",          rt::textKey("item.egg")},
  {5,  "pasi",         rt::textKey("item.seed_pouch")},
  {7,  "bottle",       rt::textKey("item.bottle")},
  {8,  "tool1",        rt::textKey("item.wrench")},
  {9,  "round",        rt::textKey("item.round_piece")},
  {10, "injuct",       rt::textKey("item.symbol_piece")},
  {11, "octobus",      rt::textKey("item.octopus")},
  {12, "pot1",         rt::textKey("item.flower_pot")},
  {13, "puchi",        rt::textKey("item.pouch")},
  {14, "game",         rt::textKey("item.game")},
  {15, "hammer",       rt::textKey("item.hammer")},
  {16, "stone",        rt::textKey("item.carved_stone")},
  {17, "gas1",         rt::textKey("item.burner")},
  {18, "bottle1",      rt::textKey("item.flask")},
  {20, "flower",       rt::textKey("item.flower")},
  {21, "stick",        rt::textKey("item.stick")},
  {22, "tap",          rt::textKey("item.tap")},
  {25, "block",        rt::textKey("item.block")},
  {26, "usi1",         rt::textKey("item.blue_crystal")},
  {27, "usi2",         rt::textKey("item.red_crystal")},
  {28, "pots",         rt::textKey("item.little_pot")},
  {29, "tupe1",        rt::textKey("item.bent_tube")},
  {30, "box",          rt::textKey("item.box")},
  {31, "knife",        rt::textKey("item.knife")},
  {32, "juck",         rt::textKey("item.jug")},
  {33, "tool1",        rt::textKey("item.screwdriver")},
  {34, "game1",        rt::textKey("item.remote")},
  {35, "bowl",         rt::textKey("item.bowl")},
  {36, "paper1",       rt::textKey("item.shape_note")},
  {37, "paper2",       rt::textKey("item.number_note")},
  {38, "greenbottle",  rt::textKey("item.green_bottle")},
  {39, "bot",          rt::textKey("item.bot")},
  {40, "glass2",       rt::textKey("item.lens")},
  {41, "mirror",       rt::textKey("item.mirror")},
  {42, "pasi1",        rt::textKey("item.paste")},
  {43, "top",          rt::textKey("item.stopper")},
  {63, "nail",         rt::textKey("item.nail")},
};

// The examinable items and the panel frame that shows each.
const struct { int id; int frame; } kExamineFrames[] = {
  {1, 2}, {25, 3}, {11, 4}, {4, 5}, {7, 6}, {39, 7}, {18, 8},
  {8, 9}, {14, 10}, {37, 11}, {35, 12}, {16, 13}, {36, 14}, {41, 15},
};
// clang-format on

const ItemInfo kUnknown{0, "", ""};

}  // namespace

// Look items up by id, not by name: 8 and 33 are both named "tool1". The reference points into
// static data, so callers may keep it.
const ItemInfo& itemInfo(int id) {
  for (const ItemInfo& i : kItems) {
    if (i.id == id) return i;
  }
  // Reached for the gaps in the numbering, such as 6, 19 or 44. Its id of 0 is how isGivenItem()
  // tells a miss from a real entry.
  return kUnknown;
}

// Sticks (21) and nails (63) have table entries but no clip gives them, so they are ruled out by
// hand. Thus 20 gives true, while 21 and the unlisted 6 both give false.
bool isGivenItem(int id) { return itemInfo(id).id != 0 && id != 21 && id != 63; }

// Frame and id are easily confused: item 8 is on frame 9, and frame 8 shows item 18. Zero is free
// to mean "not examinable" because the table's frames start at 2.
int examineFrameOf(int id) {
  for (const auto& e : kExamineFrames) {
    if (e.id == id) return e.frame;
  }
  return 0;
}

// The inverse of examineFrameOf() over the same table. It holds only while each id and each frame
// occurs once: 37 gives 11, and 11 gives 37 back.
int itemOfExamineFrame(int frame) {
  for (const auto& e : kExamineFrames) {
    if (e.frame == frame) return e.id;
  }
  return 0;
}

// The entry holds the address of the MyVar counter, not its value, so a caller that keeps the
// pointer reads the present count and can change it. A null result doubles as the test for "not a
// stack".
const CountedStack* countedItem(int id) {
  static const CountedStack kCounted[] = {
      {9, &MyVar::RoundCount},
      {10, &MyVar::SymbolCount},
      {21, &MyVar::StickCount},
      {63, &MyVar::NailCount},
  };
  for (const CountedStack& c : kCounted) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

std::string countText(double counter) {
  // Rounding NaN or an infinity to an integer has no defined result, so these show as 0.
  if (!std::isfinite(counter)) return "0";
  // Rounds to the nearest integer, with halves going away from zero: 2.4 shows as 2 and 2.5 as 3.
  return std::to_string(static_cast<long long>(std::llround(counter)));
}

}  // namespace velmora
