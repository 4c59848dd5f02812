#pragma once
// Stores as JSON files in one folder: the store "name" is "<dir>/name.json".
#include <filesystem>
#include <functional>
#include <string>

#include "runtime/log.h"
#include "runtime/store.h"

namespace velmora::rt {

// One record file. A write goes to a new file "<path>.tmp-XXXXXX" made just
// for it, is synced, and is renamed over the record, and then the folder is
// synced, so the record on disk is always either the old one or the new one.
// A tmp file left by a crash is never read; the first write of a run
// deletes it.
class FileStoreBackend : public StoreBackend {
 public:
  // `log`, when given, gets a line when the folder cannot be synced.
  explicit FileStoreBackend(std::filesystem::path path, Log* log = nullptr);

  // Reads only a regular file (a link to one is followed), without
  // blocking, and at most kMaxRecordBytes + 1 bytes of it.
  StoredRecord read() override;
  bool write(const std::string& bytes, std::string& error) override;
  bool remove(std::string& error) override;
  // Renames the record to "<path>.bad-<UTC yyyymmddThhmmss>", with "-2",
  // "-3", ... appended when that name is taken. Empty when it cannot.
  std::string setAside() override;

  // Test hook, run after the new bytes are written and synced to the tmp
  // file and before the rename. Returning false (or throwing) stands for the
  // process being killed there: the rename does not happen.
  void setBeforeRename(std::function<bool()> hook) { beforeRename_ = std::move(hook); }

  const std::filesystem::path& path() const { return path_; }
  // The tmp file of the write under way, or of the last one.
  std::filesystem::path tmpPath() const;

 private:
  void removeLeftoverTmps();

  std::filesystem::path path_;
  Log* log_;
  std::function<bool()> beforeRename_;
  std::filesystem::path tmpPath_;
  bool sweptTmps_ = false;
};

class FileStoreProvider : public StoreProvider {
 public:
  FileStoreProvider(std::filesystem::path directory, Log& log);
  // Creates the folder when needed. Null for a name that is not plain.
  std::unique_ptr<KeyValueStore> open(const std::string& name) override;
  // The file that holds the record of the store `name`.
  std::filesystem::path recordPath(const std::string& name) const { return directory_ / (name + ".json"); }

 private:
  std::filesystem::path directory_;
  Log& log_;
};

}  // namespace velmora::rt
