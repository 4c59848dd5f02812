#include "inventory/items.h"

#include <cmath>

#include "state/my_var.h"

namespace velmora {

namespace {

// clang-format off
const ItemInfo kItems[] = {
  // id  name           caption
  {1,  "gas",          "Gas can"},
  {2,  "glass",        "Glass"},
  {3,  "tupe",         "Tube"},
  {4,  "egg",          "Egg"},
  {5,  "pasi",         "Seed pouch"},
  {7,  "bottle",       "Bottle"},
  {8,  "tool1",        "Wrench"},
  {9,  "round",        "Round piece"},
  {10, "injuct",       "Symbol piece"},
  {11, "octobus",      "Octopus"},
  {12, "pot1",         "Flower pot"},
  {13, "puchi",        "Pouch"},
  {14, "game",         "Game"},
  {15, "hammer",       "Hammer"},
  {16, "stone",        "Carved stone"},
  {17, "gas1",         "Burner"},
  {18, "bottle1",      "Flask"},
  {20, "flower",       "Flower"},
  {21, "stick",        "Stick"},
  {22, "tap",          "Tap"},
  {25, "block",        "Block"},
  {26, "usi1",         "Blue crystal"},
  {27, "usi2",         "Red crystal"},
  {28, "pots",         "Little pot"},
  {29, "tupe1",        "Bent tube"},
  {30, "box",          "Box"},
  {31, "knife",        "Knife"},
  {32, "juck",         "Jug"},
  {33, "tool1",        "Screwdriver"},
  {34, "game1",        "Remote"},
  {35, "bowl",         "Bowl"},
  {36, "paper1",       "Shape note"},
  {37, "paper2",       "Number note"},
  {38, "greenbottle",  "Green bottle"},
  {39, "bot",          "Bot"},
  {40, "glass2",       "Lens"},
  {41, "mirror",       "Mirror"},
  {42, "pasi1",        "Paste"},
  {43, "top",          "Stopper"},
  {63, "nail",         "Nail"},
};

// The examinable items and the panel frame that shows each.
const struct { int id; int frame; } kExamineFrames[] = {
  {1, 2}, {25, 3}, {11, 4}, {4, 5}, {7, 6}, {39, 7}, {18, 8},
  {8, 9}, {14, 10}, {37, 11}, {35, 12}, {16, 13}, {36, 14}, {41, 15},
};
// clang-format on

const ItemInfo kUnknown{0, "", ""};

}  // namespace

const ItemInfo& itemInfo(int id) {
  for (const ItemInfo& i : kItems) {
    if (i.id == id) return i;
  }
  return kUnknown;
}

bool isGivenItem(int id) { return itemInfo(id).id != 0 && id != 21 && id != 63; }

int examineFrameOf(int id) {
  for (const auto& e : kExamineFrames) {
    if (e.id == id) return e.frame;
  }
  return 0;
}

int itemOfExamineFrame(int frame) {
  for (const auto& e : kExamineFrames) {
    if (e.frame == frame) return e.id;
  }
  return 0;
}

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
  if (!std::isfinite(counter)) return "0";
  return std::to_string(static_cast<long long>(std::llround(counter)));
}

}  // namespace velmora
