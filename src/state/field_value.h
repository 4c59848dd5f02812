#pragma once
// Typed values of the game's named fields, as the save store keeps them and
// as the playtest runner writes them in scripts.
//
// Text form, one value per type (format and parse are exact inverses):
//   Number   decimal, shortest form that reads back exactly: "0", "12", "3.5",
//            "-0.25", "1e+21"; parsing takes what std::from_chars takes for a
//            double ("3", "3.", ".5", "1e3", a leading '-'); finite values only
//   int      decimal 32-bit signed integer: "0", "-7", "2147483647"
//   Boolean  "true" or "false"
//   text     written in double quotes with '\"' and '\\' escaped: "\"a b\"";
//            parsing takes that quoted form, or any other text as it stands
//   list     "[1,2,3]", "[]"; parsing allows spaces around the numbers
// Surrounding spaces and tabs are ignored when parsing (except inside a
// quoted text).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/store.h"

namespace velmora::state {

// The same alternatives, in the same order, as the save store's values, so a
// field's value goes to the store and back without conversion.
using Value = rt::StoreValue;

enum class ValueType { Number, Int, Boolean, Text, IntList };

// "Number", "int", "Boolean", "text", "list of ints".
std::string_view typeName(ValueType type);
ValueType typeOf(const Value& value);

std::string formatValue(const Value& value);
// The value of `type` that `text` spells, or nullopt with `error` set.
std::optional<Value> parseValue(ValueType type, std::string_view text, std::string& error);

}  // namespace velmora::state
