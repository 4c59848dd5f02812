#pragma once
// Named key-value store on the device. Values are typed; the in-memory copy
// is what code reads and writes, and `flush` writes it to the device. A
// flush replaces the device copy atomically (see StoreBackend), so a crash
// at any moment leaves either the old or the new record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "log.h"

namespace velmora::rt {

// Number, int, Boolean, text, list of ints.
using StoreValue = std::variant<double, std::int32_t, bool, std::string, std::vector<std::int32_t>>;

// The largest record a store reads. The game's record is about 7 KB; one
// far larger is damaged or not the game's, and reading it would cost time
// and memory at every start.
inline constexpr std::size_t kMaxRecordBytes = 256 * 1024;

// What a backend finds where a store's record lives.
struct StoredRecord {
  enum class State {
    None,      // no record
    Bytes,     // `bytes` holds the record, or its first kMaxRecordBytes + 1 bytes
    NotAFile,  // something that cannot be a record (a folder, a device, ...)
    Locked,    // a record that may well be intact but cannot be read now
  };
  State state = State::None;
  std::string bytes;
  std::string problem;  // NotAFile, Locked: what is wrong, for the log
};

// Where a store's record lives on the device.
class StoreBackend {
 public:
  virtual ~StoreBackend() = default;
  // What is there. Never blocks and never reads more than
  // kMaxRecordBytes + 1 bytes.
  virtual StoredRecord read() = 0;
  // Replaces the record atomically. False (with `error` set) on failure,
  // in which case the previous record is still intact.
  virtual bool write(const std::string& bytes, std::string& error) = 0;
  // Deletes the record. False when a record exists and could not be removed.
  virtual bool remove(std::string& error) = 0;
  // Moves an unreadable record out of the way, keeping it for inspection.
  // Returns where it went (for the diagnostic line), empty on failure.
  virtual std::string setAside() = 0;
};

class KeyValueStore {
 public:
  // Reads the record at once. A truncated, wrongly shaped or too large
  // record, or something that is not a record file, is set aside (left in
  // place and ignored when it cannot be moved) with one diagnostic line, and
  // the store starts empty. A record that cannot be read for now (no
  // permission) is left where it is with one line: the store starts empty
  // and never overwrites or deletes it.
  KeyValueStore(std::string name, std::unique_ptr<StoreBackend> backend, Log& log);

  const std::string& name() const { return name_; }
  std::optional<StoreValue> get(const std::string& key) const;
  bool has(const std::string& key) const { return get(key).has_value(); }
  // Keys keep the order in which they were first written.
  void set(const std::string& key, StoreValue value);
  std::size_t size() const { return entries_.size(); }
  std::vector<std::string> keys() const;
  // Writes the in-memory copy to the device. False (logged) on failure.
  bool flush();
  // Empties the store and deletes the device copy.
  void clear();
  // The device holds a record that could not be read; flushes and clears
  // leave it alone.
  bool keepsOffTheRecord() const { return keepOff_; }
  // The version of its owner's key layout that the record says it holds
  // (0 for a record written without one), and the version the next flush
  // writes. The store only carries it; its owner decides what it means.
  int layout() const { return layout_; }
  void setLayout(int layout) { layout_ = layout; }
  // For a record its owner cannot read (a newer layout): the record is set
  // aside as a damaged one is, with `why` in the log line, and the store
  // starts empty.
  void setAside(const std::string& why);

  // Typed reads: the value, or `fallback` when absent or of another type.
  // getNumber also reads a stored int (every int32 is exact as a double);
  // getInt does not read a Number.
  double getNumber(const std::string& key, double fallback) const;
  std::int32_t getInt(const std::string& key, std::int32_t fallback) const;
  bool getBool(const std::string& key, bool fallback) const;
  std::string getText(const std::string& key, const std::string& fallback) const;
  std::vector<std::int32_t> getIntList(const std::string& key, const std::vector<std::int32_t>& fallback) const;

  // The record format (also used by tests): a JSON object
  //   {"format":"velmora-store","version":1,"layout":N,"entries":[{"key":..,"type":..,"value":..},..]}
  // where "layout" (a whole number of 1 or more) is written only when it is
  // set, and read as 0 when absent.
  // with the entries in key order of first write. Types are "number", "int",
  // "bool", "text" and "intlist". Numbers round-trip exactly; NaN and the
  // infinities are written as the strings "NaN", "Infinity", "-Infinity".
  // Text that is not valid UTF-8 is written with U+FFFD for the bad bytes.
  static std::string encode(const std::vector<std::pair<std::string, StoreValue>>& entries, int layout = 0);
  // nullopt when the bytes are not a well-formed record: more than
  // kMaxRecordBytes, not JSON, nested deeper than a record is, another
  // shape, another format tag, a version other than 1, a duplicate key, or
  // any entry of an unknown type or with a value that does not fit its type.
  static std::optional<std::vector<std::pair<std::string, StoreValue>>> decode(const std::string& bytes,
                                                                               std::string& error,
                                                                               int* layout = nullptr);

 private:
  std::string name_;
  std::unique_ptr<StoreBackend> backend_;
  Log& log_;
  std::vector<std::pair<std::string, StoreValue>> entries_;
  bool keepOff_ = false;
  int layout_ = 0;
  bool toldKeepOff_ = false;

  void setAsideDamaged(const std::string& why);
  bool refuseForKeptRecord(const char* what);
};

// At most `max` bytes of `text` for a log line, marked when cut.
std::string excerpt(std::string_view text, std::size_t max = 60);

// True for a plain store name: 1 to 64 of A-Z, a-z, 0-9, '_' and '-'. The
// name becomes a file name, so nothing else (no '/', no "..") is accepted.
bool isPlainStoreName(std::string_view name);

// Opens stores by name.
class StoreProvider {
 public:
  virtual ~StoreProvider() = default;
  // Null (with a diagnostic line) when `name` is not a plain store name.
  virtual std::unique_ptr<KeyValueStore> open(const std::string& name) = 0;
};

}  // namespace velmora::rt
