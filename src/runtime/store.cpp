/*
 * Holds a named set of typed values in memory and saves it as one JSON record through a backend.
 * The constructor reads and decodes the record once; from then on reads and writes touch only the
 * in-memory entries, until flush encodes the whole list and hands it over. What the constructor
 * finds governs later calls: a locked record sets keepOff_, after which flush, clear and setAside
 * leave the device alone, while a damaged one is set aside. Keys stay unique because set replaces
 * in place and decode rejects repeats. With a null backend the store works in memory and flush
 * returns false.
 */
#include "store.h"

#include <unordered_set>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace velmora::rt {

namespace {

using json = nlohmann::json;
using Entries = std::vector<std::pair<std::string, StoreValue>>;

// decode compares the tag and the version for equality, so changing either one makes it reject
// every record written before.
constexpr const char* kFormatTag = "velmora-store";
constexpr int kFormatVersion = 1;

// The record's own nesting is three levels (the record, its entry list, an
// entry, an int list's items); anything far deeper is not a record, and
// nesting without a bound would exhaust the stack wherever the structure is
// walked recursively.
constexpr int kMaxRecordDepth = 16;

// Thrown out of the parser's callback; being no json::exception, it reaches its own handler in
// decode and gets its own message.
struct TooDeep {};

// A value for a log line: a number, text or the like as written, a list or
// an object only by its kind, never walked.
std::string describe(const json& j) {
  if (j.is_array()) return "a list";
  if (j.is_object()) return "an object";
  return excerpt(j.dump());
}

// The case numbers are the positions of the alternatives in StoreValue, so reordering the variant
// would mislabel values. The names must match those jsonToValue compares with, and a new
// alternative needs its own case, since the default calls it "intlist".
const char* typeName(const StoreValue& v) {
  switch (v.index()) {
    case 0: return "number";
    case 1: return "int";
    case 2: return "bool";
    case 3: return "text";
    default: return "intlist";
  }
}

// Left as numbers, these values would be dumped as null, which jsonToNumber refuses, and decode
// would then reject the whole record. The three spellings must stay the same in both functions.
json numberToJson(double d) {
  // JSON has no NaN or infinity; they are spelled out so that they survive.
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  return d;
}

json valueToJson(const StoreValue& v) {
  return std::visit(
      [](const auto& x) -> json {
        using T = std::decay_t<decltype(x)>;
        // Only doubles need the detour through numberToJson; the other alternatives convert to
        // JSON directly, an int list becoming an array.
        if constexpr (std::is_same_v<T, double>) {
          return numberToJson(x);
        } else {
          return x;
        }
      },
      v);
}

// Builds the record as compact JSON. `onBadUtf8` decides what happens to invalid text: strict
// makes dump throw a type_error, replace writes U+FFFD.
std::string encodeWith(const Entries& entries, int layout, json::error_handler_t onBadUtf8) {
  json list = json::array();
  for (const auto& [key, value] : entries) {
    list.push_back(json{{"key", key}, {"type", typeName(value)}, {"value", valueToJson(value)}});
  }
  json record = {{"format", kFormatTag}, {"version", kFormatVersion}};
  // Layout 0 stands for "none" and is left out, because decode takes a missing field as 0 but
  // rejects a written value below 1.
  if (layout > 0) record["layout"] = layout;
  record["entries"] = std::move(list);
  return record.dump(-1, ' ', false, onBadUtf8);
}

// The parser stores 5 as unsigned and -5 as signed, so both kinds are handled. Anything outside 32
// bits, such as 2147483648, and any floating-point number, even 1.0, gives nullopt instead of
// being rounded or wrapped.
std::optional<std::int32_t> jsonToInt(const json& j) {
  if (j.is_number_integer() && !j.is_number_unsigned()) {
    auto n = j.get<std::int64_t>();
    if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()) {
      return static_cast<std::int32_t>(n);
    }
  } else if (j.is_number_unsigned()) {
    // Compared as unsigned: 18446744073709551615 read as a signed 64-bit number would turn into -1
    // and pass for a valid int.
    auto n = j.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return static_cast<std::int32_t>(n);
  }
  return std::nullopt;
}

std::optional<double> jsonToNumber(const json& j) {
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (s == "Infinity") return std::numeric_limits<double>::infinity();
    if (s == "-Infinity") return -std::numeric_limits<double>::infinity();
  }
  return std::nullopt;
}

// Returns nullopt both for an unknown type name and for a value that does not fit its type; decode
// reports the two with one message.
std::optional<StoreValue> jsonToValue(const std::string& type, const json& j) {
  if (type == "number") {
    if (auto d = jsonToNumber(j)) return StoreValue{*d};
  } else if (type == "int") {
    if (auto n = jsonToInt(j)) return StoreValue{*n};
  } else if (type == "bool") {
    if (j.is_boolean()) return StoreValue{j.get<bool>()};
  } else if (type == "text") {
    if (j.is_string()) return StoreValue{j.get<std::string>()};
  } else if (type == "intlist") {
    if (!j.is_array()) return std::nullopt;
    std::vector<std::int32_t> list;
    list.reserve(j.size());
    for (const auto& item : j) {
      auto n = jsonToInt(item);
      // One bad item fails the whole list, so a list is never shortened without notice.
      if (!n) return std::nullopt;
      list.push_back(*n);
    }
    return StoreValue{std::move(list)};
  }
  return std::nullopt;
}

}  // namespace

// Accepts 1 to 64 ASCII letters, digits, '_' and '-', whatever the locale. Dots and slashes fail,
// so "save_1" passes and "a/b" does not.
bool isPlainStoreName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// `max` counts bytes of the text kept, not the length of the result: "abcdef" with a max of 4
// gives "abcd... (6 bytes)". The cut may fall inside a multi-byte character.
std::string excerpt(std::string_view text, std::size_t max) {
  if (text.size() <= max) return std::string(text);
  return std::string(text.substr(0, max)) + "... (" + std::to_string(text.size()) + " bytes)";
}

KeyValueStore::KeyValueStore(std::string name, std::unique_ptr<StoreBackend> backend, Log& log)
    : name_(std::move(name)), backend_(std::move(backend)), log_(log) {
  if (!backend_) return;
  StoredRecord found = backend_->read();
  switch (found.state) {
    case StoredRecord::State::None:
      return;
    case StoredRecord::State::Locked:
      // Its bytes may be a good game that becomes readable again; writing a
      // new game over it would lose that one for good.
      keepOff_ = true;
      log_.warn("store '" + name_ + "': the record cannot be read (" + found.problem +
                 "); it is left where it is and will not be overwritten; starting empty");
      return;
    case StoredRecord::State::NotAFile:
      setAsideDamaged(found.problem);
      return;
    case StoredRecord::State::Bytes:
      break;
  }
  std::string error;
  // decode writes layout_ only when the whole record is accepted, so a rejected one leaves both
  // the entries and the layout untouched.
  if (auto entries = decode(found.bytes, error, &layout_)) {
    entries_ = std::move(*entries);
    return;
  }
  setAsideDamaged(error);
}

// A bad record is kept for inspection rather than overwritten by the next
// flush; the game goes on as if there were no saved data.
void KeyValueStore::setAsideDamaged(const std::string& why) {
  // Uses backend_ unchecked; both callers return earlier when it is null.
  std::string where = backend_->setAside();
  log_.warn("store '" + name_ + "': unreadable record (" + why + "); " +
             (where.empty() ? std::string("it cannot be moved, so it is ignored") : "set aside as " + where) +
             "; starting empty");
}

// Memory is emptied first and in every case; only the device part is skipped when there is no
// backend or the record must be kept. The layout goes back to 0 with the entries it described.
void KeyValueStore::setAside(const std::string& why) {
  entries_.clear();
  layout_ = 0;
  if (!backend_ || refuseForKeptRecord("not set aside")) return;
  setAsideDamaged(why);
}

// True means the caller must not touch the device. The warning comes once per store, so repeated
// flushes do not fill the log; it names whichever operation was refused first.
bool KeyValueStore::refuseForKeptRecord(const char* what) {
  if (!keepOff_) return false;
  if (!toldKeepOff_) {
    toldKeepOff_ = true;
    log_.warn("store '" + name_ + "': " + what + ": the record on the device could not be read and is kept as it is");
  }
  return true;
}

std::optional<StoreValue> KeyValueStore::get(const std::string& key) const {
  for (const auto& [k, v] : entries_) {
    if (k == key) return v;
  }
  return std::nullopt;
}

// Replacing in place keeps the key's position, and so the order of the entries in the record. The
// new value may be of another type than the old one.
void KeyValueStore::set(const std::string& key, StoreValue value) {
  for (auto& [k, v] : entries_) {
    if (k == key) {
      v = std::move(value);
      return;
    }
  }
  entries_.emplace_back(key, std::move(value));
}

std::vector<std::string> KeyValueStore::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.first);
  return out;
}

bool KeyValueStore::flush() {
  if (!backend_) {
    log_.warn("store '" + name_ + "': flush failed: no device record");
    return false;
  }
  if (refuseForKeptRecord("not saved")) return false;
  std::string bytes;
  try {
    // The strict attempt is how bad text is noticed. On a throw the whole list is encoded again
    // with replacements; the entries in memory keep their original bytes.
    bytes = encodeWith(entries_, layout_, json::error_handler_t::strict);
  } catch (const json::type_error&) {
    log_.warn("store '" + name_ + "': text that is not valid UTF-8 is written with U+FFFD for the bad bytes");
    bytes = encode(entries_, layout_);
  }
  std::string error;
  if (!backend_->write(bytes, error)) {
    log_.warn("store '" + name_ + "': flush failed: " + error);
    return false;
  }
  return true;
}

// Unlike setAside, this keeps layout_, so a later flush writes the same layout number. Memory is
// emptied even when the device copy cannot be deleted.
void KeyValueStore::clear() {
  entries_.clear();
  if (!backend_ || refuseForKeptRecord("not deleted")) return;
  std::string error;
  if (!backend_->remove(error)) log_.warn("store '" + name_ + "': could not delete the device copy: " + error);
}

// A stored int is accepted too, as every 32-bit int fits a double exactly. The reverse does not
// hold: getInt returns its fallback for a stored 3.0.
double KeyValueStore::getNumber(const std::string& key, double fallback) const {
  auto v = get(key);
  if (!v) return fallback;
  if (auto* d = std::get_if<double>(&*v)) return *d;
  if (auto* n = std::get_if<std::int32_t>(&*v)) return *n;
  return fallback;
}

std::int32_t KeyValueStore::getInt(const std::string& key, std::int32_t fallback) const {
  auto v = get(key);
  if (!v) return fallback;
  if (auto* n = std::get_if<std::int32_t>(&*v)) return *n;
  return fallback;
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) const {
  auto v = get(key);
  if (!v) return fallback;
  if (auto* b = std::get_if<bool>(&*v)) return *b;
  return fallback;
}

std::string KeyValueStore::getText(const std::string& key, const std::string& fallback) const {
  auto v = get(key);
  if (!v) return fallback;
  if (auto* s = std::get_if<std::string>(&*v)) return *s;
  return fallback;
}

std::vector<std::int32_t> KeyValueStore::getIntList(const std::string& key,
                                                    const std::vector<std::int32_t>& fallback) const {
  auto v = get(key);
  if (!v) return fallback;
  if (auto* l = std::get_if<std::vector<std::int32_t>>(&*v)) return *l;
  return fallback;
}

std::string KeyValueStore::encode(const Entries& entries, int layout) {
  return encodeWith(entries, layout, json::error_handler_t::replace);
}

// Checks from the outside in and stops at the first failure, with the reason in `error`. `layout`
// may be null and is written only on success.
std::optional<Entries> KeyValueStore::decode(const std::string& bytes, std::string& error, int* layout) {
  // Tested before parsing, so an oversized record costs no parse.
  if (bytes.size() > kMaxRecordBytes) {
    error = "larger than " + std::to_string(kMaxRecordBytes) + " bytes";
    return std::nullopt;
  }
  json record;
  try {
    record = json::parse(bytes, [](int depth, json::parse_event_t event, json&) {
      // The outermost object starts at depth 0, so 16 nested containers pass and the start of a
      // 17th throws, before the parser goes any deeper.
      if (depth >= kMaxRecordDepth &&
          (event == json::parse_event_t::object_start || event == json::parse_event_t::array_start)) {
        throw TooDeep{};
      }
      return true;
    });
  } catch (const TooDeep&) {
    error = "nested deeper than " + std::to_string(kMaxRecordDepth) + " levels";
    return std::nullopt;
  } catch (const json::exception& e) {
    // The parser quotes the token it stopped at, which can be the whole file.
    error = "not JSON: " + excerpt(e.what(), 160);
    return std::nullopt;
  }
  if (!record.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  auto format = record.find("format");
  if (format == record.end() || !format->is_string() || format->get<std::string>() != kFormatTag) {
    error = "no \"" + std::string(kFormatTag) + "\" format tag";
    return std::nullopt;
  }
  auto version = record.find("version");
  if (version == record.end() || !version->is_number_integer()) {
    error = "no format version";
    return std::nullopt;
  }
  if (version->get<std::int64_t>() != kFormatVersion) {
    error = (version->get<std::int64_t>() > kFormatVersion ? "written by a newer version " : "unknown version ") +
            describe(*version);
    return std::nullopt;
  }
  int keyLayout = 0;
  if (auto l = record.find("layout"); l != record.end()) {
    std::optional<std::int32_t> n = jsonToInt(*l);
    if (!n || *n < 1) {
      error = "bad layout version " + describe(*l);
      return std::nullopt;
    }
    keyLayout = *n;
  }
  auto list = record.find("entries");
  if (list == record.end() || !list->is_array()) {
    error = "no entry list";
    return std::nullopt;
  }
  // A record is written whole by one flush, so a bad entry means the record
  // is damaged or from another writer; loading the rest would restore half a
  // game. The whole record is rejected instead.
  Entries entries;
  entries.reserve(list->size());
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& e = (*list)[i];
    auto at = "entry " + std::to_string(i);
    // The order matters: operator[] on a const object requires the key to exist, so each contains
    // comes before the lookup it protects.
    if (!e.is_object() || !e.contains("key") || !e["key"].is_string() || !e.contains("type") ||
        !e["type"].is_string() || !e.contains("value")) {
      error = at + " is malformed";
      return std::nullopt;
    }
    auto key = e["key"].get<std::string>();
    auto type = e["type"].get<std::string>();
    auto value = jsonToValue(type, e["value"]);
    if (!value) {
      error = at + " ('" + excerpt(key) + "') has an unknown type or a bad value for type '" + excerpt(type) + "'";
      return std::nullopt;
    }
    // get and set stop at the first match, so a second entry under the same key could never be
    // reached.
    if (!seen.insert(key).second) {
      error = at + " repeats key '" + excerpt(key) + "'";
      return std::nullopt;
    }
    entries.emplace_back(std::move(key), std::move(*value));
  }
  if (layout) *layout = keyLayout;
  return entries;
}

}  // namespace velmora::rt
