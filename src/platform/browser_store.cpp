#include <emscripten.h>

#include "platform/browser.h"

// The page's side of the kept folder. `Module.velmoraStore.state` is 0 while
// the folder is read back, 1 once it is there, -1 when the read failed.
//
// IndexedDB is written asynchronously, and a page that is being closed or
// reloaded may go before the write is done. So every record is also copied,
// synchronously, into the page's localStorage under "velmora:" and its
// path; that copy is always the newest (each write goes to both), and once
// the folder is read back from IndexedDB the copies are written over it.
EM_JS(void, velmora_storage_mount, (const char* folder), {
  var path = UTF8ToString(folder);
  var store = Module.velmoraStore = {state: 0, syncing: false, again: false};
  var restore = function() {
    var prefix = 'velmora:' + path + '/';
    try {
      for (var i = 0; i < localStorage.length; i++) {
        var key = localStorage.key(i);
        if (key.indexOf(prefix) === 0) FS.writeFile(key.slice('velmora:'.length), localStorage.getItem(key));
      }
    } catch (e) {
      console.error('velmora: cannot read the copy of the saved game the page kept: ' + e);
    }
  };
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.error('velmora: cannot mount the kept folder ' + path + ': ' + e);
    store.state = -1;
    return;
  }
  FS.syncfs(true, function(err) {
    if (err) console.error('velmora: cannot read the saved game from the browser: ' + err);
    restore();
    store.state = err ? -1 : 1;
  });
});

// The synchronous copy of the record at `file`: its bytes (`length` of
// them, UTF-8 JSON), or none when `bytes` is null.
EM_JS(void, velmora_storage_keep_copy, (const char* file, const char* bytes, int length), {
  var key = 'velmora:' + UTF8ToString(file);
  try {
    if (bytes) {
      localStorage.setItem(key, UTF8ToString(bytes, length));
    } else {
      localStorage.removeItem(key);
    }
  } catch (e) {
    // An older copy left there would be read back over the newer record.
    try {
      localStorage.removeItem(key);
    } catch (ignored) {
    }
    console.error('velmora: cannot keep a copy of the saved game in the page: ' + e);
  }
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

// A record file whose every change is copied to the page's synchronous copy
// at once and to IndexedDB once it is in place. A record removed or set
// aside as damaged loses its copy, so that the next start does not bring it
// back.
class SyncedBackend : public StoreBackend {
 public:
  SyncedBackend(std::unique_ptr<StoreBackend> file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}

  StoredRecord read() override { return file_->read(); }
  bool write(const std::string& bytes, std::string& error) override {
    bool ok = file_->write(bytes, error);
    if (ok) kept(bytes.data(), static_cast<int>(bytes.size()));
    return ok;
  }
  bool remove(std::string& error) override {
    bool ok = file_->remove(error);
    if (ok) kept(nullptr, 0);
    return ok;
  }
  std::string setAside() override {
    std::string where = file_->setAside();
    if (!where.empty()) kept(nullptr, 0);
    return where;
  }

 private:
  void kept(const char* bytes, int length) {
    velmora_storage_keep_copy(path_.c_str(), bytes, length);
    BrowserStorage::sync();
  }

  std::unique_ptr<StoreBackend> file_;
  std::string path_;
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
  if (!isPlainStoreName(name)) {
    log_.warn("store name refused (only A-Z, a-z, 0-9, '_' and '-'): '" + name + "'");
    return nullptr;
  }
  const std::filesystem::path path = files_.recordPath(name);
  auto file = std::make_unique<FileStoreBackend>(path, &log_);
  return std::make_unique<KeyValueStore>(name, std::make_unique<SyncedBackend>(std::move(file), path.string()), log_);
}

}  // namespace velmora::rt
