/*
 * Keeps saved games across visits by mounting a folder on IndexedDB and copying it there after
 * changes. Stores opened here write an ordinary file through SyncedBackend, which then asks for a
 * copy. Reading back and copying both finish later, so ready() must be true before a store is
 * opened for its saved contents.
 */
#include <emscripten.h>

#include "platform/browser.h"

// The page's side of the kept folder. `Module.velmoraStore.state` is 0 while
// the folder is read back, 1 once it is there, -1 when the read failed.
EM_JS(void, velmora_storage_mount, (const char* folder), {
  var path = UTF8ToString(folder);
  var store = Module.velmoraStore = {state: 0, syncing: false, again: false};
  try {
    // The mount point has to exist before IDBFS can be mounted on it.
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.error('velmora: cannot mount the kept folder ' + path + ': ' + e);
    store.state = -1;
    return;
  }
  FS.syncfs(true, function(err) {
    if (err) console.error('velmora: cannot read the saved game from the browser: ' + err);
    store.state = err ? -1 : 1;
  });
});

// Without a mount the state is -1, which ready() also counts as finished.
EM_JS(int, velmora_storage_state, (), { return Module.velmoraStore ? Module.velmoraStore.state : -1; });

EM_JS(void, velmora_storage_sync, (), {
  var store = Module.velmoraStore;
  if (!store || store.state === 0) return;
  if (store.syncing) {
    // Requests made during a copy merge: three writes in that time cause one further copy, not
    // three.
    store.again = true;
    return;
  }
  var run = function() {
    store.syncing = true;
    store.again = false;
    FS.syncfs(false, function(err) {
      store.syncing = false;
      if (err) console.error('velmora: cannot keep the saved game in the browser: ' + err);
      // Looked at after a failed copy too, so a waiting request still gets its turn.
      if (store.again) run();
    });
  };
  run();
});

namespace velmora::rt {

namespace {

// A record file whose every change is copied to IndexedDB once it is in
// place.
class SyncedBackend : public StoreBackend {
 public:
  explicit SyncedBackend(std::unique_ptr<StoreBackend> file) : file_(std::move(file)) {}

  StoredRecord read() override { return file_->read(); }
  bool write(const std::string& bytes, std::string& error) override {
    bool ok = file_->write(bytes, error);
    // A failed write asks for no copy. The result speaks for the file alone, as the copy to
    // IndexedDB is still under way.
    if (ok) BrowserStorage::sync();
    return ok;
  }
  bool remove(std::string& error) override {
    bool ok = file_->remove(error);
    if (ok) BrowserStorage::sync();
    return ok;
  }
  std::string setAside() override {
    std::string where = file_->setAside();
    // An empty name is taken to mean that nothing was moved.
    if (!where.empty()) BrowserStorage::sync();
    return where;
  }

 private:
  std::unique_ptr<StoreBackend> file_;
};

}  // namespace

BrowserStorage::BrowserStorage(std::string folder) : folder_(std::move(folder)) {
  velmora_storage_mount(folder_.c_str());
}

bool BrowserStorage::ready() const { return velmora_storage_state() != 0; }

void BrowserStorage::sync() { velmora_storage_sync(); }

BrowserStoreProvider::BrowserStoreProvider(const BrowserStorage& storage, Log& log)
    : files_(storage.folder(), log), log_(log) {}

std::unique_ptr<KeyValueStore> BrowserStoreProvider::open(const std::string& name) {
  // The name becomes part of a file path, so others are refused; callers must expect null.
  if (!isPlainStoreName(name)) {
    log_.warn("store name refused (only A-Z, a-z, 0-9, '_' and '-'): '" + name + "'");
    return nullptr;
  }
  auto file = std::make_unique<FileStoreBackend>(files_.recordPath(name), &log_);
  return std::make_unique<KeyValueStore>(name, std::make_unique<SyncedBackend>(std::move(file)), log_);
}

}  // namespace velmora::rt
