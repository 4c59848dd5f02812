#pragma once
// What makes a saved record one moment of one game: rules between the held
// list and the flags, checked on a record's entries and on a game loaded
// from it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/store.h"

namespace velmora::kill {

// A saved value by its key in the save slot; nullopt when absent.
using Lookup = std::function<std::optional<rt::StoreValue>(const std::string& key)>;

// Every rule the values break, one line each; empty when they hold.
//  - the held list names each item once, and only items 1 to 65;
//  - an item whose taken flag is off is not held (it still lies in its room);
//  - an item that a drop used up (a flag its drop sets is on) is not held;
//  - an item taken and not used up, that only its drop takes out of the bar,
//    is held.
std::vector<std::string> brokenRules(const Lookup& value);

// The same on the entries of a decoded record.
std::vector<std::string> brokenRules(const std::vector<std::pair<std::string, rt::StoreValue>>& entries);

}  // namespace velmora::kill
