/*
 * Compares a saved game's held list with its on/off flags and returns one line of text for each
 * contradiction. Two tables tie item ids to flag names, one from the ledger for taking an item and
 * one from the drop table for using it up. Both turn bool pointers into names through
 * MyVar::fields(), since the saved values are looked up by name. The checks reach those values
 * only through the lookup passed in, so they do not depend on where the values are kept.
 */
#include "record_rules.h"

#include <map>
#include <set>

#include "inventory/drop_table.h"
#include "inventory/items.h"
#include "inventory/ledger.h"
#include "state/my_var.h"

namespace velmora::kill {

namespace {

std::string flagName(const bool* flag);

// The pick-ups, from the ledger: each item with the flag its offering clip
// sets when the player takes it.
const std::map<int, std::string>& takenFlags() {
  static const std::map<int, std::string> flags = [] {
    std::map<int, std::string> out;
    for (const ledger::Item& i : ledger::items()) out[i.id] = flagName(i.taken);
    return out;
  }();
  return flags;
}

// Items that leave the bar some other way than their drop: emptied in the
// examine panel, or handed over and taken later.
const std::set<int> kLeaveOtherwise = {1, 2, 4, 7, 8, 11, 14, 16, 18, 25, 26, 35, 36, 37, 39, 41};

// Finds the field by the address of its bool, not by its value, so the pointer must be that of the
// MyVar field itself. A pointer that matches none gives an empty name.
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
        // An item gets an entry only if its UseUp drop sets at least one flag; without one, the
        // second loop of brokenRules passes it over.
        if (s.kind == drop::Step::Kind::Set) out[row.item].push_back(flagName(s.flag));
      }
    }
    return out;
  }();
  return used;
}

// A value that is absent or is not a bool counts as off.
bool flagOn(const Lookup& value, const std::string& name) {
  auto v = value(name);
  const bool* b = v ? std::get_if<bool>(&*v) : nullptr;
  return b && *b;
}

}  // namespace

std::vector<std::string> brokenRules(const Lookup& value) {
  std::vector<std::string> broken;
  std::vector<std::int32_t> held;
  if (auto v = value("array")) {
    // A missing or differently typed list leaves held empty, so each taken item that should be
    // held is then reported.
    if (auto* list = std::get_if<std::vector<std::int32_t>>(&*v)) held = *list;
  }
  std::set<int> heldSet;
  for (int id : held) {
    if (id < 1 || id > kItemCount) broken.push_back("the held list names item " + std::to_string(id) + ", which is none");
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
    // Only items in usedFlags() get this far. Item 3, if a drop uses it up, is reported when its
    // taken flag is on, none of its drop's flags is on and it is not held; item 4 is not, as
    // kLeaveOtherwise lists it.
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
      // The first entry with the key wins if it occurs twice.
      if (k == key) return v;
    }
    return std::nullopt;
  });
}

}  // namespace velmora::kill
