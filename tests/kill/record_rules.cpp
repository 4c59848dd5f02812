/*
 * Turns a set of saved values into a list of complaints, one for each contradiction found between
 * the held item ids and the boolean flags. The overload on entries wraps them in a lookup by key,
 * so both forms run the same checks. Two tables drive these: a fixed one of taken flags, and one
 * gathered from the drop table on first use, where flag addresses are turned back into saved
 * names.
 */
#include "record_rules.h"

#include <map>
#include <set>

#include "inventory/drop_table.h"
#include "inventory/items.h"
#include "state/my_var.h"

namespace velmora::kill {

namespace {

// The pick-ups: each item with the flag its offering clip sets when the
// player takes it.
const std::map<int, std::string>& takenFlags() {
  static const std::map<int, std::string> flags = {
      {1, "gas_taken"},      {2, "glass_taken"},       {3, "tupe_taken"},     {4, "egg_taken"},
      {5, "pasi_taken"},     {7, "bottle_taken"},      {8, "tool1_taken"},    {11, "octobus_taken"},
      {12, "pot1_taken"},    {13, "puchi_taken"},      {14, "game_taken"},    {15, "hammer_taken"},
      {16, "stone_taken"},   {17, "gas1_taken"},       {18, "bottle1_taken"}, {22, "tap_taken"},
      {25, "block_taken"},   {26, "usi1_taken"},       {27, "usi2_taken"},    {28, "pots_taken"},
      {29, "tupe1_taken"},   {30, "box_taken"},        {32, "juck_taken"},    {33, "tool2_taken"},
      {34, "game1_taken"},   {35, "bowl_taken"},       {36, "paper1_taken"},  {37, "paper2_taken"},
      {38, "greenbottle_taken"}, {40, "glass2_taken"}, {42, "pasi1_taken"},   {43, "top_taken"},
  };
  return flags;
}

// Items that leave the bar some other way than their drop: emptied in the
// examine panel, or handed over and taken later.
const std::set<int> kLeaveOtherwise = {1, 2, 4, 7, 8, 11, 14, 16, 18, 25, 26, 35, 36, 37, 39, 41};

// Matches by address, not by value: a drop step holds a pointer to the flag, and the field that
// refers to the same bool gives the name. Without such a field the result is empty.
std::string flagName(const bool* flag) {
  for (const MyVarField& f : MyVar::fields()) {
    if (auto* b = std::get_if<bool*>(&f.ref); b && *b == flag) return std::string(f.name);
  }
  return {};
}

// For each item a drop uses up, the flags that drop sets.
const std::map<int, std::vector<std::string>>& usedFlags() {
  static const std::map<int, std::vector<std::string>> used = [] {
    std::map<int, std::vector<std::string>> out;
    for (const drop::Row& row : drop::table()) {
      if (row.ending != drop::Ending::UseUp) continue;
      for (const drop::Step& s : row.effect) {
        // Several rows for one item share one list. An item gets its entry only through a Set
        // step, so one used up without setting a flag is passed over by the loop on this map.
        if (s.kind == drop::Step::Kind::Set) out[row.item].push_back(flagName(s.flag));
      }
    }
    return out;
  }();
  return used;
}

// A value that is absent or not a bool counts as off.
bool flagOn(const Lookup& value, const std::string& name) {
  auto v = value(name);
  const bool* b = v ? std::get_if<bool>(&*v) : nullptr;
  return b && *b;
}

}  // namespace

std::vector<std::string> brokenRules(const Lookup& value) {
  std::vector<std::string> broken;
  std::vector<std::int32_t> held;
  // A missing or wrongly typed list counts as empty, which can still break the rule on taken
  // items.
  if (auto v = value("array")) {
    if (auto* list = std::get_if<std::vector<std::int32_t>>(&*v)) held = *list;
  }
  std::set<int> heldSet;
  for (int id : held) {
    if (id < 1 || id > kItemCount) broken.push_back("the held list names item " + std::to_string(id) + ", which is none");
    // Each repeat adds a line, so an id listed three times is reported twice.
    if (!heldSet.insert(id).second) broken.push_back("the held list names item " + std::to_string(id) + " twice");
  }
  for (const auto& [item, flag] : takenFlags()) {
    if (heldSet.count(item) && !flagOn(value, flag)) {
      broken.push_back("item " + std::to_string(item) + " is held but " + flag + " is off");
    }
  }
  for (const auto& [item, flags] : usedFlags()) {
    bool used = false;
    for (const std::string& f : flags) {
      if (!flagOn(value, f)) continue;
      used = true;
      if (heldSet.count(item)) broken.push_back("item " + std::to_string(item) + " is held but " + f + " says it was used up");
    }
    auto taken = takenFlags().find(item);
    // Silent for items without a taken flag, such as 6. If a drop uses up item 30, then box_taken
    // on, no use flag on and 30 not in the list gives a line.
    if (!used && !kLeaveOtherwise.count(item) && taken != takenFlags().end() && flagOn(value, taken->second) &&
        !heldSet.count(item)) {
      broken.push_back("item " + std::to_string(item) + " was taken (" + taken->second + ") and not used up, but is not held");
    }
  }
  return broken;
}

std::vector<std::string> brokenRules(const std::vector<std::pair<std::string, rt::StoreValue>>& entries) {
  return brokenRules([&entries](const std::string& key) -> std::optional<rt::StoreValue> {
    for (const auto& [k, v] : entries) {
      // The first entry wins if a key occurs twice.
      if (k == key) return v;
    }
    return std::nullopt;
  });
}

}  // namespace velmora::kill
