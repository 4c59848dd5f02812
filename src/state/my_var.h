#pragma once
// MyVar: the registry of all game progress. Flags, counters and the open
// close-up live here as class-level fields that any code reads and writes
// directly; every scene clip rebuilds itself from them on entry, and the save
// slot copies them to the device. The fields are listed once, in
// my_var_fields.h; everything else here is generated from that list.
//
// Access by name (for the playtest runner and the save slot): fields() lists
// every field with its type, start value and save-slot key; get/set and
// toText/fromText reach a field by its exact name. Unknown names, values of
// another type and text that does not spell a value of the field's type are
// refused with an error message and leave the field unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/store.h"
#include "state/field_value.h"
#include "state/my_var_fields.h"

namespace velmora {

// The C++ types behind the type column of the field list.
namespace my_var_types {
using Number = double;
using Int = std::int32_t;
using Boolean = bool;
}  // namespace my_var_types

struct MyVarField {
  // Where the field lives: a pointer to it, of its own type.
  using Ref = std::variant<double*, std::int32_t*, bool*>;

  std::string_view name;
  state::ValueType type;
  state::Value start;
  int slotKey;        // number of its key in the save slot; 0 when not saved
  bool keptByReset;   // reset_fun leaves it alone
  Ref ref;

  bool saved() const { return slotKey != 0; }
};

struct MyVar {
  MyVar() = delete;  // class-level fields only; no instance is made

#define VELMORA_MY_VAR_DECLARE(name, type, start, key, reset) static inline my_var_types::type name = start;
  VELMORA_MY_VAR_FIELDS(VELMORA_MY_VAR_DECLARE)
#undef VELMORA_MY_VAR_DECLARE

  // The local store that holds the save slot; null until open() succeeds.
  static inline rt::KeyValueStore* so = nullptr;
  static constexpr const char* kStoreName = "velmora15";

  // Opens the store kStoreName through `provider` the first time and keeps
  // it for the rest of the run; later calls return the same handle. Null
  // when the provider cannot open it (the provider logs why); a later call
  // tries again.
  static rt::KeyValueStore* open(rt::StoreProvider& provider);
  // Lets go of the store and sets `so` to null (the app instance ends).
  static void close();

  // Every field except lastFrame back to its start value; `so` untouched.
  static void reset_fun();
  // Every field, lastFrame included, to its start value and the store let
  // go: the registry as a freshly started app has it.
  static void resetForLaunch();

  // The field list, in list order (saved fields in save-slot key order).
  static std::span<const MyVarField> fields();
  static const MyVarField* find(std::string_view name);

  static std::optional<state::Value> get(std::string_view name);
  // Sets the field to `value`, which must be of the field's type; an int is
  // also taken for a Number field (every int is exact as a Number).
  static bool set(std::string_view name, const state::Value& value, std::string& error);

  // The field's value in the text form of field_value.h; nullopt for an
  // unknown name.
  static std::optional<std::string> toText(std::string_view name);
  // The value `text` spells for this field's type, without setting it.
  static std::optional<state::Value> parse(std::string_view name, std::string_view text, std::string& error);
  // parse, then set.
  static bool fromText(std::string_view name, std::string_view text, std::string& error);
};

#define VELMORA_MY_VAR_COUNT(name, type, start, key, reset) +1
#define VELMORA_MY_VAR_COUNT_SAVED(name, type, start, key, reset) +((key) != 0 ? 1 : 0)
inline constexpr std::size_t kMyVarFieldCount = 0 VELMORA_MY_VAR_FIELDS(VELMORA_MY_VAR_COUNT);
inline constexpr std::size_t kMyVarSavedCount = 0 VELMORA_MY_VAR_FIELDS(VELMORA_MY_VAR_COUNT_SAVED);
#undef VELMORA_MY_VAR_COUNT
#undef VELMORA_MY_VAR_COUNT_SAVED

}  // namespace velmora
