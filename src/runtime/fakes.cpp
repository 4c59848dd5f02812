/*
 * Answers the platform service interfaces from memory and records the calls for tests to check.
 * Stores opened by MemoryStoreProvider go through a MemoryStoreBackend to one MemoryDisk, where
 * faults armed by record name are applied. The web client and image loader look up their answer at
 * once but post it to a TaskQueue, so callbacks wait until that queue runs. FakeServices owns the
 * fakes and hands out pointers to them.
 */
#include "fakes.h"

#include <limits>

namespace velmora::rt {

// Looks at the files alone: a lock set on the name stops a store's read, not a test that reads the
// disk directly.
std::optional<std::string> MemoryDisk::read(const std::string& name) const {
  auto it = files_.find(name);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

// The names come out sorted, since the map keeps its keys in order.
std::vector<std::string> MemoryDisk::names() const {
  std::vector<std::string> out;
  for (const auto& f : files_) out.push_back(f.first);
  return out;
}

int MemoryDisk::writeCount(const std::string& name) const {
  auto it = faults_.find(name);
  return it == faults_.end() ? 0 : it->second.writes;
}

StoredRecord MemoryStoreBackend::read() {
  auto bytes = disk_.read(name_);
  // A missing record is reported before the lock is looked at, so a locked name with no record
  // reads as missing.
  if (!bytes) return {};
  if (disk_.faults_[name_].locked) return {StoredRecord::State::Locked, {}, "simulated: permission denied"};
  // Keeps one byte more than the limit, so an oversized record can still be recognised by its size
  // without passing on all of it.
  if (bytes->size() > kMaxRecordBytes) bytes->resize(kMaxRecordBytes + 1);
  return {StoredRecord::State::Bytes, std::move(*bytes), {}};
}

bool MemoryStoreBackend::write(const std::string& bytes, std::string& error) {
  auto& faults = disk_.faults_[name_];
  // Counted before the faults, so failed attempts are included. Each fault clears itself when it
  // strikes; with both armed, the first write fails, the second crashes and the third goes
  // through.
  ++faults.writes;
  if (faults.failWrite) {
    faults.failWrite = false;
    error = "simulated write failure";
    return false;
  }
  if (faults.crashWrite) {
    faults.crashWrite = false;
    disk_.put(name_ + ".tmp", bytes);
    error = "simulated crash before the record was replaced";
    return false;
  }
  disk_.put(name_, bytes);
  // Clears what an earlier simulated crash may have left behind.
  disk_.erase(name_ + ".tmp");
  return true;
}

bool MemoryStoreBackend::remove(std::string& error) {
  auto& faults = disk_.faults_[name_];
  if (faults.failRemove) {
    // Disarmed even if there is no record to remove, in which case the call goes on and succeeds.
    faults.failRemove = false;
    if (disk_.has(name_)) {
      error = "simulated removal failure";
      return false;
    }
  }
  disk_.erase(name_);
  disk_.erase(name_ + ".tmp");
  return true;
}

std::string MemoryStoreBackend::setAside() {
  auto bytes = disk_.read(name_);
  if (!bytes) return {};
  std::string aside;
  // Takes the first free number, so earlier copies are never overwritten: with ".bad-1" present
  // the record goes to ".bad-2".
  for (int n = 1;; ++n) {
    aside = name_ + ".bad-" + std::to_string(n);
    if (!disk_.has(aside)) break;
  }
  disk_.put(aside, std::move(*bytes));
  disk_.erase(name_);
  return aside;
}

std::unique_ptr<KeyValueStore> MemoryStoreProvider::open(const std::string& name) {
  if (!isPlainStoreName(name)) {
    log_.warn("store name refused (only A-Z, a-z, 0-9, '_' and '-'): '" + name + "'");
    return nullptr;
  }
  // Each call makes a new store, but stores of the same name share one record. The backend refers
  // to the disk, which must outlive it.
  return std::make_unique<KeyValueStore>(name, std::make_unique<MemoryStoreBackend>(disk_, name), log_);
}

FakeNetwork::FakeNetwork() { setOnline(true); }

void FakeNetwork::setInterfaces(std::vector<NetworkInterface> list) {
  interfaces_ = std::move(list);
  changed.emit();
}

// Going offline keeps the interface in the list, inactive and without addresses. `changed` is
// emitted even if the state was already the same.
void FakeNetwork::setOnline(bool online) {
  if (online) {
    interfaces_ = {NetworkInterface{"wlan0", true, {"192.168.1.20"}}};
  } else {
    interfaces_ = {NetworkInterface{"wlan0", false, {}}};
  }
  changed.emit();
}

bool FakeBrowser::open(const std::string& url) {
  if (!isWebAddress(url)) {
    log_.warn("browser: refused to open a non-web address: '" + url + "'");
    return false;
  }
  opened_.push_back(url);
  return true;
}

void FakeWebClient::get(const std::string& url, std::function<void(const WebResponse&)> done) {
  requested_.push_back(url);
  WebResponse answer;
  if (auto it = responses_.find(url); it != responses_.end()) {
    answer = it->second;
  } else {
    answer.error = "no canned response for " + url;
  }
  // The answer is fixed when get() is called; a later respond() for the address affects later
  // requests only.
  queue_.post([done = std::move(done), answer = std::move(answer)] {
    if (done) done(answer);
  });
}

void FakeWebClient::respondOk(const std::string& url, std::string body) {
  WebResponse r;
  r.ok = true;
  r.status = 200;
  r.body = std::move(body);
  respond(url, std::move(r));
}

void FakeImageLoader::load(const std::string& address, std::function<void(const ImageResult&)> done) {
  requested_.push_back(address);
  ImageResult result;
  // An address added with null pixels fails just like an unknown one.
  if (auto it = images_.find(address); it != images_.end() && it->second) {
    // A fresh copy per load, as a real decode gives.
    result.pixels = std::make_shared<PixelData>(*it->second);
  } else {
    result.error = "no image at " + address;
  }
  queue_.post([done = std::move(done), result = std::move(result)] {
    if (done) done(result);
  });
}

void FakeSoundMixer::play(const std::string& name) {
  started_.push_back(name);
  auto length = lengths_.find(name);
  const bool timed = nowMs_ && length != lengths_.end();
  // The end is set when the sound starts: at clock 1000 with length 250 it is 1250, and playing()
  // stops counting the effect at exactly that time. A length set later doesn't change it.
  effects_.push_back({name, timed ? nowMs_() + length->second : std::numeric_limits<double>::infinity()});
}

void FakeSoundMixer::loop(const std::string& name, double) {
  // An empty name ends the current loop without listing a start. The fade time is ignored, so the
  // change is immediate.
  if (name == loop_) return;
  loop_ = name;
  if (!name.empty()) started_.push_back(name);
}

void FakeSoundMixer::stopAll() {
  ++stopAllCalls_;
  silence();
}

// Leaves the started list, the lengths and the clock as they were.
void FakeSoundMixer::silence() {
  effects_.clear();
  loop_.clear();
}

int FakeSoundMixer::playing() const {
  const double now = nowMs_ ? nowMs_() : 0;
  int n = loop_.empty() ? 0 : 1;
  // Effects that are over stay in the list until silence() and are merely not counted.
  for (const Effect& e : effects_) n += e.endsMs > now ? 1 : 0;
  return n;
}

// `tasks` can refer to the new queue because ownQueue_ is declared first and so initialised first;
// swapping the members would break this.
FakeServices::FakeServices() : ownQueue_(std::make_unique<TaskQueue>()), tasks(*ownQueue_) {}

// ownQueue_ stays null here, and the caller's queue must outlive the bundle.
FakeServices::FakeServices(TaskQueue& queue) : tasks(queue) {}

// The pointers lead into this object, so the result must not be used after it is gone.
Services FakeServices::services() {
  Services s;
  s.log = &log;
  s.stores = &stores;
  s.lifecycle = &lifecycle;
  s.sound = &sound;
  s.network = &network;
  s.browser = &browser;
  s.web = &web;
  s.images = &images;
  s.raster = nullptr;
  return s;
}

}  // namespace velmora::rt
