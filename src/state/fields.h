#pragma once
// Named access to an object's plain fields, built from the same list that
// declares them: the playtest runner reads and sets `Ads.score` this way.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/store.h"

namespace velmora {

using IntList = std::vector<std::int32_t>;
// The same alternatives as the save store's values (and MyVar's), so a field
// goes to the store and back without conversion.
using FieldValue = rt::StoreValue;

template <class T>
class FieldTable {
 public:
  using Member = std::variant<bool T::*, std::int32_t T::*, double T::*, std::string T::*, IntList T::*>;
  struct Entry {
    std::string name;
    Member member;
    FieldValue start;  // the field's start value
  };

  explicit FieldTable(std::vector<Entry> entries) : entries_(std::move(entries)) {}
  const std::vector<Entry>& entries() const { return entries_; }

  const Entry* find(const std::string& name) const {
    for (const auto& e : entries_) {
      if (e.name == name) return &e;
    }
    return nullptr;
  }

  std::optional<FieldValue> get(const T& obj, const std::string& name) const {
    const Entry* e = find(name);
    if (!e) return std::nullopt;
    return std::visit([&](auto m) { return FieldValue(obj.*m); }, e->member);
  }

  // False (with `error`) for an unknown name or a value of another type; an
  // int is accepted for a Number field.
  bool set(T& obj, const std::string& name, const FieldValue& value, std::string& error) const {
    const Entry* e = find(name);
    if (!e) {
      error = "no field named " + name;
      return false;
    }
    return std::visit(
        [&](auto m) {
          using V = std::remove_reference_t<decltype(obj.*m)>;
          if (const V* v = std::get_if<V>(&value)) {
            obj.*m = *v;
            return true;
          }
          if constexpr (std::is_same_v<V, double>) {
            if (const auto* i = std::get_if<std::int32_t>(&value)) {
              obj.*m = *i;
              return true;
            }
          }
          error = "field " + name + " has another type";
          return false;
        },
        e->member);
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace velmora
