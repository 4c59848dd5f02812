#pragma once
// The inventory's tables: the items the player can hold, the examinable
// ones with their panel frames, and the counted items with their counters.
#include <string>

namespace velmora {

inline constexpr int kItemCount = 65;  // item ids 1..65, one bar clip each

struct ItemInfo {
  int id;
  const char* name;     // the instance name of the clip that gives it
  const char* caption;  // the catalog key of what the player calls it: the examine
                        // panel's title, the answer to a tap on it in the bar
};

// The item of `id`; a shared "unknown" entry for ids that no clip gives.
const ItemInfo& itemInfo(int id);
// Whether some clip of the game gives this id.
bool isGivenItem(int id);

// The examine panel's frame for an examinable item; 0 for any other.
int examineFrameOf(int id);
// The item a panel frame shows; 0 for frame 1 (closed) and unknown frames.
int itemOfExamineFrame(int frame);

// A counted item: one bar clip that stands for a stack of like pieces.
struct CountedStack {
  int id;
  double* counter;  // its counter in MyVar
};
// The counted item of `id`; null for any other id.
const CountedStack* countedItem(int id);

// A counter as the bar shows it: a decimal integer.
std::string countText(double counter);

}  // namespace velmora
