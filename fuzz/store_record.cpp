// The store's record reader on arbitrary bytes, as a damaged or foreign
// file on the device would give it. A record it accepts must survive being
// written again and read back unchanged, and a store opened on any bytes
// must either hold what decode accepted or start empty.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "runtime/store.h"

namespace {

using velmora::rt::KeyValueStore;
using velmora::rt::StoreValue;

bool same(const StoreValue& a, const StoreValue& b) {
  if (a.index() != b.index()) return false;
  if (const double* x = std::get_if<double>(&a)) {
    const double y = std::get<double>(b);
    return (std::isnan(*x) && std::isnan(y)) || (*x == y && std::signbit(*x) == std::signbit(y));
  }
  return a == b;
}

class BytesBackend : public velmora::rt::StoreBackend {
 public:
  explicit BytesBackend(std::string bytes) : bytes_(std::move(bytes)) {}
  velmora::rt::StoredRecord read() override {
    velmora::rt::StoredRecord r;
    r.state = velmora::rt::StoredRecord::State::Bytes;
    r.bytes = bytes_.substr(0, velmora::rt::kMaxRecordBytes + 1);
    return r;
  }
  bool write(const std::string& bytes, std::string&) override {
    bytes_ = bytes;
    return true;
  }
  bool remove(std::string&) override { return true; }
  std::string setAside() override {
    setAside_ = true;
    return "aside";
  }
  bool setAside_ = false;

 private:
  std::string bytes_;
};

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto entries = KeyValueStore::decode(bytes, error);
  if (!entries) {
    require(!error.empty());
  } else {
    // Text read from a record is valid UTF-8 (the JSON parser checks it),
    // so writing it again must not need the replacement path.
    const std::string again = KeyValueStore::encode(*entries);
    std::string error2;
    auto back = KeyValueStore::decode(again, error2);
    require(back.has_value());
    require(back->size() == entries->size());
    for (std::size_t i = 0; i < back->size(); ++i) {
      require((*back)[i].first == (*entries)[i].first);
      require(same((*back)[i].second, (*entries)[i].second));
    }
    require(KeyValueStore::encode(*back) == again);
  }

  velmora::rt::MemoryLog log;
  auto backend = std::make_unique<BytesBackend>(bytes);
  BytesBackend* seen = backend.get();
  KeyValueStore store("fuzz", std::move(backend), log);
  require(store.size() == (entries ? entries->size() : 0));
  require(seen->setAside_ == !entries.has_value());
  if (entries) {
    for (const auto& [key, value] : *entries) {
      auto got = store.get(key);
      require(got.has_value() && same(*got, value));
    }
  }
  return 0;
}
