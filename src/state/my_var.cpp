/*
 * Expands the one field list into a key check, a lookup table and the two resets, and gives access
 * by name on top of them. The table holds pointers to the class-level fields, so get and set work
 * on the same variables that other code uses directly. Text goes through parse and then set. The
 * store handle `so` is a plain pointer to a store owned here, between open and close.
 */
#include "state/my_var.h"

#include <array>
#include <memory>

namespace velmora {

namespace {

// The save slot walks the list in order, so saved fields must stand in
// ascending key order, each key used once.
constexpr std::array<int, kMyVarFieldCount> kKeys = {
#define VELMORA_MY_VAR_KEY(name, type, start, key, reset) key,
    VELMORA_MY_VAR_FIELDS(VELMORA_MY_VAR_KEY)
#undef VELMORA_MY_VAR_KEY
};

// Runs at compile time. Key 0 is skipped without changing `last`, so unsaved fields may stand
// anywhere: 2, 0, 25 passes, while 25, 25 or 26, 25 stops the build.
constexpr bool savedKeysAscend() {
  int last = 0;
  for (int key : kKeys) {
    if (key < 0) return false;
    if (key == 0) continue;
    if (key <= last) return false;
    last = key;
  }
  return true;
}
static_assert(savedKeysAscend(), "saved fields of MyVar must be listed in ascending save-slot key order");

constexpr bool kKeep = true;
constexpr bool kReset = false;
// The word in the list's reset column is pasted onto this prefix, so a word other than Keep or
// Reset does not compile.
#define VELMORA_MY_VAR_KEPT_Keep kKeep
#define VELMORA_MY_VAR_KEPT_Reset kReset

// Built on the first call. Each start value is first converted to its column type, so a Number
// field starting at 0 holds a double in `start`, not an int.
const std::array<MyVarField, kMyVarFieldCount>& table() {
  static const std::array<MyVarField, kMyVarFieldCount> fields = {{
#define VELMORA_MY_VAR_DESCRIBE(name, type, start, key, reset)                                      \
  MyVarField{#name, state::ValueType::type, state::Value{my_var_types::type{start}}, key, VELMORA_MY_VAR_KEPT_##reset, \
             MyVarField::Ref{&MyVar::name}},
      VELMORA_MY_VAR_FIELDS(VELMORA_MY_VAR_DESCRIBE)
#undef VELMORA_MY_VAR_DESCRIBE
  }};
  return fields;
}

// Owns the store behind MyVar::so.
std::unique_ptr<rt::KeyValueStore>& ownedStore() {
  static std::unique_ptr<rt::KeyValueStore> store;
  return store;
}

std::string unknownName(std::string_view name) { return "MyVar has no field \"" + std::string(name) + "\""; }

}  // namespace

rt::KeyValueStore* MyVar::open(rt::StoreProvider& provider) {
  if (so) return so;
  ownedStore() = provider.open(kStoreName);
  so = ownedStore().get();
  return so;
}

void MyVar::close() {
  // Cleared before the store is destroyed, so `so` does not point at a dead object. Handles that
  // callers kept from open become invalid here.
  so = nullptr;
  ownedStore().reset();
}

void MyVar::reset_fun() {
#define VELMORA_MY_VAR_RESET_Reset(name, start) name = start;
#define VELMORA_MY_VAR_RESET_Keep(name, start)
#define VELMORA_MY_VAR_RESET(name, type, start, key, reset) VELMORA_MY_VAR_RESET_##reset(name, start)
  VELMORA_MY_VAR_FIELDS(VELMORA_MY_VAR_RESET)
#undef VELMORA_MY_VAR_RESET
#undef VELMORA_MY_VAR_RESET_Keep
#undef VELMORA_MY_VAR_RESET_Reset
}

void MyVar::resetForLaunch() {
#define VELMORA_MY_VAR_START(name, type, start, key, reset) name = start;
  VELMORA_MY_VAR_FIELDS(VELMORA_MY_VAR_START)
#undef VELMORA_MY_VAR_START
  close();
}

std::span<const MyVarField> MyVar::fields() { return table(); }

const MyVarField* MyVar::find(std::string_view name) {
  for (const MyVarField& f : table()) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

std::optional<state::Value> MyVar::get(std::string_view name) {
  const MyVarField* f = find(name);
  if (!f) return std::nullopt;
  return std::visit([](auto* p) { return state::Value{*p}; }, f->ref);
}

bool MyVar::set(std::string_view name, const state::Value& value, std::string& error) {
  const MyVarField* f = find(name);
  if (!f) {
    error = unknownName(name);
    return false;
  }
  state::ValueType given = state::typeOf(value);
  if (given == f->type) {
    // The pointer type and f->type come from the same list column, so once the types match,
    // std::get finds its alternative.
    std::visit([&](auto* p) { *p = std::get<std::decay_t<decltype(*p)>>(value); }, f->ref);
    return true;
  }
  // Widening goes one way: an int 3 is taken for TopCount, but a Number 3.0 is refused for cframe.
  if (f->type == state::ValueType::Number && given == state::ValueType::Int) {
    *std::get<double*>(f->ref) = std::get<std::int32_t>(value);
    return true;
  }
  error = "MyVar." + std::string(name) + " is a " + std::string(state::typeName(f->type)) + ", not a " +
          std::string(state::typeName(given));
  return false;
}

std::optional<std::string> MyVar::toText(std::string_view name) {
  auto value = get(name);
  if (!value) return std::nullopt;
  return state::formatValue(*value);
}

std::optional<state::Value> MyVar::parse(std::string_view name, std::string_view text, std::string& error) {
  const MyVarField* f = find(name);
  if (!f) {
    error = unknownName(name);
    return std::nullopt;
  }
  std::string why;
  auto value = state::parseValue(f->type, text, why);
  // Puts the field in front of the reason, as in: MyVar.cframe: "x" is not a 32-bit int.
  if (!value) error = "MyVar." + std::string(name) + ": " + why;
  return value;
}

bool MyVar::fromText(std::string_view name, std::string_view text, std::string& error) {
  auto value = parse(name, text, error);
  // A failed parse skips set, so the field keeps its value and `error` keeps the parse message.
  return value && set(name, *value, error);
}

}  // namespace velmora
